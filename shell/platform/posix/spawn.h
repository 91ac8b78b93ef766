#pragma once

#include <string>
#include <vector>

#include "core/result.h"

namespace sonavela::platform::posix {

// Looks a program name up on PATH; a name with a slash is returned as it is. Empty when not found.
std::string findOnPath(const std::string& name);

struct CapturedRun {
  int exitCode = -1;
  std::string output;  // standard output only
};
// Runs a program to its end and captures its standard output; standard error is discarded.
Result<CapturedRun> runCaptured(const std::string& program, const std::vector<std::string>& args);

}  // namespace sonavela::platform::posix
