/*
 * Lists the paths where a Chrome-family or Edge browser may be found, and counts the browser
 * processes that run with a given profile folder. The functions in the posix namespace work only
 * on the PATH text and process list handed to them; the ones after them supply the real
 * environment and /proc. A candidate is just a path put together from text, and nothing here
 * checks that it exists.
 */
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/text.h"
#include "platform/platform.h"
#include "platform/posix/browser_processes.h"

namespace sonavela::platform {

namespace posix {

namespace {

struct BrowserName {
  const char* command;
  const char* displayName;
};

constexpr BrowserName kChromeNames[] = {
    {"google-chrome", "Google Chrome"},
    {"google-chrome-stable", "Google Chrome"},
    {"chromium", "Chromium"},
    {"chromium-browser", "Chromium"},
};
constexpr BrowserName kChromePlaces[] = {
    {"/opt/google/chrome/chrome", "Google Chrome"},
    {"/snap/bin/chromium", "Chromium"},
};
constexpr BrowserName kEdgeNames[] = {
    {"microsoft-edge", "Microsoft Edge"},
    {"microsoft-edge-stable", "Microsoft Edge"},
};
constexpr BrowserName kEdgePlaces[] = {
    {"/opt/microsoft/msedge/msedge", "Microsoft Edge"},
};

// The names the kernel gives the browsers' processes, as the executables and launch scripts are named.
constexpr const char* kProcessNames[] = {"chrome",         "chromium",           "chromium-browser",
                                         "google-chrome",  "google-chrome-stable", "msedge",
                                         "microsoft-edge", "microsoft-edge-stable"};
// The kernel cuts longer names, so "google-chrome-stable" runs as "google-chrome-s" and
// "chromium-browser" as "chromium-browse".
constexpr size_t kKernelNameLimit = 15;

template <size_t N, size_t M>
void addFamily(std::vector<BrowserCandidate>& out, const std::vector<std::string>& dirs,
               const BrowserName (&names)[N], const BrowserName (&places)[M]) {
  // One name is tried in every folder before the next name, so the order of names outranks the
  // order of PATH. With "/a:/b" the list starts with /a/google-chrome, /b/google-chrome,
  // /a/google-chrome-stable.
  for (const BrowserName& name : names) {
    for (const std::string& dir : dirs) out.push_back({dir + "/" + name.command, name.displayName});
  }
  for (const BrowserName& place : places) out.push_back({place.command, place.displayName});
}

}  // namespace

std::vector<BrowserCandidate> browserCandidatesFor(std::string_view pathEnv) {
  std::vector<std::string> dirs;
  std::istringstream in{std::string(pathEnv)};
  for (std::string dir; std::getline(in, dir, ':');) {
    if (!dir.empty() && dir.front() == '/') dirs.push_back(dir);  // relative PATH parts are never trusted
  }
  std::vector<BrowserCandidate> out;
  addFamily(out, dirs, kChromeNames, kChromePlaces);
  addFamily(out, dirs, kEdgeNames, kEdgePlaces);
  return out;
}

bool isBrowserProcessName(std::string_view name) {
  return std::any_of(std::begin(kProcessNames), std::end(kProcessNames), [&](std::string_view known) {
    // Names under the limit are compared whole, and the match is exact, so a helper such as
    // "chrome_crashpad" is not counted.
    return name == known.substr(0, kKernelNameLimit);
  });
}

int countProfileProcesses(const std::vector<ProcessInfo>& processes, const std::string& profileDir) {
  const std::string needle = asciiLower(profileDir);
  return static_cast<int>(std::count_if(processes.begin(), processes.end(), [&](const ProcessInfo& p) {
    return isBrowserProcessName(p.name) && !p.commandLine.empty() &&
           asciiLower(p.commandLine).find(needle) != std::string::npos;
  }));
}

}  // namespace posix

bool hasDisplay() { return !getEnv("DISPLAY").empty() || !getEnv("WAYLAND_DISPLAY").empty(); }

std::vector<BrowserCandidate> browserCandidates() { return posix::browserCandidatesFor(getEnv("PATH")); }

namespace {

// A process can end between the listing of /proc and this read. The failure becomes an empty text,
// which matches no browser name, so the process drops out of the count.
std::string readProcFile(const std::string& path) {
  Result<std::string> content = readWholeFile(path);
  return content ? content.value() : std::string();
}

}  // namespace

WindowCheck countAppWindows(const std::string& profileDir) {
  WindowCheck check;
  DIR* proc = opendir("/proc");
  if (!proc) {
    check.error = "cannot list processes: /proc is not readable";
    return check;
  }
  std::vector<posix::ProcessInfo> processes;
  while (const dirent* entry = readdir(proc)) {
    const std::string pid = entry->d_name;
    // Only folders named by digits are processes; the unsigned char parameter keeps isdigit from
    // being given a negative value.
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
    posix::ProcessInfo info;
    // The kernel ends comm with a newline, which would spoil the exact name comparison.
    info.name = trimmed(readProcFile("/proc/" + pid + "/comm"));
    info.commandLine = readProcFile("/proc/" + pid + "/cmdline");
    // The kernel separates the arguments with NUL bytes.
    std::replace(info.commandLine.begin(), info.commandLine.end(), '\0', ' ');
    processes.push_back(std::move(info));
  }
  closedir(proc);
  check.count = posix::countProfileProcesses(processes, profileDir);
  check.output = std::to_string(check.count);
  return check;
}

}  // namespace sonavela::platform
