/*
 * Checks the relay handlers from two sides: called directly with a recording writer, and mounted
 * in a real server on the loopback address. In both tests `plain` plays the upstream service,
 * giving canned answers and recording the requests that reach it. The writer or the client shows
 * what the page would see, while the upstream's record shows whether a refused request was stopped
 * before it left.
 */
#include <gtest/gtest.h>

#include "loopback_ports.h"
#include "relay_fixture.h"
#include "server/loopback_client.h"
#include "server/server.h"

namespace sonavela::testing {
namespace {

using namespace std::chrono_literals;

using RelayHandlersTest = RelayTest;

TEST_F(RelayHandlersTest, OpenOnlyToTheAppsOwnPage) {
  plain.on("/a.jpg", FakeAnswer{200, {{"Content-Type", "image/jpeg"}}, "JPEG"});
  plain.on("/pexels-api/videos/search", FakeAnswer{200, {}, "{}"});
  plain.on("/agnes-api/v1/models", FakeAnswer{200, {}, "{}"});
  const RelayHandlers handlers = relay::relayHandlers(std::make_shared<const relay::Relays>(config()));
  const struct {
    const StreamingHandler* handler;
    const char* path;
    const char* query;
  } relays[] = {
      {&handlers.clip, "/clip", "url=http%3A%2F%2Fvideos.pexels.com%2Fa.jpg"},
      {&handlers.agnes, "/agnes/v1/models", ""},
      {&handlers.pexels, "/pexels", "q=cats"},
  };
  // A request with neither Origin nor Sec-Fetch-Site passes; it takes a header pointing to another
  // site to be refused.
  const struct {
    HeaderList headers;
    int status;
  } cases[] = {
      {{}, 200},
      {{{"Origin", "http://127.0.0.1:8841"}, {"Sec-Fetch-Site", "same-origin"}}, 200},
      {{{"Origin", "https://some.site"}}, 403},
      {{{"Sec-Fetch-Site", "cross-site"}}, 403},
  };
  for (const auto& relay : relays) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(relay.path) + " " + (c.headers.empty() ? "" : c.headers[0].second));
      HeaderList headers = c.headers;
      // Both keys go with every request, so a missing key cannot be what sets the 403 cases apart.
      headers.emplace_back("X-Agnes-Key", "k");
      headers.emplace_back("X-Pexels-Key", "k");
      RecordingWriter writer;
      (*relay.handler)(request("GET", relay.path, relay.query, headers), writer);
      EXPECT_EQ(writer.answer.status, c.status);
    }
  }
  // A refused request that still went upstream would raise this count although its status was 403.
  EXPECT_EQ(plain.seen().size(), 6u);  // only the two allowed cases of each relay went upstream
}

TEST_F(RelayHandlersTest, StreamThroughTheServerWithTheBaseHeaders) {
  constexpr std::uint64_t kSize = 2'000'000;
  plain.on("/big.mp4", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, {}, kSize});
  ServerOptions options;
  options.firstPort = freePortRange(1);
  options.relays = relay::relayHandlers(std::make_shared<const relay::Relays>(config()));
  auto server = startServer(options);
  ASSERT_TRUE(server) << server.error();

  // The limit is one byte above the expected size, so the whole body fits under it.
  auto answer = loopbackGet(server.value()->port(), "/clip?url=http%3A%2F%2Fvideos.pexels.com%2Fbig.mp4", 20s, kSize + 1);
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(answer.value().status, 200);
  EXPECT_EQ(answer.value().body.size(), kSize);
  EXPECT_EQ(answer.value().header("Content-Type"), "video/mp4");
  EXPECT_EQ(answer.value().header("Content-Length"), std::to_string(kSize));
  EXPECT_EQ(answer.value().header("Access-Control-Allow-Origin"), "*");
  EXPECT_EQ(answer.value().header("X-Tavil-App"), "SonavelaApp");
}

}  // namespace
}  // namespace sonavela::testing
