/*
 * Drives the relay's /clip handler against two in-process fake upstreams, one plain HTTP and one
 * TLS, and checks both the answer the page gets and the requests the fakes received. A test
 * registers canned answers by path on `plain` or `tls`, then sends a request through `clip` or
 * `call`, which return a RecordingWriter. Host names reach the fakes through the routing table and
 * the `addresses` map that the fixture's config() wires in; the map is read at lookup time, so a
 * test may add names after `relays` is built. Tests that need other limits or another lookup build
 * their own Relays from an adjusted config().
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <ranges>
#include <thread>

#include "relay_fixture.h"

namespace sonavela::testing {
namespace {

using namespace std::chrono_literals;

// Content-Type is the sole header set here, so a test that needs it missing, or needs further
// headers, builds FakeAnswer directly.
FakeAnswer typed(std::string type, std::string body, int status = 200) {
  return FakeAnswer{status, {{"Content-Type", std::move(type)}}, std::move(body)};
}

// The location is sent exactly as given, so a relative one such as "/hop1" also tests that the
// relay resolves it against the current address.
FakeAnswer redirect(std::string location, int status = 302) {
  return FakeAnswer{status, {{"Location", std::move(location)}}, {}};
}

// A clip address and the answer it must get; a 502 is known by its text's end, after the method and address.
struct ClipCase {
  std::string url;
  int status;
  std::string body;
};

class ClipRelay : public RelayTest {
 protected:
  // Compares status and body. For a 502 the fixed opening and c.body are matched separately, so
  // c.body normally starts at the quoted address that follows "GET ".
  void expectClip(const ClipCase& c) const {
    SCOPED_TRACE(c.url);
    const RecordingWriter answer = clip(c.url);
    EXPECT_EQ(answer.answer.status, c.status);
    if (c.status == 502) {
      EXPECT_TRUE(answer.body.starts_with("Could not download the clip: GET ")) << answer.body;
      EXPECT_TRUE(answer.body.ends_with(c.body)) << answer.body;
    } else {
      EXPECT_EQ(answer.body, c.body);
    }
  }
};

// Goes through `call` with raw query strings, because `clip` would always add a well-formed url
// parameter and the first three cases need it empty or absent.
TEST_F(ClipRelay, FailureAnswers) {
  // The upstream's own texts, "gone" and "no", must not reach the page: the status is passed on,
  // but the body becomes "Upstream said 404" or "Upstream said 403".
  plain.on("/missing.mp4", typed("text/plain", "gone", 404));
  plain.on("/locked.mp4", typed("text/plain", "no", 403));
  tls.on("/page.html", typed("text/html", "<p>a page</p>"));
  // An answer with no Content-Type at all is refused for a host outside the list, just as a web
  // page is.
  tls.on("/typeless", FakeAnswer{200, {}, "bytes"});
  const struct {
    std::string query;
    int status;
    std::string body;
  } cases[] = {
      {"", 400, "Missing ?url="},
      {"url=", 400, "Missing ?url="},
      {"other=http%3A%2F%2Fvideos.pexels.com%2Fa", 400, "Missing ?url="},
      {"url=ftp%3A%2F%2Fvideos.pexels.com%2Fa.mp4", 400, "Only http/https links can be fetched."},
      {"url=not+an+address", 400, "Only http/https links can be fetched."},
      {"url=javascript%3Aalert(1)", 400, "Only http/https links can be fetched."},
      {"url=http%3A%2F%2Foutside.example.net%2Fa.jpg", 403, "Host not allowed by the Sonavela proxy: outside.example.net"},
      {"url=http%3A%2F%2Fpexels.com.example.net%3A8080%2Fa.jpg", 403,
       "Host not allowed by the Sonavela proxy: pexels.com.example.net"},
      {"url=http%3A%2F%2Fvideos.pexels.com%2Fmissing.mp4", 404, "Upstream said 404"},
      {"url=http%3A%2F%2Fvideos.pexels.com%2Flocked.mp4", 403, "Upstream said 403"},
      {"url=https%3A%2F%2Fpics.example.org%2Fpage.html", 403, "That link is not a picture or a clip."},
      {"url=https%3A%2F%2Fpics.example.org%2Ftypeless", 403, "That link is not a picture or a clip."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const RecordingWriter answer = call(request("GET", "/clip", c.query));
    EXPECT_EQ(answer.answer.status, c.status);
    EXPECT_EQ(answer.answer.header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(answer.body, c.body);
    EXPECT_TRUE(answer.finished);
  }
}

// gone.pexels.com is routed to a closed port, so the connection itself fails. The text after the
// quoted address depends on that failure and is left unchecked.
TEST_F(ClipRelay, UnreachableUpstreamIs502NamingTheAddress) {
  const RecordingWriter answer = clip("http://gone.pexels.com/a.mp4");
  EXPECT_EQ(answer.answer.status, 502);
  EXPECT_TRUE(answer.body.starts_with("Could not download the clip: GET \"http://gone.pexels.com/a.mp4\": "))
      << answer.body;
}

// A listed host may send any of these types, and a missing one becomes application/octet-stream. A
// host outside the list must declare a picture or a video, and the /upper case holds that match to
// be case-sensitive: "Image/JPEG" is refused.
TEST_F(ClipRelay, ContentTypeDecidesOnlyForHostsOutsideTheList) {
  tls.on("/photo.jpg", typed("image/jpeg", "JPEG"));
  tls.on("/clip.webm", typed("video/webm", "WEBM"));
  tls.on("/page", typed("text/html; charset=utf-8", "<p>"));
  tls.on("/upper", typed("Image/JPEG", "JPEG"));
  plain.on("/answer.json", typed("application/json", "{}"));
  plain.on("/untyped", FakeAnswer{200, {}, "raw"});
  const struct {
    std::string url;
    int status;
    // The type is the one on the relay's answer, so the refused text/html page is expected as the
    // relay's own text/plain.
    std::string type, body;
  } cases[] = {
      {"https://pics.example.org/photo.jpg", 200, "image/jpeg", "JPEG"},
      {"https://pics.example.org/clip.webm", 200, "video/webm", "WEBM"},
      {"https://pics.example.org/page", 403, "text/plain; charset=utf-8", "That link is not a picture or a clip."},
      {"https://pics.example.org/upper", 403, "text/plain; charset=utf-8", "That link is not a picture or a clip."},
      {"http://ai.agnes-ai.com/answer.json", 200, "application/json", "{}"},
      {"http://videos.pexels.com/untyped", 200, "application/octet-stream", "raw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const RecordingWriter answer = clip(c.url);
    EXPECT_EQ(answer.answer.status, c.status);
    EXPECT_EQ(answer.answer.header("Content-Type"), c.type);
    EXPECT_EQ(answer.body, c.body);
  }
}

// The list matches whole labels from the right, ignoring case: videos.pexels.com passes, while
// notpexels.com lacks the dot before "pexels.com" and is refused. The refused names have no test
// address, and a failed lookup would give 502, so their 403 comes from the name and scheme alone.
TEST_F(ClipRelay, PlainHttpOnlyForListedHostsAndTheirSubdomains) {
  plain.on("/a.mp4", typed("video/mp4", "MP4"));
  const struct {
    std::string url;
    int status;
  } cases[] = {
      {"http://videos.pexels.com/a.mp4", 200},
      {"http://VIDEOS.Pexels.COM/a.mp4", 200},
      {"http://player.vimeo.com/a.mp4", 200},
      {"http://notpexels.com/a.mp4", 403},
      {"http://pexels.com.example.net/a.mp4", 403},
      {"http://vimeocdn.com.evil/a.mp4", 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(clip(c.url).answer.status, c.status);
  }
}

TEST_F(ClipRelay, RedirectsAreCheckedBeforeTheyAreFollowed) {
  // Builds the chain /hop0 to /hop9. Starting at /hop1 takes eight redirects, the most allowed;
  // starting at /hop0 takes a ninth, and the error names /hop9, the address that would have come
  // next.
  for (int i = 0; i < 9; ++i) plain.on("/hop" + std::to_string(i), redirect("/hop" + std::to_string(i + 1)));
  plain.on("/hop9", typed("video/mp4", "END"));
  // A request that starts on a listed host may not be redirected off the list, even to an https
  // address. The expected text is the host refusal, not a failed lookup.
  plain.on("/to-outside", redirect("https://evil.example.com/x.mp4"));
  plain.on("/to-sub", redirect("http://images.pexels.com/final", 301));
  plain.on("/final", typed("video/mp4", "FINAL"));
  // other.example.org has an allowed test address, so it is the http scheme that stops this hop,
  // not the lookup.
  tls.on("/to-http", redirect("http://other.example.org/never.jpg"));
  // Starting outside the list, a redirect to another outside host is followed as long as it is
  // https and its addresses pass the check.
  tls.on("/to-https", redirect("https://cdn.example.net/x.jpg", 307));
  tls.on("/x.jpg", typed("image/jpeg", "JPEG"));
  const ClipCase cases[] = {
      {"http://videos.pexels.com/hop1", 200, "END"},  // eight redirects
      {"http://videos.pexels.com/hop0", 502, "\"http://videos.pexels.com/hop9\": too many redirects"},
      {"http://videos.pexels.com/to-outside", 502,
       "\"https://evil.example.com/x.mp4\": redirect to a host that is not allowed: evil.example.com"},
      {"http://videos.pexels.com/to-sub", 200, "FINAL"},
      {"https://pics.example.org/to-http", 502, "\"http://other.example.org/never.jpg\": only https downloads"},
      {"https://pics.example.org/to-https", 200, "JPEG"},
  };
  for (const ClipCase& c : cases) expectClip(c);
  for (const SeenRequest& seen : tls.seen()) EXPECT_NE(seen.target, "/never.jpg") << "followed to the http host";
}

TEST_F(ClipRelay, HostsOutsideTheListMayNotLeadIntoThisMachineOrItsNetworks) {
  tls.on("/x.jpg", typed("image/jpeg", "JPEG"));
  tls.on("/to-inside", redirect("https://inside.example.org/x.jpg"));
  tls.on("/to-checked", redirect("https://cdn.example.net/x.jpg"));
  // Refused addresses stay on loopback (the relays here allow only 127.0.0.1), so even a broken check
  // reaches nothing beyond this machine; the private ranges are covered by the address table.
  addresses["inside.example.org"] = {{"127.0.0.3", 443}};
  // This entry has the TLS fake's own port and differs from an allowed one in its address alone,
  // so the refusal can't be put down to the port.
  addresses["loop.example.org"] = {{"127.0.0.2", tls.port()}};
  // One refused address is enough to refuse the whole name, even though the first one listed would
  // be allowed.
  addresses["mixed.example.org"] = {{"127.0.0.1", tls.port()}, {"127.0.0.4", 443}};
  addresses["mapped.example.org"] = {{"::ffff:127.0.0.1", tls.port()}};
  addresses["loop6.example.org"] = {{"::1", 443}};
  const ClipCase cases[] = {
      {"https://inside.example.org/x.jpg", 403, "Host not allowed by the Sonavela proxy: inside.example.org"},
      {"https://loop.example.org/x.jpg", 403, "Host not allowed by the Sonavela proxy: loop.example.org"},
      {"https://mixed.example.org/x.jpg", 403, "Host not allowed by the Sonavela proxy: mixed.example.org"},
      {"https://mapped.example.org/x.jpg", 403, "Host not allowed by the Sonavela proxy: mapped.example.org"},
      {"https://loop6.example.org/x.jpg", 403, "Host not allowed by the Sonavela proxy: loop6.example.org"},
      {"https://unknown.example.org/x.jpg", 502, "\"https://unknown.example.org/x.jpg\": no test address for unknown.example.org"},
      {"https://pics.example.org/to-inside", 502,
       "\"https://inside.example.org/x.jpg\": redirect to a host that is not allowed: inside.example.org"},
      {"https://pics.example.org/to-checked", 200, "JPEG"},
  };
  for (const ClipCase& c : cases) expectClip(c);
  // Only the redirecting host and the one checked hop were reached; every host was looked up once.
  std::vector<std::string> targets;
  for (const SeenRequest& seen : tls.seen()) targets.push_back(seen.target);
  // The single /x.jpg comes from following /to-checked to cdn.example.net; a second one would mean
  // that a refused host had been contacted.
  EXPECT_EQ(targets, (std::vector<std::string>{"/to-inside", "/to-checked", "/x.jpg"}));
  for (const char* host : {"inside.example.org", "loop.example.org", "mixed.example.org", "cdn.example.net"}) {
    // inside.example.org appears in two cases, once directly and once as a redirect target, so two
    // lookups still mean one per request. A host that was never looked up reads as 0 and fails
    // here.
    EXPECT_EQ(lookups[host], host == std::string("inside.example.org") ? 2 : 1) << host;
  }
}

TEST_F(ClipRelay, ConnectsToTheAddressThatWasCheckedWithoutLookingAgain) {
  tls.on("/x.jpg", typed("image/jpeg", "JPEG"));
  // Looked up a second time, the name would lead to a refused address; routed by name, it would reach nothing.
  relay::RelayConfig c = config();
  int answered = 0;
  // Replaces the fixture's lookup, so `addresses` and `lookups` play no part in this test. The
  // lambda refers to the local counter, which must outlive `pinned`.
  c.addressPolicy.lookup = [&](const std::string&, int) {
    return ++answered == 1 ? std::vector<net::Endpoint>{{"127.0.0.1", tls.port()}}
                           : std::vector<net::Endpoint>{{"127.0.0.2", tls.port()}};
  };
  c.routing.loopbackHosts.push_back({"rebind.example.org", closedPort()});
  const relay::Relays pinned(c);
  RecordingWriter writer;
  // Calls the handler directly, since `call` and `clip` always use the fixture's own `relays`.
  pinned.handleClip(request("GET", "/clip", "url=https%3A%2F%2Frebind.example.org%2Fx.jpg"), writer);
  EXPECT_EQ(writer.answer.status, 200) << writer.body;
  EXPECT_EQ(writer.body, "JPEG");
  EXPECT_EQ(answered, 1);
  ASSERT_EQ(tls.seen().size(), 1u);
  // Connecting by address must not change the name sent upstream. It has no port because the URL
  // gives none, and the fake's certificate covers it through "*.example.org".
  EXPECT_EQ(tls.seen()[0].header("Host"), "rebind.example.org");
}

// The product's own rule, on loopback literals only: refused before anything is looked up or sent, and
// should the rule ever break, nothing leaves the machine. Private ranges are covered by the address table.
TEST(ClipRelayProductRule, LoopbackAndPrivateLiteralsAreRefused) {
  PrivateDataHome home;
  const relay::Relays product;
  for (const char* host : {"127.0.0.1", "127.0.0.1:8841", "127.9.9.9", "[::1]", "[::ffff:127.0.0.1]"}) {
    SCOPED_TRACE(host);
    RecordingWriter writer;
    http::Request r{"GET", "/clip", relay::formEncode({{"url", std::string("https://") + host + "/x.jpg"}}), {}, {}};
    product.handleClip(r, writer);
    EXPECT_EQ(writer.answer.status, 403);
    EXPECT_EQ(writer.body, "Host not allowed by the Sonavela proxy: " + net::parseUrl(std::string("https://") + host)->host);
  }
}

TEST_F(ClipRelay, RangesPassThrough) {
  // The 206 is canned and would come back without a Range header too, so the forwarding of Range
  // is proved by the check on the recorded request, not by the answer.
  plain.on("/long.mp4", FakeAnswer{206,
                                   {{"Content-Type", "video/mp4"},
                                    {"Content-Range", "bytes 100-103/5000"},
                                    {"Accept-Ranges", "bytes"},
                                    {"X-Other", "dropped"}},
                                   "abcd"});
  const RecordingWriter answer = clip("http://videos.pexels.com/long.mp4", {{"Range", "bytes=100-103"}});
  EXPECT_EQ(answer.answer.status, 206);
  EXPECT_EQ(answer.answer.header("Content-Range"), "bytes 100-103/5000");
  EXPECT_EQ(answer.answer.header("Accept-Ranges"), "bytes");
  // The registered answer sets no Content-Length; bytes 100 to 103 inclusive make 4.
  EXPECT_EQ(answer.answer.header("Content-Length"), "4");
  // A missing header reads as an empty string, so this shows that headers outside those the relay
  // passes on are dropped.
  EXPECT_EQ(answer.answer.header("X-Other"), "");
  EXPECT_EQ(answer.body, "abcd");
  ASSERT_EQ(plain.seen().size(), 1u);
  EXPECT_EQ(plain.seen()[0].header("Range"), "bytes=100-103");
}

TEST_F(ClipRelay, SendsAGetWithTheRelayHeadersWhateverTheMethod) {
  plain.on("/a.mp4", typed("video/mp4", "MP4"));
  const struct {
    std::string method, body;
  } cases[] = {{"GET", "MP4"}, {"POST", "MP4"}, {"HEAD", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const RecordingWriter answer = clip("http://videos.pexels.com/a.mp4", {{"Cookie", "session=1"}}, c.method);
    EXPECT_EQ(answer.answer.status, 200);
    // "MP4" is three bytes, and HEAD must still report that length although its body is left out.
    EXPECT_EQ(answer.answer.header("Content-Length"), "3");
    EXPECT_EQ(answer.body, c.body);
    const SeenRequest seen = plain.seen().back();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.header("User-Agent"), relay::kUserAgent);
    EXPECT_EQ(seen.header("Accept"), "*/*");
    EXPECT_EQ(seen.header("Range"), "");
    // The page's cookie must not travel to the upstream, while the Range check above shows that
    // none is made up when the page sent none.
    EXPECT_EQ(seen.header("Cookie"), "");
  }
}

