#pragma once

#include <string>
#include <vector>

namespace sonavela {

enum class Command { none, run, uninstall };

// The command chosen by the arguments after the program name: the first one that is a switch
// ("/run", "--run", "/uninstall", "--uninstall", in any letter case) decides; others are ignored.
Command commandFromArguments(const std::vector<std::string>& args);

}  // namespace sonavela
