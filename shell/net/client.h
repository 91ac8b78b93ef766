#pragma once

#include <functional>

#include "net/transport.h"
#include "net/url.h"

namespace sonavela::net {

struct RedirectPolicy {
  int maxRedirects = 0;  // followed before giving up; each caller names its own (core/limits.h)
  // Why a redirect to this address may not be followed; empty when it may.
  std::function<std::string(const Url& target)> refusal;
};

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
