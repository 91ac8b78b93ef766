#pragma once

#include <string>

#include "core/result.h"

namespace sonavela {

// Installs or updates the app for this user from the given executable. Fails with a text for the user.
Result<bool> install(const std::string& sourceExe);

// Removes the installed app after asking the user; reports to the user itself.
void uninstall();

}  // namespace sonavela
