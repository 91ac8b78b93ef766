/*
 * Turns Windows message-box flags into zenity arguments, kdialog arguments or a terminal prompt,
 * and turns the reply back into a Windows answer number. Asking and answering both work out the
 * buttons from the flags, so the caller must pass the same flags to both halves. No dialog is
 * started here.
 */
#include "platform/posix/dialog_answers.h"

#include "core/product.h"
#include "core/text.h"

namespace sonavela::platform::posix {

namespace {

enum class Icon { none, error, question, warning, information };

Icon iconOf(unsigned flags) {
  // The icon sits in the second hex digit and the buttons in the lowest: 0x34 is a warning with
  // Yes and No.
  switch (flags & 0xF0) {
    case 0x10: return Icon::error;
    case 0x20: return Icon::question;
    case 0x30: return Icon::warning;
    case 0x40: return Icon::information;
    default: return Icon::none;
  }
}

}  // namespace

Buttons buttonsOf(unsigned flags) {
  switch (flags & 0xF) {
    case 3: return Buttons::yesNoCancel;
    case 4: return Buttons::yesNo;
    // Button sets without a case of their own get a single OK button.
    default: return Buttons::ok;
  }
}

int closedAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::yesNoCancel: return kCancel;
    case Buttons::yesNo: return kNo;  // a Yes/No box cannot be dismissed; No is the harmless answer
    case Buttons::ok: return kOk;
  }
  return kOk;
}

std::vector<std::string> zenityArguments(std::string_view text, unsigned flags) {
  std::vector<std::string> args;
  const Buttons buttons = buttonsOf(flags);
  if (buttons == Buttons::ok) {
    const Icon icon = iconOf(flags);
    // A question icon on a plain OK box is shown as information, like no icon at all.
    args.push_back(icon == Icon::error ? "--error" : icon == Icon::warning ? "--warning" : "--info");
  } else {
    // --switch leaves only our own buttons; the chosen label is printed on standard output.
    args = {"--question", "--switch", "--extra-button=Yes", "--extra-button=No"};
    if (buttons == Buttons::yesNoCancel) args.push_back("--extra-button=Cancel");
  }
  args.push_back(std::string("--title=") + kProductName);
  // Otherwise zenity would read the text as markup, and a "&" or "<" in it would not appear as
  // written.
  args.push_back("--no-markup");
  // Joined with "=", a text that starts with dashes is still taken as the value.
  args.push_back("--text=" + std::string(text));
  return args;
}

int zenityAnswer(int exitCode, std::string_view output, unsigned flags) {
  const Buttons buttons = buttonsOf(flags);
  if (buttons == Buttons::ok) return kOk;
  // The label is printed with a newline after it, which has to go before the comparison.
  const std::string label = asciiLower(trimmed(output));
  if (label == "yes") return kYes;
  if (label == "no") return kNo;
  (void)exitCode;  // zenity exits with 1 both for an extra button and for a closed window
  // Cancel needs no test of its own, since closing a box with three buttons means the same.
  return closedAnswer(buttons);
}

std::vector<std::string> kdialogArguments(std::string_view text, unsigned flags) {
  const Buttons buttons = buttonsOf(flags);
  const Icon icon = iconOf(flags);
  // The buttons decide first; the icon matters only for an OK box.
  std::string kind = buttons == Buttons::yesNoCancel ? "--yesnocancel"
                     : buttons == Buttons::yesNo     ? "--yesno"
                     : icon == Icon::error           ? "--error"
                     : icon == Icon::warning         ? "--sorry"
                                                     : "--msgbox";
  return {"--title", kProductName, kind, std::string(text)};
}

int kdialogAnswer(int exitCode, unsigned flags) {
  const Buttons buttons = buttonsOf(flags);
  if (buttons == Buttons::ok) return kOk;
  if (exitCode == 0) return kYes;
  if (exitCode == 1) return kNo;
  // Cancel and unexpected exit codes end here, giving Cancel with three buttons and No with two.
  return closedAnswer(buttons);
}

std::string terminalPrompt(unsigned flags) {
  switch (buttonsOf(flags)) {
    case Buttons::yesNoCancel: return "[y]es / [n]o / [c]ancel? ";
    case Buttons::yesNo: return "[y]es / [n]o? ";
    case Buttons::ok: return "Press Enter for OK. ";
  }
  return {};
}

std::optional<int> terminalAnswer(std::string_view line, unsigned flags) {
  const Buttons buttons = buttonsOf(flags);
  // Any line will do, even an empty one.
  if (buttons == Buttons::ok) return kOk;
  const std::string word = asciiLower(trimmed(line));
  if (word == "y" || word == "yes") return kYes;
  if (word == "n" || word == "no") return kNo;
  // In a Yes/No box "c" is no answer, so the question is asked again.
  if (buttons == Buttons::yesNoCancel && (word == "c" || word == "cancel")) return kCancel;
  return std::nullopt;
}

}  // namespace sonavela::platform::posix
