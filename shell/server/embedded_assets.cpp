/*
 * Hands out views over bytes built into the executable, taking each length from a pair of begin
 * and end addresses, so no file contents are copied and the views last as long as the process.
 */
#include "server/embedded_assets.h"

#include <array>

#include "embedded_files.inc"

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

namespace {
template <size_t N>
std::array<EmbeddedFile, N> filesOf(const FileRow (&rows)[N]) {
  std::array<EmbeddedFile, N> files;
  for (size_t i = 0; i < N; ++i) files[i] = {rows[i].name, {rows[i].begin, static_cast<size_t>(rows[i].end - rows[i].begin)}};
  return files;
}
}  // namespace

std::span<const EmbeddedFile> embeddedFonts() {
  // Built on the first call and then kept, since the returned span points into this array.
  static const auto fonts = filesOf(kFontRows);
  return fonts;
}

std::span<const EmbeddedFile> embeddedEngine() {
  static const auto engine = filesOf(kEngineRows);
  return engine;
}

}  // namespace sonavela
