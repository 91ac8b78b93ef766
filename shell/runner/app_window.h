#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/platform.h"

namespace sonavela {

// The first candidate whose status query succeeds and which is not a folder; empty when none.
platform::BrowserCandidate pickBrowser(const std::vector<platform::BrowserCandidate>& candidates,
                                       const std::function<platform::FileKind(const std::string&)>& kindOf);

platform::BrowserCandidate findBrowser();

// The app-mode arguments, in their fixed order.
std::vector<std::string> appWindowArguments(const std::string& address, const std::string& profile);

struct OpenedWindow {
  platform::Process process;
  std::string displayName;
};
// Starts the browser in app mode on the address; fails with "no Chrome or Edge" when none is found.
Result<OpenedWindow> openWindow(const std::string& address);

// Whether any browser process still uses the app's profile folder.
bool appWindowOpen();

}  // namespace sonavela
