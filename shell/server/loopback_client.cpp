/*
 * Makes one HTTP GET to a server on this machine and returns its status, headers and the start of
 * its body. The steps are chained callbacks on a private io_context, each starting the next only
 * on success, so run() returns once the chain ends or breaks. A failing step leaves its error in
 * one shared variable, which decides the result.
 */
#include "server/loopback_client.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "platform/platform.h"

namespace sonavela {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;

Result<LoopbackAnswer> loopbackGet(int port, std::string_view target, std::chrono::milliseconds limit,
                                   std::size_t maxBody) {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  beast::flat_buffer buffer;
  bhttp::request<bhttp::empty_body> request(bhttp::verb::get, beast::string_view(target.data(), target.size()), 11);
  request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
  request.set(bhttp::field::connection, "close");
  bhttp::response_parser<bhttp::buffer_body> parser;
  std::string body(maxBody, '\0');
  beast::error_code failure;

  // Every step shares one deadline: the stream's timer is set once for the whole exchange.
  stream.expires_after(limit);
  // Opened by hand rather than by the connect, so that keepFromChildren() has a handle to work on
  // before the connection is made.
  stream.socket().open(tcp::v4(), failure);
  if (failure) return Result<LoopbackAnswer>::failure(failure.message());
  platform::keepFromChildren(stream.socket().native_handle());
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
  stream.async_connect(endpoint, [&](beast::error_code ec) {
    if (ec) return void(failure = ec);
    bhttp::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
      if (ec) return void(failure = ec);
      bhttp::async_read_header(stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
        if (ec) return void(failure = ec);
        // The parser writes straight into `body` and lowers this size as it goes, so what is left
        // at the end counts the unused bytes.
        parser.get().body().data = body.data();
        parser.get().body().size = body.size();
        bhttp::async_read(stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
          // need_buffer means the server had more body than maxBody holds: the answer is cut there
          // and still counts as a success.
          if (ec && ec != bhttp::error::need_buffer) failure = ec;
        });
      });
    });
  });
  ioc.run();
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  if (failure) return Result<LoopbackAnswer>::failure(failure.message());

  LoopbackAnswer answer;
  const auto& message = parser.get();
  answer.status = static_cast<int>(message.result_int());
  for (const auto& field : message) answer.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  // With maxBody 100 and 30 bytes left unused, the body shrinks to 70.
  body.resize(maxBody - message.body().size);
  answer.body = std::move(body);
  return answer;
}

}  // namespace sonavela
