#pragma once

// Helpers shared by the Windows side of the platform layer.

#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace sonavela::platform::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);
// The system's text for an error code, looked up first among the messages of `module` when one is named.
std::string errorText(unsigned long code, const wchar_t* module = nullptr);
std::string lastErrorText();

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and error, interleaved as written
};
// Runs a tool hidden, without a console, waits for it and collects what it printed.
Result<ToolRun> runTool(const std::string& program, const std::vector<std::string>& args);

// Runs a PowerShell script hidden; the error is set for a start failure or a non-zero exit.
struct ScriptRun {
  std::string output, error;
};
ScriptRun powershell(std::string_view script);

// The default value of a registry key, or empty.
std::string regQueryDefault(std::string_view key);

}  // namespace sonavela::platform::win32
