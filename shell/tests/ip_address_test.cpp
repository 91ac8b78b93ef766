/*
 * Checks which addresses count as public, when two spellings mean the same address, and that
 * looking up a literal address returns it. The public check reads the whole text as an address
 * first, so names and shortened forms such as "127.1" are not public. IPv6 forms that carry an
 * IPv4 address are judged by the address inside.
 */
#include "net/ip_address.h"

#include <gtest/gtest.h>

namespace sonavela::net {
namespace {

TEST(IpAddress, OnlyPublicAddressesCount) {
  const struct {
    const char* address;
    bool isPublic;
  } cases[] = {
      // IPv4, each local block with its neighbours on both sides
      {"0.0.0.0", false},         {"0.255.255.255", false},   {"1.0.0.0", true},
      {"9.255.255.255", true},    {"10.0.0.0", false},        {"10.255.255.255", false},  {"11.0.0.0", true},
      {"100.63.255.255", true},   {"100.64.0.0", false},      {"100.127.255.255", false}, {"100.128.0.0", true},
      {"126.255.255.255", true},  {"127.0.0.1", false},       {"127.255.255.254", false}, {"128.0.0.0", true},
      {"169.253.255.255", true},  {"169.254.0.1", false},     {"169.254.169.254", false}, {"169.255.0.0", true},
      {"172.15.255.255", true},   {"172.16.0.0", false},      {"172.31.255.255", false},  {"172.32.0.0", true},
      {"192.0.0.8", false},       {"192.0.2.1", true},        {"192.167.255.255", true},  {"192.168.0.1", false},
      {"192.168.255.255", false}, {"192.169.0.0", true},      {"198.17.255.255", true},   {"198.18.0.0", false},
      {"198.19.255.255", false},  {"198.20.0.0", true},       {"223.255.255.255", true},  {"224.0.0.1", false},
      {"239.255.255.250", false}, {"240.0.0.1", false},       {"255.255.255.255", false}, {"8.8.8.8", true},
      {"93.184.216.34", true},
      // IPv6
      {"::", false},              {"::1", false},             {"[::1]", false},           {"::127.0.0.1", false},
      {"::ffff:127.0.0.1", false}, {"::ffff:7f00:1", false},  {"[::ffff:10.0.0.1]", false},
      {"::ffff:192.168.1.1", false}, {"::ffff:8.8.8.8", true}, {"64:ff9b::7f00:1", false}, {"64:ff9b::808:808", true},
      {"2002:7f00:1::", false},   {"2002:c0a8:101::1", false}, {"2002:808:808::1", true},
      {"fbff:ffff::1", true},     {"fc00::1", false},         {"fdff:ffff::1", false},    {"fe00::1", true},
      {"fe7f:ffff::1", true},     {"fe80::1", false},         {"fe80::1%1", false},       {"febf:ffff::1", false},
      {"fec0::1", false},         {"feff::1", false},         {"ff02::1", false},         {"2001:4860:4860::8888", true},
      {"2606:4700::6810:84e5", true},
      // not addresses
      {"", false},                {"localhost", false},       {"127.1", false},           {"example.com", false},
      {"1.2.3.4.5", false},              {"::ffff:1.2.3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPublicAddress(c.address), c.isPublic) << c.address;
}

TEST(IpAddress, SameAddressWhateverTheSpelling) {
  EXPECT_TRUE(sameAddress("127.0.0.1", "127.0.0.1"));
  // Brackets, letter case and the way zeros are shortened do not matter, because the parsed values
  // are compared.
  EXPECT_TRUE(sameAddress("::1", "[0:0::1]"));
  EXPECT_TRUE(sameAddress("2001:DB8::1", "2001:db8:0:0:0:0:0:1"));
  EXPECT_FALSE(sameAddress("127.0.0.1", "127.0.0.2"));
  // An IPv4 address and its IPv6-mapped form stay different here, although the public check looks
  // inside the mapped form.
  EXPECT_FALSE(sameAddress("127.0.0.1", "::ffff:127.0.0.1"));
  // Equal text is not enough: both sides must be addresses.
  EXPECT_FALSE(sameAddress("", ""));
  EXPECT_FALSE(sameAddress("localhost", "localhost"));
}

// Literals only: a name would be a look-up in the system's resolver.
TEST(IpAddress, AnAddressLiteralIsItsOwnAnswer) {
  const struct {
    const char* host;
    const char* address;
  } cases[] = {{"127.0.0.1", "127.0.0.1"}, {"[::1]", "::1"}, {"::ffff:10.0.0.1", "::ffff:10.0.0.1"}, {"[fd00::7]", "fd00::7"}};
  for (const auto& c : cases) {
    const Result<std::vector<std::string>> found = lookUpHost(c.host);
    // Stops here on failure, because the next line needs a value to read.
    ASSERT_TRUE(found) << c.host << ": " << found.error();
    // Exactly one answer, without the brackets, and a mapped address stays in its mapped form.
    EXPECT_EQ(found.value(), std::vector<std::string>{c.address}) << c.host;
  }
}

}  // namespace
}  // namespace sonavela::net