// The page's X-Pexels-Key becomes the Authorization header on the first request to
// videos.pexels.com. It is not repeated after a redirect, not even to images.pexels.com, and never
// goes to the other hosts here.
TEST_F(ClipRelay, StockKeyGoesToTheStockServiceOnly) {
  const std::string key = "stock-key-123";
  plain.on("/v.mp4", typed("video/mp4", "V"));
  plain.on("/to-cdn", redirect("http://player.vimeo.com/v.mp4"));
  plain.on("/to-sub", redirect("http://images.pexels.com/v.mp4"));
  tls.on("/p.jpg", typed("image/jpeg", "P"));
  const struct {
    std::string url;
    std::vector<std::pair<std::string, std::string>> authorizationByHost;
  } cases[] = {
      {"http://videos.pexels.com/v.mp4", {{"videos.pexels.com", key}}},
      {"http://player.vimeo.com/v.mp4", {{"player.vimeo.com", ""}}},
      {"https://pics.example.org/p.jpg", {{"pics.example.org", ""}}},
      {"http://videos.pexels.com/to-cdn", {{"videos.pexels.com", key}, {"player.vimeo.com", ""}}},
      {"http://videos.pexels.com/to-sub", {{"videos.pexels.com", key}, {"images.pexels.com", ""}}},
  };
  // The fakes' request lists grow over the whole test, so these counts mark where the current case
  // begins. Before the /to-cdn case plainSeen is 2; afterwards the list holds 4 requests, and
  // dropping the first 2 leaves that case's two hops.
  size_t plainSeen = 0, tlsSeen = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(clip(c.url, {{"X-Pexels-Key", key}}).answer.status, 200);
    std::vector<SeenRequest> seen = plain.seen();
    seen.erase(seen.begin(), seen.begin() + static_cast<long>(plainSeen));
    // TLS requests are appended after the plain ones, which keeps the order of hops right only
    // because each case stays on one fake.
    for (const SeenRequest& s : tls.seen() | std::views::drop(tlsSeen)) seen.push_back(s);
    plainSeen = plain.seen().size();
    tlsSeen = tls.seen().size();
    // Must stop the test on a mismatch, because the loop below indexes the expected list by the
    // number of requests seen.
    ASSERT_EQ(seen.size(), c.authorizationByHost.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      // The Host header may carry a port; with no colon, find returns npos and substr keeps the
      // whole value.
      EXPECT_EQ(seen[i].header("Host").substr(0, seen[i].header("Host").find(':')), c.authorizationByHost[i].first);
      EXPECT_EQ(seen[i].header("Authorization"), c.authorizationByHost[i].second);
    }
  }
}

