/*
 * Checks the log from the text of one line to the file on disk. formatText fills in the message,
 * formatLogLine puts the time before it, and logf appends the result to a file in the data folder.
 * The file tests use a private data folder and call closeLog around their writes.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/locations.h"
#include "test_support.h"

namespace sonavela {
namespace {

TEST(LogLine, TimeTwoSpacesMessageCrLf) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 9 mean October 2026.
  t.tm_year = 126;
  t.tm_mon = 9;
  t.tm_mday = 4;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(formatLogLine(t, "server on http://127.0.0.1:8841/"),
            "2026-10-04 09:05:07  server on http://127.0.0.1:8841/\r\n");
}

TEST(FormatText, VerbsTakeArgumentsInOrder) {
  EXPECT_EQ(formatText("crash: %v", "bad thing"), "crash: bad thing");
  EXPECT_EQ(formatText("reg add %s failed: %v", "DisplayName", 5), "reg add DisplayName failed: 5");
  EXPECT_EQ(formatText("%d%% done", 40), "40% done");
  EXPECT_EQ(formatText("process check failed: %v %s", "exit 1", ""), "process check failed: exit 1 ");
  EXPECT_EQ(formatText("no verbs"), "no verbs");
}

TEST(Logf, CreatesTheDataFolderAndAppendsLines) {
  testing::PrivateDataHome home;
  closeLog();
  logf("server on %s", "http://127.0.0.1:8841/");
  logf("window opened with %s", "Chromium");
  closeLog();
  // Binary mode keeps the \r that the checks below look for.
  std::ifstream in(logFile(), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  // The leading two spaces are the gap after the time, which itself changes with each run and is
  // not compared.
  EXPECT_NE(text.find("  server on http://127.0.0.1:8841/\r\n"), std::string::npos);
  EXPECT_NE(text.find("  window opened with Chromium\r\n"), std::string::npos);
}

TEST(Logf, NeverFailsWhenTheFolderCannotBeMade) {
  testing::PrivateDataHome home;
  std::ofstream(dataDir()) << "a file where the data folder should be";
  closeLog();
  logf("lost %d", 1);  // must neither throw nor write anywhere else
  logf("lost %d", 2);
  closeLog();
  // The blocking file has no line end, so anything appended to it would show up in this first
  // line.
  std::ifstream in(dataDir());
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "a file where the data folder should be");
}

}  // namespace
}  // namespace sonavela
