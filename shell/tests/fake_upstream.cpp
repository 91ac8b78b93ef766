/*
 * Runs a small HTTP server on loopback that gives tests prepared answers, with delays, cut-off
 * bodies or no answer at all. One thread accepts connections and starts a blocking thread for
 * each, which reads a request, records it, finds its handler by path and writes the answer, until
 * either side ends the connection. The mutex guards the handlers, records, counters and socket
 * list shared by those threads and the test. Stopping sets a flag, wakes whoever waits or reads,
 * and then joins the threads.
 */
#include "fake_upstream.h"

#include <poll.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "server/http_types.h"

namespace sonavela::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

std::string SeenRequest::header(std::string_view name) const { return std::string(findHeader(headers, name)); }

constexpr std::size_t kPiece = 64 * 1024;

struct FakeUpstream::Impl {
  asio::io_context ioc;
  // Port 0 lets the system pick a free port. The member below reads it back, so it must stay
  // declared after the acceptor.
  tcp::acceptor acceptor{ioc, {asio::ip::address_v4::loopback(), 0}};
  const int port = acceptor.local_endpoint().port();
  std::unique_ptr<asio::ssl::context> tls;
  std::thread acceptThread;

  mutable std::mutex mutex;
  // Signals both a stop and a newly abandoned answer. Waiters check their own condition, so a
  // wake-up meant for another does no harm.
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, Handler> handlers;
  std::vector<SeenRequest> seen;
  std::vector<std::thread> threads;
  // Descriptors that the destructor may shut down. Each is taken out before its socket closes,
  // because the system can give a closed number to something else.
  std::vector<int> openSockets;
  int connections = 0, abandoned = 0;

  // Waits for `delay`; false when the server stops first.
  bool pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, delay, [&] { return stopping; });
  }

  // Holds an answer back until the client closes or sends anything, or the server stops.
  void holdUntilClientLeaves(int fd) {
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // A closed connection also makes the descriptor readable, so one check covers both closing
      // and sending. The 20 ms limit is how often a stop is noticed.
      if (::poll(&p, 1, 20) > 0) {
        {
          std::lock_guard lock(mutex);
          ++abandoned;
        }
        stopped.notify_all();
        return;
      }
      // A zero wait only reads the stop flag under the lock.
      if (!pause(std::chrono::milliseconds(0))) return;
    }
  }

  FakeAnswer answerFor(const SeenRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    Handler handler;
    {
      std::lock_guard lock(mutex);
      seen.push_back(request);
      // The handler is copied so that it runs without the lock. A handler may then block for long
      // while other connections and seen() go on working.
      if (auto it = handlers.find(path); it != handlers.end()) handler = it->second;
    }
    if (!handler) return FakeAnswer{404, {{"Content-Type", "text/plain"}}, "no such fake path"};
    return handler(request);
  }

  template <class Stream>
  void writeBody(Stream& stream, const FakeAnswer& answer, beast::error_code& ec) {
    if (!answer.generatedBytes) {
      // A cut beyond the end of the body is limited to the body's size, so the write never reads
      // past it.
      const std::size_t size = answer.cutAfter ? std::min<std::size_t>(answer.cutAfter, answer.body.size()) : answer.body.size();
      asio::write(stream, asio::buffer(answer.body.data(), size), ec);
      return;
    }
    // The pattern repeats every 26 bytes, so any piece is a window into one prepared buffer.
    static const std::string pattern = [] {
      // The 26 spare bytes let a full piece start at any of the 26 phases: the last one starts at
      // 25 and ends at 25 + 65536, still inside the buffer.
      std::string p(kPiece + 26, '\0');
      for (std::size_t i = 0; i < p.size(); ++i) p[i] = patternByte(i);
      return p;
    }();
    const std::uint64_t total = answer.cutAfter ? std::min(answer.cutAfter, answer.generatedBytes) : answer.generatedBytes;
    for (std::uint64_t offset = 0; offset < total && !ec;) {
      const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, total - offset));
      // The second piece starts at offset 65536, and 65536 % 26 is 16, so it goes on with 'q' just
      // where the first piece left off.
      asio::write(stream, asio::buffer(pattern.data() + offset % 26, size), ec);
      if (!ec && answer.pieceDelay.count() && !pause(answer.pieceDelay)) return;
      offset += size;
    }
  }

  template <class Stream>
  void serve(Stream& stream, int fd) {
    beast::flat_buffer buffer;
    for (;;) {
      bhttp::request_parser<bhttp::string_body> parser;
      // Lifts the parser's default size limit so that tests can send large bodies.
      parser.body_limit(std::numeric_limits<std::uint64_t>::max());
      beast::error_code ec;
      bhttp::read(stream, buffer, parser, ec);
      // A client that closes between requests ends up here too, as does the shutdown made by the
      // destructor.
      if (ec) return;
      const auto& message = parser.get();
      SeenRequest request{std::string(message.method_string()), std::string(message.target()), message.body(), {}};
      for (const auto& field : message) {
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
      }
      const FakeAnswer answer = answerFor(request);
      if (answer.holdHead) return holdUntilClientLeaves(fd);
      if (!pause(answer.headDelay)) return;

      bhttp::response<bhttp::empty_body> head{static_cast<bhttp::status>(answer.status), 11};
      for (const auto& [name, value] : answer.headers) head.set(name, value);
      // Announces the full length even when the body will be cut, which is how the client can tell
      // that bytes are missing.
      head.content_length(answer.generatedBytes ? answer.generatedBytes : answer.body.size());
      head.keep_alive(message.keep_alive());
      bhttp::response_serializer<bhttp::empty_body> serializer(head);
      bhttp::write_header(stream, serializer, ec);
      if (ec || !pause(answer.bodyDelay)) return;
      // A HEAD answer carries the length of the body but not the body.
      if (message.method() != bhttp::verb::head) writeBody(stream, answer, ec);
      // After a cut body the connection must end, or the client would wait for the rest.
      if (ec || answer.cutAfter || !message.keep_alive()) return;
    }
  }

  void serveConnection(tcp::socket socket) {
    const int fd = socket.native_handle();
    if (tls) {
      asio::ssl::stream<tcp::socket> stream(std::move(socket), *tls);
      beast::error_code ec;
      stream.handshake(asio::ssl::stream_base::server, ec);
      if (!ec) serve(stream, fd);
      forget(fd);
    } else {
      serve(socket, fd);
      forget(fd);
    }
  }

  void forget(int fd) {
    std::lock_guard lock(mutex);
    std::erase(openSockets, fd);
  }

  void acceptNext() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      std::lock_guard lock(mutex);
      if (stopping) return;
      ++connections;
      openSockets.push_back(socket.native_handle());
      // Added under the lock and only while not stopping, so the destructor finds every connection
      // thread in the list.
      threads.emplace_back([this, s = std::move(socket)]() mutable { serveConnection(std::move(s)); });
      // Accepts the next connection while holding the lock. This cannot deadlock, since
      // async_accept never runs its handler inside the call.
      acceptNext();
    });
  }
};

