/*
 * Runs requests through handleRequest without a socket and checks the whole answer: status, type,
 * body and headers. Each request is built with a Host header that fits the shared context, sent
 * through a recording writer and returned as one response. Tests that need fonts, engine files or
 * relays add them to their own copy of that context. Two tests look at the files really embedded
 * in the program, and the last one checks how a raw target is split before routing begins.
 */
#include "server/routes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "recording_writer.h"

namespace sonavela {
namespace {

constexpr std::string_view kPage = "<!doctype html><title>page</title>";
constexpr std::string_view kIcon = "\0\0\1\0icon";
// The port has to agree with the default Host in request(), or every request would be answered
// with 403.
const RouteContext kContext{8841, kPage, kIcon, {}};

// The answer as sent, with its body in `answer.body`.
http::Response handle(const http::Request& request, const RouteContext& context = kContext) {
  testing::RecordingWriter writer;
  handleRequest(request, context, writer);
  // Checked here so that every test covers it: an answer is begun exactly once and is not left
  // open.
  EXPECT_EQ(writer.begins, 1);
  EXPECT_TRUE(writer.finished);
  // The writer records head and body apart; joining them lets callers compare one response.
  writer.answer.body = writer.body;
  return writer.answer;
}

// The Host is always set, because an empty one is refused before any route is tried.
http::Request request(std::string method, std::string path, std::string query = {},
                      std::string host = "127.0.0.1:8841") {
  http::Request r;
  r.method = std::move(method);
  r.path = std::move(path);
  r.query = std::move(query);
  r.headers.emplace_back("Host", std::move(host));
  return r;
}

void expectBaseHeaders(const http::Response& r) {
  // The opener and embedder policies together make the page cross-origin isolated, which browsers
  // require before they give it shared memory for WebAssembly threads. The table fits only answers
  // that are not cached: a served font carries another Cache-Control, so its test checks headers
  // one by one.
  const std::pair<const char*, const char*> expected[] = {
      {"Access-Control-Allow-Origin", "*"},
      {"Access-Control-Allow-Headers", "*"},
      {"Access-Control-Allow-Methods", "GET, HEAD, POST, OPTIONS"},
      {"Access-Control-Expose-Headers", "X-Tavil-Server, Content-Length, Content-Type"},
      {"Cross-Origin-Opener-Policy", "same-origin"},
      {"Cross-Origin-Embedder-Policy", "credentialless"},
      {"Cross-Origin-Resource-Policy", "cross-origin"},
      {"Cache-Control", "no-store"},
      {"X-Tavil-Server", "App"},
      {"X-Tavil-App", "SonavelaApp"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(r.header(name), value) << name;
}

TEST(Routes, TableOfAnswers) {
  const std::string html = "text/html; charset=utf-8", text = "text/plain; charset=utf-8";
  // Paths match whole and in their exact case, so "/Index.html" and "/clip/" are not found. The
  // method plays no part in these rows: a POST gets the page, and a DELETE of an unknown path gets
  // 404.
  const struct {
    const char* method;
    const char* path;
    int status;
    std::string contentType;
    std::string body;
  } cases[] = {
      {"GET", "/__tavil_ping", 200, text, "ok"},
      {"GET", "/", 200, html, std::string(kPage)},
      {"GET", "/index.html", 200, html, std::string(kPage)},
      {"POST", "/app.html", 200, html, std::string(kPage)},
      {"GET", "/favicon.ico", 200, "image/x-icon", std::string(kIcon)},
      {"GET", "/Index.html", 404, text, "Not found: /Index.html"},
      {"GET", "/agnes", 404, text, "Not found: /agnes"},
      {"GET", "/clip/", 404, text, "Not found: /clip/"},
      {"DELETE", "/nowhere", 404, text, "Not found: /nowhere"},
  };
  for (const auto& c : cases) {
    const http::Response r = handle(request(c.method, c.path));
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.header("Content-Type"), c.contentType);
    EXPECT_EQ(r.bodyView(), c.body);
    expectBaseHeaders(r);
  }
}

TEST(Routes, FontsAreServedByTheirNamesInTheTableOnly) {
  const EmbeddedFile fonts[] = {{"noto-a-400-normal.woff2", "wOF2 one"}, {"noto-b-700-normal.woff2", "wOF2 two"}};
  RouteContext context = kContext;
  context.fonts = fonts;
  const std::string text = "text/plain; charset=utf-8";
  // The part after "/fonts/" must equal a name in the table, case included. A known name below a
  // further folder, or without the folder, is not found.
  const struct {
    const char* path;
    int status;
    std::string contentType;
    std::string body;
  } cases[] = {
      {"/fonts/noto-a-400-normal.woff2", 200, "font/woff2", "wOF2 one"},
      {"/fonts/noto-b-700-normal.woff2", 200, "font/woff2", "wOF2 two"},
      {"/fonts/noto-c-400-normal.woff2", 404, text, "Not found: /fonts/noto-c-400-normal.woff2"},
      {"/fonts/NOTO-A-400-NORMAL.WOFF2", 404, text, "Not found: /fonts/NOTO-A-400-NORMAL.WOFF2"},
      {"/fonts/", 404, text, "Not found: /fonts/"},
      {"/fonts/x/noto-a-400-normal.woff2", 404, text, "Not found: /fonts/x/noto-a-400-normal.woff2"},
      {"/fonts/CMakeLists.txt", 404, text, "Not found: /fonts/CMakeLists.txt"},
      {"/noto-a-400-normal.woff2", 404, text, "Not found: /noto-a-400-normal.woff2"},
  };
  for (const auto& c : cases) {
    const http::Response r = handle(request("GET", c.path), context);
    SCOPED_TRACE(c.path);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.header("Content-Type"), c.contentType);
    EXPECT_EQ(r.bodyView(), c.body);
    // The font is cached for 365 days (365 * 86400 = 31536000 seconds), but a 404 stays uncached,
    // so a font added later is not hidden by an old answer.
    EXPECT_EQ(r.header("Cache-Control"), c.status == 200 ? "public, max-age=31536000" : "no-store");
    EXPECT_EQ(r.header("X-Tavil-App"), "SonavelaApp");
  }
  // A path that climbs out of the folder is made canonical first, never looked up.
  const http::Response climb = handle(request("GET", "/fonts/../noto-a-400-normal.woff2"), context);
  // The redirect leads to a path that the table above answers with 404, so climbing out reaches no
  // font.
  EXPECT_EQ(climb.status, 301);
  EXPECT_EQ(climb.header("Location"), "/noto-a-400-normal.woff2");
}

TEST(Routes, TheEmbeddedFontsAreWoff2FilesUnderTheirOwnNames) {
  const std::span<const EmbeddedFile> fonts = embeddedFonts();
  // Without this an empty table would pass, since the loop below would check nothing.
  ASSERT_FALSE(fonts.empty());
  for (const EmbeddedFile& font : fonts) {
    SCOPED_TRACE(std::string(font.name));
    EXPECT_TRUE(font.name.ends_with(".woff2"));
    EXPECT_TRUE(font.bytes.starts_with("wOF2")) << "the woff2 signature";
    EXPECT_GT(font.bytes.size(), 4000u) << "the smallest subset, a Latin-extended one, has about 8 KB";
  }
  RouteContext context = kContext;
  context.fonts = fonts;
  // Asks for one real name through the route, so renaming that font file means changing this line
  // as well.
  const http::Response r = handle(request("GET", "/fonts/noto-naskh-arabic-arabic-400-normal.woff2"), context);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.header("Content-Length"), std::to_string(r.bodyView().size()));
}

TEST(Routes, TheEngineIsServedByNameWithItsOwnTypeAndTheIsolationHeaders) {
  // The length is given because the text begins with a zero byte; counted as a C string it would
  // be empty.
  constexpr std::string_view kWasm("\0asm", 4);  // the WebAssembly signature
  const EmbeddedFile engine[] = {{"lib.min.js", "export {}"}, {"runtime.mjs", "export {}"}, {"runtime.wasm", kWasm}};
  RouteContext context = kContext;
  context.engine = engine;
  const std::string script = "text/javascript; charset=utf-8", text = "text/plain; charset=utf-8";
  // The type follows the file's extension: .js and .mjs are both scripts, and .wasm needs
  // application/wasm, without which browsers refuse to compile it while it streams in.
  const struct {
    const char* path;
    int status;
    std::string contentType;
  } cases[] = {
      {"/engine/lib.min.js", 200, script},          {"/engine/runtime.mjs", 200, script},
      {"/engine/runtime.wasm", 200, "application/wasm"}, {"/engine/other.js", 404, text},
      {"/engine/", 404, text},                      {"/lib.min.js", 404, text},
      {"/engine/x/lib.min.js", 404, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const http::Response r = handle(request("GET", c.path), context);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.header("Content-Type"), c.contentType);
    // Holds for the 404 rows too, and means that engine files, unlike fonts, are sent with
    // no-store.
    expectBaseHeaders(r);
  }
  EXPECT_EQ(handle(request("GET", "/engine/runtime.wasm"), context).bodyView(), kWasm);
}

TEST(Routes, TheEmbeddedEngineIsTheLibraryAndItsWebAssemblyRuntime) {
  const std::span<const EmbeddedFile> engine = embeddedEngine();
  // A missing name gives an empty view instead of an error, so each check below fails on an absent
  // file without a separate test for it.
  const auto file = [&](std::string_view name) {
    const auto found = std::ranges::find(engine, name, &EmbeddedFile::name);
    return found == engine.end() ? std::string_view() : found->bytes;
  };
  // A lower bound instead of an exact size, so the library can be updated without touching the
  // test.
  EXPECT_GT(file("transformers.min.js").size(), 100000u);
  EXPECT_TRUE(file("ort-wasm-simd-threaded.jsep.wasm").starts_with(std::string_view("\0asm", 4)));
  EXPECT_FALSE(file("ort-wasm-simd-threaded.jsep.mjs").empty());
}

TEST(Routes, PageCarriesItsLengthAndTheQueryPlaysNoPart) {
  const http::Response r = handle(request("GET", "/index.html", "x=1"));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.header("Content-Length"), std::to_string(kPage.size()));
}

