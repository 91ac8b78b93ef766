// What a client may cost the local server: any web page can open connections to it.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/limits.h"
#include "loopback_ports.h"
#include "runner/ping.h"
#include "server/loopback_client.h"
#include "server/server.h"

namespace sonavela {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kPage = "<!doctype html><p>the page</p>";

// Tests ask the started server for its port instead of reusing firstPort, because the server moves
// on to another port when the first is taken.
ServerOptions options() {
  ServerOptions options;
  options.firstPort = testing::freePortRange(1);
  options.page = kPage;
  return options;
}

// Ends the Host line but not the head: the caller still has to add the blank line, or leave it out
// to keep the server waiting.
std::string host(int port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

tcp::socket connectTo(asio::io_context& ioc, int port) {
  tcp::socket socket(ioc);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
  return socket;
}

struct Reading {
  std::string data;
  bool closed = false;  // the server ended the connection
};

// What arrives within `limit`: until the server closes, or until `until` when given.
Reading readFor(asio::io_context& ioc, tcp::socket& socket, std::chrono::milliseconds limit, std::string until = {}) {
  Reading reading;
  asio::steady_timer timer(ioc, limit);
  timer.async_wait([&](boost::system::error_code ec) {
    // Cancelling the timer also runs this handler, with an error; without the check, a finished
    // read would go on to cancel the socket.
    if (!ec) socket.cancel();
  });
  auto done = [&](boost::system::error_code ec, std::size_t) {
    // A read cut off by the timer ends with a different error, so `closed` stays false and the
    // bytes read so far remain in `data`.
    reading.closed = ec == asio::error::eof || ec == asio::error::connection_reset;
    timer.cancel();
  };
  if (until.empty()) {
    // With no stop condition this reads until an error, which is the server closing or the timer
    // running out.
    asio::async_read(socket, asio::dynamic_buffer(reading.data), done);
  } else {
    asio::async_read_until(socket, asio::dynamic_buffer(reading.data), until, done);
  }
  // A finished run leaves the context stopped, and without the restart the next call would return
  // at once. run() comes back only when both handlers are done, so none of them outlives the
  // locals it refers to.
  ioc.restart();
  ioc.run();
  return reading;
}

// Holds answers inside their handler until let through, counting how many were inside at once.
class Gate {
 public:
  // Counts the caller in, waits for a pass, uses it up and counts the caller out. Each change is
  // announced, since waitInside and other callers of pass() sleep on the same condition.
  void pass() {
    std::unique_lock lock(mutex_);
    mostInside_ = std::max(mostInside_, ++inside_);
    changed_.notify_all();
    changed_.wait(lock, [&] { return passes_ > 0; });
    --passes_;
    --inside_;
    changed_.notify_all();
  }
  // Waits for exactly `count`, not at least that many, and returns false after 30 seconds instead
  // of hanging the test.
  bool waitInside(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 30s, [&] { return inside_ == count; });
  }
  void letThrough(int count) {
    std::lock_guard lock(mutex_);
    // Passes add up and are kept, so one given before a handler arrives still lets it through.
    passes_ += count;
    changed_.notify_all();
  }
  int mostInside() {
    std::lock_guard lock(mutex_);
    return mostInside_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int inside_ = 0, mostInside_ = 0, passes_ = 0;
};

// The threads of this process, where the system shows them.
std::optional<int> threadCount() {
  std::error_code ec;
  std::filesystem::directory_iterator tasks("/proc/self/task", ec);
  // Where /proc is missing there is no count, and the caller leaves out its thread check.
  if (ec) return std::nullopt;
  return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// Pins the real limits, because the deadline test below replaces them with much shorter ones.
TEST(ServerLimits, ProductValues) {
  EXPECT_EQ(kServerMaxConnections, 64);
  EXPECT_EQ(kServerHeaderDeadline, 30s);
  EXPECT_EQ(kServerBodyDeadline, 60s);
  EXPECT_EQ(ServerOptions{}.headerDeadline, kServerHeaderDeadline);
  EXPECT_EQ(ServerOptions{}.bodyDeadline, kServerBodyDeadline);
}

// Slow clients cost a socket each, no thread; the longest waiting give way to newcomers.
TEST(ServerLimits, ThePageAndThePingAnswerAtOnceWhile200SlowClientsAreHeld) {
  auto server = startServer(options());
  ASSERT_TRUE(server) << server.error();
  const int port = server.value()->port();
  const std::optional<int> threadsBefore = threadCount();

  asio::io_context ioc;
  // Keeps the sockets open until the test ends; a destroyed socket would close its connection and
  // free the place.
  std::vector<tcp::socket> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(connectTo(ioc, port));
    asio::write(slow.back(), asio::buffer("GET / HTTP/1.1\r\n" + host(port)));  // and never the end of the head
  }

  EXPECT_TRUE(pingApp(port));
  // 1.5 seconds is far below the 30-second head deadline, so the answer cannot come from waiting
  // for slow clients to time out.
  auto page = loopbackGet(port, "/", 1500ms, 1024);
  ASSERT_TRUE(page) << page.error();
  EXPECT_EQ(page.value().body, kPage);
  // A thread for each held connection would add at least as many threads as there are places.
  if (threadsBefore) EXPECT_LT(*threadCount() - *threadsBefore, kServerMaxConnections);
}

TEST(ServerLimits, ConnectionsBeyondTheLimitWaitForAPlace) {
  // Shared with the handler, so the gate lives as long as any copy of the handler does.
  auto gate = std::make_shared<Gate>();
  ServerOptions withGate = options();
  withGate.relays.clip = [gate](const http::Request&, http::ResponseWriter& writer) {
    gate->pass();
    http::Response answer;
    simple(answer, 200, "done");
    writer.send(std::move(answer));
  };
  auto server = startServer(withGate);
  ASSERT_TRUE(server) << server.error();
  const int port = server.value()->port();
  asio::io_context ioc;
  std::vector<tcp::socket> busy;
  auto holdOneMore = [&] {
    busy.push_back(connectTo(ioc, port));
    // "Connection: close" makes each answer give its place back instead of keeping the connection
    // for another request.
    asio::write(busy.back(), asio::buffer("GET /clip HTTP/1.1\r\n" + host(port) + "Connection: close\r\n\r\n"));
  };

  for (int i = 0; i < kServerMaxConnections - 1; ++i) holdOneMore();
  // Waiting until all 63 are inside their handlers proves that they are under way before the ping
  // takes the 64th place.
  ASSERT_TRUE(gate->waitInside(kServerMaxConnections - 1));
  EXPECT_TRUE(pingApp(port)) << "one place left";

  holdOneMore();
  ASSERT_TRUE(gate->waitInside(kServerMaxConnections));
  tcp::socket ping = connectTo(ioc, port);
  asio::write(ping, asio::buffer("GET /__tavil_ping HTTP/1.1\r\n" + host(port) + "Connection: close\r\n\r\n"));
  // Connecting works even now, because the system completes connections that the server has not
  // accepted yet; only the answer has to wait.
  EXPECT_EQ(readFor(ioc, ping, 300ms).data, "") << "every place is taken by an answer under way";

  // One pass ends one clip answer, and the place it frees goes to the waiting ping.
  gate->letThrough(1);
  const Reading answered = readFor(ioc, ping, 10s);
  EXPECT_TRUE(answered.data.starts_with("HTTP/1.1 200 OK")) << answered.data;
  EXPECT_TRUE(answered.data.ends_with("ok")) << answered.data;

  // 64 passes for the 63 still inside; the one left over does no harm, while a handler without a
  // pass would wait forever.
  gate->letThrough(kServerMaxConnections);
  EXPECT_TRUE(gate->waitInside(0));
  EXPECT_EQ(gate->mostInside(), kServerMaxConnections);
}

// Both deadlines count from their start, so trickling bytes does not stretch them.
TEST(ServerLimits, HeadAndBodyMustArriveInTime) {
  ServerOptions shortDeadlines = options();
  // Long enough for a prompt client, yet far shorter than trickling takes: 400 body bytes at 50 ms
  // each need 20 seconds.
  shortDeadlines.headerDeadline = 300ms;
  shortDeadlines.bodyDeadline = 300ms;
  auto server = startServer(shortDeadlines);
  ASSERT_TRUE(server) << server.error();
  const int port = server.value()->port();
  const std::string head = "POST / HTTP/1.1\r\n" + host(port) + "Content-Length: 400\r\nConnection: close\r\n\r\n";
  const std::string body(400, 'b');

  const struct {
    const char* name;
    std::string sentAtOnce;  // then the rest of head and body, one byte every 50 ms
    bool answered;
  } cases[] = {
      {"all in time", head + body, true},
      {"head stalled", head.substr(0, 20), false},
      {"head trickled", head.substr(0, 1), false},
      {"body stalled", head + body.substr(0, 100), false},
      {"body trickled", head, false},
  };
  asio::io_context ioc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before connecting: the server's clock starts when it accepts, which may come first.
    const auto start = Clock::now();
    tcp::socket socket = connectTo(ioc, port);
    asio::write(socket, asio::buffer(c.sentAtOnce));
    if (!c.answered) EXPECT_TRUE(pingApp(port)) << "a slow client holds up no one else";
    const std::string rest = (head + body).substr(c.sentAtOnce.size());
    // Read from the name, so a new trickling case must end in "trickled" or it will merely stall.
    const bool trickled = std::string(c.name).ends_with("trickled");
    Reading reading;
    for (size_t sent = 0; !reading.closed && reading.data.empty() && Clock::now() - start < 20s;) {
      if (trickled && sent < rest.size()) {
        boost::system::error_code ec;
        // The error is ignored because the server may close between two bytes; the read that
        // follows notices it.
        asio::write(socket, asio::buffer(rest.substr(sent++, 1)), ec);
      }
      // The 50 ms limit also sets the pace of the trickle. Replacing the last reading loses
      // nothing, since the loop goes on only while it is empty.
      reading = readFor(ioc, socket, 50ms, "\r\n\r\n");
    }
    if (c.answered) {
      EXPECT_TRUE(reading.data.starts_with("HTTP/1.1 200 OK")) << reading.data;
    } else {
      EXPECT_TRUE(reading.closed);
      EXPECT_EQ(reading.data, "");
      // The client must be given its full time: closing early would fail here.
      EXPECT_GE(Clock::now() - start, 300ms);
    }
  }
}

}  // namespace
}  // namespace sonavela
