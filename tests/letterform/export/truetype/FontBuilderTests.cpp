#include <gtest/gtest.h>

#include "letterform/export/truetype/ExportError.hpp"
#include "letterform/export/truetype/FontAcceptance.hpp"
#include "letterform/export/truetype/FontBuilder.hpp"
#include "letterform/export/truetype/FontVerifier.hpp"
#include "letterform/export/truetype/FvarTable.hpp"
#include "letterform/export/truetype/GvarTable.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"
#include "letterform/export/truetype/StatTable.hpp"
#include "support/TrueTypeFixtures.hpp"
#include "support/FontToolChecks.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {
namespace {

FontSource source() {
    FontSource s;
    s.projectID = "5f111111-2222-4333-8444-555555555555";
    return s;
}

FontRevision revision() {
    return {0x00010000, "Version 1.000", "0123456789ABCDEF"};
}

GlyphRecord ring(long cx, long cy, long r, long advance) {
    return glyphRecord({circle(cx, cy, r, true, 12), circle(cx, cy, r / 2, false, 12)}, advance, true);
}

TEST(VuveZirTrueTypeFontBuilder, StaticFontPassesTheVerifierAndIndependentTools) {
    std::vector<GlyphRecord> glyphs = test::controlGlyphs();
    glyphs.push_back(ring(300, 350, 250, 620));  // A
    glyphs.push_back(ring(300, 200, 150, 500));  // x
    CharacterMap cmap = test::controlMap();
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
    EXPECT_EQ(font.size() % 4, 0u);
    EXPECT_EQ(checksum(font), 0xB1B0AFBAu);
    EXPECT_EQ(readUInt16(font, 4), 11);  // with kern
    verifyDirectoryAndChecksums(font);
    verifyRequiredControlGlyphs(font);
    verifyNameRecords(font, {});
    MetricExpectations e;
    e.mappedScalars = {0x20, 0x41, 0x78};
    e.drawnScalars = {0x41, 0x78};
    verifyMetricTables(font, e);
    EXPECT_EQ(test::fontToolComplaints(font, "static"), "");

    VuveZirTrueTypeArtifact artifact{font, "", "", "x.ttf", {" ", "A", "x"}, {}, {}};
    VuveZirFontValidation validation = validate(artifact);
    EXPECT_EQ(validation.glyphCount, 6);
    EXPECT_EQ(validation.familyName, "Export Test 5F111111-0123456789ABCDEF");
    EXPECT_EQ(validation.postScriptName, "Export-Test-5F111111-0123456789ABCDEF");
}

TEST(VuveZirTrueTypeFontBuilder, VariableFontPassesIndependentTools) {
    std::vector<GlyphRecord> light = test::controlGlyphs(), bold = test::controlGlyphs();
    light.push_back(ring(300, 350, 200, 620));
    bold.push_back(ring(310, 350, 240, 690));
    CharacterMap cmap = test::controlMap();
    cmap[0x4F] = 4;
    FontSource s = source();
    s.drawnScalars = {0x4F};
    std::vector<Table> extra = {
        {"STAT", statTable(400, 700, true)}, {"fvar", fvarTable(400, 700)}, {"gvar", gvarTable(light, bold)}};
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
    EXPECT_EQ(readUInt16(font, 4), 13);
    verifyDirectoryAndChecksums(font);
    verifyRequiredControlGlyphs(font);
    EXPECT_EQ(test::fontToolComplaints(font, "variable"), "");
}

}  // namespace
}  // namespace glyphmere::VuveZirTrueTypeExporter
