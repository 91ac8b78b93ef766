#include <windows.h>
#include <shlwapi.h>
#include <winhttp.h>

#include "core/limits.h"
#include "core/text.h"
#include "net/url.h"
#include "platform/win32/win32_support.h"

namespace sonavela::net {

using platform::win32::narrow;
using platform::win32::widen;

// WinHTTP reads http and https addresses only, which are the ones the relays fetch.
std::optional<Url> parseUrl(std::string_view text) {
  const std::wstring url = widen(text);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = parts.dwHostNameLength = static_cast<DWORD>(-1);
  if (url.empty() || !WinHttpCrackUrl(url.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0) return std::nullopt;
  const std::string scheme = asciiLower(narrow({parts.lpszScheme, parts.dwSchemeLength}));
  return Url{scheme, narrow({parts.lpszHostName, parts.dwHostNameLength}), parts.nPort};
}

std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference) {
  wchar_t combined[kResolvedUrlChars];
  DWORD size = kResolvedUrlChars;
  if (UrlCombineW(widen(base).c_str(), widen(reference).c_str(), combined, &size, 0) != S_OK) return std::nullopt;
  return narrow({combined, size});
}

}  // namespace sonavela::net