TEST_F(ClipRelay, StreamsALargeBodyOverOneReusedConnection) {
  constexpr std::uint64_t kSize = 3'000'000;
  // The body is left empty and a size given instead, so the fake produces that many bytes itself,
  // following patternByte.
  plain.on("/big.mp4", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, {}, kSize});
  for (int round = 0; round < 2; ++round) {
    const RecordingWriter answer = clip("http://videos.pexels.com/big.mp4");
    ASSERT_EQ(answer.body.size(), kSize);
    EXPECT_EQ(answer.answer.header("Content-Length"), std::to_string(kSize));
    // Samples 31 positions, from 0 to 2,999,730, so lost or shifted data shows up without
    // comparing all three million bytes.
    for (std::uint64_t i = 0; i < kSize; i += 99'991) ASSERT_EQ(answer.body[i], patternByte(i)) << i;
  }
  // The second round must reuse the first one's connection, which requires the relay to keep it
  // open after the whole body has been read.
  EXPECT_EQ(plain.connections(), 1);
}

TEST_F(ClipRelay, GivesUpWhenThePageLeaves) {
  plain.on("/slow.mp4", FakeAnswer{.holdHead = true});
  RecordingWriter writer;
  // Set before the request starts, so the relay has to notice it while still waiting for the
  // upstream's headers.
  writer.gone = true;
  relays->handleClip(request("GET", "/clip", "url=http%3A%2F%2Fvideos.pexels.com%2Fslow.mp4"), writer);
  // The fake holds its answer until the client closes, so returning at all means the request was dropped.
  EXPECT_TRUE(plain.waitAbandoned(1, std::chrono::seconds(10)));
  EXPECT_TRUE(writer.finished);
}

