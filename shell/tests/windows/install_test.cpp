// Install on Windows with PowerShell stood in by a double that records its scripts.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "core/locations.h"
#include "installer/installer.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/windows_text.h"
#include "server/embedded_assets.h"
#include "test_support.h"

namespace sonavela {
namespace {

namespace win32 = platform::win32;

std::string readAll(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Base64 text back to bytes, then UTF-16LE back to UTF-8.
std::string decodeScript(const std::string& encoded) {
  // A character's position in this string is its six-bit value. Padding is not in it and is
  // skipped below.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : encoded) {
    const size_t value = alphabet.find(c);
    if (value == std::string::npos) continue;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    // A byte is taken as soon as eight bits are waiting, and the rest stay for the next round. For
    // "bw", 27 and 48 make 0x6F0 with 12 bits; shifting by 4 gives 0x6F, the letter "o". Older
    // bits left in the buffer are masked off.
    if ((bits += 6) >= 8) bytes += static_cast<char>((buffer >> (bits -= 8)) & 0xFF);
  }
  std::wstring wide;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Low byte first. The casts to unsigned char keep bytes from 0x80 up from being sign-extended
    // over the other half.
    wide += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return win32::narrow(wide);
}

// Gives the whole output of the query, with type and name, so callers search in it. A missing
// value or a failed run gives "".
std::string registryValue(const char* name) {
  auto run = win32::runTool("reg", {"query", win32::kUninstallKey, "/v", name});
  return run && run.value().exitCode == 0 ? run.value().output : std::string();
}

// Presses one button on each message box in turn, as a user would; records the boxes' texts.
class BoxAnswerer {
 public:
  // The boxes block the thread that shows them, so the presses come from a thread of their own,
  // and the object must exist before the call that opens the first box.
  explicit BoxAnswerer(std::vector<int> buttons) : buttons_(std::move(buttons)) {
    thread_ = std::thread([this] {
      for (int button : buttons_) {
        HWND box = nullptr;
        // Looks for up to about ten seconds (400 times 25 ms). #32770 is the window class of
        // system dialogs.
        for (int i = 0; i < 400 && !(box = FindWindowW(L"#32770", L"Sonavela")); ++i) Sleep(25);
        // Gives up on the remaining buttons too, so texts ends up shorter than the list of
        // buttons.
        if (!box) return;
        wchar_t text[1024] = {};
        EnumChildWindows(
            box,
            [](HWND child, LPARAM out) {
              wchar_t cls[32];
              GetClassNameW(child, cls, 32);
              // The length check passes over labels without real text, such as the one that holds
              // the icon.
              if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextLengthW(child) > 1) {
                GetWindowTextW(child, reinterpret_cast<wchar_t*>(out), 1024);
              }
              return TRUE;
            },
            reinterpret_cast<LPARAM>(text));
        texts.push_back(win32::narrow(text));
        // Sends what a click on the button with this id would send. The text was read first, since
        // the box closes on it.
        PostMessageW(box, WM_COMMAND, button, 0);
        // Without this wait the next round could find the same box again and spend its button on
        // it.
        for (int i = 0; i < 400 && IsWindow(box); ++i) Sleep(25);
      }
    });
  }
  ~BoxAnswerer() { finish(); }
  // Waits until every box was answered (or never came) and gives their texts.
  std::vector<std::string> finish() {
    // Joining first makes texts safe to read here, as the thread appends to it. A second call,
    // from the destructor, finds nothing to join.
    if (thread_.joinable()) thread_.join();
    return texts;
  }

  std::vector<std::string> texts;

 private:
  std::vector<int> buttons_;
  std::thread thread_;
};

// Gives each test its own install base, a PowerShell double and a clean uninstall key. The key
// lives in the real registry of the user, outside the temporary folders, so it is deleted both
// before and after a test.
class WindowsInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // An awkward base folder: a space, a single quote and a letter outside ASCII.
    const std::u8string awkward = (home_.path() / std::filesystem::u8path("O'Brien Zoë")).u8string();
    // u8string holds char8_t, so the bytes are copied one by one into a plain UTF-8 string.
    awkward_.assign(awkward.begin(), awkward.end());
    std::filesystem::create_directories(std::filesystem::u8path(awkward_));
    testing::setEnv("LOCALAPPDATA", &awkward_);

