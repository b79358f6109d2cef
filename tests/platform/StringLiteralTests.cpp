/*
 * Checks how a StringLiteral quotes text for source code by running one table of inputs through
 * three instances. They share the named escapes and the control test, and differ in how they write
 * codes and treat malformed UTF-8. Each result is compared as a whole quoted string.
 */
#include <gtest/gtest.h>

#include "platform/StringLiteral.hpp"

namespace StringLiteralTests {

using namespace glyphmere;

namespace {

bool controls(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

StringLiteral literal(StringLiteral::Malformed malformed, void (*code)(char32_t, std::string&)) {
    return StringLiteral({{U'"', "\\\""}, {U'\n', "\\n"}, {U'$', "\\$"}}, controls, code, malformed);
}

// The literal's text, or "refused".
std::string written(const StringLiteral& literal, std::string_view text) {
    // Output already appended is dropped when append returns false, so a refusal compares equal to
    // one fixed word.
    std::string out;
    return literal.append(text, out) ? out : "refused";
}

TEST(StringLiteral, WritesNamedEscapesCodesAndMalformedBytesAsTheLanguageAsks) {
    using Malformed = StringLiteral::Malformed;
    const StringLiteral four = literal(Malformed::refuse, StringLiteral::fourHexDigits);
    const StringLiteral braced = literal(Malformed::keep, StringLiteral::bracedHexDigits);
    const StringLiteral replacing = literal(Malformed::replace, StringLiteral::fourHexDigits);
    struct Case {
        std::string text;
        std::string four, braced, replacing;
    };
    // The text with a zero byte needs its explicit length 3, or it would end at once. In "cut", E2
    // 82 begins a three-byte sequence that "!" breaks off: replacing writes one U+FFFD (EF BF BD)
    // for both bytes and keeps the "!".
    const Case cases[] = {
        {"plain caf\xC3\xA9", "\"plain caf\xC3\xA9\"", "\"plain caf\xC3\xA9\"", "\"plain caf\xC3\xA9\""},
        {"say \"$1\"\n", "\"say \\\"\\$1\\\"\\n\"", "\"say \\\"\\$1\\\"\\n\"", "\"say \\\"\\$1\\\"\\n\""},
        {std::string("\0\x1F\x7F", 3), "\"\\u0000\\u001f\\u007f\"", "\"\\u{0}\\u{1f}\\u{7f}\"",
         "\"\\u0000\\u001f\\u007f\""},
        {"C1 \xC2\x85.", "\"C1 \\u0085.\"", "\"C1 \\u{85}.\"", "\"C1 \\u0085.\""},
        {"cut \xE2\x82!", "refused", "\"cut \xE2\x82!\"", "\"cut \xEF\xBF\xBD!\""},
        {"\xFF", "refused", "\"\xFF\"", "\"\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(four, c.text), c.four) << c.text;
        EXPECT_EQ(written(braced, c.text), c.braced) << c.text;
        EXPECT_EQ(written(replacing, c.text), c.replacing) << c.text;
    }
}

}  // namespace

}  // namespace StringLiteralTests
