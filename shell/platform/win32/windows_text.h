#pragma once

// The texts the Windows side hands to the system and its tools: command lines, PowerShell scripts,
// registry arguments. Pure functions, so they are tested on every platform.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sonavela::platform::win32 {

std::string base64(std::string_view bytes);
std::string utf16le(std::string_view utf8);

// A script for powershell.exe -EncodedCommand: base64 of its UTF-16LE text.
std::string encodedCommand(std::string_view script);
// The arguments PowerShell is run with, the encoded script last.
std::vector<std::string> powershellArguments(std::string_view script);

// A single-quoted PowerShell string; single quotes inside are doubled.
std::string powershellQuote(std::string_view text);

// Prints how many Chrome or Edge processes carry the profile folder in their command line.
std::string appWindowCountScript(std::string_view profileDir);
// Makes "Sonavela.lnk" on the Desktop and in the Start menu's Programs folder, then prints "ok".
std::string createShortcutsScript(std::string_view executable, std::string_view workDir, std::string_view iconFile);
std::string removeShortcutsScript();

// How a script step ended, from its run (`error`: a start failure or a non-zero exit). Done only when
// PowerShell exited normally and the script's last line is the "ok" it prints at its end; an "ok"
// anywhere else, such as in a path, does not count.
StepResult scriptStepResult(std::string output, std::string error);

// The default value in the output of "reg query <key> /ve"; empty when there is none.
std::string parseRegQueryDefault(std::string_view output);

inline constexpr const char* kUninstallKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sonavela";
struct RegistryValue {
  std::string name, type, data;
};
std::vector<RegistryValue> uninstallValues(std::string_view installDir, std::string_view executable,
                                           std::string_view iconFile);
std::vector<std::string> regAddArguments(const RegistryValue& value);

// One argument quoted so that the program's argument parser gives it back unchanged.
std::string quoteArgument(std::string_view argument);
std::string commandLine(std::string_view program, const std::vector<std::string>& args);

// The detached clean-up: waits about 3 s, then removes the folders quietly.
std::string cleanupCommandLine(std::string_view installDir, std::optional<std::string_view> dataDir);

}  // namespace sonavela::platform::win32
