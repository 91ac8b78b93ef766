#pragma once

#include <string_view>

namespace sonavela {

// Whether a ping answer comes from a running instance of this program.
bool isAppPingAnswer(int status, std::string_view body, std::string_view appHeader);

// True when a running instance of this program serves that port.
bool pingApp(int port);

}  // namespace sonavela
