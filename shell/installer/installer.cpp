#include "installer/installer.h"

#include "core/message_box.h"

namespace sonavela {

// Installing arrives with the installer; until then both paths say so plainly instead of pretending.
Result<bool> install(const std::string&) {
  return Result<bool>::failure("installing is not available in this build yet.");
}

void uninstall() { msgBox("Uninstalling is not available in this build yet.", kErrorOk); }

}  // namespace sonavela
