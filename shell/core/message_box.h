#pragma once

#include <string_view>

#include "platform/platform.h"

namespace sonavela {

// Message-box flags the shell uses (buttons + icon), and the answers.
inline constexpr unsigned kAskYesNoCancel = 35, kAskYesNo = 36, kWarnOk = 48, kInfoOk = 64, kErrorOk = 16;
inline constexpr int kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7;

// Shows a box captioned with the product name, always on top, and waits for the answer.
inline int msgBox(std::string_view text, unsigned flags) {
  constexpr unsigned kAlwaysOnTop = 0x40000;
  return platform::msgBox(text, flags | kAlwaysOnTop);
}

}  // namespace sonavela
