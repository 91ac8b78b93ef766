/*
 * Decides the answer to a request. The Host check comes first, then the project store, which sees
 * its paths before any redirect, then the redirect to the canonical path, then OPTIONS; after
 * these the path picks a relay, the page, a font, an engine file or the icon. Built-in answers
 * fill one Response that starts with the base headers and is sent whole, while relays and the
 * store write through a wrapper that puts those headers under their own.
 */
#include "server/routes.h"

#include "core/paths.h"
#include "core/text.h"
#include "store/project_names.h"

#include <algorithm>

namespace sonavela {

namespace {

constexpr std::string_view kPlainText = "text/plain; charset=utf-8";

void servePage(http::Response& response, const RouteContext& context) {
  response.status = 200;
  response.setHeader("Content-Type", "text/html; charset=utf-8");
  response.setHeader("Content-Length", std::to_string(context.page.size()));
  response.body = context.page;
}

// Only a name in the table is answered; the request never names a file on disk.
const EmbeddedFile* findEmbedded(std::span<const EmbeddedFile> files, std::string_view name) {
  const auto file = std::ranges::find(files, name, &EmbeddedFile::name);
  return file == files.end() ? nullptr : &*file;
}

void serveFont(http::Response& response, std::span<const EmbeddedFile> fonts, std::string_view path) {
  // The caller has already matched the prefix, so only the name is left: "/fonts/a.woff2" looks up
  // "a.woff2".
  const EmbeddedFile* font = findEmbedded(fonts, path.substr(kFontPath.size()));
  if (!font) return simple(response, 404, "Not found: " + std::string(path));
  simple(response, 200, {}, "font/woff2");
  // Replaces the no-store from baseHeaders(), since setHeader() overwrites a header of the same
  // name.
  response.setHeader("Cache-Control", std::string(kFontCacheControl));
  response.body = font->bytes;
}

// The engine keeps the base headers' no-store: its names stay the same from one release to the next.
void serveEngine(http::Response& response, std::span<const EmbeddedFile> engine, std::string_view path) {
  const EmbeddedFile* file = findEmbedded(engine, path.substr(kEnginePath.size()));
  if (!file) return simple(response, 404, "Not found: " + std::string(path));
  simple(response, 200, {}, engineContentType(file->name));
  response.body = file->bytes;
}

// Gives a relay's answer the base headers underneath its own.
class BaseHeadersWriter : public http::ResponseWriter {
 public:
  explicit BaseHeadersWriter(http::ResponseWriter& inner) : inner_(inner) {}
  bool begin(const http::Response& head) override {
    http::Response withBase;
    withBase.status = head.status;
    baseHeaders(withBase);
    // Set after the base headers, so that a relay's own Cache-Control, for example, wins over
    // no-store.
    for (const auto& [name, value] : head.headers) withBase.setHeader(name, value);
    return inner_.begin(withBase);
  }
  bool write(std::string_view bytes) override { return inner_.write(bytes); }
  void finish() override { inner_.finish(); }
  void abort() override { inner_.abort(); }
  bool clientGone() override { return inner_.clientGone(); }

