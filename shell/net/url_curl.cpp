/*
 * Reads and resolves URLs with libcurl's URL parser, accepting schemes that curl itself cannot
 * fetch. Both functions load the text into a fresh handle and read parts back through one helper,
 * and a curl error ends as an empty optional.
 */
#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "core/text.h"
#include "net/url.h"

namespace sonavela::net {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

// curl allocates the text, so it is copied and then released with curl_free.
std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(u, which, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

std::optional<Url> parseUrl(std::string_view text) {
  UrlHandle u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(text).c_str(), kParseFlags) != CURLUE_OK) {
    return std::nullopt;
  }
  std::optional<std::string> scheme = part(u.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = part(u.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  // With CURLU_DEFAULT_PORT an https address without a port gives 443; a scheme curl has no port
  // for gives 0.
  const std::optional<std::string> port = part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  return Url{asciiLower(*scheme), std::move(*host), port ? std::atoi(port->c_str()) : 0};
}

std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference) {
  UrlHandle u(curl_url());
  // Setting a second URL on the same handle resolves it against the first: path /b/c with
  // reference d gives /b/d.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(base).c_str(), kParseFlags) != CURLUE_OK ||
      curl_url_set(u.get(), CURLUPART_URL, std::string(reference).c_str(), kParseFlags) != CURLUE_OK) {
    return std::nullopt;
  }
  return part(u.get(), CURLUPART_URL);
}

}  // namespace sonavela::net