// Product limits are long; these relays get short ones to show both sides of each.
class ClipRelayLimits : public RelayTest {
 protected:
  // The base class has already built `relays` with its own config by now, so they are replaced as
  // a whole. Limits other than the header wait stay as config() gives them.
  ClipRelayLimits() {
    relay::RelayConfig c = config();
    c.clipLimits.headerWait = 300ms;
    relays = std::make_unique<relay::Relays>(c);
  }
};

TEST_F(ClipRelayLimits, HeadersMustComeInTimeThenTheBodyMayTakeLonger) {
  // Three seconds before the headers is ten times the 300 ms limit, so the relay must give up well
  // before the fake answers.
  plain.on("/late-head", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, "X", 0, false, 3s});
  // The headers come at once and the body a second later. That is also beyond 300 ms, so success
  // shows that the limit ends with the headers.
  plain.on("/late-body", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, "X", 0, false, 0ms, 1s});
  const RecordingWriter late = clip("http://videos.pexels.com/late-head");
  EXPECT_EQ(late.answer.status, 502);
  EXPECT_TRUE(late.body.ends_with("timeout awaiting response headers")) << late.body;

  const RecordingWriter slow = clip("http://videos.pexels.com/late-body");
  EXPECT_EQ(slow.answer.status, 200);
  EXPECT_EQ(slow.body, "X");
}

