/*
 * Finds an installed browser and runs it as the app's window. openWindow gives the browser a
 * profile folder of its own, and appWindowOpen later asks the platform about that same folder, so
 * both have to take it from profileDir().
 */
#include "runner/app_window.h"

#include "core/locations.h"
#include "core/log.h"

namespace sonavela {

// The order of the candidates is the order of preference. The file check is passed in, so the
// choice can be made without touching the disk.
platform::BrowserCandidate pickBrowser(const std::vector<platform::BrowserCandidate>& candidates,
                                       const std::function<platform::FileKind(const std::string&)>& kindOf) {
  for (const platform::BrowserCandidate& candidate : candidates) {
    if (kindOf(candidate.path) == platform::FileKind::file) return candidate;
  }
  return {};
}

platform::BrowserCandidate findBrowser() { return pickBrowser(platform::browserCandidates(), platform::fileKind); }

std::vector<std::string> appWindowArguments(const std::string& address, const std::string& profile) {
  // The separate profile keeps this window apart from the user's normal browser session. The last
  // three switches keep timers and drawing at work while the window is covered or in the
  // background.
  return {
      "--app=" + address,
      "--user-data-dir=" + profile,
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
}

Result<OpenedWindow> openWindow(const std::string& address) {
  // Without a display the browser search is skipped, and the caller gets a reason it can log.
  if (!platform::hasDisplay()) return Result<OpenedWindow>::failure("no display to open an app window on");
  const platform::BrowserCandidate browser = findBrowser();
  if (browser.path.empty()) return Result<OpenedWindow>::failure("no Chrome or Edge");
  const std::string profile = profileDir();
  platform::makeDirs(profile);
  Result<platform::Process> started = platform::startProcess(browser.path, appWindowArguments(address, profile), {}, platform::Window::shown);
  if (!started) return Result<OpenedWindow>::failure(started.error());
  return OpenedWindow{started.value(), browser.displayName};
}

bool appWindowOpen() {
  const platform::WindowCheck check = platform::countAppWindows(profileDir());
  // A failed check is logged and reads as no window open, so a caller that waits for windows to
  // close is told they are gone.
  if (!check.error.empty()) {
    logf("process check failed: %v %s", check.error, check.output);
    return false;
  }
  return check.count > 0;
}

}  // namespace sonavela
