/*
 * Runs an HTTP server on a loopback port. One serving thread accepts connections, reads requests
 * and keeps the shared counts and lists; a complete request is answered with blocking writes on a
 * thread of its own, which then hands the connection back by posting to the serving thread. A
 * connection is thus used by one thread at a time and needs no lock, and the mutex only keeps
 * hand-backs from being posted once closing has begun. When the places run out, the connection
 * waiting longest for a request gives way to a newcomer.
 */
#include "server/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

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
  const std::string_view sent(message.target().data(), message.target().size());
  request.rawPath = std::string(sent.substr(0, sent.find('?')));
  return request;
}

// Writes answers to one connection: a head, then the body whole, piecewise with a known length,
// or chunked.
class ConnectionWriter : public http::ResponseWriter {
 public:
  ConnectionWriter(beast::tcp_stream& stream, bool headOnly, bool keepAlive)
      : stream_(stream), headOnly_(headOnly), keepAlive_(keepAlive) {}

  bool begin(const http::Response& head) override {
    // One answer has one head: a second begin() is refused and sends nothing.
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
    // A length that cannot be read as a number is dropped, and a body is then sent chunked.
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
    // For HEAD the body is silently skipped. An empty piece must not go out either: as a chunk of
    // size zero it would end a chunked body.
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
    // No head has gone out, as when a handler threw early, so a complete 500 can still be sent.
    // send() comes back to finish(), but begin() has set begun_ by then, so this happens once.
    if (!begun_) {
      http::Response failure;
      baseHeaders(failure);
      simple(failure, 500, "Internal error: no answer was made");
      return send(std::move(failure));
    }
    if (chunked_ && !ec_) asio::write(stream_, bhttp::make_chunk_last(), ec_);
    // A body of another length than promised would leave the client out of step with the next
    // answer, so the connection is not used again.
    if (!headOnly_ && !chunked_ && written_ != expected_) broken_ = true;
  }

  void abort() override { broken_ = true; }

  bool clientGone() override {
    if (ec_) return true;
    auto& socket = stream_.socket();
    char byte;
    beast::error_code ec;
    // Non-blocking for this look alone: without it receive() would wait for the client to send
    // something, and if it stayed on, later writes could fail with would_block. The peek leaves a
    // waiting byte in place for the next read.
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

class Connection;

// What the serving thread keeps. Request threads touch only `handBack`.
struct Core : std::enable_shared_from_this<Core> {
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  // Without this guard run() would return as soon as nothing was pending, for example while every
  // place is busy answering and no accept is under way.
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning{ioc.get_executor()};
  RouteContext context;
  std::chrono::milliseconds headerDeadline{}, bodyDeadline{};

  int open = 0;
  std::list<Connection*> waiting;     // connections waiting for a request, the longest waiting first
  std::optional<tcp::socket> parked;  // accepted while every connection was busy answering
  bool accepting = false, closing = false;

  std::mutex handBackMutex;
  bool stopped = false;

  beast::error_code listen(int port);
  void acceptMore();
  // Gives a parked newcomer a place and goes on accepting.
  void resume();
  bool makeRoom();
  void adopt(tcp::socket socket);
  void shutDown();
  // Runs `next` on the serving thread, unless the server has been closed.
  void handBack(std::function<void()> next);
};

// One connection: requests are read on the serving thread, each answered on a thread of its own,
// until the client stops keeping the connection alive.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(std::shared_ptr<Core> core, tcp::socket socket) : core_(std::move(core)), stream_(std::move(socket)) {}

  void awaitRequest() {
    if (core_->closing) return void(finish());
    // A parser reads one message, so each request gets a new one. buffer_ is kept, since it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    core_->waiting.push_back(this);
    place_ = std::prev(core_->waiting.end());
    waiting_ = true;
    stream_.expires_after(core_->headerDeadline);
    bhttp::async_read_header(stream_, buffer_, *parser_,
                             [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHead(ec); });
    // This connection can now be dropped for a newcomer, so accepting may start again if it had
    // stopped with every place busy answering.
    core_->resume();
  }

  // Ends the connection; false when it had already ended.
  bool finish() {
    // Closing the stream cancels a pending read, whose handler still runs later; the flag keeps
    // the connection from being counted out twice.
    if (ended_) return false;
    ended_ = true;
    leaveWaiting();
    stream_.close();
    --core_->open;
    return true;
  }

 private:
  void onHead(beast::error_code ec) {
    if (ended_) return;
    if (ec) return end();
    if (parser_->is_done()) return serve();
    stream_.expires_after(core_->bodyDeadline);
    bhttp::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (self->ended_) return;
      if (ec) return self->end();
      self->serve();
    });
  }

  void end() {
    // The freed place may go to a parked newcomer. finish() does not call resume() itself, because
    // makeRoom() calls finish() from inside resume().
    if (finish()) core_->resume();
  }

  void leaveWaiting() {
    if (!waiting_) return;
    core_->waiting.erase(place_);
    waiting_ = false;
  }

  void serve() {
    leaveWaiting();
    // The deadline covered reading the request and must not carry over into the time the answer
    // takes.
    stream_.expires_never();
    try {
      std::thread([self = shared_from_this()] { self->answer(); }).detach();
    } catch (const std::system_error&) {
      // No thread could be started, so this connection is given up and the server carries on.
      end();
    }
  }

  // On the request's own thread; the serving thread leaves this connection alone meanwhile.
  void answer() {
    const auto& message = parser_->get();
    ConnectionWriter writer(stream_, message.method() == bhttp::verb::head, message.keep_alive());
    if (std::optional<Target> target = splitTarget(std::string_view(message.target().data(), message.target().size()))) {
      try {
        handleRequest(toRequest(message, std::move(*target)), core_->context, writer);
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
    const bool again = writer.reusable();
    if (!again) {
      beast::error_code ignored;
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }
    core_->handBack([self = shared_from_this(), again] { again ? self->awaitRequest() : self->end(); });
  }

  const std::shared_ptr<Core> core_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  // This connection's position in core_->waiting, valid only while waiting_ is true.
  std::list<Connection*>::iterator place_;
  bool waiting_ = false, ended_ = false;
};

beast::error_code Core::listen(int port) {
  beast::error_code ec;
  acceptor.open(tcp::v4(), ec);
  if (!ec) platform::keepFromChildren(acceptor.native_handle());
  if (!ec && platform::kListenerReusesAddress) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)), ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    beast::error_code ignored;
    // Closed so that a later listen() can open the acceptor again for another port.
    acceptor.close(ignored);
  }
  return ec;
}

