/*
 * Checks how a font's facts are worked out, from hand-built OS/2 tables and from fixture faces
 * opened through TextEngine. The synthetic tables cover short tables and out-of-range numbers,
 * which real fonts seldom offer. The fixture tests go through FontFacts::read and cover metrics,
 * style flags, features, variable instances, collections and packed fonts.
 */
#include <gtest/gtest.h>

#include "library/catalog/FontFacts.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

namespace FontFactsTests {

using namespace glyphmere;

namespace {

// Builds a table of the given length with big-endian 16-bit weight at byte 4 and width at byte 6.
// The ten panose bytes from 32 hold 2 to 11, so a reader that is off by one shows at once.
std::string os2(std::size_t size, int weight, int width = 5) {
    std::string table(size, '\0');
    auto put = [&](std::size_t at, int value) {
        // A number is written only if both its bytes fit. At size 7 the weight at 4 and 5 is
        // present, but the width would need bytes 6 and 7 and is left out.
        if (at + 1 < size) {
            table[at] = static_cast<char>(value >> 8);
            table[at + 1] = static_cast<char>(value & 0xFF);
        }
    };
    put(4, weight);
    put(6, width);
    for (std::size_t i = 32; i < 42 && i < size; ++i) table[i] = static_cast<char>(i - 30);
    return table;
}

TEST(FontFacts, OS2Fields) {
    struct Case {
        std::optional<std::string> table;
        int weight, width;
        std::size_t panose;
    };
    // Weights 0 and 1001 fall back to 400 while 1000 is kept, and a missing width gives 5. A width
    // of 12 passes through unchanged. Panose is all or nothing: 41 bytes cut off its last digit
    // and give none, 42 give all ten.
    const Case cases[] = {
        {std::nullopt, 400, 5, 0},    {os2(100, 0), 400, 5, 10},    {os2(100, 1000), 1000, 5, 10},
        {os2(100, 1001), 400, 5, 10}, {os2(6, 700), 700, 5, 0},     {os2(7, 700), 700, 5, 0},
        {os2(8, 300, 3), 300, 3, 0},  {os2(41, 500, 7), 500, 7, 0}, {os2(42, 500, 12), 500, 12, 10},
        {os2(4, 700), 400, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table ? c.table->size() : 0);
        const FontFactsOS2 facts = readOS2Facts(c.table);
        EXPECT_EQ(facts.weight, c.weight);
        EXPECT_EQ(facts.widthClass, c.width);
        EXPECT_EQ(facts.panose.size(), c.panose);
    }
    EXPECT_EQ(readOS2Facts(os2(42, 400)).panose, (std::vector<std::uint8_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Contrast is the fifth panose digit and counts only when the first digit is 2. In the values
// tried, 8 is high contrast and 7 is not, while 1 gives no value at all. With first digit 3, even
// a 9 is ignored.
TEST(FontFacts, PanoseContrast) {
    FontFacts facts;
    facts.panose = {2, 0, 0, 0, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(facts.panoseContrast(), 8);
    EXPECT_TRUE(facts.panoseIndicatesHighContrast());
    facts.panose[4] = 7;
    EXPECT_EQ(facts.panoseContrast(), 7);
    EXPECT_FALSE(facts.panoseIndicatesHighContrast());
    facts.panose[4] = 1;
    EXPECT_FALSE(facts.panoseContrast());
    facts.panose = {3, 0, 0, 0, 9, 0, 0, 0, 0, 0};
    EXPECT_FALSE(facts.panoseContrast());
    EXPECT_FALSE(facts.panoseIndicatesHighContrast());
    facts.panose.clear();
    EXPECT_FALSE(facts.panoseContrast());
}

FontFacts factsOf(const std::string& name) {
    return FontFacts::read(*TextEngine::font(name, 24));
}

TEST(FontFacts, ReadFromTheFixtureFaces) {
    const FontFacts sans = factsOf("DejaVuSans");
    EXPECT_EQ(sans.weight, 400);
    EXPECT_FALSE(sans.italic);
    EXPECT_GT(sans.glyphCount, 1000);
    EXPECT_EQ(sans.widthClass, 5);
    EXPECT_EQ(sans.panose.size(), 10u);
    EXPECT_FALSE(sans.variable || sans.color || sans.bitmap || sans.monospace);
    EXPECT_NEAR(sans.ascenderRatio, 0.928, 0.01);
    EXPECT_NEAR(sans.descenderRatio, 0.236, 0.01);
    EXPECT_GT(sans.xHeightRatio, 0.5);
    EXPECT_GT(sans.capHeightRatio, sans.xHeightRatio);
    EXPECT_GT(sans.averageAdvanceRatio, 0.4);
    EXPECT_NE(std::find(sans.features.begin(), sans.features.end(), "kern"), sans.features.end());
    // Finds equal neighbours, so a feature tag listed twice in a row would fail here.
    EXPECT_EQ(std::adjacent_find(sans.features.begin(), sans.features.end()), sans.features.end());

    EXPECT_EQ(factsOf("DejaVuSans-Bold").weight, 700);
    EXPECT_TRUE(factsOf("DejaVuSans-Oblique").italic);
    EXPECT_EQ(factsOf("DejaVuSansCondensed").widthClass, 4);
    EXPECT_TRUE(factsOf("DejaVuSansMono").monospace);
    EXPECT_FALSE(factsOf("LiberationSans").foundry.empty());

    const FontFacts emoji = factsOf("NotoColorEmoji");
    EXPECT_TRUE(emoji.color);
    EXPECT_TRUE(emoji.bitmap);
    // No glyph for the Latin sample letters.
    EXPECT_EQ(emoji.averageAdvanceRatio, 0);

    // A face whose facts must match those of an absent OS/2 table: weight 400, width 5 and no
    // panose.
    const FontFacts bare = factsOf("GlyphmereBare-Regular");
    EXPECT_EQ(bare.weight, 400);
    EXPECT_EQ(bare.widthClass, 5);
    EXPECT_TRUE(bare.panose.empty());
    EXPECT_FALSE(bare.panoseContrast());
    EXPECT_FALSE(bare.panoseIndicatesHighContrast());
}

TEST(FontFacts, NamedInstancesOfVariableFontsAreVariableWithTheirOwnWeight) {
    const FontFacts bold = factsOf("Inter-Bold");
    EXPECT_TRUE(bold.variable);
    EXPECT_EQ(bold.weight, 700);
    EXPECT_EQ(factsOf("Inter-Light").weight, 300);
}

TEST(FontFacts, RatiosAreFractionsOfTheSize) {
    const FontFacts at24 = FontFacts::read(*TextEngine::font("DejaVuSans", 24));
    const FontFacts at48 = FontFacts::read(*TextEngine::font("DejaVuSans", 48));
    EXPECT_NEAR(at24.xHeightRatio, at48.xHeightRatio, 1e-6);
    // Below one point the size counts as one.
    const FontFacts tiny = FontFacts::read(*TextEngine::font("DejaVuSans", 0.5));
    // The ascender measured at half a point is divided by 1 instead of 0.5, so the ratio is
    // halved: about 0.928 becomes about 0.464.
    EXPECT_NEAR(tiny.ascenderRatio, at24.ascenderRatio / 2, 1e-6);
}

}  // namespace

namespace {

TEST(FontFacts, CollectionsAndWoffFilesAreReadByTheirOwnTables) {
    const FontFacts light = factsOf("GlyphmerePair-Light");
    const FontFacts heavy = factsOf("GlyphmerePair-Heavy");
    EXPECT_EQ(light.weight, 300);
    EXPECT_EQ(heavy.weight, 900);
    // Index 1 is the second face of a file, so its weight of 900 shows that the tables are looked
    // up by face and not taken from the first.
    EXPECT_EQ(TextEngine::faceFile("GlyphmerePair-Heavy")->faceIndex(), 1);

    const FontFacts packed = factsOf("GlyphmerePacked-Regular");
    const FontFacts plain = factsOf("GlyphmereTwin-Regular");
    EXPECT_EQ(packed.glyphCount, plain.glyphCount);
    // Keeps the comparison from passing on two fonts that both failed to yield glyphs; the check
    // for an advance above 0 does the same for the ratio.
    EXPECT_GT(packed.glyphCount, 90);
    EXPECT_EQ(packed.features, plain.features);
    EXPECT_EQ(packed.averageAdvanceRatio, plain.averageAdvanceRatio);
    EXPECT_GT(packed.averageAdvanceRatio, 0);
}

}  // namespace

}  // namespace FontFactsTests
