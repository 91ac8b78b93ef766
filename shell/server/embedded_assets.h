#pragma once

#include <span>
#include <string_view>

namespace sonavela {

// The editor page and the icon file built into the executable.
std::string_view pageBytes();
std::string_view iconBytes();

// A file built into the executable under its own name.
struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

// The fonts the page asks for under /fonts/, named as listed in cmake/Assets.cmake.
std::span<const EmbeddedFile> embeddedFonts();
// The speech engine's files the page's model worker asks for under /engine/.
std::span<const EmbeddedFile> embeddedEngine();

}  // namespace sonavela