TEST_F(ClipRelayLimits, IdleConnectionsAreDroppedAfterTheirTime) {
  plain.on("/a.mp4", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, "A"});
  relay::RelayConfig c = config();
  // With no idle time allowed, the connection left by the first round is already too old for the
  // second, which must open its own. Both rounds share one Relays object; otherwise two
  // connections would prove nothing.
  c.clipLimits.idleTime = 0ms;
  const relay::Relays impatient(c);
  for (int round = 0; round < 2; ++round) {
    RecordingWriter writer;
    impatient.handleClip(request("GET", "/clip", "url=http%3A%2F%2Fvideos.pexels.com%2Fa.mp4"), writer);
    EXPECT_EQ(writer.body, "A");
  }
  EXPECT_EQ(plain.connections(), 2);
}

TEST_F(ClipRelayLimits, IdleConnectionsKeptPerHostUpToTheLimit) {
  // Requests are answered in pairs, so the two of a pair are surely on connections of their own.
  std::mutex mutex;
  std::condition_variable paired;
  int arrived = 0;
  plain.on("/pair.mp4", [&](const SeenRequest&) {
    std::unique_lock lock(mutex);
    // Worked out before this request is counted: with 0 or 1 already arrived it gives 2, with 2 or
    // 3 it gives 4. Both members of a pair therefore wait for the same total.
    const int pairEnd = (arrived / 2 + 1) * 2;
    ++arrived;
    paired.notify_all();
    // Waiting releases the mutex so the partner can get in. The ten-second bound keeps a missing
    // partner from hanging the test.
    paired.wait_for(lock, 10s, [&] { return arrived >= pairEnd; });
    return FakeAnswer{200, {{"Content-Type", "video/mp4"}}, "P"};
  });
  const struct {
    std::size_t idlePerHost;
    // With a limit of 1, the first pair opens two connections and one is kept; the second pair
    // reuses it and opens one more, making 3. With a limit of 2 both are kept, and the total stays
    // 2.
    int connections;  // after two pairs
  } cases[] = {{1, 3}, {2, 2}};
  int connectionsBefore = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idlePerHost);
    // The local name hides the fixture's method, hence this->config(). Building new Relays for
    // each case keeps connections left by the previous one out of the count.
    relay::RelayConfig config = this->config();
    config.clipLimits.idlePerHost = c.idlePerHost;
    const relay::Relays limited(config);
    for (int pair = 0; pair < 2; ++pair) {
      std::vector<std::thread> both;
      for (int i = 0; i < 2; ++i) {
        both.emplace_back([&] {
          RecordingWriter writer;
          limited.handleClip(request("GET", "/clip", "url=http%3A%2F%2Fvideos.pexels.com%2Fpair.mp4"), writer);
          EXPECT_EQ(writer.body, "P");
        });
      }
      // Both requests must be over before the next pair starts, or their connections would not yet
      // be idle and open to reuse.
      for (std::thread& t : both) t.join();
    }
    // The fake counts connections over the whole test, so each case is measured by the difference.
    EXPECT_EQ(plain.connections() - connectionsBefore, c.connections);
    connectionsBefore = plain.connections();
  }
}

