// The WinHTTP transport against a loopback upstream, run under Windows or Wine.
#include <gtest/gtest.h>

#include "net/transport.h"
#include "windows/canned_upstream.h"

namespace sonavela::net {
namespace {

using testing::CannedUpstream;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Records what an exchange delivers and lets it run to its end: both callbacks return true and
// cancelled stays false.
class Collect : public Receiver {
 public:
  bool head(const Head& h) override {
    got = h;
    return true;
  }
  bool body(std::string_view piece) override {
    // A body may arrive in several pieces, so they are joined; the checks then do not depend on
    // how it was split.
    bytes += piece;
    return true;
  }
  bool cancelled() override { return false; }
  Head got;
  std::string bytes;
};

TEST(WinHttpTransport, RedirectsAreReportedNotFollowed) {
  CannedUpstream upstream("HTTP/1.1 302 Found\r\nLocation: http://elsewhere.example/x\r\nContent-Length: 0\r\n\r\n");
  auto transport = makeTransport(Limits{});
  Collect collect;
  const Request request{"GET", "http://127.0.0.1:" + std::to_string(upstream.port()) + "/clip.mp4?a=1", {{"Range", "bytes=0-"}}, {}};
  // An empty string means the exchange succeeded. A redirect counts as success here: the caller
  // gets the 302 and its Location and decides what to do next.
  EXPECT_EQ(transport->exchange(request, collect, std::nullopt), "");
  EXPECT_EQ(collect.got.status, 302);
  // The upstream wrote "Location", so this lower-case lookup also shows that header names match
  // without regard to case.
  EXPECT_EQ(collect.got.header("location"), "http://elsewhere.example/x");
  EXPECT_NE(upstream.received().find("GET /clip.mp4?a=1 HTTP/1.1\r\n"), std::string::npos) << upstream.received();
  EXPECT_NE(upstream.received().find("Range: bytes=0-\r\n"), std::string::npos) << upstream.received();
}

TEST(WinHttpTransport, PartialAnswersStreamThroughToARoutedHost) {
  CannedUpstream upstream(
      "HTTP/1.1 206 Partial Content\r\nContent-Type: video/mp4\r\nContent-Range: bytes 0-5/100\r\n"
      "Content-Length: 6\r\n\r\nabcdef");
  Routing routing;
  // The route changes only where the connection goes. The Host header must still carry the name
  // from the URL, as the last check of this test confirms.
  routing.loopbackHosts.push_back({"videos.pexels.com", upstream.port()});
  auto transport = makeTransport(Limits{}, routing);
  Collect collect;
  EXPECT_EQ(transport->exchange({"GET", "http://videos.pexels.com/v.mp4", {}, {}}, collect, std::nullopt), "");
  EXPECT_EQ(collect.got.status, 206);
  EXPECT_EQ(collect.got.header("Content-Range"), "bytes 0-5/100");
  EXPECT_EQ(collect.bytes, "abcdef");
  EXPECT_NE(upstream.received().find("Host: videos.pexels.com"), std::string::npos) << upstream.received();
}

// WinHTTP connects by name; a pinned exchange that reached another address is given up.
TEST(WinHttpTransport, APinnedExchangeHoldsToTheCheckedAddress) {
  const struct {
    const char* pinned;
    std::string error;
  } cases[] = {
      {"127.0.0.1", ""},
      {"127.0.0.2", "connected to 127.0.0.1, not to the address that was checked (127.0.0.2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pinned);
    CannedUpstream upstream("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 3\r\n\r\nPNG");
    Routing routing;
    routing.loopbackHosts.push_back({"pics.example.org", upstream.port()});
    Collect collect;
    // The pin carries the upstream's real port, so only the address can differ.
    Request request{"GET", "http://pics.example.org/p.png", {}, {}, Endpoint{c.pinned, upstream.port()}};
    EXPECT_EQ(makeTransport(Limits{}, routing)->exchange(request, collect, std::nullopt), c.error);
    // After a mismatch no body may reach the receiver, although the upstream has a complete 200
    // answer ready.
    EXPECT_EQ(collect.bytes, c.error.empty() ? "PNG" : "");
  }
}

TEST(WinHttpTransport, ARefusedConnectionIsAnError) {
  int port = 0;
  {
    asio::io_context ioc;
    // Port 0 lets the system pick a free port. The acceptor closes at the end of this block, so
    // nothing from this test listens there when the exchange connects.
    tcp::acceptor probe(ioc, {asio::ip::address_v4::loopback(), 0});
    port = probe.local_endpoint().port();
  }
  Collect collect;
  // Only the presence of an error is checked, not its wording.
  EXPECT_NE(makeTransport(Limits{})->exchange({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}},
                                              collect, std::nullopt),
            "");
}

}  // namespace
}  // namespace sonavela::net
