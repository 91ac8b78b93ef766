#include "server/embedded_assets.h"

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

}  // namespace sonavela
