/*
 * Checks the text of the generated desktop entry and the picking of an image from an icon file.
 * Exec lines are tested by a round trip: keyOf cuts the value out of the entry and launcherArgv
 * decodes it, so the tests compare the arguments a program would receive and not the escaped text.
 * The icon test builds a small file by hand.
 */
#include "platform/posix/desktop_entry.h"

#include <gtest/gtest.h>

namespace sonavela::platform::posix {
namespace {

// Undoes the string-value escapes and then the Exec quoting, as a launcher does, giving the argv.
std::vector<std::string> launcherArgv(const std::string& execLine) {
  std::string value;
  for (size_t i = 0; i < execLine.size(); ++i) {
    if (execLine[i] == '\\' && i + 1 < execLine.size()) {
      const char next = execLine[++i];
      value += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    } else {
      value += execLine[i];
    }
  }
  std::vector<std::string> argv;
  std::string current;
  bool quoted = false, any = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // This second pass runs on text already unescaped once. A literal backslash inside quotes is
    // therefore four in the file, two after the first pass and one here.
    if (quoted && c == '\\' && i + 1 < value.size()) {
      current += value[++i];
    } else if (c == '"') {
      quoted = !quoted;
      // Remembers that quotes were seen, so that "" still yields an empty argument, while repeated
      // spaces yield none.
      any = true;
    } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') {
      current += '%';
      ++i;
    } else if (c == ' ' && !quoted) {
      if (any || !current.empty()) argv.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  // The last argument has no space after it to end it.
  if (any || !current.empty()) argv.push_back(current);
  return argv;
}

std::string keyOf(const std::string& entry, const std::string& section, const std::string& key) {
  const size_t start = entry.find(section);
  // Searching from the section header lets the same key be read from different sections, and the
  // leading newline keeps "Name" from matching inside a longer key. The section and key must
  // exist.
  const size_t at = entry.find("\n" + key + "=", start);
  const size_t end = entry.find('\n', at + 1);
  // The 2 covers the newline and '='. In "\nExec=ab\n", at is 0 and end is 8, so 8 - 0 - 4 - 2 = 2
  // characters are taken from position 6.
  return entry.substr(at + key.size() + 2, end - at - key.size() - 2);
}

TEST(DesktopEntry, AwkwardPathsReachTheProgramUnchanged) {
  const char* paths[] = {
      "/home/me/.local/share/programs/sonavela/sonavela",
      "/home/o'brien/My Programs/sonavela",
      "/home/x/\"quoted\" $HOME `cmd` \\back\\slash/sonavela",
      "/home/x/100% sure/sonavela",
      "/home/Zoë/Видео/sonavela",
  };
  for (const std::string path : paths) {
    const std::string entry = desktopEntry(path, "/work dir", "/icons/sonavela.png");
    EXPECT_EQ(launcherArgv(keyOf(entry, "[Desktop Entry]", "Exec")), std::vector<std::string>{path}) << entry;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(launcherArgv(keyOf(entry, "[Desktop Action Uninstall]", "Exec")),
              (std::vector<std::string>{path, "--uninstall"}))
        << entry;
  }
}

TEST(DesktopEntry, DescribesTheProgram) {
  const std::string entry = desktopEntry("/opt/s/sonavela", "/opt/s", "/opt/s/sonavela.png");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_EQ(keyOf(entry, "[Desktop Entry]", "Name"), "Sonavela");
  EXPECT_EQ(keyOf(entry, "[Desktop Entry]", "Comment"), "Sonavela - voice to video editor");
  EXPECT_EQ(keyOf(entry, "[Desktop Entry]", "Path"), "/opt/s");
  EXPECT_EQ(keyOf(entry, "[Desktop Entry]", "Icon"), "/opt/s/sonavela.png");
  EXPECT_EQ(keyOf(entry, "[Desktop Entry]", "Actions"), "Uninstall;");
}

TEST(IconFile, TheLargestImageIsTaken) {
  // Two entries: 16 px at offset 38 (3 bytes), 256 px (stored as 0) at offset 41 (4 bytes).
  std::string ico("\0\0\1\0\2\0", 6);
  // Builds a 16-byte directory entry. Length and offset are little-endian fields of which only the
  // low byte is set, so both must stay below 256.
  auto entry = [](unsigned char size, unsigned length, unsigned offset) {
    std::string e(16, '\0');
    e[0] = static_cast<char>(size);
    e[1] = static_cast<char>(size);
    e[8] = static_cast<char>(length);
    e[12] = static_cast<char>(offset);
    return e;
  };
  // The header and two entries take 6 + 2 * 16 = 38 bytes, where "abc" begins; "WXYZ" follows at
  // 41.
  ico += entry(16, 3, 38) + entry(0, 4, 41) + "abc" + "WXYZ";
  EXPECT_EQ(largestIconImage(ico), "WXYZ");
  EXPECT_EQ(largestIconImage(ico.substr(0, 40)), "");  // the big image is cut off: nothing whole is left
  EXPECT_EQ(largestIconImage(""), "");
}

}  // namespace
}  // namespace sonavela::platform::posix
