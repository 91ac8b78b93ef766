/*
 * Shows UTF-8 text in a message box titled with the product name and returns the button pressed.
 */
#include <windows.h>

#include "core/product.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"

namespace sonavela::platform {

int msgBox(std::string_view text, unsigned flags) {
  return MessageBoxW(nullptr, win32::widen(text).c_str(), win32::widen(kProductName).c_str(), flags);
}

}  // namespace sonavela::platform
