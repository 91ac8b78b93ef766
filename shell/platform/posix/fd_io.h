#pragma once

#include <cstddef>

namespace sonavela::platform::posix {

// Writes every byte, retrying interrupted and partial writes; false on failure.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace sonavela::platform::posix
