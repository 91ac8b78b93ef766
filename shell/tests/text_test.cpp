/*
 * Pins down the text helpers for case folding, trimming, hex, percent and UTF-8 coding, and header
 * lookup. Most tests walk a table of inputs and expected results and print the failing input, so a
 * new case is usually one more row. The helpers work on bytes: letters outside ASCII pass through
 * folding and trimming unchanged, and malformed input to the decoders gives no value instead of a
 * partial one.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace sonavela {
namespace {

TEST(Text, CaseFoldingIsAsciiOnly) {
  const struct {
    std::string_view in, lower;
  } cases[] = {
      {"--RUN", "--run"},
      {"Content-Length", "content-length"},
      {"already lower 123", "already lower 123"},
      {"@[`{", "@[`{"},                    // the neighbours of A–Z and a–z stay
      {"ZOË \xC3\x8B", "zoË \xC3\x8B"},     // bytes of other letters are never touched
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiLower(c.in), c.lower) << c.in;

  // "[" is 0x5B and "{" is 0x7B, the same 0x20 apart as "A" and "a". A comparison that merely
  // ignored that bit would wrongly call the last pair equal.
  const struct {
    std::string_view a, b;
    bool equal;
  } comparisons[] = {
      {"Content-Type", "content-type", true}, {"HOST", "host", true},   {"", "", true},
      {"Host", "Hostx", false},               {"Host", "Hos", false},   {"\xC3\x8B", "\xC3\xAB", false},
      {"a[", "A{", false},
  };
  for (const auto& c : comparisons) EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

// The characters to strip are a set, taken from both ends only: ".." goes as a run, while the dot
// inside "Pexels.com" stays. Text made up wholly of such characters becomes empty.
TEST(Text, Trimming) {
  const struct {
    std::string_view in, chars, out;
  } cases[] = {
      {" \t key \r\n", kAsciiSpace, "key"},
      {"\v\fok\f\v", kAsciiSpace, "ok"},
      {"inner  space", kAsciiSpace, "inner  space"},
      {"   ", kAsciiSpace, ""},
      {"", kAsciiSpace, ""},
      {"\xC2\xA0x\xC2\xA0", kAsciiSpace, "\xC2\xA0x\xC2\xA0"},  // a no-break space is not ASCII white space
      {"..Pexels.com.", ".", "Pexels.com"},
      {"\"C:\\Program Files\\x.exe\"", "\"", "C:\\Program Files\\x.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimmed(c.in, c.chars), c.out) << c.in;
}

TEST(Text, HexTextIsTwoLowerCaseDigitsPerByte) {
  // The length is given because the first byte is zero; without it the view would end there and be
  // empty.
  EXPECT_EQ(hexText(std::string_view("\x00\x0f\xa0\xff", 4)), "000fa0ff");
  EXPECT_EQ(hexText(""), "");
}

// One bad escape fails the whole text. In "%%41" the second "%" stands where a hex digit must be,
// so the valid "%41" after it does not help. With PlusSign::space, "%2B" still yields a real plus:
// decoded characters are not converted again.
TEST(Text, PercentDecoding) {
  const struct {
    std::string_view in;
    PlusSign plus;
    std::optional<std::string> out;
  } cases[] = {
      {"/a%20b", PlusSign::literal, "/a b"},
      {"/a+b", PlusSign::literal, "/a+b"},
      {"a+b", PlusSign::space, "a b"},
      {"a%2Bb", PlusSign::space, "a+b"},
      {"%2f%2F", PlusSign::literal, "//"},
      {"%C3%A9", PlusSign::literal, "\xC3\xA9"},
      {"%00", PlusSign::literal, std::string(1, '\0')},
      {"", PlusSign::literal, ""},
      {"%", PlusSign::literal, std::nullopt},
      {"a%4", PlusSign::literal, std::nullopt},
      {"%zz", PlusSign::space, std::nullopt},
      {"%4g", PlusSign::literal, std::nullopt},
      {"%%41", PlusSign::literal, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(percentDecode(c.in, c.plus), c.out) << c.in;
}

// On success the position moves past the sequence; on failure it stays where it was, so a caller
// must skip ahead itself or it would loop. For example C3 AB gives (0x03 << 6) | 0x2B = 0xEB and
// position 2.
TEST(Text, Utf8Decoding) {
  const struct {
    std::string_view in;
    std::optional<char32_t> cp;
    size_t next;  // where decoding goes on
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xAB!", U'ë', 2},
      {"\xE2\x80\x94", U'—', 3},
      {"\xF0\x9F\x98\x80", U'😀', 4},
      {"\xF4\x8F\xBF\xBF", char32_t{0x10FFFF}, 4},
      {"\x80", std::nullopt, 0},              // a continuation byte on its own
      {"\xC3", std::nullopt, 0},              // cut off at the end
      {"\xE2\x80", std::nullopt, 0},
      {"\xC3(", std::nullopt, 0},             // not followed by a continuation byte
      {"\xC0\xAF", std::nullopt, 0},          // overlong "/"
      {"\xE0\x80\xAF", std::nullopt, 0},      // overlong "/" again
      {"\xF0\x82\x82\xAC", std::nullopt, 0},  // overlong euro sign
      {"\xED\xA0\x80", std::nullopt, 0},      // a UTF-16 surrogate half
      {"\xF4\x90\x80\x80", std::nullopt, 0},  // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", std::nullopt, 0},
      {"\xFF", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    size_t at = 0;
    EXPECT_EQ(decodeUtf8(c.in, at), c.cp) << ::testing::PrintToString(std::string(c.in));
    EXPECT_EQ(at, c.next) << ::testing::PrintToString(std::string(c.in));
  }
}

TEST(Text, Utf8RoundTrip) {
  // The values sit on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x7FF
  // two and 0x800 three, 0xFFFF three and 0x10000 four.
  for (const char32_t cp : {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                            char32_t{0xFFFD}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string encoded;
    appendUtf8(encoded, cp);
    size_t at = 0;
    EXPECT_EQ(decodeUtf8(encoded, at), cp) << std::hex << static_cast<unsigned>(cp);
    EXPECT_EQ(at, encoded.size());
  }
}

// A missing header and one with an empty value both give "", so callers cannot tell them apart.
// The whole name must match: "Content-Typ" finds nothing.
TEST(Text, HeaderLookupIgnoresCaseAndTakesTheFirst) {
  const HeaderList headers = {{"Content-Type", "video/mp4"}, {"X-Key", "one"}, {"x-key", "two"}, {"Empty", ""}};
  const struct {
    std::string_view name, value;
  } cases[] = {
      {"content-type", "video/mp4"}, {"X-KEY", "one"}, {"Empty", ""}, {"Missing", ""}, {"Content-Typ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(findHeader(headers, c.name), c.value) << c.name;
}

}  // namespace
}  // namespace sonavela
