/*
 * Puts the program into the user's folders and takes it out again, leaving the system-specific
 * work to the platform layer. Both directions refuse to go on while a running app answers on its
 * recorded port. install hands its failures back as texts for the user, whereas uninstall talks to
 * the user through message boxes and leaves the folders for last.
 */
#include "installer/installer.h"

#include "core/locations.h"
#include "core/log.h"
#include "core/message_box.h"
#include "core/paths.h"
#include "platform/platform.h"
#include "runner/ping.h"
#include "runner/port_file.h"
#include "server/embedded_assets.h"

namespace sonavela {

namespace {

// A recorded port alone proves nothing, as the file can outlast the app, so the port must also
// answer the ping.
bool appIsRunning() {
  const std::optional<int> port = readPort();
  return port && pingApp(*port);
}

platform::Installation installation() {
  const FolderLayout f = platform::appFolders();
  return {f.installDir, f.installedExe, joinPath(f.installDir, platform::iconFileName(), platform::kPathSeparator)};
}

}  // namespace

Result<bool> install(const std::string& sourceExe) {
  using Failure = Result<bool>;
  if (appIsRunning()) return Failure::failure("Sonavela is open right now. Close its window first, then run this setup again.");

  const platform::Installation target = installation();
  if (!platform::makeDirs(target.installDir)) return Failure::failure("could not create the folder " + target.installDir);

  // copyFile reports a failure as text, so an empty string means success.
  if (const std::string error = platform::copyFile(sourceExe, target.executable); !error.empty()) {
    return Failure::failure(formatText("could not copy the program: %v", error));
  }
  // A failed icon write is only logged; the installation goes on.
  if (!platform::writeWholeFile(target.iconFile, platform::iconFileBytes(iconBytes()))) {
    logf("icon write failed: %v", target.iconFile);
  }

  const platform::StepResult shortcuts = platform::createShortcuts(target);
  if (!shortcuts.done) {
    logf("shortcuts: %v %s", shortcuts.error, shortcuts.output);
    return Failure::failure(formatText(
        "the program was installed, but the Desktop icon could not be made (%v). You can start it from %s",
        shortcuts.error, target.executable));
  }
  platform::registerUninstall(target);
  logf("installed to %s", target.installDir);
  return true;
}

void uninstall() {
  // Asked before anything is touched: any answer but Yes leaves the installation as it is.
  if (msgBox("Remove Sonavela from this PC?\n\nYour finished videos in the Downloads folder are not touched.",
             kAskYesNo) != kAnswerYes) {
    return;
  }
  if (appIsRunning()) {
    msgBox("Sonavela is open right now. Close its window first, then try again.", kWarnOk);
    return;
  }
  platform::removeShortcuts();
  platform::unregisterUninstall();
  const bool deleteData =
      msgBox("Also delete Sonavela's saved settings (keys, styles, preview data)?\n\nYes = delete them    No = keep them",
             kAskYesNo) == kAnswerYes;
  msgBox("Sonavela has been removed.", kInfoOk);
  // The log file lies in dataDir, which may be deleted next, so its handle is closed first. A log
  // line written after this point would open the file again.
  closeLog();

  std::vector<std::string> doomed = {installDir()};
  if (deleteData) doomed.push_back(dataDir());
  platform::removeFoldersAfterExit(doomed);
}

}  // namespace sonavela
