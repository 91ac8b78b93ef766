/*
 * Decides whether a URL's host may be contacted, by the addresses it resolves to. admit runs the
 * policy's lookup and check, and admitHop turns its answer into a redirect decision. The admitted
 * endpoint comes from the checked lookup itself, so connecting to it needs no second one.
 */
#include "relay/address_guard.h"

#include <algorithm>

#include "net/ip_address.h"

namespace sonavela::relay {

Result<std::vector<net::Endpoint>> systemLookup(const std::string& host, int port) {
  Result<std::vector<std::string>> addresses = net::lookUpHost(host);
  if (!addresses) return Result<std::vector<net::Endpoint>>::failure(addresses.error());
  std::vector<net::Endpoint> endpoints;
  for (std::string& address : addresses.value()) endpoints.push_back({std::move(address), port});
  return endpoints;
}

// One disallowed address refuses the whole host. The endpoint is filled in even then, so check
// refused and error before using it.
Admission admit(const AddressPolicy& policy, const net::Url& url) {
  Admission admission;
  const Result<std::vector<net::Endpoint>> endpoints = policy.lookup(url.host, url.port);
  // An empty list must stop here, as all_of would accept it and front needs an element.
  if (!endpoints || endpoints.value().empty()) {
    admission.error = endpoints ? "no address for " + url.host : endpoints.error();
    return admission;
  }
  const std::vector<net::Endpoint>& found = endpoints.value();
  admission.refused = !std::all_of(found.begin(), found.end(),
                                   [&](const net::Endpoint& endpoint) { return policy.allows(endpoint.address); });
  admission.endpoint = found.front();
  return admission;
}

net::HopDecision admitHop(const AddressPolicy& policy, const net::Url& target) {
  const Admission admission = admit(policy, target);
  if (admission.refused) return {"redirect to a host that is not allowed: " + target.host, {}};
  if (!admission.error.empty()) return {admission.error, {}};
  return {{}, admission.endpoint};
}

}  // namespace sonavela::relay
