/*
 * Reads and writes the encodings used in addresses and JSON. Queries are decoded pair by pair,
 * while the writers go byte by byte, so a multi-byte UTF-8 character becomes several escapes in an
 * address but passes unchanged into JSON text.
 */
#include "relay/text_forms.h"

#include <algorithm>
#include <cstdio>

#include "core/text.h"

namespace sonavela::relay {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c) {
  // Room for "%", two hex digits and the closing null: a space is written as "%20".
  char escaped[4];
  std::snprintf(escaped, sizeof escaped, "%%%02X", c);
  out += escaped;
}

std::string formEscape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // The rest is cut off before the pair is examined, so the loop ends even if the pair is
    // skipped. In "a=1&b=2" the first round takes "a=1" and leaves "b=2".
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::optional<std::string> key = percentDecode(pair.substr(0, eq), PlusSign::space);
    // A pair without "=" counts as a name with an empty value, so "page" alone yields "" and not
    // nullopt.
    const std::optional<std::string> value =
        percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), PlusSign::space);
    if (key && value && *key == name) return value;
  }
  return std::nullopt;
}

std::string formEncode(std::vector<std::pair<std::string, std::string>> parameters) {
  // The stable sort keeps parameters with the same name in the order they were given.
  std::stable_sort(parameters.begin(), parameters.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [name, value] : parameters) {
    if (!out.empty()) out += '&';
    out += formEscape(name) + "=" + formEscape(value);
  }
  return out;
}

std::string escapePath(std::string_view path) {
  // "?", "#" and "%" are left out on purpose, so they get escaped: "/a b?c" becomes "/a%20b%3Fc".
  constexpr std::string_view kKept = "/!$&'()*+,;=:@";
  std::string out;
  for (unsigned char c : path) {
    if (isUnreserved(c) || kKept.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string jsonText(std::string_view text) {
  std::string out;
  // The byte must be unsigned: as a negative char, a UTF-8 byte would pass the test for control
  // characters below.
  for (unsigned char c : text) {
    if (c == '"') {
      out += '\'';
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace sonavela::relay
