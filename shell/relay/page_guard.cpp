#include "relay/page_guard.h"

#include <string>

#include "core/text.h"
#include "server/routes.h"

namespace sonavela::relay {

bool fromOtherSite(const http::Request& request) {
  if (equalsIgnoreCase(request.header("Sec-Fetch-Site"), "cross-site")) return true;
  // The Host header was checked before the relay runs, so it names this server.
  const std::string_view origin = request.header("Origin");
  return !origin.empty() && !equalsIgnoreCase(origin, "http://" + std::string(request.header("Host")));
}

void refuseOtherSite(http::ResponseWriter& writer) {
  http::Response answer;
  simple(answer, 403, "Only the Sonavela page may use this relay.");
  writer.send(std::move(answer));
}

}  // namespace sonavela::relay
