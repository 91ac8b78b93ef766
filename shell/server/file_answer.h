#pragma once

#include <string>

#include "server/http_types.h"

namespace sonavela {

// Sends a file from disk in pieces under `head` (its Content-Length is set here), the body left out
// for HEAD. False, with nothing sent, when the file cannot be opened.
bool sendFile(const std::string& path, http::Response head, bool headOnly, http::ResponseWriter& writer);

}  // namespace sonavela
