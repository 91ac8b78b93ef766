/*
 * Splits and combines URLs with the Windows APIs, converting to UTF-16 for the calls and back to
 * UTF-8 for the results. Parsing lets WinHTTP take the address apart first, then reads a bracketed
 * IPv6 host and its port again from the original text.
 */
#include <windows.h>
#include <shlwapi.h>
#include <winhttp.h>

#include <charconv>

#include "core/limits.h"
#include "core/text.h"
#include "net/url.h"
#include "platform/win32/win32_support.h"

namespace sonavela::net {

using platform::win32::narrow;
using platform::win32::widen;

namespace {

// An IPv6 host in brackets, read from the text itself: not every WinHTTP reads one right.
std::optional<Url> withIpv6Host(std::string_view text, Url url) {
  const size_t start = text.find("://");
  if (start == std::string_view::npos) return url;
  std::string_view authority = text.substr(start + 3);
  // The authority is cut off before the search for '@', so an '@' in a path or query is not taken
  // for the end of user information.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (!authority.starts_with('[')) return url;
  const size_t close = authority.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  url.host = std::string(authority.substr(0, close + 1));
  url.port = url.scheme == "https" ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (const std::string_view rest = authority.substr(close + 1); !rest.empty()) {
    // For "[::1]:8443" the rest is ":8443" and parsing starts after the colon. A lone colon or
    // trailing characters make the whole address invalid.
    const auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), url.port);
    if (rest.front() != ':' || ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  }
  return url;
}

}  // namespace

// WinHTTP reads http and https addresses only, which are the ones the relays fetch.
std::optional<Url> parseUrl(std::string_view text) {
  const std::wstring url = widen(text);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 asks for pointers into `url` instead of copies, so `url` must outlive `parts`.
  parts.dwSchemeLength = parts.dwHostNameLength = static_cast<DWORD>(-1);
  if (url.empty() || !WinHttpCrackUrl(url.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return std::nullopt;
  const std::string scheme = asciiLower(narrow({parts.lpszScheme, parts.dwSchemeLength}));
  return withIpv6Host(text, Url{scheme, narrow({parts.lpszHostName, parts.dwHostNameLength}), parts.nPort});
}

std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference) {
  wchar_t combined[kResolvedUrlChars];
  // In: the buffer's capacity in characters. Out: the length without the terminator. A longer
  // result fails and gives nothing.
  DWORD size = kResolvedUrlChars;
  if (UrlCombineW(widen(base).c_str(), widen(reference).c_str(), combined, &size, 0) != S_OK) return std::nullopt;
  return narrow({combined, size});
}

}  // namespace sonavela::net
