/*
 * Builds complete TrueType fonts in memory and checks them with the project's own verifiers, with
 * outside font tools and with the acceptance check that draws text. Glyph records, a character map
 * and names go into buildFont, and the resulting bytes go to the checks. Glyph indices follow from
 * position: the control glyphs come first and the added ones after them, so the character map must
 * be filled to match the order of the pushes. The variable font also takes STAT, fvar and gvar
 * tables made from a light and a bold set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/FontAcceptance.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/FontVerifier.hpp"
#include "letterform/export/truetype/FvarTable.hpp"
#include "letterform/export/truetype/GvarTable.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"
#include "letterform/export/truetype/StatTable.hpp"
#include "support/FontToolChecks.hpp"
#include "support/TrueTypeFixtures.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {
namespace FontBuilderTests {

namespace {

FontSource source() {
    FontSource s;
    s.projectID = "5f111111-2222-4333-8444-555555555555";
    return s;
}

FontRevision revision() {
    return {0x00010000, "Version 1.000", "0123456789ABCDEF"};
}

// An outer circle and one of half its radius with the opposite flag. ring(300, 350, 250, 620) has
// radii 250 and 125 and spans x from 50 to 550, inside its advance of 620.
GlyphRecord ring(long cx, long cy, long r, long advance) {
    return glyphRecord({circle(cx, cy, r, true, 12), circle(cx, cy, r / 2, false, 12)}, advance, true);
}

TEST(VuveZirTrueTypeFontBuilder, StaticFontPassesTheVerifierAndIndependentTools) {
    std::vector<GlyphRecord> glyphs = test::controlGlyphs();
    glyphs.push_back(ring(300, 350, 250, 620));  // A
    glyphs.push_back(ring(300, 200, 150, 500));  // x
    CharacterMap cmap = test::controlMap();
    // The four control glyphs hold indices 0 to 3, so A is 4 and x is 5 in the order pushed above.
    // Another glyph in between would need these numbers changed.
    cmap[0x41] = 4;
    cmap[0x78] = 5;
    FontSource s = source();
    s.drawnScalars = {0x41, 0x78};
    s.kerning = {{"A", "x", -40}, {"x", "A", -20}};
    Bytes font = buildFont({.source = s,
                            .familyName = "Export Test 5F111111-0123456789ABCDEF",
                            .postScriptName = "Export-Test-5F111111-0123456789ABCDEF",
                            .revision = revision(),
                            .glyphs = glyphs,
                            .cmap = cmap,
                            .weightClass = 400,
                            .extraTables = {},
                            .variableStyleName = std::nullopt,
                            .extraNames = {}});
    // The checksum adds up 32-bit words, so the file length has to be a multiple of 4.
    EXPECT_EQ(font.size() % 4, 0u);
    // The value OpenType prescribes for a whole font: the adjustment field in the head table is
    // chosen to bring the sum to exactly this number.
    EXPECT_EQ(checksum(font), 0xB1B0AFBAu);
    // The table count sits at byte 4 of the font header.
    EXPECT_EQ(readUInt16(font, 4), 11);  // with kern
    verifyDirectoryAndChecksums(font);
    verifyRequiredControlGlyphs(font);
    verifyNameRecords(font, {});
    MetricExpectations e;
    // The space is mapped but has no outline, so it is missing from the drawn scalars below.
    e.mappedScalars = {0x20, 0x41, 0x78};
    e.drawnScalars = {0x41, 0x78};
    verifyMetricTables(font, e);
    EXPECT_EQ(test::fontToolComplaints(font, "static"), "");

    // The acceptance check takes the mapped characters as strings, in contrast to the scalars used
    // above.
    VuveZirTrueTypeArtifact artifact{font, "", "", "x.ttf", {" ", "A", "x"}, {}, {}};
    VuveZirFontValidation validation = validate(artifact);
    EXPECT_EQ(validation.glyphCount, 6);
    EXPECT_EQ(validation.familyName, "Export Test 5F111111-0123456789ABCDEF");
    EXPECT_EQ(validation.postScriptName, "Export-Test-5F111111-0123456789ABCDEF");
}

TEST(VuveZirTrueTypeFontBuilder, VariableFontPassesIndependentTools) {
    // gvar stores a movement for each point, so both sets need the same glyphs, contours and point
    // counts. The two rings are built alike and differ just in position, radius and advance (620
    // and 690).
    std::vector<GlyphRecord> light = test::controlGlyphs(), bold = test::controlGlyphs();
    light.push_back(ring(300, 350, 200, 620));
    bold.push_back(ring(310, 350, 240, 690));
    CharacterMap cmap = test::controlMap();
    cmap[0x4F] = 4;
    FontSource s = source();
    s.drawnScalars = {0x4F};
    std::vector<Table> extra = {
        {"STAT", statTable(400, 700, true)}, {"fvar", fvarTable(400, 700)}, {"gvar", gvarTable(light, bold)}};
    // The light set supplies the default outlines and the bold one enters through gvar alone. The
    // extra names use ids from 256 up, the range OpenType leaves to the font itself.
    Bytes font = buildFont({.source = s,
                            .familyName = "Var Test",
                            .postScriptName = "Var-Test",
                            .revision = revision(),
                            .glyphs = light,
                            .cmap = cmap,
                            .weightClass = 400,
                            .extraTables = extra,
                            .variableStyleName = "Regular",
                            .extraNames = {{256, "Weight"}, {257, "Regular"}, {258, "Bold"}}});
    // The static font's 11 tables, less kern because no pairs are given, plus STAT, fvar and gvar
    // make 13.
    EXPECT_EQ(readUInt16(font, 4), 13);
    verifyDirectoryAndChecksums(font);
    verifyRequiredControlGlyphs(font);
    EXPECT_EQ(test::fontToolComplaints(font, "variable"), "");
}

// Writes U+4E00 + i as three UTF-8 bytes: i = 0 gives E4 B8 80. The three-byte form holds from
// U+0800 to U+FFFF, and the highest value used here, i = 1199, is U+52AF.
std::string acceptanceCharacter(int i) {
    char32_t c = 0x4E00 + static_cast<char32_t>(i);
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// A font of `count` characters, each an empty glyph of advance 1000 except the one at
// `inked`, which holds the given outline.
VuveZirTrueTypeArtifact acceptanceFont(int count, std::optional<int> inked, const TTContour& outline) {
    std::vector<GlyphRecord> glyphs = test::controlGlyphs();
    CharacterMap cmap = test::controlMap();
    FontSource source;
    source.projectID = "5f111111-2222-4333-8444-555555555555";
    VuveZirTrueTypeArtifact artifact;
    artifact.mappedCharacters = {" "};
    for (int i = 0; i < count; ++i) {
        // An empty optional equals no int, so without an inked index this gives blank glyphs
        // throughout.
        glyphs.push_back(inked == i ? glyphRecord({outline}, 1000, false) : emptyGlyph(1000));
        // The glyph just pushed has index size - 1. Indices are 16 bits wide, which bounds the
        // count a caller may ask for.
        cmap[0x4E00 + i] = static_cast<std::uint16_t>(glyphs.size() - 1);
        artifact.mappedCharacters.push_back(acceptanceCharacter(i));
    }
    // Has to name the same character that got the outline in the loop, and stays empty when none
    // did.
    if (inked) source.drawnScalars = {static_cast<std::uint32_t>(0x4E00 + *inked)};
    artifact.data = buildFont({.source = source,
                               .familyName = "Acceptance 5F111111-0123456789ABCDEF",
                               .postScriptName = "Acceptance-5F111111-0123456789ABCDEF",
                               .revision = {0x00010000, "Version 1.000", "0123456789ABCDEF"},
                               .glyphs = glyphs,
                               .cmap = cmap,
                               .weightClass = 400,
                               .extraTables = {},
                               .variableStyleName = std::nullopt,
                               .extraNames = {}});
    return artifact;
}

// 1,200 characters of advance 1000 set at 48 px are far wider than one cairo surface and
// one drawn line: ink anywhere, even in the last line or far above its glyph's origin,
// passes the check; a font that draws nothing at all is refused.
TEST(VuveZirFontAcceptance, InkIsFoundInAnyLineOfALongText) {
    struct Case {
        const char* name;
        std::optional<int> inked;
        TTContour outline;
        bool accepted;
    };
    // The raised circle tops out at y = 30400, still inside the signed 16-bit range of TrueType
    // coordinates.
    const std::vector<Case> cases = {
        {"first glyph", 0, circle(500, 350, 250, true), true},
        {"last glyph", 1199, circle(500, 350, 250, true), true},
        {"ink far above the baseline", 600, circle(500, 30000, 400, true), true},
        {"no ink", std::nullopt, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VuveZirTrueTypeArtifact font = acceptanceFont(1200, c.inked, c.outline);
        // validate either returns or throws, and both paths test c.accepted, so a wrongly accepted
        // font and a wrongly refused one each fail under their case name.
        try {
            VuveZirFontValidation validation = validate(font);
            EXPECT_TRUE(c.accepted) << "a font without ink was accepted";
            // 1200 characters plus the 4 control glyphs.
            EXPECT_EQ(validation.glyphCount, 1204);
            EXPECT_EQ(validation.familyName, "Acceptance 5F111111-0123456789ABCDEF");
            // The whole list must come back in order, space first, even though at most one
            // character has ink.
            EXPECT_EQ(validation.verifiedCharacters, font.mappedCharacters);
        } catch (const ExportError& error) {
            EXPECT_FALSE(c.accepted) << error.what();
            EXPECT_EQ(error, ExportError::coreTextRejectedFont());
        }
    }
}

}  // namespace
}  // namespace FontBuilderTests

}  // namespace glyphmere::VuveZirTrueTypeExporter
