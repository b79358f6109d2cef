/*
 * Checks the UTF-8 stepping functions against a table of valid and malformed sequences, then from
 * inner offsets, backwards and through append. The same sequence is given to the strict and the
 * by-shape walk, whose results differ on malformed input. The folding and lower-casing of text are
 * checked at the end.
 */
#include <gtest/gtest.h>

#include "platform/TextFolding.hpp"
#include "platform/Utf8Walk.hpp"

namespace Utf8WalkTests {

using namespace glyphmere;

namespace {

using Utf8Walk::Step;

struct WalkCase {
    const char* what;
    std::string bytes;
    // A step without a scalar marks malformed bytes, and its byte count still says how far to move
    // on.
    Step strict;   // Utf8Walk::next
    Step byShape;  // Utf8Walk::nextByShape
};

// The strict walk takes the longest valid beginning of a broken sequence as one step: E0 A4 cut
// short is 2 bytes, but E0 80 80 is 1, since 80 cannot follow E0. The walk by shape looks at lead
// and continuation patterns, so it decodes overlong forms and surrogates, and moves 1 byte when a
// continuation is absent.
const WalkCase walkCases[] = {
    {"ASCII", "A", {U'A', 1}, {U'A', 1}},
    {"two bytes", "\xC3\xA9", {0xE9, 2}, {0xE9, 2}},
    {"three bytes", "\xE0\xA4\x95", {0x915, 3}, {0x915, 3}},
    {"astral", "\xF0\x9F\x98\x80", {0x1F600, 4}, {0x1F600, 4}},
    {"largest scalar", "\xF4\x8F\xBF\xBF", {0x10FFFF, 4}, {0x10FFFF, 4}},
    {"three bytes cut short", "\xE0\xA4", {std::nullopt, 2}, {std::nullopt, 1}},
    {"four bytes cut short", "\xF0\x9F\x98", {std::nullopt, 3}, {std::nullopt, 1}},
    {"lead before ASCII", "\xE0\xA4\x41", {std::nullopt, 2}, {std::nullopt, 1}},
    {"two-byte lead before ASCII", "\xC3\x41", {std::nullopt, 1}, {std::nullopt, 1}},
    {"overlong two bytes", "\xC0\x80", {std::nullopt, 1}, {0, 2}},
    {"overlong three bytes", "\xE0\x80\x80", {std::nullopt, 1}, {0, 3}},
    {"overlong four bytes", "\xF0\x80\x80\x80", {std::nullopt, 1}, {0, 4}},
    {"surrogate", "\xED\xA0\x80", {std::nullopt, 1}, {0xD800, 3}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", {std::nullopt, 1}, {0x110000, 4}},
    {"lead F5", "\xF5\x80\x80\x80", {std::nullopt, 1}, {0x140000, 4}},
    {"lone continuation", "\x80", {std::nullopt, 1}, {std::nullopt, 1}},
    {"byte FF", "\xFF", {std::nullopt, 1}, {std::nullopt, 1}},
};

}  // namespace

TEST(Utf8Walk, StepsOverEachFormAndMalformedSequence) {
    for (const WalkCase& c : walkCases) {
        SCOPED_TRACE(c.what);
        // Followed by more text, a step must still stop at the sequence's end.
        const std::string text = c.bytes + "z";
        EXPECT_EQ(Utf8Walk::next(c.bytes, 0), c.strict);
        EXPECT_EQ(Utf8Walk::next(text, 0).bytes, c.strict.bytes);
        EXPECT_EQ(Utf8Walk::nextByShape(c.bytes, 0), c.byShape);
        EXPECT_EQ(Utf8Walk::nextByShape(text, 0).bytes, c.byShape.bytes);
        // The unit count follows the step's width, so even the overlong F0 80 80 80, which decodes
        // to 0, counts as 2. A malformed step counts as 1.
        EXPECT_EQ(Utf8Walk::utf16Units(c.byShape), c.byShape.bytes == 4 ? 2u : 1u);
    }
}

TEST(Utf8Walk, StepsFromAnOffsetAndBackwards) {
    // The a is at byte 0, é at 1, the emoji at 3 and a stray continuation byte at 7, which makes 8
    // bytes.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80\x80";
    EXPECT_EQ(Utf8Walk::next(text, 1), (Step{0xE9, 2}));
    EXPECT_EQ(Utf8Walk::next(text, 3), (Step{0x1F600, 4}));
    EXPECT_EQ(Utf8Walk::next(text, 7), (Step{std::nullopt, 1}));
    // The stray byte is a step of its own and is not joined to the complete emoji before it.
    EXPECT_EQ(Utf8Walk::previous(text, 8), (Step{std::nullopt, 1}));
    EXPECT_EQ(Utf8Walk::previous(text, 7), (Step{0x1F600, 4}));
    EXPECT_EQ(Utf8Walk::previous(text, 3), (Step{0xE9, 2}));
    EXPECT_EQ(Utf8Walk::previous(text, 1), (Step{U'a', 1}));
    // Stepping back is strict too: the overlong pair is not taken as one character.
    EXPECT_EQ(Utf8Walk::previous("\xC0\x80", 2), (Step{std::nullopt, 1}));
}

TEST(Utf8Walk, AppendsEachWidth) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"},
        {0x7FF, "\xDF\xBF"},
        {0x915, "\xE0\xA4\x95"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0xD800, "\xED\xA0\x80"},  // unchecked
    };
    for (const auto& [scalar, bytes] : cases) {
        // Starting from "x" shows that append keeps what the string already holds.
        std::string out = "x";
        Utf8Walk::append(out, scalar);
        EXPECT_EQ(out, "x" + bytes) << std::hex << static_cast<std::uint32_t>(scalar);
    }
}

TEST(TextFolding, RemovesCaseAndDiacriticsOnly) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Helvetica Neue", "helvetica neue"},
        {"\u00C9cole", "ecole"},                                   // É composed
        {"E\u0301cole", "ecole"},                                  // E + combining acute
        {"Stra\u00DFe", "strasse"},                                // ß folds to ss
        {"\u00D8resund", "\u00F8resund"},                          // Ø has no mark to drop
        {"\u0386\u03BB\u03C6\u03B1", "\u03B1\u03BB\u03C6\u03B1"},  // Άλφα
        {"\uFB01ne", "fine"},                                      // the ﬁ ligature folds to f, i
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(foldedCaseAndDiacritics(c.text), c.folded) << c.text;
    // Lower-casing alone keeps the accent, so É becomes é here and not e.
    EXPECT_EQ(lowerCased("Visual/\u00C9DITORIAL"), "visual/\u00E9ditorial");
}

}  // namespace Utf8WalkTests
