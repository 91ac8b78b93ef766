/*
 * Checks the small parts the relay is built from, mostly as tables of input and expected result:
 * which hosts and addresses it may reach, how URLs and redirects are read, how query and form text
 * is coded, and which pages may use it. Nothing here touches the network: the address tests put
 * their own lookup into the policy, and the refusal goes to a recording writer.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "net/url.h"
#include "recording_writer.h"
#include "relay/address_guard.h"
#include "relay/addresses.h"
#include "relay/page_guard.h"
#include "relay/text_forms.h"

namespace sonavela {
namespace {

// A host matches an entry itself or as a subdomain, by whole labels and in any letter case.
// "videos.pexels.com" passes, "notpexels.com" fails because no dot stands before the entry, and
// "pexels.com.evil.net" fails because the entry is not at the end. Dots around the name, as in
// ".pexels.com.", do not matter.
TEST(RelayAddresses, HostAllowed) {
  const struct {
    const char* host;
    bool allowed;
  } cases[] = {
      {"pexels.com", true},         {"videos.pexels.com", true},   {"VIDEOS.PEXELS.COM", true},
      {".pexels.com.", true},       {"images.pexels.org", true},   {"i.vimeocdn.com", true},
      {"x.akamaized.net", true},    {"d1.cloudfront.net", true},   {"player.vimeo.com", true},
      {"image.pollinations.ai", true}, {"api.agnes-ai.com", true}, {"hub.agnes-ai.cn", true},
      {"agnes-ai.space", true},     {"notpexels.com", false},      {"pexels.com.evil.net", false},
      {"pexels", false},            {"", false},                   {"com", false},
      {"127.0.0.1", false},         {"agnes-ai.org", false},       {"xvimeo.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(relay::hostAllowed(c.host), c.allowed) << c.host;
  // Pins the size of the list, so adding or removing a host also means coming back to this table.
  EXPECT_EQ(relay::kAllowedHosts.size(), 10u);
}

// Narrower than the allow list: "player.vimeo.com" is allowed above but is not a Pexels host.
TEST(RelayAddresses, StockServiceHosts) {
  const struct {
    const char* host;
    bool stock;
  } cases[] = {{"pexels.com", true},         {"videos.pexels.com", true}, {"images.pexels.org", true},
               {"player.vimeo.com", false},  {"pexels.com.evil.net", false}, {"vimeocdn.com", false}};
  for (const auto& c : cases) EXPECT_EQ(relay::isPexelsHost(c.host), c.stock) << c.host;
}

// One forbidden address refuses the host wherever it stands in the list, so both orders of public
// and loopback are tried. The mapped case is an IPv4 link-local address written in IPv6 form,
// which must not pass as a public one.
TEST(RelayAddressGuard, EveryAddressOfTheHostMustBeAllowed) {
  using Endpoints = std::vector<net::Endpoint>;
  const struct {
    const char* name;
    Result<Endpoints> found;
    // Refusal and error are separate outcomes: a forbidden address sets `refused` and leaves the
    // error empty, while a failed or empty lookup sets the error without counting as refused.
    bool refused;
    std::string error;
  } cases[] = {
      {"public", Endpoints{{"93.184.216.34", 443}, {"2606:2800:220:1::1", 443}}, false, ""},
      {"private", Endpoints{{"192.168.1.20", 443}}, true, ""},
      {"public then loopback", Endpoints{{"93.184.216.34", 443}, {"127.0.0.1", 443}}, true, ""},
      {"loopback then public", Endpoints{{"::1", 443}, {"93.184.216.34", 443}}, true, ""},
      {"mapped", Endpoints{{"::ffff:169.254.169.254", 80}}, true, ""},
      {"unknown", Result<Endpoints>::failure("could not look up x: not found"), false, "could not look up x: not found"},
      {"nothing", Endpoints{}, false, "no address for example.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int lookups = 0;
    relay::AddressPolicy policy;
    policy.lookup = [&](const std::string& host, int port) {
      ++lookups;
      EXPECT_EQ(host, "example.com");
      EXPECT_EQ(port, 443);
      return c.found;
    };
    const relay::Admission admission = relay::admit(policy, net::Url{"https", "example.com", 443});
    // Has to stay ahead of admitHop, which gets the same policy and may look the host up again.
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(admission.refused, c.refused);
    EXPECT_EQ(admission.error, c.error);
    EXPECT_EQ(admission.admitted(), !c.refused && c.error.empty());
    // The endpoint handed back is the first one found, so a caller can connect to an address that
    // was checked without asking for the name again.
    if (admission.admitted()) EXPECT_EQ(admission.endpoint.address, c.found.value().front().address);

    const net::HopDecision hop = relay::admitHop(policy, net::Url{"https", "example.com", 443});
    // A hop folds both outcomes into one text: a refusal names the host, a lookup error passes
    // through unchanged, and an admitted hop leaves it empty.
    EXPECT_EQ(hop.refusal, c.refused ? "redirect to a host that is not allowed: example.com" : c.error);
    EXPECT_EQ(hop.connectTo.has_value(), admission.admitted());
  }
}

TEST(RelayUrls, Parse) {
  // The scheme comes back in lower case but the host keeps its spelling, so later comparisons must
  // ignore case themselves. A missing port follows from the scheme, 443 for https and 21 for ftp.
  // IPv6 hosts keep their brackets, and user info is dropped.
  const struct {
    const char* text;
    bool parses;
    const char* scheme;
    const char* host;
    int port;
  } cases[] = {
      {"https://Videos.Pexels.com/a.mp4?x=1", true, "https", "Videos.Pexels.com", 443},
      {"HTTP://example.com:8080/", true, "http", "example.com", 8080},
      {"ftp://example.com/a", true, "ftp", "example.com", 21},
      {"https://[::1]/a.jpg", true, "https", "[::1]", 443},
      {"http://user@[fd00::7]:8080/", true, "http", "[fd00::7]", 8080},
      {"example.com/a", false, "", "", 0},
      {"not an address", false, "", "", 0},
      {"", false, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<net::Url> url = net::parseUrl(c.text);
    ASSERT_EQ(url.has_value(), c.parses);
    if (!url) continue;
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
  }
}

TEST(RelayUrls, ResolveRedirectTargets) {
  // "/z" replaces the path and query, "w" only the last segment (/x/y becomes /x/w), and
  // "//b.com/c" keeps nothing but the scheme.
  const struct {
    const char* base;
    const char* reference;
    const char* resolved;
  } cases[] = {
      {"http://a.com/x/y?q=1", "/z", "http://a.com/z"},
      {"http://a.com/x/y", "w", "http://a.com/x/w"},
      {"https://a.com/x", "//b.com/c", "https://b.com/c"},
      {"https://a.com/x", "http://c.com/d?e=f", "http://c.com/d?e=f"},
  };
  // "-" marks a reference that did not resolve; no row expects it, so a failure shows as a
  // mismatch.
  for (const auto& c : cases) EXPECT_EQ(net::resolveUrl(c.base, c.reference).value_or("-"), c.resolved) << c.reference;
}

TEST(RelayTextForms, QueryValue) {
  // The first pair that can be decoded wins: in "q=%zz&q=ok" the broken value is skipped and "ok"
  // is returned. A name without a value gives an empty string, which differs from nullopt for a
  // name that is absent. Names are decoded before comparing, so "q%3D" matches "q=", and their
  // case counts.
  const struct {
    const char* query;
    const char* name;
    std::optional<std::string> value;
  } cases[] = {
      {"url=http%3A%2F%2Fa.com%2Fb%3Fc%3Dd", "url", "http://a.com/b?c=d"},
      {"a=1&url=x&url=y", "url", "x"},
      {"q=two+words", "q", "two words"},
      {"q=%zz&q=ok", "q", "ok"},
      {"q", "q", ""},
      {"q=", "q", ""},
      {"Q=x", "q", std::nullopt},
      {"", "q", std::nullopt},
      {"q%3D=1", "q=", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(relay::queryValue(c.query, c.name), c.value) << c.query;
}

TEST(RelayTextForms, FormEncodeSortsAndEscapes) {
  // Fields come out sorted by name, whatever order they were given in. A space becomes "+", and é
  // becomes %C3%A9, one escape for each of its UTF-8 bytes.
  EXPECT_EQ(relay::formEncode({{"size", "medium"}, {"query", "a b&c=d/é"}, {"orientation", "portrait"}}),
            "orientation=portrait&query=a+b%26c%3Dd%2F%C3%A9&size=medium");
  EXPECT_EQ(relay::formEncode({}), "");
  EXPECT_EQ(relay::formEncode({{"k", "-_.~*"}}), "k=-_.~%2A");
}

TEST(RelayTextForms, TrimEscapeAndJson) {
  EXPECT_EQ(trimmed(" \t key \r\n"), "key");
  EXPECT_EQ(trimmed("  "), "");
  // The path is taken as plain text, so a percent sign is escaped too ("d%e" becomes "d%25e"); a
  // path that is already escaped would be escaped twice.
  EXPECT_EQ(relay::escapePath("/v1/a b?c#d%e/ü:@"), "/v1/a%20b%3Fc%23d%25e/%C3%BC:@");
  EXPECT_EQ(relay::jsonText(R"(GET "http://x": no)"), "GET 'http://x': no");
  EXPECT_EQ(relay::jsonText("a\\b\nc"), "a\\\\b\\u000ac");
}

TEST(RelayPageGuard, OnlyTheAppsOwnPage) {
  // Origin has to match the request's own host and port, so port 8842 and "localhost" both count
  // as another site. Either header is enough to refuse: "cross-site" is turned away even beside a
  // matching Origin.
  const struct {
    std::vector<std::pair<std::string, std::string>> headers;
    bool refused;
  } cases[] = {
      {{}, false},
      {{{"Origin", "http://127.0.0.1:8841"}}, false},
      {{{"Origin", "HTTP://127.0.0.1:8841"}}, false},
      {{{"Sec-Fetch-Site", "same-origin"}}, false},
      {{{"Sec-Fetch-Site", "none"}}, false},
      {{{"Origin", "http://127.0.0.1:8842"}}, true},
      {{{"Origin", "http://localhost:8841"}}, true},
      {{{"Origin", "https://example.com"}}, true},
      {{{"Origin", "null"}}, true},
      {{{"Sec-Fetch-Site", "cross-site"}}, true},
      {{{"Sec-Fetch-Site", "cross-site"}, {"Origin", "http://127.0.0.1:8841"}}, true},
  };
  for (const auto& c : cases) {
    http::Request request{"GET", "/clip", "", c.headers, {}};
    request.headers.emplace_back("Host", "127.0.0.1:8841");
    EXPECT_EQ(relay::fromOtherSite(request), c.refused) << (c.headers.empty() ? "none" : c.headers[0].second);
  }
  testing::RecordingWriter writer;
  relay::refuseOtherSite(writer);
  EXPECT_EQ(writer.answer.status, 403);
  EXPECT_EQ(writer.body, "Only the Sonavela page may use this relay.");
}

}  // namespace
}  // namespace sonavela
