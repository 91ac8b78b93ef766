#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonavela::platform::posix {

// Message-box answers, as on Windows.
inline constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;

enum class Buttons { ok, yesNo, yesNoCancel };
Buttons buttonsOf(unsigned flags);

// What the box answers when it is closed without a choice (Escape, the close button, end of input).
int closedAnswer(Buttons buttons);

std::vector<std::string> zenityArguments(std::string_view text, unsigned flags);
int zenityAnswer(int exitCode, std::string_view output, unsigned flags);

std::vector<std::string> kdialogArguments(std::string_view text, unsigned flags);
int kdialogAnswer(int exitCode, unsigned flags);

// The terminal prompt shown under the message, and the answer a typed line gives (none: ask again).
std::string terminalPrompt(unsigned flags);
std::optional<int> terminalAnswer(std::string_view line, unsigned flags);

}  // namespace sonavela::platform::posix
