/*
 * Shows a message and returns the chosen button as a Windows answer number. It tries zenity, then
 * kdialog, and falls back to the terminal when there is no display or neither program gives an
 * answer.
 */
#include <iostream>
#include <string>

#include "core/product.h"
#include "platform/platform.h"
#include "platform/posix/dialog_answers.h"
#include "platform/posix/spawn.h"

namespace sonavela::platform {

namespace {

std::optional<int> desktopDialog(std::string_view text, unsigned flags) {
  if (!hasDisplay()) return std::nullopt;
  if (const std::string zenity = posix::findOnPath("zenity"); !zenity.empty()) {
    Result<posix::CapturedRun> run = posix::runCaptured(zenity, posix::zenityArguments(text, flags));
    // A negative code means that zenity did not exit normally, for example because a signal ended
    // it, so its output is no answer and kdialog gets its turn.
    if (run && run.value().exitCode >= 0) return posix::zenityAnswer(run.value().exitCode, run.value().output, flags);
  }
  if (const std::string kdialog = posix::findOnPath("kdialog"); !kdialog.empty()) {
    Result<posix::CapturedRun> run = posix::runCaptured(kdialog, posix::kdialogArguments(text, flags));
    if (run && run.value().exitCode >= 0) return posix::kdialogAnswer(run.value().exitCode, flags);
  }
  return std::nullopt;
}

int terminalDialog(std::string_view text, unsigned flags) {
  std::cerr << "\n" << kProductName << ": " << text << "\n";
  for (;;) {
    std::cerr << posix::terminalPrompt(flags) << std::flush;
    std::string line;
    // At the end of input no answer can come any more, and asking again would loop forever.
    if (!std::getline(std::cin, line)) {
      std::cerr << "\n";
      return posix::closedAnswer(posix::buttonsOf(flags));
    }
    if (std::optional<int> answer = posix::terminalAnswer(line, flags)) return *answer;
  }
}

}  // namespace

int msgBox(std::string_view text, unsigned flags) {
  if (std::optional<int> answer = desktopDialog(text, flags)) return *answer;
  return terminalDialog(text, flags);
}

}  // namespace sonavela::platform
