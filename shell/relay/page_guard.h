#pragma once

#include "server/http_types.h"

namespace sonavela::relay {

// Whether a relay request comes from another web site's page. The app's page sends no Origin or its
// own; tools and a second copy of the app send neither header.
bool fromOtherSite(const http::Request& request);

// 403 with a short text.
void refuseOtherSite(http::ResponseWriter& writer);

}  // namespace sonavela::relay
