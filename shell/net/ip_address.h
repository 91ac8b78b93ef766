#pragma once

// IP addresses as text: which ones stay on the public Internet, and looking a host up.

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace sonavela::net {

// Whether a connection to this address leaves the machine and its local networks: false for
// loopback, private, shared, link-local, unique-local, multicast and reserved addresses, IPv4 ones
// also when carried inside IPv6 (mapped, NAT64, 6to4), and for text that is no address.
// IPv6 may come in brackets.
bool isPublicAddress(std::string_view address);

// Whether two texts name the same address.
bool sameAddress(std::string_view a, std::string_view b);

// The host's addresses from one look-up, in the system's order of preference; an address literal
// is its own answer, without a look-up.
Result<std::vector<std::string>> lookUpHost(std::string_view host);

}  // namespace sonavela::net
