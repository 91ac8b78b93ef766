/*
 * Decides which request paths and names the store accepts, and turns them into a typed target or a
 * relative path. storeTarget splits a request path at its first slash after the id and hands both
 * parts to projectPath, which first tries the name as a media name and then as a plain one. These
 * functions work on text alone and never look at the disk.
 */
#include "store/project_names.h"

#include <algorithm>

namespace sonavela::store {

namespace {

bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isLetterOrDigit(char c) { return isLowerOrDigit(c) || (c >= 'A' && c <= 'Z'); }
bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

constexpr std::size_t kLongestId = 64, kLongestName = 128, kHashDigits = 64;
constexpr const char* kNotAnId = "Not a project id: use a-z, 0-9 and '-', at most 64.";

// The first character must be a letter or digit, which keeps '.' names such as the store's
// temporary files out of reach. "a.b" passes; "a..b" is refused although its characters are all
// allowed.
bool isPlainName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName && isLetterOrDigit(name.front()) &&
         std::ranges::all_of(name, [](char c) { return isLetterOrDigit(c) || c == '.' || c == '_' || c == '-'; }) &&
         name.find("..") == std::string_view::npos;
}

bool endsWith(std::string_view name, std::initializer_list<std::string_view> endings) {
  return std::ranges::any_of(endings, [&](std::string_view ending) { return name.ends_with(ending); });
}

}  // namespace

bool isProjectId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestId && isLowerOrDigit(id.front()) &&
         std::ranges::all_of(id, [](char c) { return isLowerOrDigit(c) || c == '-'; });
}

std::string_view mediaHash(std::string_view name) {
  const std::string_view prefix = kMediaFolder;
  // The exact length, 5 + 1 + 64 = 70, is tested first, so indexing the slash stays within the
  // name.
  if (name.size() != prefix.size() + 1 + kHashDigits || !name.starts_with(prefix) || name[prefix.size()] != '/') return {};
  const std::string_view hash = name.substr(prefix.size() + 1);
  // Upper-case digits give an empty result; projectPath then refuses the name, because a plain
  // name cannot hold '/'.
  return std::ranges::all_of(hash, isLowerHex) ? hash : std::string_view();
}

Result<std::string> projectPath(std::string_view id, std::string_view name, char separator) {
  if (!isProjectId(id)) return Result<std::string>::failure(kNotAnId);
  const std::string folder = std::string(id) + separator;
  if (const std::string_view hash = mediaHash(name); !hash.empty()) {
    return folder + std::string(kMediaFolder) + separator + std::string(hash);
  }
  if (!isPlainName(name)) {
    return Result<std::string>::failure(
        "Not a project file name: use letters, digits, '.', '_' and '-' (at most 128, no \"..\"), or media/<SHA-256>.");
  }
  return folder + std::string(name);
}

Result<StoreTarget> storeTarget(std::string_view path, std::string_view rawPath) {
  if (rawPath.find('%') != std::string_view::npos) {
    return Result<StoreTarget>::failure("Project paths are sent as they are, without percent-escapes.");
  }
  if (!isStorePath(path)) return Result<StoreTarget>::failure("Not a project store path.");
  if (path == kProjectPath) return StoreTarget(ProjectList{});
  // isStorePath has ensured a slash after the prefix, so skipping one more character is in range.
  // "/project/demo/a.json" leaves "demo/a.json", with the slash at 4; "/project/" leaves an empty
  // id, which is refused.
  const std::string_view rest = path.substr(kProjectPath.size() + 1);
  const std::size_t slash = rest.find('/');
  const std::string_view id = rest.substr(0, slash);
  if (!isProjectId(id)) return Result<StoreTarget>::failure(kNotAnId);
  if (slash == std::string_view::npos) return StoreTarget(WholeProject{std::string(id)});
  const std::string_view name = rest.substr(slash + 1);
  // Only the verdict is used here; the path is built again later with the platform's separator.
  if (Result<std::string> checked = projectPath(id, name, '/'); !checked) return Result<StoreTarget>::failure(checked.error());
  return StoreTarget(ProjectFile{std::string(id), std::string(name)});
}

bool isStorePath(std::string_view path) {
  // The slash test keeps out longer words such as "/projects".
  return path == kProjectPath || (path.starts_with(kProjectPath) && path.substr(kProjectPath.size()).starts_with('/'));
}

// Endings are matched by case, and media names have none, so both "A.PNG" and a media file get the
// general type.
std::string_view projectContentType(std::string_view name) {
  if (name.ends_with(".json")) return "application/json";
  if (endsWith(name, {".jpg", ".jpeg"})) return "image/jpeg";
  if (name.ends_with(".png")) return "image/png";
  return "application/octet-stream";
}

}  // namespace sonavela::store
