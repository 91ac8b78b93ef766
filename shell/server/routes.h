#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/embedded_assets.h"
#include "server/http_types.h"

namespace sonavela {

// A handler that answers through the writer, possibly in pieces.
using StreamingHandler = std::function<void(const http::Request&, http::ResponseWriter&)>;

struct RelayHandlers {
  StreamingHandler clip, agnes, pexels;
  StreamingHandler models;  // the model cache, under kModelPath
  StreamingHandler projects;  // the project store, under "/project"; it checks its own paths
};

// What the request handler needs; none of it changes after start-up.
struct RouteContext {
  int port = 0;  // the port this server listens on, for the Host check
  std::string_view page;
  std::string_view icon;
  RelayHandlers relays;  // a missing relay answers as an unknown path
  std::span<const EmbeddedFile> fonts;  // served under kFontPath by their names alone
  std::span<const EmbeddedFile> engine;  // served under kEnginePath by their names alone
};

// Where the fonts are served: kFontPath + a file name from the table, nothing else.
constexpr std::string_view kFontPath = "/fonts/";
// Fonts never change under one name within a build: the browser may keep them a year.
constexpr std::string_view kFontCacheControl = "public, max-age=31536000";

// Where the speech engine's files are served: kEnginePath + a file name from the table.
constexpr std::string_view kEnginePath = "/engine/";
// Where the model cache answers: kModelPath + <hub host>/<file address on that host>.
constexpr std::string_view kModelPath = "/hub/";

// The content type of an embedded engine file, by its name's ending.
std::string_view engineContentType(std::string_view name);

// The one handler behind the catch-all route. Answers start with the base headers.
void handleRequest(const http::Request& request, const RouteContext& context, http::ResponseWriter& writer);

// The headers every answer carries, set before anything else.
void baseHeaders(http::Response& response);

// A whole answer with a content type ("text/plain; charset=utf-8" when empty).
void simple(http::Response& response, int status, std::string body, std::string_view contentType = {});

// The canonical form of a URL path: one leading slash, no doubled slashes, no "." or ".." parts,
// a trailing slash kept.
std::string canonicalPath(std::string_view path);

// Splits a request target into its percent-decoded path and raw query; nothing for a malformed one.
struct Target {
  std::string path, query;
};
std::optional<Target> splitTarget(std::string_view target);

// Only requests addressed to this server by name are answered; this blocks DNS rebinding.
bool hostAllowed(std::string_view host, int port);

}  // namespace sonavela
