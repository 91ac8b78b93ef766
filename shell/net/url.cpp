#include "net/url.h"

#include <algorithm>
#include <cctype>

namespace sonavela::net {

namespace {
std::string lowerTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == '.') text.remove_prefix(1);
  while (!text.empty() && text.back() == '.') text.remove_suffix(1);
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

bool hostUnder(std::string_view host, std::string_view domain) {
  const std::string h = lowerTrimmed(host), d = lowerTrimmed(domain);
  if (d.empty()) return false;
  return h == d || (h.size() > d.size() && h.ends_with(d) && h[h.size() - d.size() - 1] == '.');
}

}  // namespace sonavela::net