void Core::acceptMore() {
  // With every place taken by an answer under way, newcomers wait in the listener's queue.
  if (closing || accepting || parked || (open >= kServerMaxConnections && waiting.empty())) return;
  accepting = true;
  acceptor.async_accept([core = shared_from_this()](beast::error_code ec, tcp::socket socket) {
    core->accepting = false;
    if (!ec) platform::keepFromChildren(socket.native_handle());
    if (core->closing) return;
    // Parked rather than adopted at once, because connections that were waiting when the accept
    // began may be busy answering by now; resume() checks for a place again.
    if (!ec) core->parked.emplace(std::move(socket));
    core->resume();
  });
}

// With every place taken, ends the connection that has waited longest for a request; one being
// answered is not touched. finish() lowers `open`, which frees the place.
bool Core::makeRoom() {
  if (open < kServerMaxConnections) return true;
  if (waiting.empty()) return false;
  waiting.front()->finish();
  return true;
}

void Core::resume() {
  if (parked && makeRoom()) {
    // Moved out and cleared first, because adopt() reaches resume() again through awaitRequest(),
    // which would otherwise find the same socket still parked.
    tcp::socket socket = std::move(*parked);
    parked.reset();
    adopt(std::move(socket));
  }
  acceptMore();
}

void Core::adopt(tcp::socket socket) {
  ++open;
  std::make_shared<Connection>(shared_from_this(), std::move(socket))->awaitRequest();
}

// Runs on the serving thread. Connections being answered are left to their own threads, whose
// hand-backs are refused by now. With the guard gone, run() returns once the cancelled operations
// have reported.
void Core::shutDown() {
  closing = true;
  beast::error_code ignored;
  acceptor.close(ignored);
  parked.reset();
  while (!waiting.empty()) waiting.front()->finish();
  keepRunning.reset();
}

void Core::handBack(std::function<void()> next) {
  std::lock_guard lock(handBackMutex);
  // A function posted after run() had returned would never be called, and would keep its
  // connection, and through it this Core, alive in the Core's own queue.
  if (!stopped) asio::post(ioc, std::move(next));
}

}  // namespace

struct Server::Impl {
  std::shared_ptr<Core> core = std::make_shared<Core>();
  std::thread thread;
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { close(); }

int Server::port() const { return impl_->core->context.port; }

void Server::close() {
  // Makes a repeated call do nothing, such as the destructor's after an explicit close().
  if (!impl_->thread.joinable()) return;
  const std::shared_ptr<Core>& core = impl_->core;
  {
    std::lock_guard lock(core->handBackMutex);
    // Set before shutDown() is posted, so hand-backs already accepted stand ahead of it in the
    // queue and later ones are refused.
    core->stopped = true;
  }
  asio::post(core->ioc, [core] { core->shutDown(); });
  impl_->thread.join();
}

Result<std::unique_ptr<Server>> startServer(const ServerOptions& options) {
  auto impl = std::make_unique<Server::Impl>();
  Core& core = *impl->core;
  beast::error_code lastError = asio::error::address_in_use;
  int port = 0, lastTried = options.firstPort;
  // With firstPort 8000 and portCount 3 this tries 8000, 8001 and 8002, and keeps the first that
  // can be listened on.
  for (int candidate = options.firstPort; candidate < options.firstPort + options.portCount && candidate <= 65535;
       ++candidate) {
    lastTried = candidate;
    lastError = core.listen(candidate);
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
  core.context = RouteContext{port, options.page, options.icon, options.relays, options.fonts, options.engine};
  core.headerDeadline = options.headerDeadline;
  core.bodyDeadline = options.bodyDeadline;
  core.acceptMore();
  // Started last: the context and deadlines are filled in and the first accept is queued before a
  // second thread can see them, so they need no lock.
  impl->thread = std::thread([core = impl->core] { core->ioc.run(); });
  return std::unique_ptr<Server>(new Server(std::move(impl)));
}

}  // namespace sonavela
