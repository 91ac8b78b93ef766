#pragma once

// The upstream side of the relays, independent of the HTTP library that carries it.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/limits.h"
#include "core/text.h"

namespace sonavela::net {

using Headers = HeaderList;

// An IP address (text form) and port.
struct Endpoint {
  std::string address;
  int port = 0;
};

struct Request {
  std::string method = "GET";
  std::string url;
  Headers headers;
  std::string body;  // sent when not empty, or always for POST
  // The checked address the connection must go to instead of the host's own lookup; the Host header
  // and the TLS name stay the host's. Through a proxy, the tunnel is asked for this address.
  std::optional<Endpoint> connectTo = std::nullopt;
};

struct Head {
  int status = 0;
  Headers headers;
  std::string_view header(std::string_view name) const { return findHeader(headers, name); }
};

// Receives one upstream answer as it arrives; called on the thread that sends the request.
class Receiver {
 public:
  virtual ~Receiver() = default;
  // The final status and headers; false when the body is not wanted.
  virtual bool head(const Head& head) = 0;
  // The head of a redirect, before the client decides whether to follow it.
  virtual void redirected(const Head&) {}
  // One piece of the body; false to stop reading.
  virtual bool body(std::string_view piece) = 0;
  // Polled while the exchange runs; true gives it up.
  virtual bool cancelled() = 0;
};

struct Limits {
  std::chrono::milliseconds connect = kConnectLimit;  // TCP and TLS handshake
  // From the request being sent to the answer's head; none when empty.
  std::optional<std::chrono::milliseconds> headerWait;
  std::size_t idlePerHost = kIdleConnectionsPerHost;
  std::chrono::milliseconds idleTime = kIdleConnectionTime;
};

// Lets tests send named hosts to loopback servers and trust their certificate. Empty in the product.
struct Routing {
  struct HostRoute {
    std::string host;  // any port of this host goes to 127.0.0.1:port
    int port = 0;
  };
  std::vector<HostRoute> loopbackHosts;
  std::string extraCaFile;  // trusted besides the system's authorities
};

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// One exchange, redirects not followed. Proxy from the environment, TLS, HTTP/1.1, idle connections reused.
class Transport {
 public:
  virtual ~Transport() = default;
  // Empty on success, also when the receiver stopped the answer; otherwise the reason it failed.
  virtual std::string exchange(const Request& request, Receiver& receiver, Deadline deadline) = 0;
};

// The platform's transport; safe for use from many threads at once.
std::unique_ptr<Transport> makeTransport(const Limits& limits, const Routing& routing = {});

}  // namespace sonavela::net
