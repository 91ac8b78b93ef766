/*
 * Builds the text that PowerShell, reg and cmd.exe are run with, and reads back what the tools
 * print. A script goes through utf16le and base64 into one argument, and commandLine joins
 * arguments after quoteArgument has quoted them. Scripts that change shortcuts print "ok" last,
 * which scriptStepResult looks for, so the two sides must change together. Nothing here starts a
 * process.
 */
#include "platform/win32/windows_text.h"

#include <algorithm>
#include <cstdint>

#include "core/limits.h"
#include "core/text.h"

namespace sonavela::platform::win32 {

// Packs three bytes into 24 bits and writes them as four 6-bit letters; absent bytes count as zero
// and n bytes give n + 1 letters, the rest "=". "A" is 0x41, the group is 0x410000, and the result
// is "QQ==".
std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // Without the unsigned cast a byte from 0x80 up would be negative and set all the higher bits
    // of the group.
    for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::string utf16le(std::string_view utf8) {
  std::string out;
  const auto unit = [&](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (size_t i = 0; i < utf8.size();) {
    // On success decodeUtf8 itself moves i past the character, so only a failure steps it by hand;
    // otherwise the loop would stall.
    const std::optional<char32_t> decoded = decodeUtf8(utf8, i);
    if (!decoded) ++i;  // a stray byte becomes the replacement character
    std::uint32_t cp = decoded.value_or(0xFFFD);
    if (cp >= 0x10000) {
      // Characters beyond 16 bits become a surrogate pair. U+1F600 leaves 0xF600, whose upper bits
      // give 0xD83D and lower ten bits 0xDE00, written as 3D D8 00 DE.
      cp -= 0x10000;
      unit(0xD800 | (cp >> 10));
      unit(0xDC00 | (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

std::string encodedCommand(std::string_view script) { return base64(utf16le(script)); }

// Base64 has no spaces or quotes, so the script reaches PowerShell without further escaping.
std::vector<std::string> powershellArguments(std::string_view script) {
  return {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-EncodedCommand", encodedCommand(script)};
}

// "it's" becomes 'it''s'. PowerShell expands no variables inside single quotes, so a "$" in a path
// stays as it is.
std::string powershellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

// IndexOf compares the folder literally, where a wildcard match would give brackets in a path a
// meaning. Processes with no readable command line are skipped, and @() makes Count work for none
// or one.
std::string appWindowCountScript(std::string_view profileDir) {
  return "$p = " + powershellQuote(profileDir) +
         "\n@(Get-CimInstance -ClassName Win32_Process -Filter \"Name='chrome.exe' or Name='msedge.exe'\" | "
         "Where-Object { $_.CommandLine -and $_.CommandLine.IndexOf($p, [System.StringComparison]::OrdinalIgnoreCase) "
         "-ge 0 }).Count";
}

std::string createShortcutsScript(std::string_view executable, std::string_view workDir, std::string_view iconFile) {
  // Makes every error end the script, so the "ok" at the end is reached only if both folders went
  // through.
  std::string script = "$ErrorActionPreference = 'Stop'\n";
  script += "$shell = New-Object -ComObject WScript.Shell\n";
  script += "foreach ($folder in @([Environment]::GetFolderPath('Desktop'), [Environment]::GetFolderPath('Programs'))) {\n";
  script += "  if ([string]::IsNullOrEmpty($folder)) { continue }\n";
  script += "  $link = $shell.CreateShortcut((Join-Path $folder 'Sonavela.lnk'))\n";
  script += "  $link.TargetPath = " + powershellQuote(executable) + "\n";
  script += "  $link.WorkingDirectory = " + powershellQuote(workDir) + "\n";
  // ",0" picks the first icon in the file.
  script += "  $link.IconLocation = " + powershellQuote(std::string(iconFile) + ",0") + "\n";
  script += "  $link.Description = 'Sonavela - voice to video editor'\n";
  script += "  $link.Save()\n";
  script += "}\n";
  script += "'ok'\n";
  return script;
}

// A shortcut that is already gone is no error here, and "ok" is still printed.
std::string removeShortcutsScript() {
  return "foreach ($folder in @([Environment]::GetFolderPath('Desktop'), [Environment]::GetFolderPath('Programs'))) {\n"
         "  if ([string]::IsNullOrEmpty($folder)) { continue }\n"
         "  Remove-Item -LiteralPath (Join-Path $folder 'Sonavela.lnk') -Force -ErrorAction SilentlyContinue\n"
         "}\n"
         "'ok'\n";
}

StepResult scriptStepResult(std::string output, std::string error) {
  const std::string_view text = trimmed(output);
  const size_t lastBreak = text.find_last_of("\r\n");
  // For the output "C:\ok" followed by a line "failed", the last line is "failed", so the step is
  // not done.
  const std::string_view lastLine = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
  if (error.empty() && trimmed(lastLine) != "ok") error = "the script did not run to its end";
  // Taken before the return moves error away.
  const bool done = error.empty();
  return {done, std::move(error), std::move(output)};
}

// Looks for the type name in each line and takes what follows, without spaces or surrounding
// quotes: (Default) REG_SZ "C:\a.exe" gives C:\a.exe. A last line without a line break ends at the
// size of the output, and the next start then lies past it and stops the loop.
std::string parseRegQueryDefault(std::string_view output) {
  for (size_t start = 0; start <= output.size();) {
    const size_t end = std::min(output.find('\n', start), output.size());
    const std::string_view line = output.substr(start, end - start);
    if (const size_t at = line.find("REG_SZ"); at != std::string_view::npos) {
      return std::string(trimmed(trimmed(line.substr(at + 6)), "\""));
    }
    start = end + 1;
  }
  return {};
}

std::vector<RegistryValue> uninstallValues(std::string_view installDir, std::string_view executable,
                                           std::string_view iconFile) {
  return {
      {"DisplayName", "REG_SZ", "Sonavela"},
      {"DisplayVersion", "REG_SZ", "1.0"},
      {"Publisher", "REG_SZ", "Sonavela"},
      {"DisplayIcon", "REG_SZ", std::string(iconFile)},
      {"InstallLocation", "REG_SZ", std::string(installDir)},
      {"UninstallString", "REG_SZ", "\"" + std::string(executable) + "\" --uninstall"},
      {"NoModify", "REG_DWORD", "1"},
      {"NoRepair", "REG_DWORD", "1"},
      {"EstimatedSize", "REG_DWORD", "20000"},
  };
}

std::vector<std::string> regAddArguments(const RegistryValue& value) {
  // The final /f overwrites an existing value without asking, so registering again works and reg
  // never waits for an answer.
  return {"add", kUninstallKey, "/v", value.name, "/t", value.type, "/d", value.data, "/f"};
}

std::string quoteArgument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(argument);
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: then each is doubled and the quote escaped.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');  // before the closing quote
  out += '"';
  return out;
}

std::string commandLine(std::string_view program, const std::vector<std::string>& args) {
  std::string line = quoteArgument(program);
  for (const std::string& arg : args) line += " " + quoteArgument(arg);
  return line;
}

// With /s cmd.exe strips only the outermost quotes, so those around the folders survive. The
// single "&" runs each command whatever became of the one before, so the data folder is removed
// even if the first rmdir fails.
std::string cleanupCommandLine(std::string_view installDir, std::optional<std::string_view> dataDir) {
  // cmd.exe has no sleep: n pings of the loopback address, one second apart, wait n - 1 seconds.
  const std::string pings = std::to_string(kFolderRemovalDelay.count() + 1);
  std::string text = "ping -n " + pings + " 127.0.0.1 >nul & rmdir /s /q \"" + std::string(installDir) + "\"";
  if (dataDir) text += " & rmdir /s /q \"" + std::string(*dataDir) + "\"";
  return "cmd.exe /d /s /c \"" + text + "\"";
}

}  // namespace sonavela::platform::win32
