#pragma once

// Small text helpers shared by the whole shell. Case and white space are ASCII only, whatever the
// locale: they serve protocol words, switches and paths, never prose.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sonavela {

// --- case ---
char asciiLower(char c);
std::string asciiLower(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// --- white space ---
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";
// Without the given characters (ASCII white space unless told) at either end.
std::string_view trimmed(std::string_view text, std::string_view chars = kAsciiSpace);

// --- percent escapes ---
// In a path '+' is itself; in a form-encoded query it stands for a space.
enum class PlusSign { literal, space };
// Nothing when a '%' is not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text, PlusSign plus = PlusSign::literal);

// --- hex ---
// Two lower-case hex digits per byte.
std::string hexText(std::string_view bytes);

// --- UTF-8 ---
// The code point at `at`, moving `at` past it. Nothing for a stray, cut-off, overlong or surrogate
// sequence or one beyond U+10FFFF; `at` then stays where it was.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);
void appendUtf8(std::string& out, char32_t codePoint);

// --- header lists ---
using HeaderList = std::vector<std::pair<std::string, std::string>>;
// The first value of that name, compared ignoring case; empty when absent.
std::string_view findHeader(const HeaderList& headers, std::string_view name);

}  // namespace sonavela
