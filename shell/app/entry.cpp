/*
 * Turns a start of the executable into one action: run the app, uninstall it, or offer to install
 * it. A switch among the arguments decides first; without one, the installed copy runs the app and
 * a copy elsewhere asks the user. All of this runs inside the crash guard, which turns an escaping
 * exception into a log line and a message box.
 */
#include "app/entry.h"

#include <exception>
#include <string>

#include "app/dispatch.h"
#include "core/locations.h"
#include "core/log.h"
#include "core/message_box.h"
#include "core/paths.h"
#include "installer/installer.h"
#include "platform/platform.h"
#include "runner/runner.h"

namespace sonavela {

namespace {

constexpr const char* kInstallQuestion =
    "Install Sonavela on this PC?\n\nYes = install it (an icon goes on the Desktop and in the Start menu)\nNo = just "
    "open it this time, without installing";
constexpr const char* kUpdateQuestion =
    "Sonavela is already installed. Update it to this version (1.0)?\n\nYes = update    No = just open this copy once";
constexpr const char* kInstalledNote =
    "Sonavela is installed.\n\nStart it any time from the \"Sonavela\" icon on your Desktop or in the Start "
    "menu.\nIt opens now.";

void installAndStart(const std::string& self) {
  Result<bool> installed = install(self);
  if (!installed) {
    msgBox("Setup problem: " + installed.error(), kErrorOk);
    return;
  }
  msgBox(kInstalledNote, kInfoOk);
  // The new copy gets "--run", so it goes straight to the app without asking anything.
  if (Result<platform::Process> started = platform::startProcess(installedExe(), {"--run"}, installDir(), platform::Window::shown); !started) {
    msgBox("Could not start Sonavela: " + started.error(), kErrorOk);
  }
}

void firstRunChoice(const std::string& self) {
  // An existing file at the installed place changes only the question; the answers lead to the
  // same actions either way.
  const bool installed = platform::fileKind(installedExe()) != platform::FileKind::missing;
  switch (msgBox(installed ? kUpdateQuestion : kInstallQuestion, kAskYesNoCancel)) {
    case kAnswerYes: return installAndStart(self);
    case kAnswerNo: return runApp();
    // Cancel, or any answer other than yes and no, ends without running or installing.
    default: return;
  }
}

void dispatch(const std::vector<std::string>& args) {
  switch (commandFromArguments(args)) {
    case Command::run: return runApp();
    case Command::uninstall: return uninstall();
    case Command::none: break;
  }
  const std::string self = platform::executablePath();
  if (samePath(self, installedExe())) return runApp();
  firstRunChoice(self);
}

void reportCrash(const std::string& what) {
  // Logged before the box is shown, so the details are already recorded while the user reads it.
  logf("crash: %v", what);
  msgBox("Sonavela stopped because of an error:\n" + what + "\n\nDetails are in " + logFile(), kErrorOk);
}

}  // namespace

void withCrashGuard(const std::function<void()>& body, const std::function<void(const std::string&)>& report) {
  try {
    body();
  } catch (const std::exception& e) {
    // The report runs inside the handler, so an exception thrown by the report itself still leaves
    // this function.
    report(e.what());
  } catch (...) {
    report("unknown error");
  }
}

void runEntry(const std::vector<std::string>& args) {
  withCrashGuard([&] { dispatch(args); }, reportCrash);
}

}  // namespace sonavela
