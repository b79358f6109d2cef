/*
 * Checks a small search language for fonts: text is parsed into "#" tokens and leftover free text,
 * and the tokens are then matched against a face and its tags. Parsing comes first and fixes the
 * token list that matches() goes by; the static match() takes one property name directly and skips
 * the parsing. Building and removing token text is the reverse path, so a built token has to parse
 * back to the same name. The last test covers the case-insensitive containment check on plain
 * strings, both directly and with a haystack folded in advance.
 */
#include <gtest/gtest.h>

#include "library/browse/FontSearchQuery.hpp"
#include "library/catalog/Face.hpp"
#include "platform/LocalizedCompare.hpp"

namespace FontSearchQueryTests {

using namespace glyphmere;

namespace {

// Leaves the url, width, PANOSE and the other facts at their defaults, so a test that depends on
// one of them has to set it itself.
Face faceWith(int weight, bool italic = false) {
    Face face;
    face.name = "Test-Face";
    face.style = "Regular";
    face.facts.weight = weight;
    face.facts.italic = italic;
    return face;
}

using Tags = std::set<std::string>;

}  // namespace

TEST(FontSearchQuery, ParsesTokensExclusionsQuotesAndFreeText) {
    const FontSearchQuery query("sans #bold #bold #!\"Client Work\" word a#b #");
    // Two tokens, not three: the second "#bold" repeats the first exactly and is dropped from the
    // list, though its text is still cut out. The "#" inside "a#b" starts no token because it does
    // not stand at the start of a word.
    ASSERT_EQ(query.tokens.size(), 2u);
    EXPECT_EQ(query.tokens[0], (FontSearchQuery::Token{"#bold", "bold", false}));
    EXPECT_EQ(query.tokens[1], (FontSearchQuery::Token{"#!\"Client Work\"", "Client Work", true}));
    // Removed tokens leave their surrounding spaces; a lone "#" at the end stays free text.
    EXPECT_EQ(query.text, "sans    word a#b #");

    EXPECT_TRUE(FontSearchQuery("#").tokens.empty());
    // Here the lone "#" is the whole text and gives an empty string, whereas after other words, as
    // above, it is kept.
    EXPECT_EQ(FontSearchQuery("#").text, "");
    const FontSearchQuery bang("#!");
    // The "!" alone is enough to make a token: it is an exclusion with an empty name, not free
    // text.
    ASSERT_EQ(bang.tokens.size(), 1u);
    EXPECT_EQ(bang.tokens[0].name, "");
    EXPECT_TRUE(bang.tokens[0].excluded);
    EXPECT_EQ(FontSearchQuery("  # ").text, "");

    // An unclosed quote is no token; tokens differing in case are both kept.
    const FontSearchQuery unclosed("#\"open text");
    EXPECT_TRUE(unclosed.tokens.empty());
    EXPECT_EQ(unclosed.text, "#\"open text");
    EXPECT_EQ(FontSearchQuery("#Tag #tag").tokens.size(), 2u);

    // A token ends at a double quote; positions count in UTF-16 (an astral character before it).
    const FontSearchQuery astral("\U0001F600 #caf\u00E9\"x");
    ASSERT_EQ(astral.tokens.size(), 1u);
    EXPECT_EQ(astral.tokens[0].name, "caf\u00E9");
    EXPECT_EQ(astral.text, "\U0001F600 \"x");
}

TEST(FontSearchQuery, BuildsAndRemovesTokenText) {
    const std::string token = FontSearchQuery::token("Client Work", true);
    EXPECT_EQ(token, "#!\"Client Work\"");
    // A name with a space needs quotes, and a quote inside the name would end the token early, so
    // it is dropped: a"b c becomes "ab c".
    EXPECT_EQ(FontSearchQuery::token("a\"b c"), "#\"ab c\"");
    EXPECT_EQ(FontSearchQuery::token("plain"), "#plain");
    const FontSearchQuery parsed(token);
    ASSERT_EQ(parsed.tokens.size(), 1u);
    EXPECT_EQ(parsed.tokens[0].name, "Client Work");
    // The token excludes its tag, so the face fails with "Client Work" among its tags and passes
    // without it.
    EXPECT_FALSE(parsed.matches(faceWith(400), Tags{"Client Work"}));
    EXPECT_TRUE(parsed.matches(faceWith(400), Tags{}));

    // Only whole tokens are removed; "#tagged" merely begins with the same letters and stays.
    EXPECT_EQ(FontSearchQuery::removing("#tag", "#tag #tagged"), "#tagged");
    // Both occurrences go. The inner one leaves its two spaces behind, while the space at the end
    // is trimmed.
    EXPECT_EQ(FontSearchQuery::removing("#tag", "a #tag b #tag"), "a  b");
    // The dot is taken literally. Read as a pattern character it would also match the "z" in
    // "#xzy" and remove too much.
    EXPECT_EQ(FontSearchQuery::removing("#x.y", "#xzy #x.y"), "#xzy");
    // The ends are trimmed even when the token is not found.
    EXPECT_EQ(FontSearchQuery::removing("#absent", "  words\n"), "words\n");
    EXPECT_EQ(FontSearchQuery::removing(token, "serif " + token), "serif");
}

TEST(FontSearchQuery, PropertyTokens) {
    // All tokens of a query have to hold together: weight 400 is regular, and a face that is not
    // italic counts as upright.
    EXPECT_TRUE(FontSearchQuery("#glyphmere/regular #glyphmere/upright").matches(faceWith(400), {}));
    // The prefixes "quillnest/" and "typeface/" name the same properties as "glyphmere/", so
    // queries written with them keep working.
    EXPECT_TRUE(FontSearchQuery("#quillnest/regular #typeface/upright").matches(faceWith(400), {}));
    EXPECT_FALSE(FontSearchQuery("#quillnest/regular #typeface/upright").matches(faceWith(400, true), {}));
    EXPECT_TRUE(FontSearchQuery("#glyphmere/italic #!glyphmere/regular").matches(faceWith(700, true), {}));
    EXPECT_TRUE(FontSearchQuery("#GLYPHMERE/Bold").matches(faceWith(650), {}));

    struct Case {
        int weight;
        const char* word;
    };
    // The weights sit on both sides of each boundary: 349 is still light and 350 already regular.
    // The inner loop tries each word, so a weight that fell into two ranges or none would fail.
    for (const Case& c : {Case{349, "light"}, Case{350, "regular"}, Case{449, "regular"}, Case{450, "medium"},
                          Case{599, "medium"}, Case{600, "bold"}, Case{799, "bold"}, Case{800, "black"}}) {
        for (const char* word : {"light", "regular", "medium", "bold", "black"}) {
            EXPECT_EQ(FontSearchQuery::match(std::string("glyphmere/") + word, faceWith(c.weight), {}),
                      std::string_view(word) == c.word)
                << c.weight << " " << word;
        }
    }

    Face face = faceWith(400);
    // Both ends of the medium range belong to it, so neither 0.45 counts as small nor 0.55 as
    // large.
    for (double ratio : {0.45, 0.55}) {
        face.facts.xHeightRatio = ratio;
        EXPECT_TRUE(FontSearchQuery::match("glyphmere/medium-xheight", face, {}));
        EXPECT_FALSE(FontSearchQuery::match("glyphmere/small-xheight", face, {}));
        EXPECT_FALSE(FontSearchQuery::match("glyphmere/large-xheight", face, {}));
    }
    face.facts.widthClass = 5;
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/normal-width", face, {}));
    EXPECT_FALSE(FontSearchQuery::match("glyphmere/condensed", face, {}));
    EXPECT_FALSE(FontSearchQuery::match("glyphmere/expanded", face, {}));

    face.facts.color = true;
    EXPECT_TRUE(FontSearchQuery("#glyphmere/color").matches(face, {}));
    EXPECT_TRUE(FontSearchQuery("#quillnest/color").matches(face, {}));
    face.facts.features = {"smcp"};
    // The feature tag is compared without regard to case: the face has "smcp" and the query asks
    // for "SMCP".
    EXPECT_TRUE(FontSearchQuery("#glyphmere/feature/SMCP").matches(face, {}));
    EXPECT_FALSE(FontSearchQuery("#glyphmere/feature/liga").matches(face, {}));
    face.writingSystems = {WritingSystem::simplified};
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/script/chinese \u00B7 simplified", face, {}));
    // In a PANOSE whose first digit is 2 (Latin text), the fifth digit is the contrast, and 8
    // stands for high.
    face.facts.panose = {2, 0, 0, 0, 8, 0, 0, 0, 0, 0};
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/high-contrast", face, {}));

    // Unknown properties match nothing and, excluded, exclude nothing.
    EXPECT_FALSE(FontSearchQuery("#glyphmere/sparkly").matches(face, {}));
    EXPECT_TRUE(FontSearchQuery("#!glyphmere/sparkly").matches(face, {}));

    // A face without a file is active and not a user font; "tagged" reads the tags.
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/active", face, {}));
    EXPECT_FALSE(FontSearchQuery::match("glyphmere/user", face, {}));
    face.url = "/nonexistent/home/fonts/Mine.ttf";
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/user", face, {}));
    EXPECT_FALSE(FontSearchQuery::match("glyphmere/tagged", face, {}));
    EXPECT_TRUE(FontSearchQuery::match("glyphmere/tagged", face, {"x"}));
}

TEST(FontSearchQuery, TagTokensFindTheTagAndItsDescendants) {
    const Face face = faceWith(400);
    const FontSearchQuery query("#client");
    EXPECT_TRUE(query.matches(face, {"Client"}));
    // A tag matches when it equals the name or continues it after a slash, ignoring case.
    // "Clientele" continues without a slash, and in "Work/Client" the name is not at the root, so
    // both fail.
    EXPECT_TRUE(query.matches(face, {"CLIENT/Current/2024"}));
    EXPECT_FALSE(query.matches(face, {"Clientele"}));
    EXPECT_FALSE(query.matches(face, {"Work/Client"}));
    EXPECT_FALSE(query.matches(face, {}));
    // Without tokens there is no condition to fail, so the face matches even with no tags.
    EXPECT_TRUE(FontSearchQuery("").matches(face, {}));
}

TEST(CaseInsensitiveContainment, IgnoresCaseKeepsAccentsAndTreatsEquivalentsAlike) {
    struct Case {
        const char* haystack;
        const char* needle;
        bool found;
    };
    for (const Case& c : {
             Case{"Noto Sans", "sans", true},
             Case{"Noto Sans", "SANS", true},
             Case{"Noto Sans", "to  sa", false},
             Case{"Caf\u00E9 Display", "cafe", false},
             Case{"Cafe\u0301 Display", "cafe", false},
             Case{"Cafe\u0301 Display", "CAF\u00C9", true},
             Case{"Caf\u00E9", "cafe\u0301", true},
             Case{"STRASSE", "stra\u00DFe", true},
             Case{"anything", "", true},
         }) {
        // Spaces are not collapsed, so "to  sa" with two spaces is not found. An accent belongs to
        // its letter whether composed or combining, so "cafe" misses both spellings while "CAFÉ"
        // finds the combining one. The sharp s folds to "ss", which is how it is found in
        // "STRASSE".
        EXPECT_EQ(localizedCaseInsensitiveContains(c.haystack, c.needle), c.found)
            << c.haystack << " / " << c.needle;
        // A haystack folded ahead answers the same.
        const CaseInsensitiveContainment::Haystack folded(c.haystack);
        EXPECT_EQ(CaseInsensitiveContainment(c.needle).foundIn(folded), c.found)
            << c.haystack << " / " << c.needle;
    }
}

}  // namespace FontSearchQueryTests
