/*
 * Fetches the address given in the query and streams it to the page. Whether its host is on the
 * configured list decides everything after that: listed hosts may use plain http and send any
 * type, while others need https, a checked address and a picture or video type. The result of that
 * one test is kept in a local and reused for the look-up, the head check and the redirect policy,
 * so the three agree.
 */
#include "relay/address_guard.h"
#include "relay/addresses.h"
#include "relay/answer_stream.h"
#include "relay/relays.h"
#include "relay/text_forms.h"

namespace sonavela::relay {

namespace {

void answer(http::ResponseWriter& writer, int status, std::string text) {
  http::Response response;
  simple(response, status, std::move(text));
  writer.send(std::move(response));
}

bool isPictureOrClip(std::string_view type) { return type.starts_with("image/") || type.starts_with("video/"); }

Opening opening(const net::Head& upstream, bool hostIsAllowed) {
  Opening result;
  // The page gets the upstream status with a short text instead of the upstream error body: a 404
  // arrives as 404 with "Upstream said 404".
  if (upstream.status >= 400) {
    simple(result.response, upstream.status, "Upstream said " + std::to_string(upstream.status));
    result.whole = true;
    return result;
  }
  const std::string_view type = upstream.header("Content-Type");
  // A site outside the list could otherwise hand the page anything it likes under our name.
  if (!hostIsAllowed && !isPictureOrClip(type)) {
    simple(result.response, 403, "That link is not a picture or a clip.");
    result.whole = true;
    return result;
  }
  result.response.status = upstream.status;
  result.response.setHeader("Content-Type", type.empty() ? "application/octet-stream" : std::string(type));
  // A player needs these to seek. A 206 answer makes sense to it just when Content-Range comes
  // along, so the status and these headers travel together.
  for (const char* name : {"Content-Length", "Content-Range", "Accept-Ranges"}) {
    if (const std::string_view value = upstream.header(name); !value.empty()) {
      result.response.setHeader(name, std::string(value));
    }
  }
  return result;
}

}  // namespace

void Relays::handleClip(const http::Request& request, http::ResponseWriter& writer) const {
  const std::string address = queryValue(request.query, "url").value_or("");
  if (address.empty()) return answer(writer, 400, "Missing ?url=");
  const std::optional<net::Url> url = net::parseUrl(address);
  if (!url || (url->scheme != "http" && url->scheme != "https")) {
    return answer(writer, 400, "Only http/https links can be fetched.");
  }
  const bool allowed = hostAllowed(url->host, config_.allowedHosts);
  const std::string refused = "Host not allowed by the Sonavela proxy: " + url->host;
  // This comes before the look-up, so a plain http link to an unlisted host is refused without
  // asking the resolver.
  if (!allowed && url->scheme != "https") return answer(writer, 403, refused);

  net::Request upstream{"GET", address, {{"User-Agent", kUserAgent}, {"Accept", "*/*"}}, {}};
  // A host outside the list must not lead into this machine or its networks, not even by a name
  // that answers differently when looked up again: the address checked is the one connected to.
  if (!allowed) {
    const Admission admission = admit(config_.addressPolicy, *url);
    if (admission.refused) return answer(writer, 403, refused);
    // A failed look-up is reported as 502, like a failed download, whereas a forbidden address
    // gives the same 403 text as a host that is not on the list.
    if (!admission.error.empty()) {
      return answer(writer, 502, "Could not download the clip: " + net::failureText(upstream, admission.error));
    }
    upstream.connectTo = admission.endpoint;
  }
  if (const std::string_view range = request.header("Range"); !range.empty()) {
    upstream.headers.emplace_back("Range", std::string(range));
  }
  // The key goes out when the requested host is one of the stock service's own domains. Being on
  // the wider allowed list is not enough, or other hosts would receive the key.
  if (const std::string_view key = request.header("X-Pexels-Key"); !key.empty() && isPexelsHost(url->host)) {
    upstream.headers.emplace_back("Authorization", std::string(key));
  }

  AnswerStream stream(writer, request.method == "HEAD",
                      [allowed](const net::Head& head) { return opening(head, allowed); });
  // The first host settles the policy for the whole chain. A listed start must stay on listed
  // hosts; an unlisted start must stay on https and has the addresses of each hop checked.
  const std::string error = clipClient_.send(std::move(upstream), allowed ? allowedHostsOnly_ : httpsOnly_, stream);
  stream.end(error, [](http::Response& response, const std::string& text) {
    simple(response, 502, "Could not download the clip: " + text);
  });
}

}  // namespace sonavela::relay
