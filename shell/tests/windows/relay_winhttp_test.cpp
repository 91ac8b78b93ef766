// The clip relay's rules carried out over WinHTTP, run under Windows or Wine.
#include <gtest/gtest.h>

#include "recording_writer.h"
#include "relay/relays.h"
#include "windows/canned_upstream.h"

namespace sonavela {
namespace {

using testing::CannedUpstream;

http::Request clipRequest(const std::string& encodedUrl, std::vector<std::pair<std::string, std::string>> extra = {}) {
  http::Request r;
  r.method = "GET";
  r.path = "/clip";
  r.query = "url=" + encodedUrl;
  r.headers = std::move(extra);
  r.headers.emplace_back("Host", "127.0.0.1:8841");
  return r;
}

// A route sends the connection for a named host to a port on this machine, while the relay still
// judges the request by the real name. A test can then use a host the relay accepts without
// reaching the network.
relay::Relays relaysRouting(std::vector<net::Routing::HostRoute> routes) {
  relay::RelayConfig config;
  config.routing.loopbackHosts = std::move(routes);
  return relay::Relays(config);
}

TEST(RelayOverWinHttp, RangesStreamThroughAndTheKeyReachesTheStockHost) {
  CannedUpstream upstream(
      "HTTP/1.1 206 Partial Content\r\nContent-Type: video/mp4\r\nContent-Range: bytes 0-3/10\r\n"
      "Content-Length: 4\r\nAccept-Ranges: bytes\r\n\r\nMP4!");
  const relay::Relays relays = relaysRouting({{"videos.pexels.com", upstream.port()}});
  testing::RecordingWriter writer;
  // The key comes in as X-Pexels-Key and must leave as the Authorization value, unchanged, while
  // Range passes under its own name.
  relays.handleClip(clipRequest("http%3A%2F%2Fvideos.pexels.com%2Fv.mp4", {{"Range", "bytes=0-3"}, {"X-Pexels-Key", "k123"}}),
                    writer);
  EXPECT_EQ(writer.answer.status, 206);
  EXPECT_EQ(writer.answer.header("Content-Range"), "bytes 0-3/10");
  EXPECT_EQ(writer.body, "MP4!");
  EXPECT_NE(upstream.received().find("Range: bytes=0-3\r\n"), std::string::npos) << upstream.received();
  EXPECT_NE(upstream.received().find("Authorization: k123\r\n"), std::string::npos) << upstream.received();
}

TEST(RelayOverWinHttp, ARedirectToAnUnlistedHostIsRefusedBeforeItIsFollowed) {
  CannedUpstream upstream("HTTP/1.1 302 Found\r\nLocation: http://elsewhere.example/x.mp4\r\nContent-Length: 0\r\n\r\n");
  const relay::Relays relays = relaysRouting({{"player.vimeo.com", upstream.port()}});
  testing::RecordingWriter writer;
  // The first host is accepted, so the refusal arises during the download and is answered with 502
  // and a reason; a host refused at the start gets 403. The upstream's 302 must not become the
  // answer.
  relays.handleClip(clipRequest("http%3A%2F%2Fplayer.vimeo.com%2Fv.mp4"), writer);
  EXPECT_EQ(writer.answer.status, 502);
  EXPECT_NE(writer.body.find("Could not download the clip: "), std::string::npos) << writer.body;
  EXPECT_NE(writer.body.find("redirect to a host that is not allowed: elsewhere.example"), std::string::npos)
      << writer.body;
}

TEST(RelayOverWinHttp, AddressesWithIpv6HostsAreRead) {
  // Brackets stay part of the host, so the colons inside them are not taken for the port
  // separator. Text before the @ is dropped, and https without a port gives 443.
  const struct {
    const char* text;
    const char* host;
    int port;
  } cases[] = {
      {"https://[::1]/a.jpg", "[::1]", 443},
      {"http://user@[fd00::7]:8080/", "[fd00::7]", 8080},
      {"https://[::ffff:127.0.0.1]:444/x?y=1", "[::ffff:127.0.0.1]", 444},
      {"https://example.org:8443/a", "example.org", 8443},
  };
  for (const auto& c : cases) {
    const std::optional<net::Url> url = net::parseUrl(c.text);
    // ASSERT ends the test here on failure, because the next checks dereference the optional.
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
  }
  EXPECT_FALSE(net::parseUrl("https://[::1/a"));
}

TEST(RelayOverWinHttp, HttpsToThisMachineOrItsNetworksIsRefusedBeforeAnythingIsSent) {
  const relay::Relays relays;
  for (const char* host : {"127.0.0.1", "127.9.9.9", "[::1]", "[::ffff:127.0.0.1]"}) {
    SCOPED_TRACE(host);
    testing::RecordingWriter writer;
    relays.handleClip(clipRequest(std::string("https%3A%2F%2F") + host + "%2Fa.jpg"), writer);
    EXPECT_EQ(writer.answer.status, 403);
    EXPECT_EQ(writer.body, "Host not allowed by the Sonavela proxy: " + net::parseUrl(std::string("https://") + host)->host);
  }
}

TEST(RelayOverWinHttp, PlainHttpToAnUnlistedHostIsRefused) {
  const relay::Relays relays;
  testing::RecordingWriter writer;
  relays.handleClip(clipRequest("http%3A%2F%2Fexample.org%2Fa.jpg"), writer);
  EXPECT_EQ(writer.answer.status, 403);
  EXPECT_EQ(writer.body, "Host not allowed by the Sonavela proxy: example.org");
}

}  // namespace
}  // namespace sonavela
