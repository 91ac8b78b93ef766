#pragma once

#include <boost/asio.hpp>
#include <random>
#include <vector>

namespace sonavela::testing {

// A run of `count` loopback ports that were free when looked at. They lie below the range the
// system hands out to outgoing connections (from 32768 on Linux, 49152 on Windows), so no
// connection made meanwhile takes one of them.
inline int freePortRange(int count) {
  namespace asio = boost::asio;
  std::random_device random;
  asio::io_context ioc;
  for (;;) {
    const int base = 20000 + static_cast<int>(random() % static_cast<unsigned>(12000 - count));
    std::vector<asio::ip::tcp::acceptor> held;
    boost::system::error_code ec;
    for (int port = base; port < base + count && !ec; ++port) {
      asio::ip::tcp::acceptor probe(ioc);
      probe.open(asio::ip::tcp::v4(), ec);
      if (!ec) probe.bind({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec);
      held.push_back(std::move(probe));
    }
    if (!ec) return base;
  }
}

}  // namespace sonavela::testing
