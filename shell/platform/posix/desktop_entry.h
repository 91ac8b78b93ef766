#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sonavela::platform::posix {

// One argument of an Exec line, quoted and escaped so that launchers pass it on unchanged.
std::string execArgument(std::string_view argument);

// The launcher file that starts the installed program, with an action that uninstalls it.
std::string desktopEntry(const std::string& executable, const std::string& workDir, const std::string& iconFile);

// The largest image of an icon file whose entries are PNG-compressed; empty when there is none.
std::string largestIconImage(std::string_view ico);

}  // namespace sonavela::platform::posix
