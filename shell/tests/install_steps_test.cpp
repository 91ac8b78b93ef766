// The launcher step of the POSIX install, in a private home whose folder names contain "ok".
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"

namespace sonavela {
namespace {

// Points HOME and the XDG folders into a fresh folder for the lifetime of the object.
class PrivateHome {
 public:
  PrivateHome() {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    }
    std::filesystem::create_directories(home() / "Desktop");
    const std::string homeText = home().string(), dataText = data().string(), configText = (home() / ".config").string();
    testing::setEnv("HOME", &homeText);
    testing::setEnv("XDG_DATA_HOME", &dataText);
    testing::setEnv("XDG_CONFIG_HOME", &configText);
  }
  ~PrivateHome() {
    for (const auto& [name, value] : saved_) testing::setEnv(name, value ? &*value : nullptr);
  }
  std::filesystem::path home() const { return dir_.path() / "Brooke's ok home"; }
  std::filesystem::path data() const { return home() / "ok data"; }

 private:
  testing::TempDir dir_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(PosixInstallSteps, LaunchersAreDoneOnlyWhenEveryOneWasWritten) {
  const struct {
    const char* name;
    bool menuBlocked, desktopBlocked;
    bool done;
  } cases[] = {
      {"both written", false, false, true},
      {"menu entry blocked", true, false, false},
      {"desktop entry blocked after the menu entry was written", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateHome home;
    const std::filesystem::path menuEntry = home.data() / "applications" / "sonavela.desktop";
    const std::filesystem::path desktopEntry = home.home() / "Desktop" / "sonavela.desktop";
    // A folder where the launcher file should go makes its write fail, for root too.
    if (c.menuBlocked) std::filesystem::create_directories(menuEntry);
    if (c.desktopBlocked) std::filesystem::create_directories(desktopEntry);

    const std::string installDir = (home.data() / "programs" / "sonavela").string();
    const platform::StepResult result =
        platform::createShortcuts({installDir, installDir + "/sonavela", installDir + "/sonavela.png"});

    EXPECT_EQ(result.done, c.done) << result.error << " | " << result.output;
    EXPECT_EQ(result.error.empty(), c.done) << result.error;
    if (c.done) {
      EXPECT_EQ(result.output, menuEntry.string() + "\n" + desktopEntry.string() + "\n");
      EXPECT_TRUE(std::filesystem::is_regular_file(menuEntry));
      EXPECT_TRUE(std::filesystem::is_regular_file(desktopEntry));
    } else {
      const std::filesystem::path& blocked = c.menuBlocked ? menuEntry : desktopEntry;
      EXPECT_EQ(result.error.rfind(blocked.string() + ": ", 0), 0u) << result.error;
    }
    if (c.desktopBlocked) {
      // What was printed holds "ok" (in the folder names) although the step failed.
      EXPECT_EQ(result.output, menuEntry.string() + "\n");
      EXPECT_NE(result.output.find("ok"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace sonavela
