/*
 * Looks up and replaces headers without regard to case, and sends a whole answer through the
 * begin, write and finish steps that a concrete writer supplies.
 */
#include "server/http_types.h"

#include "core/text.h"

namespace sonavela::http {

std::string_view Request::header(std::string_view name) const { return findHeader(headers, name); }

void Response::setHeader(std::string name, std::string value) {
  for (auto& [key, existing] : headers) {
    if (equalsIgnoreCase(key, name)) {
      existing = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
}

std::string_view Response::header(std::string_view name) const { return findHeader(headers, name); }

std::string_view Response::bodyView() const {
  return std::visit([](const auto& b) { return std::string_view(b); }, body);
}

void ResponseWriter::send(Response response) {
  // HTTP gives these statuses no body, so no length is added and a body that was set stays unsent.
  const bool noBody = response.status == 204 || response.status == 304 || response.status < 200;
  if (!noBody && response.header("Content-Length").empty()) {
    response.setHeader("Content-Length", std::to_string(response.bodyView().size()));
  }
  if (begin(response) && !noBody) write(response.bodyView());
  // Runs even when begin() or write() failed, so the writer can settle its state.
  finish();
}

}  // namespace sonavela::http
