// The Windows side of the platform layer, run under Windows or Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "core/locations.h"
#include "core/message_box.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "test_support.h"

namespace sonavela {
namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(WindowsPlatform, FoldersFollowLocalAppData) {
  testing::PrivateDataHome home;
  const std::string base = home.path().string();
  EXPECT_EQ(dataDir(), base + "\\Sonavela");
  EXPECT_EQ(installedExe(), base + "\\Programs\\Sonavela\\Sonavela.exe");
  EXPECT_EQ(portFile(), base + "\\Sonavela\\port.txt");
}

TEST(WindowsPlatform, CopyReplacesTheDestinationThroughATemporaryCopy) {
  testing::TempDir dir;
  const std::string source = (dir.path() / "new build.exe").string();
  const std::string destination = (dir.path() / "Sonavela.exe").string();
  std::ofstream(source, std::ios::binary) << "the new program";
  std::ofstream(destination, std::ios::binary) << "the old program, somewhat longer";

  EXPECT_EQ(platform::copyFile(source, destination), "");
  EXPECT_EQ(readAll(destination), "the new program");
  EXPECT_FALSE(std::filesystem::exists(destination + ".new"));

  EXPECT_NE(platform::copyFile((dir.path() / "missing.exe").string(), destination), "");
  EXPECT_EQ(readAll(destination), "the new program");
}

TEST(WindowsPlatform, RegistryDefaultValuesRoundTripThroughReg) {
  const std::string key = "HKCU\\Software\\SonavelaTests\\App Paths\\chrome.exe";
  const std::string path = "C:\\Program Files\\Zoë's Browser\\chrome.exe";
  auto added = platform::win32::runTool("reg", {"add", key, "/ve", "/d", path, "/f"});
  ASSERT_TRUE(added) << added.error();
  ASSERT_EQ(added.value().exitCode, 0) << added.value().output;
  EXPECT_EQ(platform::win32::regQueryDefault(key), path);
  platform::win32::runTool("reg", {"delete", "HKCU\\Software\\SonavelaTests", "/f"});
  EXPECT_EQ(platform::win32::regQueryDefault(key), "");
}

TEST(WindowsPlatform, ToolOutputAndExitCodeAreCollected) {
  auto run = platform::win32::runTool("cmd.exe", {"/d", "/c", "echo hello& exit 3"});
  ASSERT_TRUE(run) << run.error();
  EXPECT_NE(run.value().output.find("hello"), std::string::npos) << run.value().output;
  EXPECT_EQ(run.value().exitCode, 3);
}

TEST(WindowsPlatform, MessageBoxAnswersWithTheButtonPressed) {
  // Presses No on the box as soon as it shows.
  std::thread presser([] {
    for (int i = 0; i < 200; ++i) {
      if (HWND box = FindWindowW(L"#32770", L"Sonavela")) {
        PostMessageW(box, WM_COMMAND, IDNO, 0);
        return;
      }
      Sleep(50);
    }
  });
  const int answer = msgBox("Install Sonavela on this PC?", kAskYesNoCancel);
  presser.join();
  EXPECT_EQ(answer, kAnswerNo);
}

}  // namespace
}  // namespace sonavela
