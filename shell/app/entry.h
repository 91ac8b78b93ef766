#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sonavela {

// Runs `body`; an unexpected failure escaping it is handed to `report` instead of ending the process.
void withCrashGuard(const std::function<void()>& body, const std::function<void(const std::string&)>& report);

// The executable's entry: decides from the arguments and from where it runs what to do, with the
// crash guard around all of it.
void runEntry(const std::vector<std::string>& args);

}  // namespace sonavela
