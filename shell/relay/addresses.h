#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "relay/config.h"

namespace sonavela::relay {

// Whether the host, lower-cased and without outer dots, is an entry of the list or lies under one.
bool hostAllowed(std::string_view host, const std::vector<std::string>& allowedHosts = kAllowedHosts);

// Whether the host belongs to the stock service itself.
bool isPexelsHost(std::string_view host);

// The API bases: the environment's value without trailing slashes, else the built-in one.
std::string agnesBase(const std::string& builtIn = kAgnesBuiltInBase);
std::string pexelsBase(const std::string& builtIn = kPexelsBuiltInBase);
// The model hub's base, for the model cache.
std::string hubBase(const std::string& builtIn);

}  // namespace sonavela::relay
