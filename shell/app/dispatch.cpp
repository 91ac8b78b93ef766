/*
 * Checks a lower-cased copy of each argument in order and returns at the first known switch, or
 * none without one.
 */
#include "app/dispatch.h"

#include "core/text.h"

namespace sonavela {

Command commandFromArguments(const std::vector<std::string>& args) {
  for (const std::string& given : args) {
    const std::string arg = asciiLower(given);
    if (arg == "/run" || arg == "--run") return Command::run;
    if (arg == "/uninstall" || arg == "--uninstall") return Command::uninstall;
  }
  return Command::none;
}

}  // namespace sonavela
