#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "core/limits.h"
#include "net/transport.h"
#include "relay/address_guard.h"

namespace sonavela::relay {

// Sent upstream by every relay.
inline constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/129.0 Safari/537.36 "
    "Sonavela/App";

// Clip downloads: a slow server may take long to start, then the body streams for as long as it takes.
inline const net::Limits kClipTransportLimits{.headerWait = kClipHeadLimit};
// API calls are bounded as a whole instead (kApiOverallLimit).
inline const net::Limits kApiTransportLimits{};

// Hosts whose pictures and clips are fetched whatever their type, and over plain http too.
inline const std::vector<std::string> kAllowedHosts = {
    "pexels.com",     "pexels.org", "vimeocdn.com",  "akamaized.net", "cloudfront.net",
    "vimeo.com",      "pollinations.ai", "agnes-ai.com", "agnes-ai.cn", "agnes-ai.space",
};
// The stock service's own domains: the only hosts that get its key.
inline const std::vector<std::string> kPexelsDomains = {"pexels.com", "pexels.org"};

inline constexpr const char* kAgnesBuiltInBase = "https://api.agnes-ai.com";
inline constexpr const char* kPexelsBuiltInBase = "https://api.pexels.com";

// What the relays are made with; the product uses the defaults, tests point them at local servers.
struct RelayConfig {
  std::vector<std::string> allowedHosts = kAllowedHosts;
  std::string agnesBuiltInBase = kAgnesBuiltInBase;
  std::string pexelsBuiltInBase = kPexelsBuiltInBase;
  net::Limits clipLimits = kClipTransportLimits;
  net::Limits apiLimits = kApiTransportLimits;
  std::chrono::milliseconds apiOverallLimit = kApiOverallLimit;
  net::Routing routing;
  AddressPolicy addressPolicy;
};

}  // namespace sonavela::relay
