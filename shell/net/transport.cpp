/*
 * Finds a header by name, ignoring letter case: the first match wins, and the view returned points
 * into the caller's list.
 */
#include "net/transport.h"

#include <algorithm>
#include <cctype>

namespace sonavela::net {

std::string_view findHeader(const Headers& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](unsigned char a, unsigned char b) {
          return std::tolower(a) == std::tolower(b);
        })) {
      return value;
    }
  }
  return {};
}

}  // namespace sonavela::net
