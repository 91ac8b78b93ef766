#pragma once

// The server's own request and answer records: routes are plain functions over these, so they can
// be called without sockets. The network side translates them to and from the wire.

#include <string>
#include <string_view>
#include <variant>

#include "core/text.h"

namespace sonavela::http {

struct Request {
  std::string method;  // as sent, e.g. "GET"
  std::string path;    // percent-decoded path of the target
  std::string query;   // raw query text after '?', without it
  HeaderList headers;
  std::string body;
  std::string rawPath;  // the path as sent, before percent-decoding; empty when not made from the wire

  // The first header of that name, compared ignoring case; empty when absent.
  std::string_view header(std::string_view name) const;
};

struct Response {
  int status = 200;
  HeaderList headers;
  // Bytes owned by the answer, or a view of bytes that live as long as the process.
  std::variant<std::string, std::string_view> body;

  void setHeader(std::string name, std::string value);
  std::string_view header(std::string_view name) const;
  std::string_view bodyView() const;
};

}  // namespace sonavela::http

namespace sonavela::http {

// Where a handler sends its answer: whole, or as a head followed by body pieces as they arrive.
class ResponseWriter {
 public:
  virtual ~ResponseWriter() = default;

  // Sends the status and headers of `head` (its body is ignored). With a Content-Length header the
  // pieces must add up to it; without one the body is sent chunked. Answers to HEAD carry no body.
  virtual bool begin(const Response& head) = 0;
  // Sends one piece of the body; false once the client has gone.
  virtual bool write(std::string_view bytes) = 0;
  // Ends the answer.
  virtual void finish() = 0;
  // Ends an answer whose body could not be completed: the client sees a broken answer, not a short one.
  virtual void abort() = 0;
  // Whether the client has closed its side, so that work done for it can be given up.
  virtual bool clientGone() = 0;

  // Sends a whole answer with its Content-Length.
  void send(Response response);
};

}  // namespace sonavela::http
