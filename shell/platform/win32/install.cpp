/*
 * Carries out the install and uninstall steps on Windows: copying files, shortcuts, the uninstall
 * entry in the registry and the final folder removal. The scripts, registry values and command
 * lines are built as text elsewhere; this code runs them through PowerShell, reg and cmd.exe.
 * Copying and creating shortcuts report their outcome to the caller, registration failures go to
 * the log, and the folder removal is left to a process nobody waits for.
 */
#include <windows.h>

#include <cstdio>

#include "core/locations.h"
#include "core/log.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/windows_text.h"

namespace sonavela::platform {

using win32::widen;

// Returns an empty string on success, otherwise a message. The bytes go to a ".new" file beside
// the destination, so a failed read or write leaves the old file as it was.
std::string copyFile(const std::string& source, const std::string& destination) {
  std::FILE* in = _wfopen(widen(source).c_str(), L"rbN");
  if (!in) return source + ": " + win32::lastErrorText();
  const std::string temporary = destination + ".new";
  std::FILE* out = _wfopen(widen(temporary).c_str(), L"w+bN");
  if (!out) {
    // The error text is taken before fclose, which may change the thread's last error.
    const std::string error = temporary + ": " + win32::lastErrorText();
    std::fclose(in);
    return error;
  }
  char buf[1 << 16];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) {
    if (std::fwrite(buf, 1, n, out) != n) {
      std::fclose(out);
      std::fclose(in);
      return temporary + ": could not write";
    }
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart before the
  // destination is touched.
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(out);
  if (readFailed) {
    std::fclose(in);
    return source + ": could not read";
  }
  // MoveFileW does not replace an existing file, so the old one has to go first. If it cannot be
  // deleted, the move fails and its error is returned.
  DeleteFileW(widen(destination).c_str());
  const bool moved = MoveFileW(widen(temporary).c_str(), widen(destination).c_str());
  const std::string error = moved ? std::string() : destination + ": " + win32::lastErrorText();
  std::fclose(in);
  return error;
}

std::string iconFileName() { return "Sonavela.ico"; }

std::string iconFileBytes(std::string_view embeddedIcon) { return std::string(embeddedIcon); }

StepResult createShortcuts(const Installation& installation) {
  const win32::ScriptRun run = win32::powershell(
      win32::createShortcutsScript(installation.executable, installation.installDir, installation.iconFile));
  return win32::scriptStepResult(run.output, run.error);
}

void removeShortcuts() { win32::powershell(win32::removeShortcutsScript()); }

// Runs reg once for each value. A failure is logged and the loop goes on to the next value.
void registerUninstall(const Installation& installation) {
  for (const win32::RegistryValue& value :
       win32::uninstallValues(installation.installDir, installation.executable, installation.iconFile)) {
    Result<win32::ToolRun> run = win32::runTool("reg", win32::regAddArguments(value));
    if (!run) {
      logf("reg add %s failed: %v", value.name, run.error());
    } else if (run.value().exitCode != 0) {
      logf("reg add %s failed: %v", value.name, "exit status " + std::to_string(run.value().exitCode));
    }
  }
}

void unregisterUninstall() { win32::runTool("reg", {"delete", win32::kUninstallKey, "/f"}); }

// The first folder is the install folder, the optional second the data folder. The command waits
// before it deletes, which gives this process time to exit.
void removeFoldersAfterExit(const std::vector<std::string>& folders) {
  if (folders.empty()) return;
  std::optional<std::string_view> data;
  if (folders.size() > 1) data = folders[1];
  // The command line is handed over exactly as built: cmd.exe has quoting rules of its own.
  std::wstring line = widen(win32::cleanupCommandLine(folders[0], data));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION info{};
  // The command processor of the system folder itself, never one found on a search path.
  wchar_t systemDir[MAX_PATH];
  const UINT length = GetSystemDirectoryW(systemDir, MAX_PATH);
  // CreateProcessW may write into the command line, hence the modifiable string passed beside this
  // program path.
  const std::wstring cmd = std::wstring(systemDir, length) + L"\\cmd.exe";
  if (CreateProcessW(cmd.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &info)) {
    // Closing the handles does not end the process; it runs on by itself.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}

}  // namespace sonavela::platform