TEST(Routes, RelaysAnswerInTheirPlaceOfTheTableOverTheBaseHeaders) {
  RouteContext context = kContext;
  // Each relay answers with its own name, so the body tells which one a path reached.
  const auto relay = [](const char* name) {
    return [name](const http::Request&, http::ResponseWriter& writer) {
      http::Response r;
      r.setHeader("Cache-Control", "max-age=5");  // a relay's own header wins
      r.body = std::string(name);
      writer.send(std::move(r));
    };
  };
  // Filled by position, so the order here must follow the order of the members.
  context.relays = {relay("clip"), relay("agnes"), relay("pexels"), relay("models")};
  // "/clip" and "/pexels" match whole, while the agnes and hub relays take what lies below their
  // folder: "/agnes/v1/models" reaches the relay, but "/agnes" alone is not found.
  const struct {
    const char* path;
    const char* body;
  } cases[] = {{"/clip", "clip"},     {"/agnes/v1/models", "agnes"}, {"/agnes/agnesapi", "agnes"},
               {"/pexels", "pexels"}, {"/agnes", "Not found: /agnes"}, {"/clip/", "Not found: /clip/"},
               {"/hub/huggingface.co/a/b/resolve/main/c.json", "models"}, {"/hub", "Not found: /hub"}};
  for (const auto& c : cases) {
    const http::Response r = handle(request("GET", c.path), context);
    EXPECT_EQ(r.bodyView(), c.body) << c.path;
    EXPECT_EQ(r.header("X-Tavil-App"), "SonavelaApp") << c.path;
  }
  EXPECT_EQ(handle(request("GET", "/clip"), context).header("Cache-Control"), "max-age=5");
  // With a relay mounted, OPTIONS still gets the plain 204, so a browser's preflight needs nothing
  // from the relay.
  EXPECT_EQ(handle(request("OPTIONS", "/clip"), context).status, 204);
}

