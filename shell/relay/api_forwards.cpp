/*
 * Forwards the page's calls to two JSON services. Each handler checks the key and then builds one
 * upstream request, whose reply an AnswerStream copies to the page as it arrives. Both handlers
 * use the same client and redirect policy. stream.end() has to follow send() in each, because a
 * failure that comes before the upstream head is turned into an answer there.
 */
#include "core/text.h"
#include "relay/addresses.h"
#include "relay/answer_stream.h"
#include "relay/relays.h"
#include "relay/text_forms.h"

namespace sonavela::relay {

namespace {

constexpr std::string_view kJson = "application/json";

void answerJson(http::ResponseWriter& writer, int status, std::string json) {
  http::Response response;
  simple(response, status, std::move(json), kJson);
  writer.send(std::move(response));
}

}  // namespace

void Relays::handleAgnes(const http::Request& request, http::ResponseWriter& writer) const {
  // The path must start with "/agnes", as substr throws on a shorter one. "/agnes/v1/models"
  // leaves "/v1/models", which passes the check below, while "/agnes/v2/x" is refused.
  const std::string_view rest = std::string_view(request.path).substr(std::string_view("/agnes").size());
  if (!rest.starts_with("/v1/") && rest != "/agnesapi") {
    http::Response response;
    simple(response, 403, "Only Agnes API paths can be forwarded.");
    return writer.send(std::move(response));
  }
  const std::string key(trimmed(request.header("X-Agnes-Key")));
  if (key.empty()) return answerJson(writer, 401, R"({"error":{"message":"No Agnes API key was sent."}})");

  // The path arrives decoded; escaping it again keeps a "?" or "#" in it from changing the address.
  std::string target = agnesBase(config_.agnesBuiltInBase) + escapePath(rest);
  // Unlike the path, the query is appended as it came in, still encoded.
  if (!request.query.empty()) target += "?" + request.query;
  // A HEAD from the page goes upstream as a GET. The stream is told that it is a HEAD, so it sends
  // the head and then declines the body.
  net::Request upstream{request.method == "HEAD" ? "GET" : request.method,
                        std::move(target),
                        {{"Authorization", "Bearer " + key},
                         {"Content-Type", std::string(kJson)},
                         {"Accept", std::string(kJson)},
                         {"User-Agent", kUserAgent}},
                        request.method == "POST" ? request.body.substr(0, kAgnesBodyLimit) : std::string()};

  // The status and the content type are all that is taken from the upstream head, with JSON
  // assumed when no type is given.
  AnswerStream stream(writer, request.method == "HEAD", [](const net::Head& head) {
    Opening opening;
    opening.response.status = head.status;
    const std::string_view type = head.header("Content-Type");
    opening.response.setHeader("Content-Type", std::string(type.empty() ? kJson : type));
    return opening;
  });
  const std::string error = apiClient_.send(std::move(upstream), apiRedirects_, stream);
  stream.end(error, [](http::Response& response, const std::string& text) {
    simple(response, 502, R"({"error":{"message":"Could not reach Agnes: )" + jsonText(text) + R"("}})", kJson);
  });
}

void Relays::handlePexels(const http::Request& request, http::ResponseWriter& writer) const {
  const std::string key(trimmed(request.header("X-Pexels-Key")));
  if (key.empty()) {
    return answerJson(writer, 401,
                      R"({"error":"No Pexels key yet. Paste your free Pexels key in the Studio Stock panel."})");
  }
  std::string words(trimmed(queryValue(request.query, "q").value_or("")));
  // "query" is a fallback for "q": it is read when "q" is absent, broken or blank.
  if (words.empty()) words = trimmed(queryValue(request.query, "query").value_or(""));
  if (words.empty()) return answerJson(writer, 400, R"({"error":"No search words."})");

  // The order here does not matter, since formEncode sorts by name: words "sea" and page 2 become
  // "page=2&query=sea&size=medium".
  std::vector<std::pair<std::string, std::string>> parameters = {{"query", words}, {"size", "medium"}};
  for (const char* name : {"orientation", "per_page", "page"}) {
    if (std::string value = queryValue(request.query, name).value_or(""); !value.empty()) {
      parameters.emplace_back(name, std::move(value));
    }
  }
  net::Request upstream{"GET",
                        pexelsBase(config_.pexelsBuiltInBase) + "/videos/search?" + formEncode(std::move(parameters)),
                        {{"Authorization", key}, {"Accept", std::string(kJson)}, {"User-Agent", kUserAgent}},
                        {}};

  // The type is fixed to JSON whatever upstream declares, and the body is cut off at
  // kPexelsAnswerLimit.
  AnswerStream stream(
      writer, request.method == "HEAD",
      [](const net::Head& head) {
        Opening opening;
        opening.response.status = head.status;
        opening.response.setHeader("Content-Type", std::string(kJson));
        return opening;
      },
      kPexelsAnswerLimit);
  const std::string error = apiClient_.send(std::move(upstream), apiRedirects_, stream);
  stream.end(error, [](http::Response& response, const std::string& text) {
    // jsonText keeps the error text inside its string literal; a raw double quote in it would end
    // the string early and break the JSON.
    simple(response, 502, R"({"error":"Could not reach Pexels: )" + jsonText(text) + R"("})", kJson);
  });
}

}  // namespace sonavela::relay
