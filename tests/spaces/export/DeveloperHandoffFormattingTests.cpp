/*
 * Checks the text building blocks of the handoff export through static calls on DeveloperHandoff,
 * comparing exact strings. Tables pair an input with its expected text, first for numbers and
 * fluid sizes, then for HTML, CSS, Swift and Kotlin escaping, then for JSON, OpenType tags and
 * settings lists. The cases share no state and need no order, and the package files are built from
 * the same pieces, so a changed digit or space here changes exported files too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"
#include "platform/JsonEncoder.hpp"
#include "spaces/export/DeveloperHandoff.hpp"

using namespace glyphmere;

namespace handoff_formatting_tests {

// Both members are std::string rather than const char* because one CSS case holds a NUL byte,
// which a C string would cut off.
struct TextCase {
    std::string input;
    std::string expected;
};

// Rounding comes before trimming: 1.234567 becomes 1.23457, and 0.000004 becomes 0.00000 and then
// 0. The sign survives rounding, so -0.000001 gives "-0". Large values stay in plain digits, with
// no exponent even at 1e21.
TEST(DeveloperHandoffFormatting, NumberHasFiveDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {16, "16"},           {1.5, "1.5"},
        {2.5, "2.5"},         {1.234567, "1.23457"},
        {1.23456, "1.23456"}, {0, "0"},
        {1000000, "1000000"}, {100, "100"},
        {-0.000001, "-0"},    {-0.00001, "-0.00001"},
        {-2.25, "-2.25"},     {0.000004, "0"},
        {86.4, "86.4"},       {1e21, "1000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeveloperHandoff::number(c.value), c.expected) << c.value;
}

// Sizes up to 20 px are divided by 16. Above that, the minimum is 0.75 of the size but at least 20
// px, and the middle term is the line from 320 to 1200 px of viewport. For 48 the minimum is 36 px
// (2.25rem), the slope 12 / 880 (1.36364vw) and the start 36 - 320 × 12 / 880 = 31.636 px
// (1.97727rem).
TEST(DeveloperHandoffFormatting, FluidSizesInRemWithAClampAbove20) {
    const struct {
        double size;
        const char* expected;
    } cases[] = {
        {16, "1rem"},
        {20, "1.25rem"},
        {20.5, "clamp(1.25rem, 1.23864rem + 0.05682vw, 1.28125rem)"},
        {24, "clamp(1.25rem, 1.15909rem + 0.45455vw, 1.5rem)"},
        {48, "clamp(2.25rem, 1.97727rem + 1.36364vw, 3rem)"},
        {128, "clamp(6rem, 5.27273rem + 3.63636vw, 8rem)"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeveloperHandoff::fluid(c.size), c.expected) << c.size;
}

TEST(DeveloperHandoffFormatting, EscapesForHtmlCssAndSwift) {
    // Existing entities are not recognised: the ampersand of "&lt;" is escaped again, so the page
    // shows the text as it was typed.
    const TextCase htmlCases[] = {
        {"a & b <c> \"d\" 'e'", "a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39;"},
        {"&lt;", "&amp;lt;"},
        {"café 🎉", "café 🎉"},
    };
    for (const auto& c : htmlCases) EXPECT_EQ(DeveloperHandoff::html(c.input), c.expected) << c.input;

    // A CSS hex escape takes following hex digits as part of itself, so a space ends it. Without
    // that space, "<b" would become \3cb, a different character. The NUL case passes its length,
    // as the constructor would otherwise stop at the NUL.
    const TextCase cssCases[] = {
        {"Say \"hi\" <b> \\", "\"Say \\22 hi\\22  \\3c b\\3e  \\5c \""},
        {"line\nnext\ttab\x7f", "\"line\\a next\\9 tab\\7f \""},
        {"'Inter' café", "\"'Inter' café\""},
        {std::string("nul\0", 4), "\"nul\\0 \""},
    };
    for (const auto& c : cssCases) EXPECT_EQ(DeveloperHandoff::cssString(c.input), c.expected) << c.input;

    const TextCase swiftCases[] = {
        {"café 🎉", "\"café 🎉\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {"say \"x\" \\ y", "\"say \\\"x\\\" \\\\ y\""},
        {"bell\x07 del\x7f form\f", "\"bell\\u{7} del\\u{7f} form\\u{c}\""},
        {"$name", "\"$name\""},
    };
    for (const auto& c : swiftCases) EXPECT_EQ(DeveloperHandoff::quoted(c.input), c.expected) << c.input;
}

TEST(DeveloperHandoffFormatting, KotlinLiteralsCompileWithControlsAndDollars) {
    // A bare dollar sign would start a Kotlin string template, hence \$. The bytes c2 85 are the
    // UTF-8 form of the single control U+0085, so the escaper has to work on code points here, not
    // on bytes.
    const TextCase cases[] = {
        {"$name", "\"\\$name\""},
        {"${x} costs $5", "\"\\${x} costs \\$5\""},
        // Kotlin knows \t \n \r \b but no \f: the form feed and every other control is \uXXXX.
        {"a\fb", "\"a\\u000cb\""},
        {"\t\n\r\b", "\"\\t\\n\\r\\b\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"\xc2\x85", "\"\\u0085\""},
        {"quote \" back \\ slash /", "\"quote \\\" back \\\\ slash /\""},
        {"café 🎉", "\"café 🎉\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DeveloperHandoff::kotlin(c.input), c.expected) << c.input;
}

// Empty containers stay on one line, slashes are not escaped, and a whole real such as 16.0 is
// written without a fraction.
TEST(DeveloperHandoffFormatting, PrettySortedJson) {
    const nlohmann::json value = {
        {"zeta", {1, 2.5, 16.0, -3}},
        {"alpha", {{"path", "fonts/font_1.woff2"}, {"name", "Café \"Ø\"\n"}}},
        {"empty", nlohmann::json::object()},
        {"none", nlohmann::json::array()},
        {"flag", true},
        {"nothing", nullptr},
        {"small", 0.00001},
    };
    EXPECT_EQ(DeveloperHandoff::json(value),
              "{\n"
              "  \"alpha\" : {\n"
              "    \"name\" : \"Café \\\"Ø\\\"\\n\",\n"
              "    \"path\" : \"fonts/font_1.woff2\"\n"
              "  },\n"
              "  \"empty\" : {},\n"
              "  \"flag\" : true,\n"
              "  \"none\" : [],\n"
              "  \"nothing\" : null,\n"
              "  \"small\" : 1e-05,\n"
              "  \"zeta\" : [\n"
              "    1,\n"
              "    2.5,\n"
              "    16,\n"
              "    -3\n"
              "  ]\n"
              "}");
    EXPECT_EQ(DeveloperHandoff::json("a/b"), "\"a/b\"");
    EXPECT_EQ(DeveloperHandoff::json(1200.0), "1200");
    EXPECT_EQ(DeveloperHandoff::json(0.1), "0.1");
    // Every real written reads back to the same value.
    for (double value : {0.1, 1.0 / 3, 123456.789, -2.5e-7, 1e300}) {
        // The comparison is exact, so the encoder has to write enough digits for 1.0 / 3 to parse
        // back to the identical double.
        EXPECT_EQ(nlohmann::json::parse(DeveloperHandoff::json(value)).get<double>(), value);
    }
}

// JSON has no form for infinity or NaN, and the bytes ff fe are not valid UTF-8. Such input has to
// surface as the project's Error, not as some other exception type or as a replaced value.
TEST(DeveloperHandoffFormatting, JsonFailuresReachTheCaller) {
    EXPECT_THROW(DeveloperHandoff::json({{"size", std::numeric_limits<double>::infinity()}}), Error);
    EXPECT_THROW(DeveloperHandoff::json({{"name", std::string("\xff\xfe")}}), Error);
    EXPECT_THROW(JsonEncoder::encodePrettySorted(std::numeric_limits<double>::quiet_NaN()), Error);
}

// A code packs four characters, highest byte first: 0x73733031 is 73 73 30 31, or "ss01". The
// value with bit 32 set carries a valid tag in its low half, so narrowing to 32 bits before the
// range check would wrongly accept it.
TEST(DeveloperHandoffFormatting, TagsAreFourAsciiLettersOrDigits) {
    const struct {
        std::int64_t code;
        std::optional<std::string> expected;
    } cases[] = {
        {2003265652, "wght"},
        {0x73733031, "ss01"},
        {-1, std::nullopt},
        {4294967296LL, std::nullopt},
        {0x20202020, std::nullopt},  // four spaces
        {0x77676874LL | (1LL << 32), std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DeveloperHandoff::tag(c.code), c.expected) << c.code;

    // "é12" is four bytes in UTF-8, so it passes a length check and is refused for its non-ASCII
    // bytes.
    const struct {
        const char* text;
        bool valid;
    } texts[] = {{"ss01", true}, {"WGHT", true},  {"wgh ", false}, {"wght!", false}, {"abcde", false},
                 {"wgh", false}, {"wg-t", false}, {"é12", false},  {"", false}};
    for (const auto& t : texts) EXPECT_EQ(DeveloperHandoff::validTag(t.text), t.valid) << t.text;
}

// Entries whose tag is not valid drop out without an error. Turning kerning off overrides the
// stored "kern" 1 with 0, while a style left at its default kerning gains no "kern" entry.
TEST(DeveloperHandoffFormatting, AxesAndFeaturesByValidTag) {
    TypeStyle style;
    style.axes = {{2003265652, 700}, {0x77647468, 87.5}, {0x20202020, 3}, {-5, 1}};
    style.features = {{"liga", 0}, {"ss 1", 1}, {"kern", 1}};
    style.kerning = false;
    EXPECT_EQ(DeveloperHandoff::axes(style), (std::map<std::string, double>{{"wdth", 87.5}, {"wght", 700}}));
    EXPECT_EQ(DeveloperHandoff::features(style),
              (std::map<std::string, std::int64_t>{{"kern", 0}, {"liga", 0}}));

    TypeStyle plain;
    plain.features = {{"smcp", 1}};
    EXPECT_EQ(DeveloperHandoff::features(plain), (std::map<std::string, std::int64_t>{{"smcp", 1}}));
}

// An empty map gives the CSS keyword "normal". Order follows the map's keys, so kern comes before
// liga. Integers stay bare, while reals keep a decimal point or exponent and are not rounded to
// five places: 0.00001 is 1e-05 here but "0.00001" from number().
TEST(DeveloperHandoffFormatting, SettingsLists) {
    EXPECT_EQ(DeveloperHandoff::settings(std::map<std::string, std::int64_t>{}), "normal");
    EXPECT_EQ(DeveloperHandoff::settings(std::map<std::string, double>{}), "normal");
    EXPECT_EQ(DeveloperHandoff::settings(std::map<std::string, std::int64_t>{{"liga", 1}, {"kern", 0}}),
              "\"kern\" 0, \"liga\" 1");
    const struct {
        double value;
        const char* expected;
    } reals[] = {{700, "\"wght\" 700.0"},     {87.5, "\"wght\" 87.5"},       {0.1, "\"wght\" 0.1"},
                 {0.00001, "\"wght\" 1e-05"}, {-0.00002, "\"wght\" -2e-05"}, {0.0001, "\"wght\" 0.0001"},
                 {0, "\"wght\" 0.0"},         {-12, "\"wght\" -12.0"}};
    for (const auto& r : reals) {
        EXPECT_EQ(DeveloperHandoff::settings(std::map<std::string, double>{{"wght", r.value}}), r.expected)
            << r.value;
    }
    EXPECT_EQ(DeveloperHandoff::settings(std::map<std::string, double>{{"wght", 650}, {"opsz", 14.5}}),
              "\"opsz\" 14.5, \"wght\" 650.0");
}

}  // namespace handoff_formatting_tests
