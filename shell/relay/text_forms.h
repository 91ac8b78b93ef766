#pragma once

// The text encodings the relays read and pass on.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sonavela::relay {

// The first value of `name` in a form-encoded query; pairs with broken escapes are skipped.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

// Form encoding of the parameters, sorted by name.
std::string formEncode(std::vector<std::pair<std::string, std::string>> parameters);

// A decoded path made safe to put into an address again: anything that could end the path is escaped.
std::string escapePath(std::string_view path);

// Text placed inside a JSON string: double quotes become single quotes, other specials are escaped.
std::string jsonText(std::string_view text);

}  // namespace sonavela::relay
