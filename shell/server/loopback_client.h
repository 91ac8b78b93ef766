#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/text.h"

namespace sonavela {

struct LoopbackAnswer {
  int status = 0;
  HeaderList headers;
  std::string body;  // at most the requested number of bytes

  std::string_view header(std::string_view name) const { return findHeader(headers, name); }
};

// GET http://127.0.0.1:<port><target>, the whole exchange limited to `limit`, reading at most
// `maxBody` bytes of the body.
Result<LoopbackAnswer> loopbackGet(int port, std::string_view target, std::chrono::milliseconds limit,
                                   std::size_t maxBody);

}  // namespace sonavela
