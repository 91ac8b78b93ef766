#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "core/limits.h"
#include "core/result.h"
#include "server/routes.h"

namespace sonavela {

struct ServerOptions {
  int firstPort = kFirstServerPort;
  int portCount = kServerPortsTried;
  std::string_view page;
  std::string_view icon;
  RelayHandlers relays;
  std::span<const EmbeddedFile> fonts;
  std::span<const EmbeddedFile> engine;
  // How long a client may take to send a request; tests shorten them.
  std::chrono::milliseconds headerDeadline = kServerHeaderDeadline;
  std::chrono::milliseconds bodyDeadline = kServerBodyDeadline;
};

// The local server: listens on 127.0.0.1 only. Requests are read on one thread without blocking
// it; each request that has fully arrived is answered on a thread of its own.
class Server {
 public:
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int port() const;
  // Stops accepting new connections and ends those waiting for a request; answers under way run to their end.
  void close();

 private:
  struct Impl;
  explicit Server(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend Result<std::unique_ptr<Server>> startServer(const ServerOptions& options);
};

// Listens on the first free port of the range and starts serving in the background. With no free
// port the error is that of the last attempt.
Result<std::unique_ptr<Server>> startServer(const ServerOptions& options);

}  // namespace sonavela
