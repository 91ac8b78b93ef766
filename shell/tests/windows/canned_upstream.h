#pragma once

// A loopback upstream for the Windows tests: answers one connection with a canned reply.
#include <boost/asio.hpp>
#include <string>
#include <thread>

namespace sonavela::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Answers one connection with the canned reply and remembers the request it got.
class CannedUpstream {
 public:
  explicit CannedUpstream(std::string reply) : reply_(std::move(reply)) {
    thread_ = std::thread([this] {
      tcp::socket socket = acceptor_.accept();
      asio::streambuf request;
      asio::read_until(socket, request, "\r\n\r\n");
      received_.assign(asio::buffers_begin(request.data()), asio::buffers_end(request.data()));
      asio::write(socket, asio::buffer(reply_));
      boost::system::error_code ignored;
      socket.shutdown(tcp::socket::shutdown_both, ignored);
    });
  }
  ~CannedUpstream() { thread_.join(); }
  int port() const { return acceptor_.local_endpoint().port(); }
  const std::string& received() const { return received_; }

 private:
  asio::io_context ioc_;
  tcp::acceptor acceptor_{ioc_, {asio::ip::address_v4::loopback(), 0}};
  std::string reply_, received_;
  std::thread thread_;
};

}  // namespace sonavela::testing
