/*
 * Checks how a message box's text and flag number become arguments for zenity or kdialog, and how
 * an exit code, printed text or typed line becomes an answer. The flags go into both halves
 * because they decide which answers exist: here 35 offers Yes, No and Cancel, 36 offers Yes and
 * No, and 16 and 64 end in OK.
 */
#include "platform/posix/dialog_answers.h"

#include <gtest/gtest.h>

namespace sonavela::platform::posix {
namespace {

TEST(DesktopDialogs, ZenityShowsOurButtonsAndPlainText) {
  // The added bit 0x40000 must not hide the Cancel button that 35 asks for. Without --no-markup
  // zenity would read < and & as markup.
  const auto ask = zenityArguments("Install <Sonavela> & go?", 35 | 0x40000);
  EXPECT_EQ(ask[0], "--question");
  EXPECT_NE(std::find(ask.begin(), ask.end(), "--extra-button=Cancel"), ask.end());
  EXPECT_NE(std::find(ask.begin(), ask.end(), "--no-markup"), ask.end());
  EXPECT_EQ(ask.back(), "--text=Install <Sonavela> & go?");
  const auto yesNo = zenityArguments("x", 36);
  EXPECT_EQ(yesNo[0], "--question");
  EXPECT_EQ(std::find(yesNo.begin(), yesNo.end(), "--extra-button=Cancel"), yesNo.end());
  EXPECT_EQ(zenityArguments("x", 16)[0], "--error");
  EXPECT_EQ(zenityArguments("x", 48)[0], "--warning");
  EXPECT_EQ(zenityArguments("x", 64)[0], "--info");
}

TEST(DesktopDialogs, AnswersFromWhatTheToolsReport) {
  // Exit code 1 comes with three different answers here, so the printed label decides, without its
  // newline.
  EXPECT_EQ(zenityAnswer(1, "Yes\n", 35), kYes);
  EXPECT_EQ(zenityAnswer(1, "No\n", 35), kNo);
  EXPECT_EQ(zenityAnswer(1, "Cancel\n", 35), kCancel);
  EXPECT_EQ(zenityAnswer(1, "", 35), kCancel);  // window closed
  EXPECT_EQ(zenityAnswer(1, "", 36), kNo);
  EXPECT_EQ(zenityAnswer(0, "", 64), kOk);
  EXPECT_EQ(kdialogArguments("t", 35)[2], "--yesnocancel");
  EXPECT_EQ(kdialogAnswer(0, 35), kYes);
  EXPECT_EQ(kdialogAnswer(1, 36), kNo);
  EXPECT_EQ(kdialogAnswer(2, 35), kCancel);
  EXPECT_EQ(kdialogAnswer(0, 16), kOk);
}

TEST(TerminalDialog, TypedAnswers) {
  const struct {
    const char* line;
    unsigned flags;
    std::optional<int> answer;
  } cases[] = {
      {"y", 35, kYes},  {" YES ", 35, kYes}, {"n", 35, kNo},          {"c", 35, kCancel},
      {"cancel", 35, kCancel}, {"c", 36, std::nullopt}, {"maybe", 35, std::nullopt}, {"", 36, std::nullopt},
      {"", 64, kOk},    {"anything", 16, kOk},
  };
  for (const auto& c : cases) EXPECT_EQ(terminalAnswer(c.line, c.flags), c.answer) << c.line << " " << c.flags;
  EXPECT_EQ(closedAnswer(buttonsOf(35)), kCancel);
  EXPECT_EQ(closedAnswer(buttonsOf(36)), kNo);
  EXPECT_EQ(closedAnswer(buttonsOf(64)), kOk);
}

}  // namespace
}  // namespace sonavela::platform::posix
