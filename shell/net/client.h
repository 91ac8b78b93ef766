#pragma once

#include <functional>

#include "net/transport.h"
#include "net/url.h"

namespace sonavela::net {

// What is decided about the next hop before it is taken.
struct HopDecision {
  std::string refusal;                // why it may not be taken; empty when it may
  std::optional<Endpoint> connectTo = std::nullopt;  // the checked address it must connect to, if any
};

struct RedirectPolicy {
  int maxRedirects = 0;  // followed before giving up; each caller names its own (core/limits.h)
  // Whether, and to which checked address, the hop to this address may be taken.
  std::function<HopDecision(const Url& target)> check;
};

// How a failed request is reported: the method, the address and the reason.
std::string failureText(const Request& request, std::string_view reason);

// Sends requests over a transport and follows redirects itself, so every hop is checked before it is taken.
class Client {
 public:
  // `overallLimit` bounds the whole exchange, redirects and reading the answer included.
  explicit Client(Transport& transport, std::optional<std::chrono::milliseconds> overallLimit = {});

  // Empty on success; otherwise the method, the address and the reason.
  std::string send(Request request, const RedirectPolicy& policy, Receiver& receiver) const;

 private:
  Transport& transport_;
  std::optional<std::chrono::milliseconds> overallLimit_;
};

}  // namespace sonavela::net