// Pins the limits the product ships with, which the shortened ones above never exercise, so
// changing one means changing it here as well.
TEST(RelayLimits, ProductValues) {
  EXPECT_EQ(relay::kClipTransportLimits.connect, std::chrono::seconds(30));
  EXPECT_EQ(relay::kClipTransportLimits.headerWait, std::chrono::seconds(170));
  EXPECT_EQ(relay::kClipTransportLimits.idlePerHost, 8u);
  EXPECT_EQ(relay::kClipTransportLimits.idleTime, std::chrono::seconds(90));
  EXPECT_EQ(relay::kApiTransportLimits.connect, std::chrono::seconds(30));
  // API calls have no separate limit on waiting for headers; the overall limit checked below is a
  // constant of its own.
  EXPECT_FALSE(relay::kApiTransportLimits.headerWait);
  EXPECT_EQ(relay::kApiOverallLimit, std::chrono::seconds(300));
  // The same eight as in the /hop1 case of the redirect test, whose chain must be changed along
  // with it.
  EXPECT_EQ(relay::kClipRedirects, 8);
  // 64 times 1,048,576 bytes; the Pexels answer limit below is 8 times that unit.
  EXPECT_EQ(relay::kAgnesBodyLimit, 67'108'864u);
  EXPECT_EQ(relay::kPexelsAnswerLimit, 8'388'608u);
}

}  // namespace
}  // namespace sonavela::testing
