/*
 * Checks the text that passes between the program and Windows tools: PowerShell scripts, command
 * lines, reg arguments and the output that comes back. The tests compare strings and start no
 * process, so they show the exact quoting each reader needs. A path is first quoted for the script
 * it appears in, and the finished script is then encoded for the powershell command line. In the
 * other direction, script output is judged by its closing "ok" and reg output is searched for a
 * default value.
 */
#include "platform/win32/windows_text.h"

#include <gtest/gtest.h>

namespace sonavela::platform::win32 {
namespace {

TEST(WindowsText, PowerShellScriptsTravelAsBase64OfUtf16) {
  // Expected values computed independently (base64 of the UTF-16LE encoding).
  const struct {
    // Each UTF-16 unit is written low byte first: "ok" becomes 6F 00 6B 00, four bytes and so
    // eight base64 characters with padding. The emoji lies outside the basic plane and takes a
    // surrogate pair, also four bytes.
    const char* script;
    const char* encoded;
  } cases[] = {
      {"ok", "bwBrAA=="},
      {"$p = 'C:\\Users\\Zoë'", "JABwACAAPQAgACcAQwA6AFwAVQBzAGUAcgBzAFwAWgBvAOsAJwA="},
      {"😀", "PdgA3g=="},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encodedCommand(c.script), c.encoded) << c.script;
  EXPECT_EQ(powershellArguments("ok"), (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                                                  "Bypass", "-EncodedCommand", "bwBrAA=="}));
  // The three lengths cover each padding case: one leftover byte gives two equals signs, two give
  // one, and a full group of three gives none.
  EXPECT_EQ(base64("a"), "YQ==");
  EXPECT_EQ(base64("ab"), "YWI=");
  EXPECT_EQ(base64("abc"), "YWJj");
}

TEST(WindowsText, PathsInScriptsAreSingleQuotedWithQuotesDoubled) {
  EXPECT_EQ(powershellQuote("C:\\Users\\O'Brien\\AppData"), "'C:\\Users\\O''Brien\\AppData'");
  // Each of the two quotes is doubled, making four, and the enclosing pair makes six.
  EXPECT_EQ(powershellQuote("''"), "''''''");
  EXPECT_EQ(powershellQuote("$(rm x) `n"), "'$(rm x) `n'");  // nothing expands inside single quotes

  const std::string count = appWindowCountScript("C:\\Users\\O'Brien\\AppData\\Local\\Sonavela\\browser");
  // The path is assigned on the script's first line, so the comparison stops at the first newline.
  EXPECT_EQ(count.substr(0, count.find('\n')), "$p = 'C:\\Users\\O''Brien\\AppData\\Local\\Sonavela\\browser'");
  EXPECT_NE(count.find("Name='chrome.exe' or Name='msedge.exe'"), std::string::npos);
  EXPECT_NE(count.find("OrdinalIgnoreCase"), std::string::npos);
  EXPECT_EQ(std::count(count.begin(), count.end(), '\n'), 1);

  const std::string shortcuts =
      createShortcutsScript("C:\\O'B\\Sonavela.exe", "C:\\O'B", "C:\\O'B\\Sonavela.ico");
  EXPECT_NE(shortcuts.find("$link.TargetPath = 'C:\\O''B\\Sonavela.exe'"), std::string::npos);
  EXPECT_NE(shortcuts.find("$link.WorkingDirectory = 'C:\\O''B'"), std::string::npos);
  EXPECT_NE(shortcuts.find("$link.IconLocation = 'C:\\O''B\\Sonavela.ico,0'"), std::string::npos);
  // rfind with position 0 tests for a prefix. The setting must come first because it makes a
  // cmdlet error end the script, so that an "ok" further down is not printed after a failure.
  EXPECT_EQ(shortcuts.rfind("$ErrorActionPreference = 'Stop'", 0), 0u);
  EXPECT_NE(shortcuts.find("'ok'"), std::string::npos);
}

TEST(WindowsText, ScriptStepsAreDoneOnlyWhenTheScriptReachesItsEnd) {
  // A step is done only if the run reported no error and the last output line is exactly "ok". An
  // "ok" inside a path, in "okay" or ahead of later output does not count.
  const struct {
    const char* output;
    const char* error;  // as the run reports it
    bool done;
  } cases[] = {
      {"ok\r\n", "", true},
      {"WARNING: the Start menu is slow today\r\nok\r\n", "", true},
      {"", "", false},
      {"C:\\Users\\Brooke\\Desktop\\Sonavela.lnk\r\n", "", false},     // "ok" inside a path
      {"Exception calling \"Save\": C:\\Users\\okafor\\Desktop\r\n", "", false},
      {"ok\r\nNew-Object : access denied\r\n", "", false},              // failed after an earlier "ok"
      {"ok\r\n", "exit status 1", false},
      {"", "powershell.exe: The system cannot find the file specified.", false},
      {"okay\r\n", "", false},
  };
  for (const auto& c : cases) {
    const StepResult result = scriptStepResult(c.output, c.error);
    EXPECT_EQ(result.done, c.done) << c.output << " | " << c.error;
    // A failed step always carries an error text, even when the run itself reported none; a
    // reported one is kept unchanged.
    EXPECT_EQ(result.error.empty(), c.done) << c.output << " | " << result.error;
    if (*c.error) EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.output, c.output);
  }
}

