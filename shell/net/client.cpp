/*
 * Sends a request and follows its redirects one hop at a time. For each hop a catcher stands
 * between transport and receiver: it passes an ordinary answer through, but stops at a redirect
 * and keeps its target. send then resolves the target, asks the policy, adapts the request and
 * goes round again. The loop ends with the first answer that is no redirect or with a failure
 * text.
 */
#include "net/client.h"

#include "core/text.h"

namespace sonavela::net {

namespace {

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Keeps a redirect's answer from the receiver and notes where it points.
class RedirectCatcher : public Receiver {
 public:
  explicit RedirectCatcher(Receiver& inner) : inner_(inner) {}
  bool head(const Head& head) override {
    // A redirect status without a Location cannot be followed, so it goes to the receiver as an
    // ordinary answer.
    if (isRedirect(head.status) && !head.header("Location").empty()) {
      inner_.redirected(head);
      status = head.status;
      location = head.header("Location");
      // Refusing the head ends this exchange, so the redirect's body does not reach the receiver.
      return false;
    }
    return inner_.head(head);
  }
  bool body(std::string_view piece) override { return inner_.body(piece); }
  bool cancelled() override { return inner_.cancelled(); }

  int status = 0;
  std::string location;

 private:
  Receiver& inner_;
};

void removeHeader(Headers& headers, std::string_view name) {
  std::erase_if(headers, [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

}  // namespace

std::string failureText(const Request& request, std::string_view reason) {
  return request.method + " \"" + request.url + "\": " + std::string(reason);
}

Client::Client(Transport& transport, std::optional<std::chrono::milliseconds> overallLimit)
    : transport_(transport), overallLimit_(overallLimit) {}

std::string Client::send(Request request, const RedirectPolicy& policy, Receiver& receiver) const {
  Deadline deadline;
  // Set once before the loop, so that the hops share one time limit instead of each starting a new
  // one.
  if (overallLimit_) deadline = std::chrono::steady_clock::now() + *overallLimit_;
  const std::optional<Url> first = parseUrl(request.url);
  const std::string firstHost = first ? first->host : std::string();

  for (int followed = 0;; ++followed) {
    RedirectCatcher catcher(receiver);
    if (std::string error = transport_.exchange(request, catcher, deadline); !error.empty()) {
      return failureText(request, error);
    }
    if (catcher.location.empty()) return {};

    const std::optional<std::string> next = resolveUrl(request.url, catcher.location);
    const std::optional<Url> target = next ? parseUrl(*next) : std::nullopt;
    if (!target) return failureText(request, "the redirect address is not valid: " + catcher.location);
    // Changed before the checks below, so that their failure texts name the refused target and not
    // the address that pointed to it.
    request.url = *next;
    // With maxRedirects 3, three redirects are followed while the counter goes from 0 to 2, and
    // the fourth fails here.
    if (followed == policy.maxRedirects) return failureText(request, "too many redirects");
    HopDecision decision;
    if (policy.check) decision = policy.check(*target);
    if (!decision.refusal.empty()) return failureText(request, decision.refusal);
    // Overwritten on each hop, even with nothing, so that the address checked for the previous
    // host is not used for the next.
    request.connectTo = std::move(decision.connectTo);
    // As browsers do: these turn a POST into a GET without a body.
    if (catcher.status <= 303 && request.method != "GET" && request.method != "HEAD") {
      request.method = "GET";
      request.body.clear();
    }
    // Credentials go only to the first host and hosts under it.
    if (!hostUnder(target->host, firstHost)) removeHeader(request.headers, "Authorization");
  }
}

}  // namespace sonavela::net
