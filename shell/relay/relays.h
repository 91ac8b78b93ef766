#pragma once

#include <memory>
#include <string_view>

#include "net/client.h"
#include "relay/config.h"
#include "server/http_types.h"
#include "server/routes.h"

namespace sonavela::relay {

// The three relays and the upstream clients they share; made once at start-up, used from every
// server task at once.
class Relays {
 public:
  explicit Relays(RelayConfig config = {});

  // "/clip?url=": a picture or clip from another site, as if it came from here.
  void handleClip(const http::Request& request, http::ResponseWriter& writer) const;
  // "/agnes/…": a call to the Agnes AI API with the page's key.
  void handleAgnes(const http::Request& request, http::ResponseWriter& writer) const;
  // "/pexels": a Pexels video search with the page's key.
  void handlePexels(const http::Request& request, http::ResponseWriter& writer) const;

 private:
  const RelayConfig config_;
  const std::unique_ptr<net::Transport> clipTransport_, apiTransport_;
  const net::Client clipClient_, apiClient_;
  const net::RedirectPolicy allowedHostsOnly_, httpsOnly_, apiRedirects_;
};

// The handlers for the server, open only to the app's own page; they keep the relays alive.
RelayHandlers relayHandlers(std::shared_ptr<const Relays> relays);

}  // namespace sonavela::relay
