#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "net/transport.h"
#include "relay/address_guard.h"

namespace sonavela::relay {

// Sent upstream by every relay.
inline constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/129.0 Safari/537.36 "
    "Sonavela/App";

inline constexpr std::size_t kAgnesBodyLimit = 64ull << 20;   // POST bodies buffered for Agnes
inline constexpr std::size_t kPexelsAnswerLimit = 8ull << 20;  // search answers beyond this are dropped
inline constexpr int kClipRedirects = 8;
inline constexpr int kApiRedirects = 10;
inline constexpr std::chrono::seconds kApiOverallLimit{300};

// Clip downloads: a slow server may take long to start, then the body streams for as long as it takes.
inline const net::Limits kClipTransportLimits{std::chrono::seconds{30}, std::chrono::seconds{170}, 8, std::chrono::seconds{90}};
inline const net::Limits kApiTransportLimits{std::chrono::seconds{30}, std::nullopt, 8, std::chrono::seconds{90}};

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
