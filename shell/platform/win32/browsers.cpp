/*
 * Lists the places where Chrome and Edge may be installed on Windows, and counts the app windows
 * of a profile through a PowerShell script. Candidates come from the usual program folders and the
 * registry's App Paths, Chrome before Edge, and are not checked for existence here.
 */
#include <windows.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/windows_text.h"

namespace sonavela::platform {

bool hasDisplay() { return true; }

std::vector<BrowserCandidate> browserCandidates() {
  std::vector<BrowserCandidate> out;
  // An unset variable adds nothing, so no path without a base folder gets into the list.
  const auto under = [&](const char* variable, const char* rest, const char* name) {
    if (const std::string base = getEnv(variable); !base.empty()) out.push_back({joinPath(base, rest, '\\'), name});
  };
  const auto registered = [&](const char* key, const char* name) {
    if (const std::string path = win32::regQueryDefault(key); !path.empty()) out.push_back({path, name});
  };
  for (const char* variable : {"PROGRAMFILES", "PROGRAMFILES(X86)", "LOCALAPPDATA"}) {
    under(variable, "Google\\Chrome\\Application\\chrome.exe", "Google Chrome");
  }
  registered("HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe", "Google Chrome");
  registered("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe", "Google Chrome");
  // The x86 folder comes first here because Edge normally installs there.
  for (const char* variable : {"PROGRAMFILES(X86)", "PROGRAMFILES", "LOCALAPPDATA"}) {
    under(variable, "Microsoft\\Edge\\Application\\msedge.exe", "Microsoft Edge");
  }
  registered("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe", "Microsoft Edge");
  return out;
}

WindowCheck countAppWindows(const std::string& profileDir) {
  const win32::ScriptRun run = win32::powershell(win32::appWindowCountScript(profileDir));
  WindowCheck check;
  check.output = run.output;
  check.error = run.error;
  // After a script error the output is not parsed, and the error goes to the caller as it is.
  if (!check.error.empty()) return check;
  const std::string digits(trimmed(run.output));
  char* end = nullptr;
  const long count = std::strtol(digits.c_str(), &end, 10);
  // The whole text must be a number: "3 x" stops strtol at the space and is refused. Empty text
  // needs its own test, since strtol would end on the terminator and pass it off as 0.
  if (digits.empty() || *end != '\0') {
    check.error = "unexpected output";
    return check;
  }
  check.count = static_cast<int>(count);
  return check;
}

}  // namespace sonavela::platform
