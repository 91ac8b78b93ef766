/*
 * Decides which hub files may be cached, under which path, and which size and hash a download must
 * match. A request path is split at its slashes, its host is looked up in the allowed list and
 * every other part is checked before a HubFile is made; the cache path is then built from those
 * checked parts. The header functions return nothing rather than a doubtful value, so the caller
 * can tell a missing size or hash from a wrong one.
 */
#include "cache/hub_files.h"

#include <algorithm>
#include <charconv>

#include "core/paths.h"

namespace sonavela::cache {

namespace {

// Owner, repository, "resolve", revision and at least one part of the file's path.
constexpr size_t kLeadingParts = 4;
// With the four leading parts, this allows five to eight parts after the host.
constexpr size_t kMostFileParts = 4;
constexpr size_t kLongestPart = 128;

// Letters, digits, '.', '_' and '-', not starting with a dot: no "..", no hidden file, no separator
// of any system, and the same name on every file system.
bool safePart(std::string_view part) {
  if (part.empty() || part.size() > kLongestPart || part.front() == '.') return false;
  return std::ranges::all_of(part, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  // Empty pieces are kept: "a//b" gives "a", "" and "b", and the empty one is refused later by
  // safePart. Even an empty path gives one part, so the caller may use front().
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// True for empty text as well, so the caller checks the length first.
bool isHex(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> sha256Tag(std::string_view tag) {
  if (tag.starts_with("W/")) return std::nullopt;  // a weak tag names no exact bytes
  std::string hex = asciiLower(trimmed(trimmed(tag), "\""));
  // A SHA-256 is 32 bytes, or 64 hex digits; a 40-digit Git object id fails here.
  if (hex.size() != 64 || !isHex(hex)) return std::nullopt;
  return hex;
}

std::optional<std::uint64_t> number(std::string_view text) {
  text = trimmed(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits that fit 64 bits: "12a", "-1" and an overflowing number all give
  // nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string HubFile::address() const {
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out;
}

HubRequest hubFileFor(std::string_view path, const std::vector<std::string>& hosts) {
  const std::vector<std::string_view> parts = split(path);
  // The lower-cased host also goes into the HubFile, so different spellings of it lead to one
  // cached file.
  const std::string host = asciiLower(parts.front());
  if (std::ranges::find(hosts, host) == hosts.end()) {
    return {std::nullopt, "Only files of the model hub go through the model cache, not from " + std::string(parts.front())};
  }
  const size_t repositoryParts = parts.size() - 1;
  // The first comparison keeps the unsigned subtraction from wrapping. For
  // host/owner/model/resolve/main/onnx/model.onnx there are six parts after the host, two of them
  // the file's path, and "resolve" is at index 3 because the host is at 0.
  const bool shaped = repositoryParts > kLeadingParts && repositoryParts - kLeadingParts <= kMostFileParts &&
                      parts[3] == "resolve" && std::all_of(parts.begin() + 1, parts.end(), safePart);
  if (!shaped) {
    return {std::nullopt, "Not a model file address: " + std::string(path) +
                              " (expected <owner>/<model>/resolve/<revision>/<file>)"};
  }
  return {HubFile{host, {parts.begin() + 1, parts.end()}}, {}};
}

std::string cachedFilePath(std::string_view folder, const HubFile& file, char separator) {
  std::string path(folder);
  path += separator;
  path += file.host;
  for (const std::string& part : file.parts) {
    path += separator;
    path += part;
  }
  return cleanPath(path, separator);
}

std::string downloadingFilePath(std::string_view cachedPath) { return std::string(cachedPath) + ".download"; }

std::optional<std::string> vouchedSha256(const HeaderList& headers) {
  if (auto linked = sha256Tag(findHeader(headers, "X-Linked-Etag"))) return linked;
  return sha256Tag(findHeader(headers, "ETag"));
}

std::optional<std::uint64_t> vouchedSize(const HeaderList& hubHeaders, const HeaderList& fileHeaders) {
  // A redirect's own Content-Length would describe the redirect, so the fallback reads the head
  // that came with the file.
  if (auto linked = number(findHeader(hubHeaders, "X-Linked-Size"))) return linked;
  return number(findHeader(fileHeaders, "Content-Length"));
}

std::string_view cachedContentType(std::string_view name) {
  if (name.ends_with(".json")) return "application/json; charset=utf-8";
  if (name.ends_with(".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace sonavela::cache