 private:
  // Held by reference, so the wrapper must not outlive the writer it wraps; handleRequest() makes
  // one on the stack for a single call.
  http::ResponseWriter& inner_;
};

}  // namespace

std::string_view engineContentType(std::string_view name) {
  // Browsers refuse to compile WebAssembly from a streamed answer of another type.
  if (name.ends_with(".wasm")) return "application/wasm";
  if (name.ends_with(".js") || name.ends_with(".mjs")) return "text/javascript; charset=utf-8";
  return "application/octet-stream";
}

void baseHeaders(http::Response& response) {
  response.setHeader("Access-Control-Allow-Origin", "*");
  response.setHeader("Access-Control-Allow-Headers", "*");
  response.setHeader("Access-Control-Allow-Methods", "GET, HEAD, POST, OPTIONS");
  response.setHeader("Access-Control-Expose-Headers", "X-Tavil-Server, Content-Length, Content-Type");
  // Together with the embedder policy on the next line this makes the page cross-origin isolated,
  // which browsers require for SharedArrayBuffer. The credentialless value still lets resources
  // from other origins load, but without credentials.
  response.setHeader("Cross-Origin-Opener-Policy", "same-origin");
  response.setHeader("Cross-Origin-Embedder-Policy", "credentialless");
  response.setHeader("Cross-Origin-Resource-Policy", "cross-origin");
  response.setHeader("Cache-Control", "no-store");
  response.setHeader("X-Tavil-Server", "App");
  response.setHeader("X-Tavil-App", "SonavelaApp");
}

void simple(http::Response& response, int status, std::string body, std::string_view contentType) {
  response.setHeader("Content-Type", std::string(contentType.empty() ? kPlainText : contentType));
  response.status = status;
  response.body = std::move(body);
}

std::string canonicalPath(std::string_view path) {
  if (path.empty()) return "/";
  std::string rooted = path.front() == '/' ? std::string(path) : "/" + std::string(path);
  std::string clean = cleanPath(rooted, '/');
  // "a//b/" is rooted to "/a//b/", cleaned to "/a/b" and then gets its slash back. The root is
  // left alone, or it would become "//".
  if (rooted.back() == '/' && clean != "/") clean += '/';
  return clean;
}

std::optional<Target> splitTarget(std::string_view target) {
  const size_t q = target.find('?');
  // The query is cut off before decoding, so an encoded question mark stays in the path:
  // "/a%3Fb?c=1" gives the path "/a?b" and the query "c=1". Without a '?', q is npos and substr()
  // takes the whole target.
  std::optional<std::string> path = percentDecode(target.substr(0, q));
  if (!path) return std::nullopt;
  return Target{std::move(*path), q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1))};
}

bool hostAllowed(std::string_view host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  // For port 8080 the suffix is ":8080": "localhost:8080" leaves "localhost", while a bare
  // "localhost" or ":8080" is refused.
  if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix) return false;
  const std::string_view name = host.substr(0, host.size() - suffix.size());
  return name == "127.0.0.1" || equalsIgnoreCase(name, "localhost");
}

void handleRequest(const http::Request& request, const RouteContext& context, http::ResponseWriter& writer) {
  http::Response response;
  baseHeaders(response);

  if (!hostAllowed(request.header("Host"), context.port)) {
    simple(response, 403, "Forbidden: this server answers only requests addressed to 127.0.0.1 or localhost.");
    return writer.send(std::move(response));
  }

  // The store refuses a path with "." or ".." parts itself, rather than have it redirected elsewhere.
  if (store::isStorePath(request.path) && context.relays.projects && request.method != "OPTIONS") {
    BaseHeadersWriter storeWriter(writer);
    return context.relays.projects(request, storeWriter);
  }

  // Past this point the path is canonical, so the comparisons below see one spelling of it.
  if (const std::string canonical = canonicalPath(request.path); canonical != request.path) {
    response.status = 301;
    response.setHeader("Location", request.query.empty() ? canonical : canonical + "?" + request.query);
    return writer.send(std::move(response));
  }

  // A CORS preflight needs only the Access-Control headers already set. Answering it here, before
  // the relays are looked up, means that they are not called for OPTIONS.
  if (request.method == "OPTIONS") {
    response.status = 204;
    return writer.send(std::move(response));
  }

  const std::string& path = request.path;
  const RelayHandlers& relays = context.relays;
  // Null stands both for a path no relay matches and for a relay that was not supplied; the second
  // case falls through the branches below to the 404.
  const StreamingHandler* relay = path == "/clip" && relays.clip                   ? &relays.clip
                                  : path.starts_with("/agnes/") && relays.agnes ? &relays.agnes
                                  : path == "/pexels" && relays.pexels          ? &relays.pexels
                                  : path.starts_with(kModelPath) && relays.models ? &relays.models
                                                                                : nullptr;
  if (path == "/__tavil_ping") {
    simple(response, 200, "ok");
  } else if (relay) {
    BaseHeadersWriter relayWriter(writer);
    return (*relay)(request, relayWriter);
  } else if (path == "/" || path == "/index.html" || path == "/app.html") {
    servePage(response, context);
  } else if (path.starts_with(kFontPath)) {
    serveFont(response, context.fonts, path);
  } else if (path.starts_with(kEnginePath)) {
    serveEngine(response, context.engine, path);
  } else if (path == "/favicon.ico") {
    simple(response, 200, {}, "image/x-icon");
    // Must follow simple(), which stores an empty string as the body.
    response.body = context.icon;
  } else {
    simple(response, 404, "Not found: " + path);
  }
  writer.send(std::move(response));
}

}  // namespace sonavela
