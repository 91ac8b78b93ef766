#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "net/client.h"
#include "net/ip_address.h"
#include "net/url.h"

namespace sonavela::relay {

// The addresses a host name stands for, with the port to use on each.
using Lookup = std::function<Result<std::vector<net::Endpoint>>(const std::string& host, int port)>;

// One look-up in the system's resolver, on the address's own port.
Result<std::vector<net::Endpoint>> systemLookup(const std::string& host, int port);

// Where downloads from hosts outside the list may connect. The product looks names up in the system
// and keeps to public addresses; only tests put in other rules.
struct AddressPolicy {
  Lookup lookup = systemLookup;
  std::function<bool(std::string_view address)> allows = net::isPublicAddress;
};

// The decision on one host: the checked address to connect to, or why there is none.
struct Admission {
  bool refused = false;  // an address of the host is not allowed
  std::string error;     // the look-up failed
  net::Endpoint endpoint;

  bool admitted() const { return !refused && error.empty(); }
};

// Looks the host up once. Admitted with its first address only when every address it has is allowed,
// so a name that also points inside the local network is refused whatever order its answers come in.
Admission admit(const AddressPolicy& policy, const net::Url& url);

// The same decision for a redirect: the address to connect to, or the reason it may not be followed.
net::HopDecision admitHop(const AddressPolicy& policy, const net::Url& target);

}  // namespace sonavela::relay
