/*
 * Sets up the upstream clients with their redirect rules and wraps the relay handlers for the
 * server. Clips and API calls have separate transports, so their time limits stay independent.
 * Each wrapped handler turns away requests from other sites before the relay sees them.
 */
#include "relay/relays.h"

#include "relay/address_guard.h"
#include "relay/addresses.h"
#include "relay/page_guard.h"

namespace sonavela::relay {

// Members are initialised in the order the class declares them: the clients need their transports,
// and the redirect rules capture this and read config_ at each hop.
Relays::Relays(RelayConfig config)
    : config_(std::move(config)),
      clipTransport_(net::makeTransport(config_.clipLimits, config_.routing)),
      apiTransport_(net::makeTransport(config_.apiLimits, config_.routing)),
      clipClient_(*clipTransport_),
      apiClient_(*apiTransport_, config_.apiOverallLimit),
      allowedHostsOnly_{kClipRedirects,
                        [this](const net::Url& target) {
                          // An empty reason lets the redirect go on; text refuses it.
                          return net::HopDecision{hostAllowed(target.host, config_.allowedHosts)
                                                      ? std::string()
                                                      : "redirect to a host that is not allowed: " + target.host};
                        }},
      // Every hop outside the list is looked up and checked again, and pinned to what was checked.
      httpsOnly_{kClipRedirects,
                 [this](const net::Url& target) {
                   return target.scheme == "https" ? admitHop(config_.addressPolicy, target)
                                                   : net::HopDecision{"only https downloads"};
                 }},
      apiRedirects_{kApiRedirects, {}} {}

RelayHandlers relayHandlers(std::shared_ptr<const Relays> relays) {
  using Member = void (Relays::*)(const http::Request&, http::ResponseWriter&) const;
  auto guarded = [relays](Member member) -> StreamingHandler {
    return [relays, member](const http::Request& request, http::ResponseWriter& writer) {
      if (fromOtherSite(request)) return refuseOtherSite(writer);
      ((*relays).*member)(request, writer);
    };
  };
  // The last two handlers stay empty here; runApp fills in models and projects afterwards.
  return {guarded(&Relays::handleClip), guarded(&Relays::handleAgnes), guarded(&Relays::handlePexels), {}, {}};
}

}  // namespace sonavela::relay
