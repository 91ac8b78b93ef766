#pragma once

#include <string>

#include "core/result.h"

namespace sonavela {

// Installs or updates the app from the given executable.
Result<bool> install(const std::string& sourceExe);

// Removes the installed app, asking the user first.
void uninstall();

}  // namespace sonavela
