/*
 * Starts real servers on the loopback address and checks how they choose a port, answer over HTTP,
 * stay off other addresses and shut down. Each test first asks for a range of free ports, so that
 * it does not depend on what else the machine runs. Some then occupy ports with their own
 * acceptors, which must stay alive while the server starts, since the ports are busy only as long
 * as they are held.
 */
#include "server/server.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <vector>

#include "server/loopback_client.h"
#include "loopback_ports.h"

namespace sonavela {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr std::string_view kPage = "<!doctype html><p>the page</p>";

ServerOptions optionsFrom(int firstPort) {
  ServerOptions options;
  options.firstPort = firstPort;
  options.page = kPage;
  options.icon = "ICON";
  return options;
}

// Occupies loopback ports the way another program would.
std::vector<std::unique_ptr<tcp::acceptor>> occupy(asio::io_context& ioc, int first, int count) {
  std::vector<std::unique_ptr<tcp::acceptor>> taken;
  for (int port = first; port < first + count; ++port) {
    // This constructor opens, binds and listens in one step, and throws if the port is already in
    // use.
    taken.push_back(std::make_unique<tcp::acceptor>(
        ioc, tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port))));
  }
  return taken;
}

TEST(Server, DefaultsToTheAppRange) {
  EXPECT_EQ(ServerOptions{}.firstPort, 8841);
  // 39 ports from 8841 reach up to 8879.
  EXPECT_EQ(ServerOptions{}.portCount, 39);
}

TEST(Server, TakesTheNextPortWhenTheFirstIsBusy) {
  asio::io_context ioc;
  // Two neighbouring ports are needed: one to occupy and the next for the server to fall back on.
  const int first = testing::freePortRange(2);
  auto taken = occupy(ioc, first, 1);
  auto server = startServer(optionsFrom(first));
  ASSERT_TRUE(server) << server.error();
  EXPECT_EQ(server.value()->port(), first + 1);
}

TEST(Server, FailsWhenAllThirtyNinePortsAreBusy) {
  asio::io_context ioc;
  const int first = testing::freePortRange(39);
  auto taken = occupy(ioc, first, 39);
  auto server = startServer(optionsFrom(first));
  ASSERT_FALSE(server);
  // The error names the last port tried, first + 38, which shows that the whole range was gone
  // through.
  EXPECT_NE(server.error().find("127.0.0.1:" + std::to_string(first + 38)), std::string::npos) << server.error();
}

TEST(Server, AnswersOverHttpWithKeepAliveAndHead) {
  auto server = startServer(optionsFrom(testing::freePortRange(1)));
  ASSERT_TRUE(server) << server.error();
  const int port = server.value()->port();

  auto page = loopbackGet(port, "/", 2s, 1024);
  ASSERT_TRUE(page) << page.error();
  EXPECT_EQ(page.value().body, kPage);
  EXPECT_EQ(page.value().header("Content-Length"), std::to_string(kPage.size()));
  EXPECT_EQ(page.value().header("X-Tavil-App"), "SonavelaApp");

  // Two requests on one connection, the first a HEAD: headers with the page's length, no body.
  asio::io_context ioc;
  tcp::socket socket(ioc);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  // Both requests go out in one write. The second asks for the connection to be closed, otherwise
  // the read below would not end until the server gave up on it.
  asio::write(socket, asio::buffer("HEAD / HTTP/1.1\r\n" + host + "\r\nGET /__tavil_ping HTTP/1.1\r\n" + host +
                                   "Connection: close\r\n\r\n"));
  std::string reply;
  boost::system::error_code ec;
  // Reading to the end always finishes with an error, eof when all went well; without `ec` it
  // would throw.
  asio::read(socket, asio::dynamic_buffer(reply), ec);
  // Starts at 1 to pass over the first answer's status line, so the match is the second answer and
  // everything before it belongs to the HEAD.
  const size_t second = reply.find("HTTP/1.1 200", 1);
  ASSERT_NE(second, std::string::npos) << reply;
  const std::string head = reply.substr(0, second);
  EXPECT_NE(head.find("Content-Length: " + std::to_string(kPage.size())), std::string::npos) << head;
  EXPECT_EQ(head.find("the page"), std::string::npos) << head;
  EXPECT_EQ(reply.substr(reply.size() - 2), "ok");
}

TEST(Server, ListensOnTheLoopbackAddressOnly) {
  auto server = startServer(optionsFrom(testing::freePortRange(1)));
  ASSERT_TRUE(server) << server.error();
  const auto port = static_cast<unsigned short>(server.value()->port());
  asio::io_context ioc;

  std::vector<asio::ip::address> others = {asio::ip::address_v6::loopback()};
  boost::system::error_code ec;
#if !defined(_WIN32)
  // The machine's own addresses; Wine's resolver is not dependable without a network, so the
  // Windows suite checks the IPv6 loopback only.
  tcp::resolver resolver(ioc);
  // If the name cannot be resolved the list of entries is empty, and only the IPv6 loopback is
  // tried.
  for (const auto& entry : resolver.resolve(asio::ip::host_name(), "", ec)) {
    if (!entry.endpoint().address().is_loopback()) others.push_back(entry.endpoint().address());
  }
#endif
  for (const auto& address : others) {
    tcp::socket socket(ioc);
    socket.connect({address, port}, ec);
    EXPECT_TRUE(ec) << "reachable through " << address.to_string();
  }
  // The counterpart of the loop: a server that listened nowhere would pass every check above.
  tcp::socket socket(ioc);
  socket.connect({asio::ip::address_v4::loopback(), port}, ec);
  EXPECT_FALSE(ec) << ec.message();
}

TEST(Server, ClosingStopsAcceptingAndFreesThePort) {
  const int port = testing::freePortRange(1);
  auto server = startServer(optionsFrom(port));
  ASSERT_TRUE(server) << server.error();
  // The server object stays alive, so it is close() and not the destructor that has to free the
  // port.
  server.value()->close();
  EXPECT_FALSE(loopbackGet(port, "/", 1s, 16));
  auto again = startServer(optionsFrom(port));
  ASSERT_TRUE(again) << again.error();
  // Starting again is not proof enough, as the server would quietly take the next port if this one
  // were still busy.
  EXPECT_EQ(again.value()->port(), port);
}

}  // namespace
}  // namespace sonavela