    // SystemRoot points at a folder whose PowerShell is the double.
    const std::string root = systemRoot_.path().string();
    std::filesystem::create_directories(systemRoot_.path() / "System32" / "WindowsPowerShell" / "v1.0");
    std::filesystem::copy_file(std::filesystem::u8path(testing::besideTests("fake_powershell.exe")),
                               systemRoot_.path() / "System32" / "WindowsPowerShell" / "v1.0" / "powershell.exe");
    // Must be read before the next line replaces it; TearDown puts it back.
    if (const char* old = std::getenv("SystemRoot")) oldSystemRoot_ = old;
    testing::setEnv("SystemRoot", &root);
    log_ = (systemRoot_.path() / "scripts.log").string();
    testing::setEnv("FAKE_POWERSHELL_LOG", &log_);
    // The result is ignored because the key usually does not exist yet.
    win32::runTool("reg", {"delete", win32::kUninstallKey, "/f"});
  }

  void TearDown() override {
    testing::setEnv("SystemRoot", &oldSystemRoot_);
    testing::setEnv("FAKE_POWERSHELL_LOG", nullptr);
    testing::setEnv("FAKE_POWERSHELL_FAIL", nullptr);
    win32::runTool("reg", {"delete", win32::kUninstallKey, "/f"});
  }

  testing::TempDir home_, systemRoot_;
  std::string awkward_, oldSystemRoot_, log_;
};

TEST_F(WindowsInstall, CopiesWritesTheIconMakesShortcutsAndRegisters) {
  const std::string self = platform::executablePath();
  for (int round = 0; round < 2; ++round) {  // the second round is an update
    Result<bool> installed = install(self);
    ASSERT_TRUE(installed) << installed.error();
  }
  // Only the sizes are compared, not the contents.
  EXPECT_EQ(readAll(installedExe()).size(), readAll(self).size());
  EXPECT_EQ(readAll(installDir() + "\\Sonavela.ico"), iconBytes());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(installedExe() + ".new")));

  std::ifstream scripts(std::filesystem::u8path(log_));
  std::string first;
  ASSERT_TRUE(std::getline(scripts, first));
  const std::string script = decodeScript(first);
  std::string quotedExe = installedExe();
  // PowerShell writes a quote inside a single-quoted string as two. Stepping by 2 passes both: in
  // "O'B" the quote at 1 becomes two and the search goes on at 3. A step of 1 would find the
  // second one forever.
  for (size_t at = 0; (at = quotedExe.find('\'', at)) != std::string::npos; at += 2) quotedExe.insert(at, "'");
  EXPECT_NE(script.find("$link.TargetPath = '" + quotedExe + "'"), std::string::npos) << script;

  // The path must stand in double quotes because the base folder contains a space.
  EXPECT_NE(registryValue("UninstallString").find("\"" + installedExe() + "\" --uninstall"), std::string::npos)
      << registryValue("UninstallString");
  EXPECT_NE(registryValue("EstimatedSize").find("REG_DWORD"), std::string::npos);
}

TEST_F(WindowsInstall, AFailedShortcutStepLeavesNoRegistration) {
  const std::string yes = "1";
  // The double only checks that the variable exists; it then prints an error and exits with 1.
  testing::setEnv("FAKE_POWERSHELL_FAIL", &yes);
  Result<bool> installed = install(platform::executablePath());
  ASSERT_FALSE(installed);
  // rfind from position 0 tests for a prefix, so the reason in the brackets is left open.
  EXPECT_EQ(installed.error().rfind("the program was installed, but the Desktop icon could not be made (", 0), 0u)
      << installed.error();
  EXPECT_NE(installed.error().find("You can start it from " + installedExe()), std::string::npos);
  EXPECT_EQ(registryValue("DisplayName"), "");
}

TEST_F(WindowsInstall, UninstallRemovesEverythingButTheSettingsWhenAskedTo) {
  ASSERT_TRUE(install(platform::executablePath()));
  // Created by hand so that there are settings whose survival can be checked at the end.
  std::filesystem::create_directories(std::filesystem::u8path(dataDir()));
  {
    // The inner scope joins this answerer before the second one starts; two at once could press on
    // the same box.
    BoxAnswerer answers({IDNO});  // declining the first question changes nothing
    uninstall();
  }
  EXPECT_NE(registryValue("DisplayName"), "");
  BoxAnswerer answers({IDYES, IDNO, IDOK});  // remove, keep the settings, acknowledge
  uninstall();
  const std::vector<std::string> texts = answers.finish();
  // An assertion, as the lines below index the list and a box that never came would leave it
  // short.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("Remove Sonavela from this PC?", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("Also delete Sonavela's saved settings", 0), 0u) << texts[1];
  EXPECT_EQ(texts[2], "Sonavela has been removed.");
  EXPECT_EQ(registryValue("DisplayName"), "");
  std::ifstream scripts(std::filesystem::u8path(log_));
  std::string line, last;
  while (std::getline(scripts, line)) last = line;
  // The log also holds the install's script, so the last line is the one from uninstalling.
  EXPECT_NE(decodeScript(last).find("Remove-Item -LiteralPath (Join-Path $folder 'Sonavela.lnk')"), std::string::npos);

  // The detached command processor removes the install folder after a short wait, and only that.
  for (int i = 0; i < 200 && std::filesystem::exists(std::filesystem::u8path(installDir())); ++i) Sleep(100);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(installDir())));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(dataDir())));
}

}  // namespace
}  // namespace sonavela
