#pragma once

#include <string_view>

namespace sonavela {

// The editor page and the icon file built into the executable.
std::string_view pageBytes();
std::string_view iconBytes();

}  // namespace sonavela