TEST(WindowsText, ArgumentsSurviveTheCommandLine) {
  // Quotes are added only where needed: an empty argument would otherwise vanish, and one with
  // spaces would split. Backslashes matter only before a quote. The one ending "my dir\" is
  // doubled so that it does not escape the closing quote, and two before an inner quote become
  // five: four for themselves and one for the quote.
  const struct {
    const char* in;
    const char* quoted;
  } cases[] = {
      {"--run", "--run"},
      {"", "\"\""},
      {"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe",
       "\"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe\""},
      {"C:\\dir\\", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
      {"--user-data-dir=C:\\Users\\Zoë Ö\\Sonavela\\browser", "\"--user-data-dir=C:\\Users\\Zoë Ö\\Sonavela\\browser\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteArgument(c.in), c.quoted) << c.in;
  EXPECT_EQ(commandLine("reg", {"query", "HKCU\\A B", "/ve"}), "reg query \"HKCU\\A B\" /ve");
}

TEST(WindowsText, RegistryDefaultValueIsReadFromRegOutput) {
  // Enclosing quotes and trailing blanks are removed, while spaces inside the path stay. An empty
  // result covers a missing key, another value type and empty output alike.
  const struct {
    const char* output;
    const char* value;
  } cases[] = {
      {"\r\nHKEY_CURRENT_USER\\...\\chrome.exe\r\n    (Default)    REG_SZ    \"C:\\Program Files\\Chrome\\chrome.exe\"\r\n\r\n",
       "C:\\Program Files\\Chrome\\chrome.exe"},
      {"    (Default)    REG_SZ    C:\\x\\msedge.exe  \r\n", "C:\\x\\msedge.exe"},
      {"    (Default)    REG_EXPAND_SZ    %X%\r\n", ""},  // only REG_SZ lines count
      {"ERROR: The system was unable to find the specified registry key or value.\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRegQueryDefault(c.output), c.value) << c.output;
}

TEST(WindowsText, UninstallRegistrationAndCleanUp) {
  const auto values = uninstallValues("C:\\L\\Programs\\Sonavela", "C:\\L\\Programs\\Sonavela\\Sonavela.exe",
                                      "C:\\L\\Programs\\Sonavela\\Sonavela.ico");
  std::vector<std::string> names;
  for (const auto& v : values) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::string>{"DisplayName", "DisplayVersion", "Publisher", "DisplayIcon",
                                             "InstallLocation", "UninstallString", "NoModify", "NoRepair",
                                             "EstimatedSize"}));
  // The indexes rely on the order checked above: 5 is UninstallString and 8 is EstimatedSize. The
  // program path is quoted so that --uninstall stays a separate argument even if the folder name
  // has spaces.
  EXPECT_EQ(values[5].data, "\"C:\\L\\Programs\\Sonavela\\Sonavela.exe\" --uninstall");
  EXPECT_EQ(values[8].type, "REG_DWORD");
  // The trailing /f makes reg overwrite an existing value without asking.
  EXPECT_EQ(regAddArguments(values[0]),
            (std::vector<std::string>{"add", kUninstallKey, "/v", "DisplayName", "/t", "REG_SZ", "/d", "Sonavela", "/f"}));

  // With /s, cmd strips only the outermost quotes and keeps those around the path. The four pings
  // act as a pause of about three seconds before the folder is removed. The apostrophe is left
  // single, since cmd does not treat it as a quote.
  EXPECT_EQ(cleanupCommandLine("C:\\O'B\\Programs\\Sonavela", std::nullopt),
            "cmd.exe /d /s /c \"ping -n 4 127.0.0.1 >nul & rmdir /s /q \"C:\\O'B\\Programs\\Sonavela\"\"");
  // A second folder, when given, adds its own rmdir after the first, and one pause serves both.
  EXPECT_EQ(cleanupCommandLine("C:\\A", std::string_view("C:\\D")),
            "cmd.exe /d /s /c \"ping -n 4 127.0.0.1 >nul & rmdir /s /q \"C:\\A\" & rmdir /s /q \"C:\\D\"\"");
}

}  // namespace
}  // namespace sonavela::platform::win32
