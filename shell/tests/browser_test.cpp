/*
 * Checks how the app window's browser is chosen, started and recognised among running processes.
 * The tests use made-up paths, file tables and process lists, so no browser has to be installed or
 * running.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/posix/browser_processes.h"
#include "runner/app_window.h"

namespace sonavela {
namespace {

using platform::BrowserCandidate;
using platform::FileKind;

// The whole vector is compared, so an added, missing or reordered argument fails the test.
TEST(AppWindow, ThirteenArgumentsInOrder) {
  const std::vector<std::string> expected = {
      "--app=http://127.0.0.1:8841/",
      "--user-data-dir=/home/me/.local/share/sonavela/browser",
      "--no-first-run",
      "--no-default-browser-check",
      "--window-size=1440,920",
      "--start-maximized",
      "--ignore-gpu-blocklist",
      "--enable-gpu-rasterization",
      "--enable-zero-copy",
      "--autoplay-policy=no-user-gesture-required",
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
  };
  EXPECT_EQ(appWindowArguments("http://127.0.0.1:8841/", "/home/me/.local/share/sonavela/browser"), expected);
}

TEST(FindBrowser, ChromeFamilyBeforeEdgeAndFoldersSkipped) {
  const auto candidates = platform::posix::browserCandidatesFor("/opt/tools:relative/bin:/usr/bin");
  // Stands in for the disk: a path absent from the map counts as missing, so each case lists only
  // what exists.
  const auto pick = [&](std::map<std::string, FileKind> files) {
    return pickBrowser(candidates, [&](const std::string& p) {
      const auto it = files.find(p);
      return it == files.end() ? FileKind::missing : it->second;
    });
  };
  EXPECT_EQ(pick({{"/usr/bin/chromium", FileKind::file}, {"/usr/bin/microsoft-edge", FileKind::file}}).path,
            "/usr/bin/chromium");
  // Map order plays no part: the choice follows the candidate list, and here Chrome also sits in
  // the earlier search folder.
  EXPECT_EQ(pick({{"/usr/bin/chromium", FileKind::file}, {"/opt/tools/google-chrome", FileKind::file}}).displayName,
            "Google Chrome");
  EXPECT_EQ(pick({{"/opt/tools/google-chrome", FileKind::folder}, {"/usr/bin/chromium", FileKind::file}}).path,
            "/usr/bin/chromium");
  // This place lies outside the search path given above, so the candidates must include fixed
  // locations as well.
  const BrowserCandidate edge = pick({{"/opt/microsoft/msedge/msedge", FileKind::file}});
  EXPECT_EQ(edge.path, "/opt/microsoft/msedge/msedge");
  EXPECT_EQ(edge.displayName, "Microsoft Edge");
  // A relative search folder yields no candidate, even when the file exists there.
  EXPECT_EQ(pick({{"relative/bin/chromium", FileKind::file}}).path, "");
  EXPECT_EQ(pick({}).path, "");
}

// The first three count: a main process, a renderer whose profile path differs only in case, and a
// name cut to 15 characters, as Linux does with process names. The others fail on another profile,
// a program that is no browser, and an empty command line.
TEST(AppWindowCheck, CountsBrowserProcessesCarryingTheProfile) {
  const std::string profile = "/home/o'brien/.local/share/sonavela/browser";
  const std::vector<platform::posix::ProcessInfo> processes = {
      {"chromium", "/usr/lib/chromium/chromium --user-data-dir=/home/o'brien/.local/share/sonavela/browser --app=x"},
      {"chrome", "/opt/google/chrome/chrome --type=renderer --user-data-dir=/HOME/O'BRIEN/.local/share/Sonavela/browser"},
      {"google-chrome-s", "google-chrome-stable --user-data-dir=/home/o'brien/.local/share/sonavela/browser"},
      {"msedge", "msedge --user-data-dir=/home/o'brien/other"},
      {"bash", "bash -c echo /home/o'brien/.local/share/sonavela/browser"},
      {"chromium", ""},
  };
  EXPECT_EQ(platform::posix::countProfileProcesses(processes, profile), 3);
  EXPECT_TRUE(platform::posix::isBrowserProcessName("google-chrome-s"));
  // Beginning like a browser's name is not enough to be one.
  EXPECT_FALSE(platform::posix::isBrowserProcessName("chromedriver"));
}

}  // namespace
}  // namespace sonavela
