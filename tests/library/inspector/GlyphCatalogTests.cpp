/*
 * Holds the glyph catalogue to its order, its completeness, its polling for cancellation and the
 * SVG text it produces. Where it can, a test takes the expected values from a second source: a
 * walk over the code points, a glyph count read with FreeType, or an outline built by hand.
 * allEntries and entryOf supply lists and single entries, and expectWholeAndOrdered checks a list
 * as a whole. One test reads a CJK collection from a fixed system path, so its result also depends
 * on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "library/inspector/GlyphCatalog.hpp"
#include "platform/Font.hpp"
#include "platform/TextEngine.hpp"

namespace GlyphCatalogTests {

using namespace glyphmere;

namespace {

const FontFile cjkFile{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};

std::vector<GlyphEntry> allEntries(const Font& font) {
    return GlyphCatalog::entries(font, [] { return false; });
}

// The result points into the given vector, so the vector must outlive it. It is null when no entry
// has that code point.
const GlyphEntry* entryOf(const std::vector<GlyphEntry>& entries, char32_t scalar) {
    for (const GlyphEntry& entry : entries)
        if (entry.scalar == scalar) return &entry;
    return nullptr;
}

// The catalogue order and completeness: every glyph but 0 once, mapped by code point, then
// unmapped by glyph number; each mapped glyph carries the lowest code point that reaches it.
void expectWholeAndOrdered(const std::vector<GlyphEntry>& entries, int glyphCount) {
    // Glyph 0 is left out, hence the one added. With the count settled, the checks below for zero
    // and for repeats also prove completeness: of 5 glyphs, 4 different entries other than 0 must
    // be 1 to 4.
    ASSERT_EQ(static_cast<int>(entries.size()) + 1, glyphCount);
    std::vector<bool> seen(static_cast<std::size_t>(glyphCount), false);
    bool unmapped = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GlyphEntry& entry = entries[i];
        ASSERT_NE(entry.glyph, 0);
        ASSERT_FALSE(seen[entry.glyph]);
        seen[entry.glyph] = true;
        // The flag is never reset, so any mapped entry after the first unmapped one fails the next
        // check.
        if (!entry.scalar) unmapped = true;
        ASSERT_FALSE(unmapped && entry.scalar) << "a mapped entry after an unmapped one";
        if (i == 0) continue;
        const GlyphEntry& before = entries[i - 1];
        if (entry.scalar && before.scalar) {
            // The comparison is strict, so it rules out a code point listed twice as well as a
            // wrong order.
            ASSERT_LT(*before.scalar, *entry.scalar);
        }
        if (!entry.scalar && !before.scalar) {
            ASSERT_LT(before.glyph, entry.glyph);
        }
    }
}

TEST(GlyphCatalog, ListsEveryGlyphOfHelveticaAndDejaVuOnceInCatalogueOrder) {
    for (const char* name : {"Helvetica", "DejaVuSans"}) {
        SCOPED_TRACE(name);
        const auto font = TextEngine::font(name, 100);
        const auto entries = allEntries(*font);
        expectWholeAndOrdered(entries, font->glyphCount());
        const GlyphEntry* a = entryOf(entries, U'A');
        ASSERT_NE(a, nullptr);
        // The queries cover the code, the name, a part of each and the character itself. "a" is
        // not the character A, but it matches because names ignore case.
        for (const char* query : {"U+0041", "LATIN CAPITAL LETTER A", "u+00", "capital", "A", "a"})
            EXPECT_TRUE(a->matches(query)) << query;
        EXPECT_FALSE(a->matches("LATIN SMALL"));
        const auto svg = GlyphCatalog::svg(*font, a->glyph);
        ASSERT_TRUE(svg.has_value());
        EXPECT_NE(svg->find("<path"), std::string::npos);
        EXPECT_EQ(a->title(), "LATIN CAPITAL LETTER A");
        EXPECT_EQ(a->group(), "Letters");
    }
}

TEST(GlyphCatalog, AGlyphReachedFromTwoCodePointsCarriesTheLowerOne) {
    const auto font = TextEngine::font("DejaVuSans", 100);
    const auto entries = allEntries(*font);
    std::map<std::uint32_t, char32_t> lowest;
    // Walks upward and keeps the first code point seen for a glyph, which is therefore the lowest.
    // Surrogates are skipped because they are not characters, and glyph 0 because it stands for a
    // missing one.
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (auto glyph = font->glyph(c); glyph && *glyph != 0 && !lowest.contains(*glyph)) lowest[*glyph] = c;
    }
    for (const GlyphEntry& entry : entries) {
        if (!entry.scalar) {
            EXPECT_FALSE(lowest.contains(entry.glyph)) << entry.glyph;
            continue;
        }
        EXPECT_EQ(*entry.scalar, lowest.at(entry.glyph)) << entry.glyphName;
    }
    // Keeps the comparison above from passing merely because neither side mapped anything.
    EXPECT_GT(lowest.size(), 3000u);
}

TEST(GlyphCatalog, CancellationIsPolledAtFixedPointsAndDropsEverything) {
    const auto font = TextEngine::font("DejaVuSans", 100);
    // Answering true at call n: before the scan, at U+0000, at U+0400, … and at the end.
    for (int at : {1, 2, 3, 40}) {
        int calls = 0;
        const auto result = GlyphCatalog::entries(*font, [&] { return ++calls >= at; });
        EXPECT_TRUE(result.empty()) << at;
        // The count must stop at the answer true: after a cancellation the scan may not ask again.
        EXPECT_EQ(calls, at);
    }
    // Counting every poll of a whole run: 1 + 64 per populated plane + one per 1,024 glyphs + 1.
    int calls = 0;
    const auto whole = GlyphCatalog::entries(*font, [&] {
        ++calls;
        return false;
    });
    ASSERT_FALSE(whole.empty());
    // Rounds up the number of polls for the glyphs from 1 to the last. With 6,253 glyphs, 6251 /
    // 1024 is 6, so there are 7 polls.
    const int glyphPolls = (font->glyphCount() - 2) / 1024 + 1;
    // The 2 are the first and the last poll. What remains comes from the code points, and a plane
    // of 65,536 polled every 1,024 gives 64. The remainder is tested because the number of planes
    // depends on the font.
    EXPECT_EQ((calls - 2 - glyphPolls) % 64, 0);
    // Cancelled after everything was read, the result is still empty.
    int last = 0;
    // The answer is true at the very last poll counted above, which relies on two runs over the
    // same font polling equally often.
    EXPECT_TRUE(GlyphCatalog::entries(*font, [&] { return ++last == calls; }).empty());
}

TEST(GlyphCatalog, TheCjkFaceListsItsGlyphsWithGeneratedNames) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, cjkFile.path.c_str(), 0, &face), 0);
    // The expected count comes from FreeType and not from the catalogue under test. It is copied
    // out before the face is released, since it lives in the face.
    const int glyphCount = static_cast<int>(face->num_glyphs);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const auto entries = GlyphCatalog::entries(cjkFile, [] { return false; });
    expectWholeAndOrdered(entries, glyphCount);
    const GlyphEntry* one = entryOf(entries, U'\u5B57');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->code(), "U+5B57");
    EXPECT_EQ(one->title(), "CJK UNIFIED IDEOGRAPH-5B57");
    EXPECT_EQ(one->group(), "Letters");
    // The expected glyph name is made from the glyph number, which needs no name stored in the
    // font.
    EXPECT_EQ(one->glyphName, "glyph" + std::to_string(one->glyph));
    EXPECT_TRUE(one->matches("\u5B57"));
    EXPECT_TRUE(one->matches("ideograph-5b5"));
    const GlyphEntry* hiragana = entryOf(entries, U'\u3042');
    ASSERT_NE(hiragana, nullptr);
    EXPECT_EQ(hiragana->title(), "HIRAGANA LETTER A");
    int calls = 0;
    // The overload that takes a file has to honour cancellation as well, and stop at the poll that
    // answers true.
    EXPECT_TRUE(GlyphCatalog::entries(cjkFile, [&] { return ++calls >= 3; }).empty());
    EXPECT_EQ(calls, 3);
}

TEST(GlyphEntry, CodesTitlesGroupsAndMatches) {
    struct Case {
        GlyphEntry entry;
        const char* code;
        const char* title;
        const char* group;
    };
    // The title falls back to the glyph name where there is no character name to show: for the
    // tab, which is a control character, for the private-use U+E000, and for a glyph without a
    // code point.
    const Case cases[] = {
        {{36, U'A', "A"}, "U+0041", "LATIN CAPITAL LETTER A", "Letters"},
        {{9, U'\u0301', "acutecomb"}, "U+0301", "COMBINING ACUTE ACCENT", "Marks"},
        {{20, U'5', "five"}, "U+0035", "DIGIT FIVE", "Numbers"},
        {{16, U'\u2013', "endash"}, "U+2013", "EN DASH", "Punctuation"},
        {{14, U'+', "plus"}, "U+002B", "PLUS SIGN", "Symbols / other"},
        {{3, U' ', "space"}, "U+0020", "SPACE", "Symbols / other"},
        {{4, U'\t', "tab"}, "U+0009", "tab", "Symbols / other"},
        {{5, U'\U0001F600', "grin"}, "U+1F600", "GRINNING FACE", "Symbols / other"},
        {{5, U'\uE000', "private"}, "U+E000", "private", "Symbols / other"},
        {{12, std::nullopt, "f_f"}, "GID 12", "f_f", "Unmapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.entry.code(), c.code);
        EXPECT_EQ(c.entry.title(), c.title);
        EXPECT_EQ(c.entry.group(), c.group);
        EXPECT_EQ(c.entry.id(), c.entry.glyph);
    }
    const GlyphEntry unmapped{12, std::nullopt, "f_f"};
    // "GID 1" is found inside "GID 12", and an empty query matches. Without a code point there is
    // no "U+" code to search, so that query fails below.
    for (const char* query : {"", "GID 1", "gid 12", "F_F"}) EXPECT_TRUE(unmapped.matches(query)) << query;
    EXPECT_FALSE(unmapped.matches("U+"));
    // The exact-character rule is case-sensitive; the names are not.
    const GlyphEntry eacute{99, U'\u00E9', "glyph99"};
    EXPECT_TRUE(eacute.matches("\u00E9"));
    EXPECT_TRUE(eacute.matches("small letter e with"));
    // É equals neither the character é nor any part of its names, so upper case alone is enough to
    // miss.
    EXPECT_FALSE(eacute.matches("\u00C9"));
}

TEST(GlyphCatalog, SvgOfARectangleIsItsBoxWithAMarginAndTheYAxisDownwards) {
    GlyphOutline rectangle;
    using K = GlyphOutline::Kind;
    rectangle.elements = {{K::move, {{10, -20}}},
                          {K::line, {{110, -20}}},
                          {K::line, {{110, 180}}},
                          {K::line, {{10, 180}}},
                          {K::close, {}}};
    // The margin is 4 on each side, so a box of 100 × 200 gives a view box of 108 × 208. A point
    // maps to x - minX + 4 and maxY - y + 4: (10, -20) becomes (4, 204), and (110, 180) becomes
    // (104, 4).
    rectangle.bounds = {10, -20, 110, 180};
    EXPECT_EQ(
        GlyphCatalog::svg(rectangle),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 108.0 208.0\"><path fill=\"currentColor\" "
        "d=\"M4.000 204.000 L104.000 204.000 L104.000 4.000 L4.000 4.000 Z\"/></svg>");
    GlyphOutline curve;
    curve.elements = {{K::move, {{0, 0}}},
                      {K::quadratic, {{50, 100}, {100, 0}}},
                      {K::cubic, {{80, -10}, {20, -10}, {0, 0}}},
                      {K::close, {}}};
    // The box follows the curve and not its control points: the quadratic peaks at 50 although its
    // control point is at 100, and the cubic dips to -7.5 although its controls are at -10. A
    // control point may thus fall outside the view box, as 50 - 100 + 4 = -46 shows.
    curve.bounds = {0, -7.5, 100, 50};
    EXPECT_EQ(
        GlyphCatalog::svg(curve),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 108.0 65.5\"><path fill=\"currentColor\" "
        "d=\"M4.000 54.000 Q54.000 -46.000 104.000 54.000 C84.000 64.000 24.000 64.000 4.000 54.000 "
        "Z\"/></svg>");
    EXPECT_FALSE(GlyphCatalog::svg(GlyphOutline{}).has_value());
}

TEST(GlyphCatalog, OutlinesKeepTheirCurveKindsAndTightBoxes) {
    // DejaVu's TrueType outlines stay quadratic; the stand-in of Helvetica is CFF (cubic).
    const auto dejavu = TextEngine::font("DejaVuSans", 100);
    const auto o = GlyphCatalog::svg(*dejavu, *dejavu->glyph(U'o'));
    ASSERT_TRUE(o);
    // The leading space matters: the path writes a command after a space, so the search finds a Q
    // or C command and not a letter elsewhere in the markup.
    EXPECT_NE(o->find(" Q"), std::string::npos);
    EXPECT_EQ(o->find(" C"), std::string::npos);
    const auto helvetica = TextEngine::font("Helvetica", 100);
    const auto ho = GlyphCatalog::svg(*helvetica, *helvetica->glyph(U'o'));
    ASSERT_TRUE(ho);
    EXPECT_NE(ho->find(" C"), std::string::npos);
    // The tight box of "o" at 100 pt: its overshoots lie a little past the baseline and x-height.
    GlyphOutlineSource source(dejavu);
    const auto outline = source.outline(*dejavu->glyph(U'o'));
    ASSERT_TRUE(outline);
    EXPECT_LT(outline->bounds.minY, 0);
    EXPECT_GT(outline->bounds.maxY, dejavu->xHeight());
    EXPECT_LT(outline->bounds.maxY, dejavu->xHeight() + 3);
    // A glyph without an outline (the space) has no SVG; nor has a glyph past the font's end.
    EXPECT_FALSE(GlyphCatalog::svg(*dejavu, *dejavu->glyph(U' ')).has_value());
    EXPECT_FALSE(GlyphCatalog::svg(*dejavu, 65535).has_value());
    // The size scales the points.
    const auto small = TextEngine::font("DejaVuSans", 10);
    GlyphOutlineSource smallSource(small);
    // At a tenth of the size the box must be a tenth as wide, to within rounding of the
    // arithmetic, so the outline may not be snapped to whole points.
    EXPECT_NEAR(smallSource.outline(*small->glyph(U'o'))->bounds.width(), outline->bounds.width() / 10, 1e-9);
}

}  // namespace

}  // namespace GlyphCatalogTests
