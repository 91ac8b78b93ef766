/*
 * Works on paths purely as text; only samePath asks the platform for the current folder. cleanPath
 * is the core: it splits off the root, resolves the remaining parts on a stack and puts them back
 * together. joinPath and samePathIn rely on that one normal form, so two spellings of a path can
 * be compared as strings. Symbolic links are not looked at, so "a/link/.." becomes "a" wherever
 * the link points.
 */
#include "core/paths.h"

#include <vector>

#include "platform/platform.h"

namespace sonavela {

namespace {

bool isSeparator(char c, char separator) { return c == '/' || c == separator; }

// The part of a path that ".." can never climb above: "/", "C:\", "\\server\share\" or nothing.
size_t rootLength(std::string_view path, char separator) {
  if (separator == '\\') {
    // "C:x" has the root "C:" of length 2 and is relative to that drive's current folder, so
    // cleanPath keeps leading ".." parts after it.
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && isSeparator(path[2], separator) ? 3 : 2;
    if (path.size() >= 2 && isSeparator(path[0], separator) && isSeparator(path[1], separator)) {
      size_t count = 0;
      // In "\\srv\pub\x" the second separator after the leading pair ends the root, which is
      // "\\srv\pub\".
      for (size_t i = 2; i < path.size(); ++i) {
        if (isSeparator(path[i], separator) && ++count == 2) return i + 1;
      }
      return path.size();
    }
  }
  return !path.empty() && isSeparator(path[0], separator) ? 1 : 0;
}

}  // namespace

std::string cleanPath(std::string_view path, char separator) {
  const size_t rootLen = rootLength(path, separator);
  std::string root(path.substr(0, rootLen));
  for (char& c : root) {
    if (isSeparator(c, separator)) c = separator;
  }
  const bool rooted = !root.empty() && isSeparator(root.back(), separator);

  std::vector<std::string_view> parts;
  size_t start = rootLen;
  // i runs one past the end, so the last part is handled even without a separator after it.
  for (size_t i = rootLen; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i], separator)) continue;
    std::string_view part = path.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // In "a/../../b" the first ".." removes "a"; the second finds nothing to remove and stays,
      // giving "../b". In "/a/../../b" it is dropped, giving "/b".
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      if (rooted) continue;  // nothing above the root
    }
    parts.push_back(part);
  }

  std::string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  if (out.empty()) return ".";
  return out;
}

std::string joinPath(std::string_view base, std::string_view child, char separator) {
  std::string joined(base);
  // Added even when base already ends in one, since cleanPath drops empty parts: "/a/" and "/b"
  // give "/a/b".
  joined += separator;
  joined += child;
  return cleanPath(joined, separator);
}

bool isAbsolutePath(std::string_view path, char separator) {
  if (separator == '\\') {
    return (path.size() >= 3 && path[1] == ':' && isSeparator(path[2], separator)) ||
           (path.size() >= 2 && isSeparator(path[0], separator) && isSeparator(path[1], separator));
  }
  return !path.empty() && path[0] == '/';
}

bool samePathIn(std::string_view a, std::string_view b, std::string_view currentDir, char separator,
                const std::function<std::string(std::string_view)>& foldCase) {
  auto absolute = [&](std::string_view p) {
    return isAbsolutePath(p, separator) ? cleanPath(p, separator) : joinPath(currentDir, p, separator);
  };
  return foldCase(absolute(a)) == foldCase(absolute(b));
}

bool samePath(std::string_view a, std::string_view b) {
  return samePathIn(a, b, platform::currentDir(), platform::kPathSeparator, platform::foldCase);
}

}  // namespace sonavela
