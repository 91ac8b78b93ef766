#include "runner/ping.h"

#include <cctype>
#include <chrono>

#include "server/loopback_client.h"

namespace sonavela {

namespace {
constexpr auto kPingLimit = std::chrono::milliseconds(1500);
constexpr std::size_t kPingBodyBytes = 16;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

bool isAppPingAnswer(int status, std::string_view body, std::string_view appHeader) {
  return status == 200 && trimmed(body) == "ok" && appHeader == "SonavelaApp";
}

bool pingApp(int port) {
  Result<LoopbackAnswer> answer = loopbackGet(port, "/__tavil_ping", kPingLimit, kPingBodyBytes);
  return answer && isAppPingAnswer(answer.value().status, answer.value().body, answer.value().header("X-Tavil-App"));
}

}  // namespace sonavela
