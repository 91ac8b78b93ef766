#include "server/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <chrono>
#include <thread>

#include "core/limits.h"
#include "platform/platform.h"
#include "server/routes.h"

namespace sonavela {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

http::Request toRequest(const bhttp::request<bhttp::string_body>& message, Target target) {
  http::Request request;
  request.method = std::string(message.method_string());
  request.path = std::move(target.path);
  request.query = std::move(target.query);
  for (const auto& field : message) request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  request.body = message.body();
  return request;
}

// Writes answers to one connection: a head, then the body whole, piecewise with a known length,
// or chunked.
class ConnectionWriter : public http::ResponseWriter {
 public:
  ConnectionWriter(beast::tcp_stream& stream, bool headOnly, bool keepAlive)
      : stream_(stream), headOnly_(headOnly), keepAlive_(keepAlive) {}

  bool begin(const http::Response& head) override {
    if (begun_) return false;
    begun_ = true;
    bhttp::response<bhttp::empty_body> message;
    message.version(11);
    message.result(static_cast<unsigned>(head.status));
    for (const auto& [name, value] : head.headers) message.set(name, value);
    const bool mayHaveBody = head.status >= 200 && head.status != 204 && head.status != 304;
    const std::string_view length = head.header("Content-Length");
    const bool lengthKnown =
        !length.empty() && std::from_chars(length.data(), length.data() + length.size(), expected_).ec == std::errc();
    if (!lengthKnown) message.erase(bhttp::field::content_length);
    if (!lengthKnown && mayHaveBody && !headOnly_) {
      chunked_ = true;
      message.chunked(true);
    }
    message.keep_alive(keepAlive_);
    bhttp::response_serializer<bhttp::empty_body> serializer(message);
    bhttp::write_header(stream_, serializer, ec_);
    return !ec_;
  }

  bool write(std::string_view bytes) override {
    if (ec_ || !begun_) return false;
    if (headOnly_ || bytes.empty()) return true;
    const asio::const_buffer piece(bytes.data(), bytes.size());
    if (chunked_) {
      asio::write(stream_, bhttp::make_chunk(piece), ec_);
    } else {
      asio::write(stream_, piece, ec_);
    }
    written_ += bytes.size();
    return !ec_;
  }

  void finish() override {
    if (!begun_) {
      http::Response failure;
      baseHeaders(failure);
      simple(failure, 500, "Internal error: no answer was made");
      return send(std::move(failure));
    }
    if (chunked_ && !ec_) asio::write(stream_, bhttp::make_chunk_last(), ec_);
    if (!headOnly_ && !chunked_ && written_ != expected_) broken_ = true;
  }

  void abort() override { broken_ = true; }

  bool clientGone() override {
    if (ec_) return true;
    auto& socket = stream_.socket();
    char byte;
    beast::error_code ec;
    socket.non_blocking(true, ec);
    const std::size_t n = socket.receive(asio::buffer(&byte, 1), tcp::socket::message_peek, ec);
    beast::error_code ignored;
    socket.non_blocking(false, ignored);
    if (ec == asio::error::would_block || ec == asio::error::try_again) return false;
    return ec || n == 0;
  }

  // Whether the connection can carry another request.
  bool reusable() const { return begun_ && !ec_ && !broken_ && keepAlive_; }

 private:
  beast::tcp_stream& stream_;
  const bool headOnly_, keepAlive_;
  bool begun_ = false, chunked_ = false, broken_ = false;
  std::uint64_t expected_ = 0, written_ = 0;
  beast::error_code ec_;
};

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
    ConnectionWriter writer(stream, message.method() == bhttp::verb::head, message.keep_alive());
    if (std::optional<Target> target = splitTarget(std::string_view(message.target().data(), message.target().size()))) {
      try {
        handleRequest(toRequest(message, std::move(*target)), context, writer);
      } catch (const std::exception&) {
        writer.abort();  // a failing answer ends its connection, never the process
        writer.finish();
      }
    } else {
      http::Response answer;
      baseHeaders(answer);
      simple(answer, 400, "Bad request: malformed path");
      writer.send(std::move(answer));
    }
    if (!writer.reusable()) break;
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
    if (!ec && platform::kListenerReusesAddress) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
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
  impl->context = RouteContext{port, options.page, options.icon, options.relays};
  impl->acceptNext();
  Server::Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->ioc.run(); });
  return std::unique_ptr<Server>(new Server(std::move(impl)));
}

}  // namespace sonavela
