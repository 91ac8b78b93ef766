/*
 * Keeps the running instance's port in a small text file and parses such text strictly.
 */
#include "runner/port_file.h"

#include <charconv>
#include <string>

#include "core/locations.h"
#include "core/text.h"
#include "platform/platform.h"

namespace sonavela {

std::optional<int> parsePort(std::string_view text) {
  text = trimmed(text);
  // from_chars accepts no plus sign, so one is dropped: "+8080" gives 8080.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int port = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Trailing text such as "80a" and numbers too big for an int are refused. There is no upper port
  // limit here.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port <= 0) return std::nullopt;
  return port;
}

std::optional<int> readPort() {
  Result<std::string> content = platform::readWholeFile(portFile());
  if (!content) return std::nullopt;
  return parsePort(content.value());
}

void writePortFile(int port) { platform::writeWholeFile(portFile(), std::to_string(port)); }

void removePortFile() { platform::removeFile(portFile()); }

}  // namespace sonavela
