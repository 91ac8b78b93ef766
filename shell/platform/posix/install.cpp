#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/limits.h"
#include "core/locations.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/posix/desktop_entry.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/spawn.h"

namespace sonavela::platform {

namespace {

constexpr const char* kEntryName = "sonavela.desktop";

std::string errorText() { return std::strerror(errno); }

std::string applicationsDir() { return joinPath(localAppData(), "applications", '/'); }

// The user's desktop folder as the desktop environment names it; empty when there is none.
std::string desktopDir() {
  std::string dir;
  if (const std::string lookup = posix::findOnPath("xdg-user-dir"); !lookup.empty()) {
    if (Result<posix::CapturedRun> run = posix::runCaptured(lookup, {"DESKTOP"}); run && run.value().exitCode == 0) {
      dir = trimmed(run.value().output);
    }
  }
  if (dir.empty()) dir = joinPath(homeDir(), "Desktop", '/');
  // A desktop that is just the home folder is no desktop.
  return fileKind(dir) == FileKind::folder && cleanPath(dir, '/') != cleanPath(homeDir(), '/') ? dir : std::string();
}

bool writeLauncher(const std::string& path, const std::string& content) {
  // Launchers on the desktop must be executable to be trusted.
  return writeWholeFile(path, content) && chmod(path.c_str(), 0755) == 0;
}

}  // namespace

std::string copyFile(const std::string& source, const std::string& destination) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return source + ": " + errorText();
  const std::string temporary = destination + ".new";
  const int out = open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    const std::string error = temporary + ": " + errorText();
    close(in);
    return error;
  }
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !posix::writeAll(out, buf, static_cast<size_t>(n))) {
      const std::string error = temporary + ": " + errorText();
      close(out);
      close(in);
      return error;
    }
  }
  // The copy must be runnable like the program it replaces.
  fchmod(out, 0755);
  close(out);
  unlink(destination.c_str());
  const int renamed = rename(temporary.c_str(), destination.c_str());
  const std::string error = renamed == 0 ? std::string() : destination + ": " + errorText();
  close(in);
  return error;
}

std::string iconFileName() { return "sonavela.png"; }

// Desktop launchers take PNG icons, so the largest picture of the icon file is written.
std::string iconFileBytes(std::string_view embeddedIcon) { return posix::largestIconImage(embeddedIcon); }

StepResult createShortcuts(const Installation& installation) {
  const std::string entry = posix::desktopEntry(installation.executable, installation.installDir, installation.iconFile);
  std::vector<std::string> folders = {applicationsDir()};
  makeDirs(folders.front());
  if (std::string desktop = desktopDir(); !desktop.empty()) folders.push_back(std::move(desktop));
  StepResult result;
  for (const std::string& folder : folders) {
    const std::string path = joinPath(folder, kEntryName, '/');
    if (!writeLauncher(path, entry)) {
      result.error = path + ": " + errorText();
      return result;
    }
    result.output += path + "\n";
  }
  result.done = true;
  return result;
}

void removeShortcuts() {
  removeFile(joinPath(applicationsDir(), kEntryName, '/'));
  if (const std::string desktop = desktopDir(); !desktop.empty()) removeFile(joinPath(desktop, kEntryName, '/'));
}

// The menu entry written with the shortcuts carries the uninstall action; there is no separate list.
void registerUninstall(const Installation&) {}
void unregisterUninstall() {}

void removeFoldersAfterExit(const std::vector<std::string>& folders) {
  const std::string script = "sleep " + std::to_string(kFolderRemovalDelay.count()) + "; rm -rf -- \"$@\"";
  std::vector<std::string> args = {"-c", script, "sonavela-cleanup"};
  args.insert(args.end(), folders.begin(), folders.end());
  startProcess("/bin/sh", args);
}

}  // namespace sonavela::platform
