#include "server/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <thread>

#include "server/routes.h"

namespace sonavela {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr auto kHeaderReadLimit = std::chrono::seconds(30);
constexpr std::uint64_t kBodyLimit = 256ull << 20;

http::Request toRequest(const bhttp::request<bhttp::string_body>& message, Target target) {
  http::Request request;
  request.method = std::string(message.method_string());
  request.path = std::move(target.path);
  request.query = std::move(target.query);
  for (const auto& field : message) request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  request.body = message.body();
  return request;
}

void writeResponse(beast::tcp_stream& stream, const http::Response& answer, bool headOnly, bool keepAlive,
                   beast::error_code& ec) {
  const std::string_view body = answer.bodyView();
  bhttp::response<bhttp::span_body<const char>> message;
  message.version(11);
  message.result(static_cast<unsigned>(answer.status));
  for (const auto& [name, value] : answer.headers) message.set(name, value);
  message.body() = beast::span<const char>(body.data(), body.size());
  message.prepare_payload();
  message.keep_alive(keepAlive);
  if (!headOnly) {
    bhttp::write(stream, message, ec);
    return;
  }
  bhttp::response<bhttp::empty_body> head(std::move(message.base()));
  bhttp::write(stream, head, ec);
}

// One connection: requests are read and answered in turn until the client stops keeping it alive.
void serveConnection(std::shared_ptr<asio::io_context> ioc, tcp::socket socket, RouteContext context) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  for (;;) {
    bhttp::request_parser<bhttp::string_body> parser;
    parser.body_limit(kBodyLimit);
    beast::error_code ec;
    stream.expires_after(kHeaderReadLimit);
    bhttp::async_read_header(stream, buffer, parser, [&](beast::error_code e, std::size_t) { ec = e; });
    ioc->restart();
    ioc->run();
    if (ec) break;
    stream.expires_never();
    if (!parser.is_done()) bhttp::read(stream, buffer, parser, ec);
    if (ec) break;

    const auto& message = parser.get();
    const bool keepAlive = message.keep_alive();
    http::Response answer;
    if (std::optional<Target> target = splitTarget(std::string_view(message.target().data(), message.target().size()))) {
      answer = handleRequest(toRequest(message, std::move(*target)), context);
    } else {
      baseHeaders(answer);
      simple(answer, 400, "Bad request: malformed path");
    }
    writeResponse(stream, answer, message.method() == bhttp::verb::head, keepAlive, ec);
    if (ec || !keepAlive) break;
  }
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace

struct Server::Impl {
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  RouteContext context;
  std::thread thread;

  void acceptNext() {
    auto connectionContext = std::make_shared<asio::io_context>();
    acceptor.async_accept(*connectionContext, [this, connectionContext](beast::error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (!ec) std::thread(serveConnection, connectionContext, std::move(socket), context).detach();
      acceptNext();
    });
  }

  beast::error_code listen(int port) {
    beast::error_code ec;
    acceptor.open(tcp::v4(), ec);
#if !defined(_WIN32)
    // Lets a restart reuse a port whose old connections linger; on Windows this option would let two
    // listeners share a port, so it stays off there.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    if (!ec) acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)), ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      beast::error_code ignored;
      acceptor.close(ignored);
    }
    return ec;
  }
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { close(); }

int Server::port() const { return impl_->context.port; }

void Server::close() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->ioc, [impl = impl_.get()] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
  });
  impl_->thread.join();
}

Result<std::unique_ptr<Server>> startServer(const ServerOptions& options) {
  auto impl = std::make_unique<Server::Impl>();
  beast::error_code lastError = asio::error::address_in_use;
  int port = 0, lastTried = options.firstPort;
  for (int candidate = options.firstPort; candidate < options.firstPort + options.portCount && candidate <= 65535;
       ++candidate) {
    lastTried = candidate;
    lastError = impl->listen(candidate);
    if (!lastError) {
      port = candidate;
      break;
    }
  }
  if (port == 0) {
    return Result<std::unique_ptr<Server>>::failure("listen tcp 127.0.0.1:" +
                                                    std::to_string(lastTried) + ": " +
                                                    lastError.message());
  }
  impl->context = RouteContext{port, options.page, options.icon};
  impl->acceptNext();
  Server::Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->ioc.run(); });
  return std::unique_ptr<Server>(new Server(std::move(impl)));
}

}  // namespace sonavela