FakeUpstream::FakeUpstream(const TestCertificate* tls) : impl_(std::make_unique<Impl>()) {
  if (tls) {
    impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(tls->certificatePem()));
    impl_->tls->use_private_key(asio::buffer(tls->keyPem()), asio::ssl::context::pem);
  }
  // Must come before run(), which returns at once when the context has no work.
  impl_->acceptNext();
  impl_->acceptThread = std::thread([impl = impl_.get()] { impl->ioc.run(); });
}

FakeUpstream::~FakeUpstream() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    // Wakes connections blocked in a read; the sockets themselves close on their own threads.
    for (int fd : impl_->openSockets) ::shutdown(fd, SHUT_RDWR);
  }
  impl_->stopped.notify_all();
  // Closed on the accept thread because an acceptor must not be used from two threads at once. The
  // pending accept then fails, no new one starts, and run() returns.
  asio::post(impl_->ioc, [impl = impl_.get()] { impl->acceptor.close(); });
  impl_->acceptThread.join();
  // The accept thread has ended by now, so the list can no longer grow and needs no lock.
  for (std::thread& thread : impl_->threads) thread.join();
}

int FakeUpstream::port() const { return impl_->port; }

void FakeUpstream::on(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[path] = std::move(handler);
}

void FakeUpstream::on(const std::string& path, FakeAnswer answer) {
  on(path, [answer](const SeenRequest&) { return answer; });
}

std::vector<SeenRequest> FakeUpstream::seen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->seen;
}

int FakeUpstream::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}

bool FakeUpstream::waitAbandoned(int count, std::chrono::seconds limit) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->stopped.wait_for(lock, limit, [&] { return impl_->abandoned >= count; });
}

}  // namespace sonavela::testing
