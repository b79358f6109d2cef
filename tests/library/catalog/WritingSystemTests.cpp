/*
 * Checks which writing systems a character set supports, how their names convert, which characters
 * of a text a font lacks, and how character sets compare. Most tests use small sets built from
 * UTF-8 strings, so no font is opened.
 */
#include <gtest/gtest.h>

#include "library/catalog/FontCoverage.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "platform/CharacterSet.hpp"

namespace WritingSystemTests {

using namespace glyphmere;

namespace {

// Built on first use and kept until the program ends, so the reference can be shared by the tests.
const CharacterSet& latinLetters() {
    static const CharacterSet set =
        CharacterSet::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return set;
}

TEST(WritingSystem, Identifiers) {
    EXPECT_EQ(WritingSystems::allCases.size(), 15u);
    for (WritingSystem system : WritingSystems::allCases) {
        // The raw name must lead back to the same system, and each system's own probe text must be
        // enough to support it.
        EXPECT_EQ(writingSystemFromRawName(rawName(system)), system);
        EXPECT_TRUE(supported(system, CharacterSet::fromUtf8(probe(system)))) << rawName(system);
        EXPECT_FALSE(sample(system).empty());
    }
    EXPECT_EQ(rawName(WritingSystem::simplified), "Chinese \u00B7 Simplified");
    EXPECT_EQ(displayName(WritingSystem::simplified), "Simplified Chinese");
    EXPECT_EQ(displayName(WritingSystem::traditional), "Traditional Chinese");
    EXPECT_EQ(rawName(WritingSystem::devanagari), "Devanagari / Hindi");
    // Only raw names are accepted: a display name is refused, and so is a name in the wrong case.
    EXPECT_FALSE(writingSystemFromRawName("Simplified Chinese"));
    EXPECT_FALSE(writingSystemFromRawName("latin"));
    EXPECT_EQ(mark(WritingSystem::devanagari), "\u0905");
    EXPECT_EQ(mark(WritingSystem::greek), "\u0391");
    EXPECT_EQ(mark(WritingSystem::latin), "A");
    EXPECT_EQ(CharacterSet::fromUtf8(probe(WritingSystem::japanese)).count(), 23u);
    EXPECT_EQ(CharacterSet::fromUtf8(probe(WritingSystem::arabic)).count(), 28u);
}

TEST(WritingSystem, Support) {
    EXPECT_TRUE(supported(WritingSystem::latin, latinLetters()));
    EXPECT_FALSE(supported(WritingSystem::devanagari, latinLetters()));
    EXPECT_FALSE(supported(WritingSystem::japanese, latinLetters()));
    // Having the characters of the simplified Chinese probe is not enough for Japanese.
    EXPECT_FALSE(
        supported(WritingSystem::japanese, CharacterSet::fromUtf8(probe(WritingSystem::simplified))));
    // The final z is left out, so 51 of 52 letters are there; a single missing letter denies
    // support.
    CharacterSet almost = CharacterSet::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxy");
    EXPECT_FALSE(supported(WritingSystem::latin, almost));
}

TEST(FontCoverage, MissingCharacters) {
    // A character missing twice is reported once, and the space is not reported although the set
    // lacks it.
    EXPECT_EQ(FontCoverage::missing("Hello \u0939\u0939", latinLetters()),
              (std::vector<char32_t>{U'\u0939'}));
    EXPECT_TRUE(FontCoverage::missing("Hello \n", latinLetters()).empty());
    EXPECT_TRUE(FontCoverage::missing("", CharacterSet()).empty());
    // Spaces, line breaks and invisible characters such as the joiner and the soft hyphen do not
    // count as missing, even against an empty set.
    EXPECT_TRUE(FontCoverage::missing(" \t\n\u00A0\u2028\u200D\u00AD\uFEFF", CharacterSet()).empty());
    EXPECT_EQ(FontCoverage::missing("a1b2a1", latinLetters()), (std::vector<char32_t>{U'1', U'2'}));
}

TEST(CharacterSet, PagesAndEquality) {
    // The three scalars lie far apart, one of them above U+FFFF, and the equality below holds
    // although the text gives them in another order.
    CharacterSet set = CharacterSet::fromScalars({U'a', U'\U0001F600', U'\u4E00'});
    EXPECT_TRUE(set.contains(U'\U0001F600'));
    EXPECT_FALSE(set.contains(U'\U0001F601'));
    EXPECT_FALSE(set.contains(U'b'));
    EXPECT_EQ(set.count(), 3u);
    EXPECT_EQ(set, CharacterSet::fromUtf8("\u4E00\U0001F600a"));
    EXPECT_TRUE(CharacterSet().empty());
}

}  // namespace

}  // namespace WritingSystemTests
