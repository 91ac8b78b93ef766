#include "server/embedded_assets.h"

#include <array>

#include "embedded_fonts.inc"

extern "C" {
extern const char sonavela_page_begin[];
extern const char sonavela_page_end[];
extern const char sonavela_icon_begin[];
extern const char sonavela_icon_end[];
}

namespace sonavela {

std::string_view pageBytes() {
  return {sonavela_page_begin, static_cast<size_t>(sonavela_page_end - sonavela_page_begin)};
}

std::string_view iconBytes() {
  return {sonavela_icon_begin, static_cast<size_t>(sonavela_icon_end - sonavela_icon_begin)};
}

std::span<const EmbeddedFile> embeddedFonts() {
  static const auto fonts = [] {
    std::array<EmbeddedFile, std::size(kFontRows)> files;
    for (size_t i = 0; i < files.size(); ++i) {
      const FontRow& row = kFontRows[i];
      files[i] = {row.name, {row.begin, static_cast<size_t>(row.end - row.begin)}};
    }
    return files;
  }();
  return fonts;
}

}  // namespace sonavela
