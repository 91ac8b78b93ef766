/*
 * Runs the Agnes and Pexels relays against a fake upstream on loopback. A test registers answers
 * by path on plain, hands a request to call, and then compares both ends: the RecordingWriter
 * holds what the page gets, plain.seen().back() what the service was sent. The base addresses come
 * from environment variables that take effect on relays already built, so tests change them with
 * ScopedEnv around a call.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "relay/addresses.h"
#include "relay_fixture.h"

namespace sonavela::testing {
namespace {

using namespace std::chrono_literals;

// Sent upstream as Accept, and used by the relays for their own errors and for answers that came
// without a type.
constexpr const char* kJson = "application/json";

// The charset suffix makes a type passed through from upstream distinguishable from the relays'
// plain kJson.
FakeAnswer json(std::string body, int status = 200) {
  return FakeAnswer{status, {{"Content-Type", "application/json; charset=utf-8"}}, std::move(body)};
}

using ApiRelays = RelayTest;

// The Agnes rows mark the border of what is forwarded: /agnes/v1 needs a further part and agnesapi
// must stand alone, while the next test forwards /agnes/v1/models and /agnes/agnesapi. Keys and
// search words made of blanks count as missing.
TEST_F(ApiRelays, FailureAnswers) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort());
  const struct {
    std::string method, path, query;
    HeaderList headers;
    const char* agnesBase;  // BROVIK_AGNES_BASE, BROVIK_PEXELS_BASE for the case
    int status;
    std::string type, body;  // a 502's body only up to the error text
  } cases[] = {
      {"GET", "/agnes/v2/models", "", {{"X-Agnes-Key", "k"}}, nullptr, 403, "text/plain; charset=utf-8",
       "Only Agnes API paths can be forwarded."},
      {"GET", "/agnes/", "", {{"X-Agnes-Key", "k"}}, nullptr, 403, "text/plain; charset=utf-8",
       "Only Agnes API paths can be forwarded."},
      {"GET", "/agnes/agnesapi/x", "", {{"X-Agnes-Key", "k"}}, nullptr, 403, "text/plain; charset=utf-8",
       "Only Agnes API paths can be forwarded."},
      {"GET", "/agnes/v1", "", {{"X-Agnes-Key", "k"}}, nullptr, 403, "text/plain; charset=utf-8",
       "Only Agnes API paths can be forwarded."},
      {"GET", "/agnes/v1/models", "", {}, nullptr, 401, kJson, R"({"error":{"message":"No Agnes API key was sent."}})"},
      {"POST", "/agnes/v1/chat", "", {{"X-Agnes-Key", " \t "}}, nullptr, 401, kJson,
       R"({"error":{"message":"No Agnes API key was sent."}})"},
      {"GET", "/agnes/v1/models", "", {{"X-Agnes-Key", "k"}}, "closed", 502, kJson,
       R"({"error":{"message":"Could not reach Agnes: GET ')"},
      {"GET", "/agnes/v1/models", "", {{"X-Agnes-Key", "k"}}, "ftp://127.0.0.1", 502, kJson,
       R"({"error":{"message":"Could not reach Agnes: GET 'ftp://127.0.0.1/v1/models': )"},
      {"GET", "/pexels", "q=cats", {}, nullptr, 401, kJson,
       R"({"error":"No Pexels key yet. Paste your free Pexels key in the Studio Stock panel."})"},
      {"GET", "/pexels", "q=cats", {{"X-Pexels-Key", "  "}}, nullptr, 401, kJson,
       R"({"error":"No Pexels key yet. Paste your free Pexels key in the Studio Stock panel."})"},
      {"GET", "/pexels", "", {{"X-Pexels-Key", "k"}}, nullptr, 400, kJson, R"({"error":"No search words."})"},
      {"GET", "/pexels", "q=%20%20", {{"X-Pexels-Key", "k"}}, nullptr, 400, kJson, R"({"error":"No search words."})"},
      {"GET", "/pexels", "q=+&query=", {{"X-Pexels-Key", "k"}}, nullptr, 400, kJson, R"({"error":"No search words."})"},
      {"GET", "/pexels", "q=cats", {{"X-Pexels-Key", "k"}}, "closed", 502, kJson,
       R"({"error":"Could not reach Pexels: GET ')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path + "?" + c.query);
    // The word closed stands for the address with the closed port, known only at run time; nullptr
    // becomes an empty value, which selects the public services. The rows with nullptr expect an
    // answer the relay gives itself, without forwarding.
    const std::string base = c.agnesBase && std::string(c.agnesBase) == "closed" ? closed : c.agnesBase ? c.agnesBase : "";
    ScopedEnv agnes("BROVIK_AGNES_BASE", base.c_str()), pexels("BROVIK_PEXELS_BASE", base.c_str());
    const RecordingWriter answer = call(request(c.method, c.path, c.query, c.headers));
    EXPECT_EQ(answer.answer.status, c.status);
    EXPECT_EQ(answer.answer.header("Content-Type"), c.type);
    if (c.status == 502) {
      EXPECT_TRUE(answer.body.starts_with(c.body)) << answer.body;
      EXPECT_TRUE(answer.body.ends_with(c.path == "/pexels" ? "\"}" : "\"}}")) << answer.body;
      // The error text varies, so its middle is checked by counting quotes: {"error":"..."} has 4,
      // {"error":{"message":"..."}} has 6. A double quote inside the text, even an escaped one,
      // would raise the count.
      EXPECT_EQ(std::count(answer.body.begin(), answer.body.end(), '"'), c.path == "/pexels" ? 4 : 6) << answer.body;
    } else {
      EXPECT_EQ(answer.body, c.body);
    }
  }
}

TEST_F(ApiRelays, AgnesForwardsTheCallWithTheKeyAndNothingElse) {
  plain.on("/agnes-api/v1/chat/completions", json(R"({"id":"c1"})"));
  plain.on("/agnes-api/agnesapi", json(R"({"status":"done"})"));
  // No Content-Type here, so the relay has to supply application/json.
  plain.on("/agnes-api/v1/models", FakeAnswer{200, {}, R"({"data":[]})"});
  plain.on("/agnes-api/v1/limited", json(R"({"error":{"message":"slow down"}})", 429));
  const struct {
    std::string method, path, query, body;
    // What the fake must receive. HEAD goes out as GET, a GET's body is dropped, the query passes
    // byte for byte, and the path, which arrives decoded, is escaped anew: "odd name?#" becomes
    // odd%20name%3F%23, so its question mark cannot start a query.
    std::string sentMethod, sentTarget, sentBody;
    int status;
    std::string type, answer;
  } cases[] = {
      {"POST", "/agnes/v1/chat/completions", "", R"({"model":"m"})", "POST", "/agnes-api/v1/chat/completions",
       R"({"model":"m"})", 200, "application/json; charset=utf-8", R"({"id":"c1"})"},
      {"GET", "/agnes/agnesapi", "video_id=7", "", "GET", "/agnes-api/agnesapi?video_id=7", "", 200,
       "application/json; charset=utf-8", R"({"status":"done"})"},
      {"HEAD", "/agnes/v1/models", "", "", "GET", "/agnes-api/v1/models", "", 200, kJson, ""},
      {"GET", "/agnes/v1/models", "", "ignored", "GET", "/agnes-api/v1/models", "", 200, kJson, R"({"data":[]})"},
      {"POST", "/agnes/v1/limited", "a=1&b=%20", "{}", "POST", "/agnes-api/v1/limited?a=1&b=%20", "{}", 429,
       "application/json; charset=utf-8", R"({"error":{"message":"slow down"}})"},
      {"GET", "/agnes/v1/odd name?#", "", "", "GET", "/agnes-api/v1/odd%20name%3F%23", "", 404, "text/plain",
       "no such fake path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    http::Request r = request(c.method, c.path, c.query,
                              {{"X-Agnes-Key", "  agnes-key \t"}, {"Cookie", "s=1"}, {"X-Custom", "1"}});
    r.body = c.body;
    const RecordingWriter answer = call(r);
    EXPECT_EQ(answer.answer.status, c.status);
    EXPECT_EQ(answer.answer.header("Content-Type"), c.type);
    EXPECT_EQ(answer.body, c.answer);
    const SeenRequest seen = plain.seen().back();
    EXPECT_EQ(seen.method, c.sentMethod);
    EXPECT_EQ(seen.target, c.sentTarget);
    EXPECT_EQ(seen.body, c.sentBody);
    // The blanks around the key are cut off before it goes into the header.
    EXPECT_EQ(seen.header("Authorization"), "Bearer agnes-key");
    EXPECT_EQ(seen.header("Content-Type"), kJson);
    EXPECT_EQ(seen.header("Accept"), kJson);
    EXPECT_EQ(seen.header("User-Agent"), relay::kUserAgent);
    // Neither the page's cookies nor its unknown header are passed on.
    EXPECT_EQ(seen.header("Cookie"), "");
    EXPECT_EQ(seen.header("X-Custom"), "");
  }
}

TEST_F(ApiRelays, AgnesRedirectsFollowTheBrowsersRules) {
  plain.on("/agnes-api/v1/echo", json("{}"));
  // A 302 turns the POST into a GET without a body; 307 and 308 keep both.
  plain.on("/agnes-api/v1/found", FakeAnswer{302, {{"Location", "/agnes-api/v1/echo"}}, {}});
  plain.on("/agnes-api/v1/temporary", FakeAnswer{307, {{"Location", "/agnes-api/v1/echo"}}, {}});
  // The redirect names another host, so the Authorization header must be dropped, although the
  // request still ends at the same fake.
  plain.on("/agnes-api/v1/elsewhere", FakeAnswer{308, {{"Location", "http://ai.agnes-ai.com/agnes-api/v1/echo"}}, {}});
  const struct {
    std::string path, method, body, authorization;
  } cases[] = {
      {"/agnes/v1/found", "GET", "", "Bearer k"},
      {"/agnes/v1/temporary", "POST", "{\"a\":1}", "Bearer k"},
      {"/agnes/v1/elsewhere", "POST", "{\"a\":1}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    http::Request r = request("POST", c.path, "", {{"X-Agnes-Key", "k"}});
    r.body = R"({"a":1})";
    EXPECT_EQ(call(r).answer.status, 200);
    const SeenRequest seen = plain.seen().back();
    EXPECT_EQ(seen.target, "/agnes-api/v1/echo");
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.header("Authorization"), c.authorization);
  }
}

TEST_F(ApiRelays, AgnesPostBodiesAreCutAtTheLimit) {
  // The fake answers with the number of body bytes it got, which shows the cut from the upstream's
  // side.
  plain.on("/agnes-api/v1/upload", [](const SeenRequest& seen) { return json(std::to_string(seen.body.size())); });
  // At the limit the body passes whole; one byte more is cut off, and the request is not refused.
  const size_t sizes[] = {relay::kAgnesBodyLimit, relay::kAgnesBodyLimit + 1};
  for (size_t size : sizes) {
    http::Request r = request("POST", "/agnes/v1/upload", "", {{"X-Agnes-Key", "k"}});
    r.body.assign(size, 'x');
    EXPECT_EQ(call(r).body, std::to_string(std::min(size, relay::kAgnesBodyLimit)));
  }
}

TEST_F(ApiRelays, PexelsSearchQuery) {
  plain.on("/pexels-api/videos/search", json(R"({"videos":[]})"));
  const struct {
    // sent is what reaches the service: parameters in alphabetical order, and size=medium even
    // when the page asks for large. A blank q gives way to query, the first of two q counts, and
    // empty or unknown parameters fall away. Words are decoded, trimmed and encoded again, so
    // "+sunny+beach+" becomes sunny+beach and an escaped ampersand stays %26.
    std::string query, sent;
  } cases[] = {
      {"q=cats", "query=cats&size=medium"},
      {"query=cats", "query=cats&size=medium"},
      {"q=%20&query=dogs", "query=dogs&size=medium"},
      {"q=+sunny+beach+&orientation=portrait&per_page=15&page=2&size=large&x=1",
       "orientation=portrait&page=2&per_page=15&query=sunny+beach&size=medium"},
      {"q=caf%C3%A9%26more&orientation=&per_page=3", "per_page=3&query=caf%C3%A9%26more&size=medium"},
      {"q=a&q=b&bad=%zz", "query=a&size=medium"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const RecordingWriter answer = call(request("GET", "/pexels", c.query, {{"X-Pexels-Key", " pexels-key "}}));
    EXPECT_EQ(answer.answer.status, 200);
    EXPECT_EQ(answer.answer.header("Content-Type"), kJson);
    EXPECT_EQ(answer.body, R"({"videos":[]})");
    const SeenRequest seen = plain.seen().back();
    EXPECT_EQ(seen.target, "/pexels-api/videos/search?" + c.sent);
    EXPECT_EQ(seen.method, "GET");
    // The Pexels key goes out bare, without the Bearer that Agnes gets.
    EXPECT_EQ(seen.header("Authorization"), "pexels-key");
    EXPECT_EQ(seen.header("Accept"), kJson);
    EXPECT_EQ(seen.header("User-Agent"), relay::kUserAgent);
  }
}

TEST_F(ApiRelays, PexelsPassesStatusesAndCutsLongAnswers) {
  plain.on("/pexels-api/videos/search", [](const SeenRequest& seen) {
    if (seen.target.find("query=bad") != std::string::npos) return FakeAnswer{401, {{"Content-Type", "text/html"}}, R"({"error":"bad key"})"};
    const bool over = seen.target.find("query=over") != std::string::npos;
    // The last value is the length of a body the fake makes up: the limit itself, or 1000 bytes
    // beyond it.
    return FakeAnswer{200, {}, {}, relay::kPexelsAnswerLimit + (over ? 1000 : 0)};
  });
  const struct {
    std::string query;
    int status;
    size_t size;
  } cases[] = {
      {"q=bad", 401, std::string_view(R"({"error":"bad key"})").size()},
      {"q=exact", 200, relay::kPexelsAnswerLimit},
      {"q=over", 200, relay::kPexelsAnswerLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const RecordingWriter answer = call(request("GET", "/pexels", c.query, {{"X-Pexels-Key", "k"}}));
    EXPECT_EQ(answer.answer.status, c.status);
    // Even the text/html of the 401 is replaced by the JSON type.
    EXPECT_EQ(answer.answer.header("Content-Type"), kJson);
    EXPECT_EQ(answer.body.size(), c.size);
    // A cut answer ends normally, as if it were complete.
    EXPECT_FALSE(answer.aborted);
  }
}

TEST_F(ApiRelays, BasesComeFromTheEnvironmentWithoutTrailingSlashes) {
  plain.on("/env/videos/search", json("{}"));
  plain.on("/env/v1/models", json("{}"));
  const std::string env = "http://127.0.0.1:" + std::to_string(plain.port()) + "/env";
  const struct {
    std::string value, pexels, agnes;
  } cases[] = {
      {"", "https://api.pexels.com", "https://api.agnes-ai.com"},
      {"/", "https://api.pexels.com", "https://api.agnes-ai.com"},
      {"http://h/x//", "http://h/x", "http://h/x"},
  };
  for (const auto& c : cases) {
    ScopedEnv pexels("BROVIK_PEXELS_BASE", c.value.c_str()), agnes("BROVIK_AGNES_BASE", c.value.c_str());
    EXPECT_EQ(relay::pexelsBase(), c.pexels);
    EXPECT_EQ(relay::agnesBase(), c.agnes);
  }

  // One and two trailing slashes; the targets below must still have a single slash after /env.
  ScopedEnv pexels("BROVIK_PEXELS_BASE", (env + "/").c_str()), agnes("BROVIK_AGNES_BASE", (env + "//").c_str());
  EXPECT_EQ(call(request("GET", "/pexels", "q=cats", {{"X-Pexels-Key", "k"}})).answer.status, 200);
  EXPECT_EQ(plain.seen().back().target, "/env/videos/search?query=cats&size=medium");
  EXPECT_EQ(call(request("GET", "/agnes/v1/models", "", {{"X-Agnes-Key", "k"}})).answer.status, 200);
  EXPECT_EQ(plain.seen().back().target, "/env/v1/models");
}

TEST_F(ApiRelays, KeysAreNeverEchoedNorLogged) {
  const std::string agnesKey = "agnes-secret-4711", pexelsKey = "pexels-secret-0815";
  // The first /clip request below reaches this answer through a pexels.com name, and the redirect
  // points outside, so the relay has to fail with 502.
  plain.on("/to-outside", FakeAnswer{302, {{"Location", "https://evil.example.com/"}}, {}});
  const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort());
  ScopedEnv agnes("BROVIK_AGNES_BASE", closed.c_str()), pexels("BROVIK_PEXELS_BASE", closed.c_str());
  // Four ways to fail with a key in hand: both API relays against a closed port, a clip redirected
  // outside and a clip that cannot be fetched.
  const http::Request requests[] = {
      request("POST", "/agnes/v1/chat", "", {{"X-Agnes-Key", agnesKey}}),
      request("GET", "/pexels", "q=cats", {{"X-Pexels-Key", pexelsKey}}),
      request("GET", "/clip", "url=http%3A%2F%2Fvideos.pexels.com%2Fto-outside", {{"X-Pexels-Key", pexelsKey}}),
      request("GET", "/clip", "url=http%3A%2F%2Fgone.pexels.com%2Fx", {{"X-Pexels-Key", pexelsKey}}),
  };
  for (const http::Request& r : requests) {
    const RecordingWriter answer = call(r);
    EXPECT_EQ(answer.answer.status, 502) << answer.body;
    // Both keys are searched for in each answer, body and headers, whichever was sent.
    for (const std::string& key : {agnesKey, pexelsKey}) {
      EXPECT_EQ(answer.body.find(key), std::string::npos) << answer.body;
      for (const auto& [name, value] : answer.answer.headers) EXPECT_EQ(value.find(key), std::string::npos) << name;
    }
  }
  closeLog();
  std::string log;
  if (auto text = platform::readWholeFile((home.path() / "sonavela" / "sonavela.log").string())) log = text.value();
  EXPECT_EQ(log.find(agnesKey), std::string::npos);
  EXPECT_EQ(log.find(pexelsKey), std::string::npos);
}

class ApiRelayLimits : public RelayTest {
 protected:
  ApiRelayLimits() {
    // Replaces the fixture's relays by ones with a limit of half a second and otherwise the same
    // configuration, so that timeouts show quickly.
    relay::RelayConfig c = config();
    c.apiOverallLimit = 500ms;
    relays = std::make_unique<relay::Relays>(c);
  }
};

TEST_F(ApiRelayLimits, TheWholeExchangeMustFitTheLimit) {
  plain.on("/agnes-api/v1/quick", json("{}"));
  // The fake holds back its head for 3 s here and its body for 3 s in the next answer, six times
  // the limit.
  plain.on("/agnes-api/v1/slow-head", FakeAnswer{200, {}, "{}", 0, false, 3s});
  plain.on("/agnes-api/v1/slow-body", FakeAnswer{200, {}, "{}", 0, false, 0ms, 3s});
  const auto agnes = [&](const char* path) { return call(request("GET", path, "", {{"X-Agnes-Key", "k"}})); };

  EXPECT_EQ(agnes("/agnes/v1/quick").answer.status, 200);
  const RecordingWriter slowHead = agnes("/agnes/v1/slow-head");
  EXPECT_EQ(slowHead.answer.status, 502);
  // Nothing had been sent to the page yet, so the timeout can still become a 502.
  EXPECT_NE(slowHead.body.find("timed out"), std::string::npos) << slowHead.body;
  // The head went out already: the page sees a broken answer, not a short one.
  const RecordingWriter slowBody = agnes("/agnes/v1/slow-body");
  EXPECT_EQ(slowBody.answer.status, 200);
  EXPECT_TRUE(slowBody.aborted);
}

}  // namespace
}  // namespace sonavela::testing
