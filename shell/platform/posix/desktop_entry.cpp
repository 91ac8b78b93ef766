/*
 * Builds the text of a Linux desktop launcher and picks the largest picture out of an ICO file.
 * Both jobs work on text in memory and leave reading and writing files to the caller.
 */
#include "platform/posix/desktop_entry.h"

#include <cstdint>

namespace sonavela::platform::posix {

namespace {

// String values escape backslashes and control characters; this comes on top of the Exec quoting.
std::string escapeValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Starts at the highest byte and shifts it up, so the bytes 02 01 give 0x0102, which is 258. The
// caller must make sure that at + width lies within the text.
std::uint32_t readLE(std::string_view bytes, size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::string execArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';  // "%%" is a literal percent sign, not a field code
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string desktopEntry(const std::string& executable, const std::string& workDir, const std::string& iconFile) {
  // Quoting comes first and value escaping second, because a launcher undoes them in the opposite
  // order. The path /a$b is quoted as "/a\$b" and stands in the file as "/a\\$b".
  const std::string exec = escapeValue(execArgument(executable));
  std::string entry;
  entry += "[Desktop Entry]\n";
  entry += "Type=Application\n";
  entry += "Version=1.0\n";
  entry += "Name=Sonavela\n";
  entry += "Comment=Sonavela - voice to video editor\n";
  entry += "Exec=" + exec + "\n";
  entry += "Path=" + escapeValue(workDir) + "\n";
  entry += "Icon=" + escapeValue(iconFile) + "\n";
  entry += "Terminal=false\n";
  entry += "Categories=AudioVideo;Video;AudioVideoEditing;\n";
  entry += "Actions=Uninstall;\n";
  entry += "\n[Desktop Action Uninstall]\n";
  entry += "Name=Uninstall Sonavela\n";
  // The option stays outside the quotes, so it arrives as an argument of its own.
  entry += "Exec=" + exec + " --uninstall\n";
  return entry;
}

std::string largestIconImage(std::string_view ico) {
  if (ico.size() < 6) return {};
  const std::uint32_t count = readLE(ico, 4, 2);
  std::string_view best;
  std::uint32_t bestSize = 0;
  // A directory entry must fit whole: 38 bytes hold the header and two entries, 37 only one.
  for (std::uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
    const size_t entry = 6 + 16 * i;
    // The width has a single byte, so 256 is stored as 0.
    const std::uint32_t size = static_cast<unsigned char>(ico[entry]) == 0 ? 256 : static_cast<unsigned char>(ico[entry]);
    const std::uint32_t length = readLE(ico, entry + 8, 4), offset = readLE(ico, entry + 12, 4);
    // Subtracting after the offset check avoids offset + length, which could wrap around in 32
    // bits. Of two equally wide images the first is kept.
    if (offset > ico.size() || length > ico.size() - offset || size <= bestSize) continue;
    best = ico.substr(offset, length);
    bestSize = size;
  }
  return std::string(best);
}

}  // namespace sonavela::platform::posix
