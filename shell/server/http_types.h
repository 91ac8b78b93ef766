#pragma once

// The server's own request and answer records: routes are plain functions over these, so they can
// be called without sockets. The network side translates them to and from the wire.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sonavela::http {

struct Request {
  std::string method;  // as sent, e.g. "GET"
  std::string path;    // percent-decoded path of the target
  std::string query;   // raw query text after '?', without it
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name, compared ignoring case; empty when absent.
  std::string_view header(std::string_view name) const;
};

struct Response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  // Bytes owned by the answer, or a view of bytes that live as long as the process.
  std::variant<std::string, std::string_view> body;

  void setHeader(std::string name, std::string value);
  std::string_view header(std::string_view name) const;
  std::string_view bodyView() const;
};

bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace sonavela::http
