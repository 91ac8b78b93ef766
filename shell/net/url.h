#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sonavela::net {

// The parts of an absolute address the relays decide on.
struct Url {
  std::string scheme;  // lower case
  std::string host;    // as written, without port
  int port = 0;        // explicit or the scheme's default; 0 when unknown
};

// Parses an absolute address of any scheme; nothing when it is not one.
std::optional<Url> parseUrl(std::string_view text);

// The address a reference (such as a Location header) points to, seen from `base`.
std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference);

// Whether `host` is `domain` or lies under it, ignoring case and outer dots.
bool hostUnder(std::string_view host, std::string_view domain);

}  // namespace sonavela::net
