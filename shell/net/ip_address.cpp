#include "net/ip_address.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace sonavela::net {

namespace {

namespace ip = boost::asio::ip;

std::optional<ip::address> parse(std::string_view text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  boost::system::error_code ec;
  const ip::address address = ip::make_address(std::string(text), ec);
  if (ec) return std::nullopt;
  return address;
}

struct Block {
  std::uint32_t start;
  int bits;
};

// IPv4 blocks that reach this machine, its networks, or nothing routable.
constexpr Block kLocalV4[] = {
    {0x00000000, 8},   // "this network": 0.0.0.0 reaches the machine itself
    {0x0A000000, 8},   // private
    {0x64400000, 10},  // shared by carrier-grade NAT
    {0x7F000000, 8},   // loopback
    {0xA9FE0000, 16},  // link-local
    {0xAC100000, 12},  // private
    {0xC0000000, 24},  // protocol assignments
    {0xC0A80000, 16},  // private
    {0xC6120000, 15},  // benchmarking
    {0xE0000000, 3},   // multicast, reserved and broadcast
};

bool publicV4(const unsigned char* b) {
  const std::uint32_t value = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  for (const Block& block : kLocalV4) {
    if ((value ^ block.start) >> (32 - block.bits) == 0) return false;
  }
  return true;
}

bool startsWith(const std::array<unsigned char, 16>& b, std::initializer_list<unsigned char> prefix) {
  return std::equal(prefix.begin(), prefix.end(), b.begin());
}

bool publicV6(const std::array<unsigned char, 16>& b) {
  // ::/96 holds the unspecified and loopback addresses and the old IPv4-compatible form.
  if (startsWith(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) return false;
  if (startsWith(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff})) return publicV4(&b[12]);  // IPv4-mapped
  if (startsWith(b, {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0})) return publicV4(&b[12]);  // NAT64
  if (startsWith(b, {0x20, 0x02})) return publicV4(&b[2]);  // 6to4
  if ((b[0] & 0xfe) == 0xfc) return false;                 // unique-local
  if (b[0] == 0xfe && (b[1] & 0x80)) return false;         // link-local and the old site-local
  if (b[0] == 0xff) return false;                          // multicast
  return true;
}

}  // namespace

bool isPublicAddress(std::string_view address) {
  const std::optional<ip::address> parsed = parse(address);
  if (!parsed) return false;
  if (parsed->is_v4()) return publicV4(parsed->to_v4().to_bytes().data());
  return publicV6(parsed->to_v6().to_bytes());
}

bool sameAddress(std::string_view a, std::string_view b) {
  const std::optional<ip::address> first = parse(a), second = parse(b);
  return first && second && *first == *second;
}

Result<std::vector<std::string>> lookUpHost(std::string_view host) {
  if (const std::optional<ip::address> literal = parse(host)) return std::vector<std::string>{literal->to_string()};
  boost::asio::io_context ioc;
  ip::tcp::resolver resolver(ioc);
  boost::system::error_code ec;
  // Only the families this machine has addresses of, so the first answer can be connected to.
  const auto answers = resolver.resolve(std::string(host), "", ip::resolver_base::address_configured, ec);
  if (ec) return Result<std::vector<std::string>>::failure("could not look up " + std::string(host) + ": " + ec.message());
  std::vector<std::string> addresses;
  for (const auto& answer : answers) addresses.push_back(answer.endpoint().address().to_string());
  if (addresses.empty()) return Result<std::vector<std::string>>::failure("no address for " + std::string(host));
  return addresses;
}

}  // namespace sonavela::net
