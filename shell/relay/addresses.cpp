/*
 * Tests a host against a list of domains and picks the base address for upstream calls, where an
 * environment variable wins over the caller's built-in value.
 */
#include "relay/addresses.h"

#include <algorithm>

#include "net/url.h"
#include "platform/platform.h"

namespace sonavela::relay {

namespace {
// Read on every request, so a changed variable takes effect without a restart.
std::string baseFrom(const char* variable, const std::string& builtIn) {
  std::string base = platform::getEnv(variable);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? builtIn : base;
}
}  // namespace

bool hostAllowed(std::string_view host, const std::vector<std::string>& allowedHosts) {
  return std::any_of(allowedHosts.begin(), allowedHosts.end(),
                     [&](const std::string& entry) { return net::hostUnder(host, entry); });
}

bool isPexelsHost(std::string_view host) { return hostAllowed(host, kPexelsDomains); }

std::string agnesBase(const std::string& builtIn) { return baseFrom("BROVIK_AGNES_BASE", builtIn); }

std::string pexelsBase(const std::string& builtIn) { return baseFrom("BROVIK_PEXELS_BASE", builtIn); }

std::string hubBase(const std::string& builtIn) { return baseFrom("BROVIK_HUB_BASE", builtIn); }

}  // namespace sonavela::relay
