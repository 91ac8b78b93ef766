#pragma once

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/log.h"
#include "fake_upstream.h"
#include "net/ip_address.h"
#include "recording_writer.h"
#include "relay/relays.h"
#include "relay/text_forms.h"
#include "test_support.h"

namespace sonavela::testing {

// Sets an environment variable, or clears it, for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A loopback port with nothing listening on it.
inline int closedPort() {
  boost::asio::io_context ioc;
  boost::asio::ip::tcp::acceptor probe(ioc, {boost::asio::ip::address_v4::loopback(), 0});
  return probe.local_endpoint().port();
}

inline const TestCertificate& testCertificate() {
  static const TestCertificate certificate({"pics.example.org", "*.example.org", "cdn.example.net"});
  return certificate;
}

// Relays wired to two fake upstreams: named hosts reach them through the routing, the API bases
// point at the plain one. Nothing here leaves the machine.
class RelayTest : public ::testing::Test {
 protected:
  // Hosts on the plain fake; the https ones go to the TLS fake.
  static constexpr const char* kPlainHosts[] = {"videos.pexels.com", "player.vimeo.com", "ai.agnes-ai.com",
                                                "images.pexels.com"};
  static constexpr const char* kTlsHosts[] = {"pics.example.org", "cdn.example.net", "other.example.org"};

  relay::RelayConfig config() const {
    relay::RelayConfig config;
    for (const char* host : kPlainHosts) config.routing.loopbackHosts.push_back({host, plain.port()});
    for (const char* host : kTlsHosts) config.routing.loopbackHosts.push_back({host, tls.port()});
    config.routing.loopbackHosts.push_back({"gone.pexels.com", closedPort()});
    config.routing.extraCaFile = testCertificate().file();
    // The product refuses loopback addresses for hosts outside the list; these relays let 127.0.0.1
    // through, where the fakes live, and look names up in `addresses` instead of the system.
    config.addressPolicy.allows = [](std::string_view address) {
      return address == "127.0.0.1" || net::isPublicAddress(address);
    };
    config.addressPolicy.lookup = [this](const std::string& host, int) -> Result<std::vector<net::Endpoint>> {
      std::lock_guard lock(lookupMutex);
      ++lookups[host];
      if (const auto found = addresses.find(host); found != addresses.end()) return found->second;
      return Result<std::vector<net::Endpoint>>::failure("no test address for " + host);
    };
    config.agnesBuiltInBase = "http://127.0.0.1:" + std::to_string(plain.port()) + "/agnes-api";
    config.pexelsBuiltInBase = "http://127.0.0.1:" + std::to_string(plain.port()) + "/pexels-api";
    return config;
  }

  void TearDown() override { closeLog(); }

  std::map<std::string, std::vector<net::Endpoint>> tlsHostAddresses() const {
    std::map<std::string, std::vector<net::Endpoint>> map;
    for (const char* host : kTlsHosts) map[host] = {{"127.0.0.1", tls.port()}};
    return map;
  }

  http::Request request(std::string method, std::string path, std::string query = {}, HeaderList headers = {}) const {
    http::Request r{std::move(method), std::move(path), std::move(query), std::move(headers), {}};
    r.headers.emplace_back("Host", "127.0.0.1:8841");
    return r;
  }

  // The answer as the page would see it, with its body in `body`.
  RecordingWriter call(const http::Request& r) const {
    RecordingWriter writer;
    if (r.path == "/clip") {
      relays->handleClip(r, writer);
    } else if (r.path == "/pexels") {
      relays->handlePexels(r, writer);
    } else {
      relays->handleAgnes(r, writer);
    }
    return writer;
  }

  RecordingWriter clip(const std::string& url, HeaderList headers = {}, std::string method = "GET") const {
    return call(request(std::move(method), "/clip", relay::formEncode({{"url", url}}), std::move(headers)));
  }

  PrivateDataHome home;  // anything logged stays here
  ScopedEnv noAgnesBase{"BROVIK_AGNES_BASE", nullptr}, noPexelsBase{"BROVIK_PEXELS_BASE", nullptr};
  ScopedEnv noProxy{"NO_PROXY", "*"};
  FakeUpstream plain, tls{&testCertificate()};
  // What names outside the list stand for, and how often each was looked up.
  std::map<std::string, std::vector<net::Endpoint>> addresses = tlsHostAddresses();
  mutable std::map<std::string, int> lookups;
  mutable std::mutex lookupMutex;
  std::unique_ptr<relay::Relays> relays = std::make_unique<relay::Relays>(config());
};

}  // namespace sonavela::testing
