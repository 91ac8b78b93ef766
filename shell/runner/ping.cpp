/*
 * Recognises a running instance on a loopback port: a failed request means no, and status, body
 * and header must all match, so another program's server is not mistaken for it.
 */
#include "runner/ping.h"

#include "core/limits.h"
#include "core/text.h"
#include "server/loopback_client.h"

namespace sonavela {

bool isAppPingAnswer(int status, std::string_view body, std::string_view appHeader) {
  return status == 200 && trimmed(body) == "ok" && appHeader == "SonavelaApp";
}

bool pingApp(int port) {
  Result<LoopbackAnswer> answer = loopbackGet(port, "/__tavil_ping", kPingWait, kPingAnswerBytes);
  return answer && isAppPingAnswer(answer.value().status, answer.value().body, answer.value().header("X-Tavil-App"));
}

}  // namespace sonavela
