#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "net/transport.h"
#include "server/http_types.h"

namespace sonavela::relay {

// How the page's answer starts, decided on the upstream head: a head whose body then streams from
// upstream, or a whole answer in its place.
struct Opening {
  http::Response response;
  bool whole = false;
};

// Carries an upstream answer to the page as it arrives.
class AnswerStream : public net::Receiver {
 public:
  using Shape = std::function<Opening(const net::Head&)>;

  AnswerStream(http::ResponseWriter& writer, bool headOnly, Shape shape,
               std::uint64_t bodyLimit = std::numeric_limits<std::uint64_t>::max());

  bool head(const net::Head& head) override;
  bool body(std::string_view piece) override;
  bool cancelled() override { return writer_.clientGone(); }

  // Ends the page's answer once the exchange is over. With an error and nothing sent yet, `failure`
  // makes the answer from the error text; after the body began, the answer is broken off instead.
  void end(const std::string& error, const std::function<void(http::Response&, const std::string&)>& failure);

 private:
  http::ResponseWriter& writer_;
  const bool headOnly_;
  const Shape shape_;
  const std::uint64_t bodyLimit_;
  std::uint64_t sent_ = 0;
  bool begun_ = false;
  std::optional<http::Response> whole_;
};

}  // namespace sonavela::relay