TEST(Routes, OptionsAnywhereIsNoContentWithBaseHeaders) {
  // The unknown path is in the list because OPTIONS gets the same answer whether or not a route
  // exists.
  for (const char* path : {"/", "/__tavil_ping", "/no/such/thing"}) {
    const http::Response r = handle(request("OPTIONS", path));
    EXPECT_EQ(r.status, 204) << path;
    EXPECT_TRUE(r.bodyView().empty()) << path;
    expectBaseHeaders(r);
  }
}

TEST(Routes, NonCanonicalPathsRedirectKeepingTheQuery) {
  // Doubled slashes and dot segments are removed but a trailing slash stays: "/clip//" becomes
  // "/clip/", which is not the relay's path. The question mark is added only when there is a
  // query.
  const struct {
    const char* path;
    const char* query;
    const char* location;
  } cases[] = {
      {"//index.html", "", "/index.html"},
      {"/a/../index.html", "x=1&y=2", "/index.html?x=1&y=2"},
      {"/./__tavil_ping", "", "/__tavil_ping"},
      {"/clip//", "url=a", "/clip/?url=a"},
  };
  for (const auto& c : cases) {
    const http::Response r = handle(request("GET", c.path, c.query));
    EXPECT_EQ(r.status, 301) << c.path;
    EXPECT_EQ(r.header("Location"), c.location) << c.path;
    expectBaseHeaders(r);
  }
}

TEST(Routes, OnlyOurOwnHostNamesAreAnswered) {
  const struct {
    const char* host;
    bool allowed;
  } cases[] = {
      {"127.0.0.1:8841", true},   {"localhost:8841", true},        {"LocalHost:8841", true},
      {"127.0.0.1:8842", false},  {"127.0.0.1", false},            {"", false},
      {"evil.example:8841", false}, {"localhost.evil.example:8841", false}, {"[::1]:8841", false},
  };
  for (const auto& c : cases) {
    const http::Response r = handle(request("GET", "/", {}, c.host));
    EXPECT_EQ(r.status == 200, c.allowed) << c.host;
    if (!c.allowed) {
      EXPECT_EQ(r.status, 403) << c.host;
      // Refusals carry the same headers as any other answer.
      expectBaseHeaders(r);
    }
  }
}

TEST(Routes, TargetsAreSplitAndDecoded) {
  // The path is decoded but the query stays as sent. Decoding it here would turn an escaped "&"
  // inside a value into a separator before the pairs are split.
  EXPECT_EQ(splitTarget("/favicon%2Eico?a=%20").value().path, "/favicon.ico");
  EXPECT_EQ(splitTarget("/favicon%2Eico?a=%20").value().query, "a=%20");
  EXPECT_EQ(splitTarget("/x").value().query, "");
  // An escape cut short or without hex digits fails the whole target, unlike queryValue, which
  // passes over the broken pair.
  EXPECT_FALSE(splitTarget("/bad%2"));
  EXPECT_FALSE(splitTarget("/bad%zz"));
}

}  // namespace
}  // namespace sonavela
