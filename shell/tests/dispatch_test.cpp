/*
 * Checks how the command line picks a command and how a guard reports exceptions that escape the
 * code it runs. The first argument that is a known switch wins, so {"report.txt", "/run"} gives
 * run, while "-run" and "/run " with its trailing space match nothing.
 */
#include "app/dispatch.h"

#include <stdexcept>

#include "app/entry.h"

#include <gtest/gtest.h>

namespace sonavela {
namespace {

TEST(Dispatch, FirstSwitchInAnyLetterCaseDecides) {
  const struct {
    std::vector<std::string> args;
    Command expected;
  } cases[] = {
      {{}, Command::none},
      {{"/run"}, Command::run},
      {{"--run"}, Command::run},
      {{"/RUN"}, Command::run},
      {{"--Run"}, Command::run},
      {{"/uninstall"}, Command::uninstall},
      {{"--UNINSTALL"}, Command::uninstall},
      {{"report.txt", "/run"}, Command::run},
      {{"/uninstall", "/run"}, Command::uninstall},
      {{"--run", "--uninstall"}, Command::run},
      {{"-run"}, Command::none},
      {{"run"}, Command::none},
      {{"/run "}, Command::none},
      {{"--runner", "uninstall"}, Command::none},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    EXPECT_EQ(commandFromArguments(c.args), c.expected) << joined;
  }
}

TEST(CrashGuard, TurnsEscapingFailuresIntoReportsAndLetsNormalEndsPass) {
  std::vector<std::string> reports;
  const auto report = [&](const std::string& what) { reports.push_back(what); };
  withCrashGuard([] { throw std::runtime_error("disk on fire"); }, report);
  // A thrown int has no what() text, so the guard must catch it separately and report the fixed
  // words "unknown error".
  withCrashGuard([] { throw 42; }, report);
  bool ran = false;
  withCrashGuard([&] { ran = true; }, report);
  EXPECT_TRUE(ran);
  // Two reports for three calls: the run that ended normally adds none.
  EXPECT_EQ(reports, (std::vector<std::string>{"disk on fire", "unknown error"}));
}

}  // namespace
}  // namespace sonavela
