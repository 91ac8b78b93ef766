#pragma once

#include <string>
#include <vector>

namespace sonavela {

// The executable's entry: decides from the arguments and from where it runs what to do, with the
// crash guard around all of it.
void runEntry(const std::vector<std::string>& args);

}  // namespace sonavela
