#include "app/dispatch.h"

#include <algorithm>
#include <cctype>

namespace sonavela {

Command commandFromArguments(const std::vector<std::string>& args) {
  for (std::string arg : args) {
    std::transform(arg.begin(), arg.end(), arg.begin(), [](unsigned char c) { return std::tolower(c); });
    if (arg == "/run" || arg == "--run") return Command::run;
    if (arg == "/uninstall" || arg == "--uninstall") return Command::uninstall;
  }
  return Command::none;
}

}  // namespace sonavela
