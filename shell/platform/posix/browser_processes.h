#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sonavela::platform::posix {

// Chrome-family candidates first (each name on each PATH folder, then the fixed install places),
// then Edge the same way.
std::vector<BrowserCandidate> browserCandidatesFor(std::string_view pathEnv);

struct ProcessInfo {
  std::string name;         // the kernel's process name (at most 15 bytes)
  std::string commandLine;  // arguments joined by spaces
};

bool isBrowserProcessName(std::string_view name);

// Browser processes whose command line contains the profile folder, compared ignoring case.
int countProfileProcesses(const std::vector<ProcessInfo>& processes, const std::string& profileDir);

}  // namespace sonavela::platform::posix
