/*
 * Checks how a running instance is found again: its port is written to a file, and a ping to that
 * port must be answered by the app itself. The ping tests use real loopback sockets, first against
 * the app's server and then against bare peers that answer without the app's header or stay
 * silent.
 */
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <thread>

#include "core/locations.h"
#include "platform/platform.h"
#include "runner/ping.h"
#include "runner/port_file.h"
#include "server/server.h"
#include "loopback_ports.h"
#include "test_support.h"

namespace sonavela {
namespace {

TEST(PortFile, OnlyPositiveDecimalNumbersCount) {
  const struct {
    const char* text;
    std::optional<int> port;
  } cases[] = {
      {"8841", 8841}, {" 8842\r\n", 8842}, {"", std::nullopt},       {"0", std::nullopt},
      {"-5", std::nullopt}, {"abc", std::nullopt}, {"88x1", std::nullopt}, {"8841 8842", std::nullopt},
      {"99999999999", std::nullopt},
  };
  // The whole trimmed text must be a number, so "8841 8842" fails; 99999999999 exceeds a 32-bit
  // int.
  for (const auto& c : cases) EXPECT_EQ(parsePort(c.text), c.port) << '"' << c.text << '"';
}

TEST(PortFile, WrittenWithoutLineEndAndRemoved) {
  testing::PrivateDataHome home;
  platform::makeDirs(dataDir());
  EXPECT_FALSE(readPort());
  writePortFile(8843);
  EXPECT_EQ(platform::readWholeFile(portFile()).value(), "8843");
  EXPECT_EQ(readPort(), 8843);
  removePortFile();
  EXPECT_EQ(platform::fileKind(portFile()), platform::FileKind::missing);
}

TEST(Ping, AllThreeConditionsMustHold) {
  EXPECT_TRUE(isAppPingAnswer(200, "ok", "SonavelaApp"));
  EXPECT_TRUE(isAppPingAnswer(200, " ok\n", "SonavelaApp"));
  EXPECT_FALSE(isAppPingAnswer(200, "ok", ""));
  // The header value is compared with case.
  EXPECT_FALSE(isAppPingAnswer(200, "ok", "sonavelaapp"));
  EXPECT_FALSE(isAppPingAnswer(404, "ok", "SonavelaApp"));
  EXPECT_FALSE(isAppPingAnswer(200, "okay", "SonavelaApp"));
}

TEST(Ping, RecognisesOurServerOnly) {
  ServerOptions options;
  options.firstPort = testing::freePortRange(1);
  auto server = startServer(options);
  ASSERT_TRUE(server) << server.error();
  EXPECT_TRUE(pingApp(server.value()->port()));
  server.value()->close();
  EXPECT_FALSE(pingApp(server.value()->port()));  // refused
}

// A server that answers every request with 200 "ok" but without the app's header.
TEST(Ping, AnotherServerAnsweringOkIsNotAnInstance) {
  namespace asio = boost::asio;
  asio::io_context ioc;
  asio::ip::tcp::acceptor acceptor(ioc, {asio::ip::address_v4::loopback(), 0});
  const int port = acceptor.local_endpoint().port();
  std::thread peer([&] {
    asio::ip::tcp::socket socket = acceptor.accept();
    // Reads the request head first, because closing a socket with unread input can reset the
    // connection and lose the reply.
    asio::streambuf request;
    asio::read_until(socket, request, "\r\n\r\n");
    asio::write(socket, asio::buffer(std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok")));
  });
  EXPECT_FALSE(pingApp(port));
  // The thread blocks in accept until pingApp connects, so this join returns only after that
  // attempt.
  peer.join();
}

TEST(Ping, ASilentServerTimesOut) {
  namespace asio = boost::asio;
  asio::io_context ioc;
  // Listening is enough for a connect to succeed, since the system completes the handshake without
  // accept; the ping must then give up by its own timeout.
  asio::ip::tcp::acceptor acceptor(ioc, {asio::ip::address_v4::loopback(), 0});
  EXPECT_FALSE(pingApp(acceptor.local_endpoint().port()));  // connects, never answers
}

}  // namespace
}  // namespace sonavela
