/*
 * Checks the badge that tells which characters of a preview text a font lacks. CoverageBadge::of
 * compares the text with a character set and yields a count, a headline and a list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "library/inspector/CoverageBadge.hpp"
#include "platform/CharacterSet.hpp"

namespace CoverageBadgeTests {

using namespace glyphmere;

namespace {

TEST(CoverageBadge, ReportsEachMissingCharacterOnceInOrder) {
    // The set has only lowercase letters and the space, yet tabs and line breaks are not reported.
    // X occurs five times but counts once, and the headline has no singular form.
    const CharacterSet latin = CharacterSet::fromUtf8("abcdefghijklmnopqrstuvwxyz ");
    const struct {
        const char* text;
        std::size_t count;
        const char* headline;
        const char* list;
    } cases[] = {
        {"", 0, "Preview characters present", ""},
        {" \t\n\r\n ", 0, "Preview characters present", ""},
        {"abc", 0, "Preview characters present", ""},
        {"a\u200Db", 0, "Preview characters present", ""},  // a format character never counts
        {"aXbXXXX", 1, "1 missing preview characters", "X U+0058"},
        {"\u00E9t\u00E9 \U0001F600", 2, "2 missing preview characters", "\u00E9 U+00E9, \U0001F600 U+1F600"},
    };
    for (const auto& each : cases) {
        const CoverageBadge badge = CoverageBadge::of(each.text, latin);
        EXPECT_EQ(badge.missingCount, each.count) << each.text;
        EXPECT_EQ(badge.headline, each.headline) << each.text;
        EXPECT_EQ(badge.list, each.list) << each.text;
    }
}

TEST(CoverageBadge, ListsTheFirst32OfManyMissingCharacters) {
    std::string text;
    for (char32_t c = U'A'; c < U'A' + 40; ++c) text += static_cast<char>(c);
    const CoverageBadge badge = CoverageBadge::of(text, CharacterSet());
    EXPECT_EQ(badge.missingCount, 40u);
    EXPECT_EQ(badge.headline, "40 missing preview characters");
    // 31 separators mean 32 entries, though all 40 are counted. Starting at U+0041, the 32nd
    // character is U+0060.
    EXPECT_EQ(std::count(badge.list.begin(), badge.list.end(), ','), 31);
    EXPECT_TRUE(badge.list.ends_with("` U+0060")) << badge.list;
}

}  // namespace

}  // namespace CoverageBadgeTests
