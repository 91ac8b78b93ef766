/*
 * Matches hosts on whole labels: a.example.com lies under example.com, badexample.com does not,
 * and an empty domain matches nothing.
 */
#include "net/url.h"

#include "core/text.h"

namespace sonavela::net {

bool hostUnder(std::string_view host, std::string_view domain) {
  const std::string h = asciiLower(trimmed(host, ".")), d = asciiLower(trimmed(domain, "."));
  if (d.empty()) return false;
  return h == d || (h.size() > d.size() && h.ends_with(d) && h[h.size() - d.size() - 1] == '.');
}

}  // namespace sonavela::net
