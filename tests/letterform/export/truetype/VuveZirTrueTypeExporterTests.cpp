/*
 * Whole projects are exported here and the results judged from outside: by font tools, by FreeType
 * and by polygon arithmetic. The small helpers build a project from strokes given in fractions of
 * the design box; an export turns it into bytes or a typed refusal, and the bytes go on to the
 * exporter's own verifiers, to ReadFont or to a script. Exports made inside the fixture are also
 * kept and handed to the tools when each test ends. Other tests stop before a font exists and
 * compare contours directly, and the SVG tests hold the two formats to the same boxes.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <polyclipping/clipper.hpp>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/export/svg/VuveZirSVGCollectionExporter.hpp"
#include "letterform/export/svg/VuveZirSVGExporter.hpp"
#include "letterform/export/truetype/GlyphOutlines.hpp"
#include "letterform/export/truetype/Identity.hpp"
#include "letterform/export/truetype/Naming.hpp"
#include "letterform/export/truetype/VuveZirTrueTypeExporter.hpp"
#include "platform/Locations.hpp"
#include "support/ExportedFonts.hpp"
#include "support/FontToolChecks.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {
namespace {

// Returns the ExportError that f throws. Some tests expect the very error returned at the end, so
// it is the recorded failure, not the comparison, that catches an f which throws nothing.
// Exceptions of other types pass through.
template <class F>
ExportError thrown(F&& f) {
    try {
        f();
    } catch (const ExportError& error) {
        return error;
    }
    ADD_FAILURE() << "no ExportError thrown";
    return ExportError::coreTextRejectedFont();
}

VuveZirPoint pt(double x, double y) {
    VuveZirPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// The width is a fraction of the design width: at 620 units the default 0.05 is a pen 31 units
// across.
VuveZirStroke pen(std::vector<VuveZirPoint> points, double width = 0.05,
                  VuveZirNibStyle nib = VuveZirNibStyle::round) {
    VuveZirStroke s;
    s.points = std::move(points);
    s.width = width;
    s.nibStyle = nib;
    return s;
}

// A stroke that holds filled vector paths and no pen points.
VuveZirStroke shape(std::vector<VuveZirVectorPath> paths) {
    VuveZirStroke s;
    s.vectorPaths = std::move(paths);
    return s;
}

// Creates the glyph if the project has none for c and otherwise replaces its strokes, leaving its
// other fields as they were. It does not add c to the project's character list. When masters
// exist, the change goes to the one being edited.
void draw(VuveZirProject& p, const std::string& c, std::vector<VuveZirStroke> strokes) {
    VuveZirGlyph& g = p.glyphs[c];
    g.character = c;
    g.strokes = std::move(strokes);
}

// Z is listed but never drawn, which gives the tests a character to leave out. The fixed ID
// matters because it goes into the family name. Between them the drawn glyphs use all three nibs
// and a filled shape.
VuveZirProject drawnProject(std::vector<std::string> characters = {"A", "x", "H", "Z"}) {
    VuveZirProject p =
        VuveZirProject::make("5F111111-2222-4333-8444-555555555555", "Export Test", characters);
    draw(p, "A", {pen({pt(0.12, 0.2), pt(0.5, 0.82), pt(0.88, 0.2)})});
    draw(p, "x", {shape({VuveZirVectorMath::rectangle({0.2, 0.2, 0.5, 0.3}, true)})});
    draw(p, "H",
         {pen({pt(0.2, 0.2), pt(0.2, 0.8)}, 0.04, VuveZirNibStyle::marker),
          pen({pt(0.5, 0.5)}, 0.04, VuveZirNibStyle::outline)});
    return p;
}

// Every font an export returns in these tests also goes through ots-sanitize and fontTools
// at the end of the test: the fixture's export calls keep them.
class TrueTypeExport : public testing::Test, protected test::ExportedFonts {
protected:
    // Runs even after a failed ASSERT has cut the test body short, so the fonts exported up to
    // then are still checked.
    void TearDown() override { EXPECT_EQ(toolComplaints(), ""); }
};

TEST_F(TrueTypeExport, VariableCheckOutputInAMissingFolderFailsWithTheFileError) {
    std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-variable-output-");
    std::filesystem::path missing = folder / "missing" / "variable.ttf";
    // The check reads its output path from the environment, which the whole process shares. The
    // variable is therefore removed again below, before other tests run.
    setenv("GLYPHMERE_VARIABLE_TEST_OUTPUT", missing.c_str(), 1);
    try {
        variableSelfTest();
        ADD_FAILURE() << "the check wrote into a missing folder";
    } catch (const ExportError& error) {
        // A refusal of the font itself would arrive here and counts as a failure: the font must be
        // good, and only writing it may fail, with an ordinary Error.
        ADD_FAILURE() << error.what();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
    setenv("GLYPHMERE_VARIABLE_TEST_OUTPUT", "", 1);
    EXPECT_NO_THROW(variableSelfTest());  // an empty value writes nothing
    unsetenv("GLYPHMERE_VARIABLE_TEST_OUTPUT");
    // The missing folder was not created on the way, and neither call left a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

TEST_F(TrueTypeExport, StaticExportMapsDrawnCharactersAndPassesTheTools) {
    VuveZirProject project = drawnProject();
    VuveZirTrueTypeArtifact font = artifact(project);
    // A blank space is added although the project does not list one, and the list is in order of
    // code point, not in the order of the project.
    EXPECT_EQ(font.mappedCharacters, std::vector<std::string>({" ", "A", "H", "x"}));
    EXPECT_EQ(font.skippedCharacters, std::vector<std::string>({"Z"}));
    EXPECT_EQ(font.exportedCharacterCount(), 4u);
    // The space counts as an exported character but not as artwork, hence 4 and 3.
    EXPECT_EQ(font.exportedArtworkCharacterCount(), 3u);
    ASSERT_EQ(font.warnings.size(), 1u);
    EXPECT_EQ(font.warnings[0],
              "1 undrawn or unsupported character was left out. The font includes only drawn, single-scalar "
              "characters plus a blank space.");
    EXPECT_TRUE(font.suggestedFilename.ends_with(".ttf"));
    EXPECT_EQ(font.suggestedFilename, font.postScriptName + ".ttf");
    Bytes os2 = *tableData("OS/2", font.data);
    // Heights are measured from the baseline: an x-height of 0.56 less 0.18 is 0.38 em, or 380
    // units, and capitals at 0.78 give 600.
    EXPECT_EQ(readInt16(os2, 86), 380);
    EXPECT_EQ(readInt16(os2, 88), 600);
    EXPECT_EQ(readUInt16(os2, 4), 400);
    verifyDirectoryAndChecksums(font.data);
    verifyMetricTables(font.data, project);
    verifyRequiredControlGlyphs(font.data);
    // A second export of the same project must be equal in every field, so no clock or random
    // value may reach the font.
    EXPECT_EQ(artifact(project), font);
}

TEST_F(TrueTypeExport, RefusalsComeInOrder) {
    VuveZirProject invalid = drawnProject();
    invalid.name = "";
    EXPECT_EQ(thrown([&] { artifact(invalid); }), ExportError::invalidProject());

    VuveZirProject open = drawnProject();
    // An open contour stops the whole export, where an undrawn character would merely be left out.
    VuveZirVectorPath path = VuveZirVectorMath::rectangle({0.2, 0.2, 0.3, 0.3}, false);
    path.closed = false;
    draw(open, "Z", {shape({path})});
    EXPECT_EQ(thrown([&] { artifact(open); }), ExportError::openContours("Z"));

    VuveZirProject empty = VuveZirProject::make(std::nullopt, "Empty", {"A", " "});
    // Ink drawn on the space does not count as a drawn character, so this project is as good as
    // empty.
    draw(empty, " ", {pen({pt(0.5, 0.5)})});
    EXPECT_EQ(thrown([&] { artifact(empty); }), ExportError::noDrawnCharacters());

    std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-export-");
    std::filesystem::path target = folder / "font.ttf";
    std::ofstream(target) << "old";
    // The project is checked before the target is touched: a refused export must leave the old
    // file with its contents.
    EXPECT_EQ(thrown([&] { write(invalid, target); }), ExportError::invalidProject());
    std::ifstream in(target);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old");
    VuveZirTrueTypeArtifact written = write(drawnProject(), target);
    EXPECT_EQ(std::filesystem::file_size(target), written.data.size());
    std::filesystem::remove_all(folder);
}

TEST_F(TrueTypeExport, ValidationRefusesBrokenFonts) {
    VuveZirTrueTypeArtifact junk;
    junk.data = {1, 2, 3, 4};
    EXPECT_EQ(thrown([&] { validate(junk); }), ExportError::coreTextRejectedFont());
    VuveZirTrueTypeArtifact font = artifact(drawnProject());
    VuveZirTrueTypeArtifact twoScalars = font;
    // An e with a combining accent is two scalars, and a character map takes one at a time, so no
    // font could contain it as a mapping. The error names the character.
    twoScalars.mappedCharacters.push_back("e\u0301");
    EXPECT_EQ(thrown([&] { validate(twoScalars); }), ExportError::characterMissingAfterValidation("e\u0301"));
    VuveZirTrueTypeArtifact tooMany = font;
    // A itself is mapped, so what gives this list away is its length against the glyphs in the
    // font, not a character that is missing.
    tooMany.mappedCharacters.push_back("A");
    tooMany.mappedCharacters.push_back("A");
    tooMany.mappedCharacters.push_back("A");
    EXPECT_EQ(thrown([&] { validate(tooMany); }), ExportError::coreTextRejectedFont());
}

// Writes U+4E00 + i as three bytes of UTF-8; i = 0 gives E4 B8 80. It gives the tests any number
// of distinct characters, as long as the code point stays below 0x10000.
std::string cjk(int i) {
    char32_t c = 0x4E00 + static_cast<char32_t>(i);
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

TEST_F(TrueTypeExport, KerningBecomesAKernTableAndOverlargeExpansionsAreRefused) {
    VuveZirProject kerned = drawnProject();
    // Font units are whole, so -30.4 must come out as -30.
    kerned.kerningPairs = std::vector<VuveZirKerningPair>{VuveZirKerningPair{
        .id = "F1111111-2222-4333-8444-555555555555", .left = "A", .right = "x", .value = -30.4}};
    VuveZirTrueTypeArtifact font = artifact(kerned);
    std::optional<Bytes> kern = tableData("kern", font.data);
    ASSERT_TRUE(kern);
    EXPECT_EQ(readUInt16(*kern, 10), 1);  // one pair
    EXPECT_EQ(readUInt16(*kern, 18), *glyphID(0x41, font.data));
    EXPECT_EQ(readUInt16(*kern, 20), *glyphID(0x78, font.data));
    EXPECT_EQ(readInt16(*kern, 22), -30);
    // Kerning is part of the content behind the fingerprint, and the fingerprint is part of the
    // family name, so two fonts that differ only in kerning get different names.
    EXPECT_NE(font.familyName, artifact(drawnProject()).familyName);

    std::vector<std::string> characters;
    // 201 characters split into groups of 101 and 100. The single group pair stands for 101 × 100
    // = 10,100 letter pairs, just past the limit.
    for (int i = 0; i < 201; ++i) characters.push_back(cjk(i));
    VuveZirProject crowded = VuveZirProject::make(std::nullopt, "Crowded", characters);
    for (const std::string& c : characters) draw(crowded, c, {pen({pt(0.5, 0.5)})});
    VuveZirKerningGroup left, right;
    left.name = "Left";
    right.name = "Right";
    right.side = VuveZirKerningSide::right;
    left.members.assign(characters.begin(), characters.begin() + 101);
    right.members.assign(characters.begin() + 101, characters.end());
    VuveZirKerningPair pair;
    pair.left = left.reference();
    pair.right = right.reference();
    pair.value = -10;
    crowded.kerningGroups = std::vector<VuveZirKerningGroup>{left, right};
    crowded.kerningPairs = std::vector<VuveZirKerningPair>{pair};
    // The project must be valid first, or the refusal would come from the general check and prove
    // nothing about the expansion.
    ASSERT_TRUE(crowded.isValid());
    EXPECT_EQ(thrown([&] { artifact(crowded); }),
              ExportError::valueOutOfRange("kerning: reduce groups to fewer than 10,000 expanded pairs"));
}

TEST_F(TrueTypeExport, MappingRules) {
    // All six are drawn with the same dot, so what decides is the character alone.
    VuveZirProject p =
        VuveZirProject::make(std::nullopt, "Map", {"\u00A0", "\U0001FFFE", "\uFFFD", "\uFDD0", " ", "B"});
    for (const std::string& c : p.characters) draw(p, c, {pen({pt(0.5, 0.5)})});
    std::vector<MappedGlyph> mappings = mappedGlyphs(p);
    std::vector<std::string> mapped;
    for (const MappedGlyph& m : mappings) mapped.push_back(m.character);
    // The no-break space and the noncharacter U+1FFFE are left out, while U+FDD0 and U+FFFD are
    // kept.
    EXPECT_EQ(mapped, std::vector<std::string>({" ", "B", "\uFDD0", "\uFFFD"}));
    // The space keeps no link to its drawn glyph, so the dot on it never reaches the font.
    EXPECT_EQ(mappings[0].glyph, nullptr);
    VuveZirTrueTypeExportScope scope = exportScope(p, mappings);
    EXPECT_EQ(scope.skippedCharacters, std::vector<std::string>({"\u00A0", "\U0001FFFE"}));
}

TEST_F(TrueTypeExport, IdentityFollowsContentNotPreviewState) {
    VuveZirProject p = drawnProject();
    FontRevision revision = fontRevision(p, 400);
    EXPECT_EQ(revision.headRevision, 0x00010000u);
    EXPECT_EQ(revision.versionString, "Version 1.000");
    EXPECT_EQ(revision.fingerprint.size(), 16u);
    VuveZirProject reordered = p;
    // The order of characters, the preview text and the project ID must not change the revision.
    // The weight must, and so must a stroke that is 0.001 wider.
    std::reverse(reordered.characters.begin(), reordered.characters.end());
    reordered.previewText = "Something else";
    EXPECT_EQ(fontRevision(reordered, 400), revision);
    VuveZirProject otherID = p;
    otherID.id = "6F111111-2222-4333-8444-555555555555";
    EXPECT_EQ(fontRevision(otherID, 400), revision);
    EXPECT_NE(fontRevision(p, 700), revision);
    VuveZirProject wider = p;
    wider.glyphs["A"].strokes[0].width = 0.051;
    EXPECT_NE(fontRevision(wider, 400), revision);
    std::string payload = revisionPayload(p, 400);
    // The payload is JSON, and its text is what gets hashed. The order of its keys and the way
    // numbers are written are thus part of every font's identity: changing either gives unchanged
    // projects new fingerprints.
    EXPECT_EQ(payload.substr(0, 10), "{\"glyphs\":");
    EXPECT_NE(payload.find("\"metrics\":{\"baseline\":0.18,\"capHeight\":0.78,\"xHeight\":0.56}"),
              std::string::npos);
}

TEST_F(TrueTypeExport, FingerprintIsTheHashOfThePayloadText) {
    // Enough glyphs for the payload to pass through the hashing buffer many times, with every
    // optional part present: pressure, polygons, handles, kerning and provenance.
    std::vector<std::string> characters = {"A", "x", "\"", "\\"};
    for (int i = 0; i < 150; ++i) characters.push_back(cjk(i));
    VuveZirProject p = VuveZirProject::make("5F111111-2222-4333-8444-555555555555", "Hash", characters);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The point and the rectangle's width shift with i, so no two glyphs hold the same data.
        VuveZirPoint pressed = pt(0.1 + 0.004 * static_cast<double>(i), 0.3);
        pressed.pressure = 0.7;
        VuveZirStroke polygon;
        polygon.contours = std::vector<std::vector<VuveZirPoint>>{{pt(0.1, 0.1), pt(0.6, 0.1), pt(0.3, 0.7)}};
        double size = 0.2 + 0.001 * static_cast<double>(i);
        draw(p, characters[i],
             {pen({pressed, pt(0.5, 0.6)}), polygon,
              shape({VuveZirVectorMath::rectangle({0.2, 0.2, size, 0.3}, true)})});
        // Every other glyph has the optional width, so the payload contains glyphs with the field
        // and glyphs without it.
        if (i % 2 == 0) p.glyphs[characters[i]].contourDesignWidth = 0.5;
    }
    p.kerningPairs = std::vector<VuveZirKerningPair>{VuveZirKerningPair{
        .id = "F1111111-2222-4333-8444-555555555555", .left = "\"", .right = "x", .value = -30}};
    p.remixProvenance = VuveZirRemixProvenance{};
    p.remixProvenance->sourcePostScriptNames = {"Source-Regular", "Other\tBold"};
    p.remixProvenance->distributionNotice = "Notice \"quoted\"";
    std::string payload = revisionPayload(p, 400);
    EXPECT_GT(payload.size(), 100000u);
    EXPECT_NE(payload.find("\"provenance\":{\"distributionNotice\":\"Notice \\\"quoted\\\"\""),
              std::string::npos);
    // fontRevision must arrive at the same hash as one pass over the complete text, wherever its
    // buffer happens to be emptied.
    EXPECT_EQ(fontRevision(p, 400).fingerprint, fingerprintText(fnv1a(payload)));
}

TEST_F(TrueTypeExport, ActiveMasterNamesAndWeighsTheStaticFont) {
    VuveZirProject p = drawnProject();
    // The new master becomes the active one, and the static font takes its name and weight from
    // there.
    p.addMaster("Bold", 700);
    VuveZirTrueTypeArtifact font = artifact(p);
    // The length is counted in bytes, and the dash takes three: 12 + 3 + 5 = 20.
    EXPECT_EQ(font.familyName.substr(0, 20), "Export Test \u2014 Bold");
    EXPECT_EQ(readUInt16(*tableData("OS/2", font.data), 4), 700);
}

TEST_F(TrueTypeExport, PenStrokeOverARectangleKeepsItsInk) {
    // A rectangle contour runs counter-clockwise; the pen's circles run clockwise. The
    // contour is turned so the crossing pen adds ink instead of cutting a hole.
    VuveZirProject p = VuveZirProject::make(std::nullopt, "Overlap", {"I"});
    draw(p, "I",
         {shape({VuveZirVectorMath::rectangle({0.2, 0.2, 0.6, 0.6}, false)}),
          pen({pt(0.1, 0.5), pt(0.9, 0.5)}, 0.05)});
    GlyphOutline outline = glyphRecord(p.glyphs["I"], p.metrics, true, PenInk::united);
    ASSERT_FALSE(outline.record.contours.empty());
    // A negative area means clockwise, the direction of ink. A contour with a positive area would
    // be a hole.
    for (const TTContour& c : outline.record.contours) EXPECT_LT(doubledArea(c), 0);

    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.35, 0.35, 0.3, 0.3}, false);
    // Reversed, the inner square runs against the outer one, and this relation marks it as a
    // counter. Turning contours to match the pen must turn both or neither.
    counter.reverse();
    draw(p, "I", {shape({VuveZirVectorMath::rectangle({0.2, 0.2, 0.6, 0.6}, false), counter})});
    outline = glyphRecord(p.glyphs["I"], p.metrics, true, PenInk::united);
    ASSERT_EQ(outline.record.contours.size(), 2u);
    EXPECT_LT(doubledArea(outline.record.contours[0]), 0);
    EXPECT_GT(doubledArea(outline.record.contours[1]), 0);  // the counter stays a counter
}

TEST_F(TrueTypeExport, PenGeometryAndDenseInputWarning) {
    VuveZirGlyph g;
    g.character = "o";
    // With the bearing at 50 units the centre is 50 + 0.5 × 620 = 360 across and (0.5 - 0.18) ×
    // 1000 = 320 up. The pen's radius is 0.026 × 620 / 2 = 8.06, so the first point is (368, 320).
    g.leftSideBearing = 0.05;
    g.strokes = {pen({pt(0.5, 0.5)}, 0.026)};
    VuveZirMetrics metrics;
    GlyphOutline one = glyphRecord(g, metrics, true, PenInk::overlapping);
    ASSERT_EQ(one.record.contours.size(), 1u);
    EXPECT_EQ(one.record.contours[0].size(), 12u);
    EXPECT_EQ(one.record.contours[0][0], TTPoint({368, 320}));
    EXPECT_EQ(one.record.advanceWidth, std::lround(620 + (0.05 + 0.08) * 1000));

    // The samples lie 0.0004 × 620 = 0.25 units apart, too close for a capsule between them, so
    // just their two circles remain.
    g.strokes = {pen({pt(0.5, 0.5), pt(0.5004, 0.5)}, 0.026)};
    EXPECT_EQ(glyphRecord(g, metrics, true, PenInk::overlapping).record.contourCount, 2);  // no capsule

    VuveZirProject dense = VuveZirProject::make(std::nullopt, "Dense", {"W"});
    std::vector<VuveZirPoint> a, b;
    // 700 and 500 samples share the budget of 1000 for a glyph, so 200 are dropped, and the first
    // stroke keeps 584.
    for (int i = 0; i < 700; ++i) a.push_back(pt(0.1 + 0.8 * i / 699.0, 0.3));
    for (int i = 0; i < 500; ++i) b.push_back(pt(0.1 + 0.8 * i / 499.0, 0.6));
    draw(dense, "W", {pen(a, 0.02), pen(b, 0.02)});
    SampledStrokes sampled = sampledStrokes(dense.glyphs["W"]);
    EXPECT_EQ(sampled.removed, 200);
    EXPECT_EQ(sampled.strokes[0].points.size(), 584u);
    VuveZirTrueTypeArtifact font = artifact(dense);
    ASSERT_EQ(font.warnings.size(), 1u);
    EXPECT_EQ(
        font.warnings[0],
        "Dense pen input was reduced by 200 samples while preserving the stroke path for a portable TrueType "
        "outline.");

    VuveZirGlyph crowded;
    crowded.character = "M";
    // Each stroke needs at least one sample, so 1001 strokes cannot fit into 1000 samples by
    // thinning. One stroke fewer just fits.
    for (int i = 0; i < 1001; ++i) crowded.strokes.push_back(pen({pt(0.5, 0.5)}));
    EXPECT_EQ(thrown([&] { sampledStrokes(crowded); }), ExportError::glyphTooComplex("M"));
    crowded.strokes.pop_back();
    EXPECT_NO_THROW(sampledStrokes(crowded));
}

TEST_F(TrueTypeExport, VariableExportPassesTheToolsAndRefusesMismatches) {
    VuveZirProject p = VuveZirProject::make("D1111111-2222-4333-8444-555555555555", "Weights", {"O", "I"});
    draw(p, "O", {shape({VuveZirVectorMath::rectangle({0.1, 0.2, 0.6, 0.6}, true)})});
    draw(p, "I", {pen({pt(0.5, 0.2), pt(0.5, 0.8)}, 0.03)});
    // From here the project edits the Heavy master. The next two lines change a width and one node
    // there, which leaves the number of points the same as in the first master, so the outlines
    // can interpolate.
    p.addMaster("Heavy", 900);
    p.glyphs["I"].strokes[0].width = 0.08;
    (*p.glyphs["O"].strokes[0].vectorPaths)[0].nodes[0].point.x += 0.05;
    VuveZirTrueTypeArtifact font = variableArtifact(p);
    EXPECT_TRUE(font.suggestedFilename.ends_with("-Variable.ttf"));
    EXPECT_EQ(
        font.warnings.front(),
        "Kerning is the same at every weight; only compatible outlines and advance widths interpolate.");
    verifyDirectoryAndChecksums(font.data);
    // No ID is listed as supplementary, so this asks only that the ordinary name records are in
    // order.
    verifyNameRecords(font.data, {});
    EXPECT_EQ(readUInt16(*tableData("STAT", font.data), 36), 2);  // "Regular" is elidable

    VuveZirProject nib = p;
    // Only Heavy gets the marker nib, and the two nibs do not give matching points.
    nib.glyphs["I"].strokes[0].nibStyle = VuveZirNibStyle::marker;
    EXPECT_EQ(thrown([&] { variableArtifact(nib); }),
              ExportError::incompatibleMasters("I has pen strokes with different sample counts or nibs."));
    // The refusals name the character or the pair and the masters.
    VuveZirProject missing = p;
    // Erasing touches the active master, so the message must say drawn in the first and missing in
    // Heavy, not the other way round.
    missing.glyphs.erase("O");
    EXPECT_EQ(thrown([&] { variableArtifact(missing); }),
              ExportError::incompatibleMasters(
                  "Draw the same supported characters in both masters: \u201CO\u201D is drawn in " +
                  p.masters->front().name + " but not in Heavy. Missing artwork cannot be interpolated."));
    VuveZirProject kerned = p;
    VuveZirKerningPair pair;
    pair.left = "I";
    pair.right = "O";
    pair.value = -40;
    // The pair is set in Heavy alone. One kern table serves all weights, so a difference cannot be
    // exported and is refused with both values named.
    kerned.kerningPairs = std::vector<VuveZirKerningPair>{pair};
    EXPECT_EQ(
        thrown([&] { variableArtifact(kerned); }),
        ExportError::incompatibleMasters(
            "Kerning differs between masters: \u201CI\u201D \u201CO\u201D is not set in " +
            p.masters->front().name +
            " and -40 in Heavy. Variable kerning is not exported; match the pairs or export static fonts."));
    // A project without added masters has no second weight to vary towards.
    VuveZirProject single = drawnProject();
    EXPECT_EQ(
        thrown([&] { variableArtifact(single); }),
        ExportError::incompatibleMasters(
            "Create exactly two masters with different weights. Export additional designs as static fonts."));
}

// Glyphs of design width 1 set as one line at 48 px: 700 are wider than cairo's largest
// surface, 2,000 (the most a project holds) wider still; both export, static and variable.
TEST_F(TrueTypeExport, ProjectsWiderThanOneDrawingSurfaceExport) {
    struct Case {
        int glyphs;
        bool variable;
    };
    for (Case c : {Case{700, false}, Case{2000, false}, Case{2000, true}}) {
        SCOPED_TRACE(std::to_string(c.glyphs) + (c.variable ? " variable" : " static"));
        std::vector<std::string> characters;
        for (int i = 0; i < c.glyphs; ++i) characters.push_back(cjk(i));
        VuveZirProject p = VuveZirProject::make("E1111111-2222-4333-8444-555555555555", "Wide", characters);
        for (const std::string& character : characters) {
            draw(p, character, {shape({VuveZirVectorMath::rectangle({0.1, 0.2, 0.8, 0.6}, true)})});
            p.glyphs[character].contourDesignWidth = 1;
        }
        if (c.variable) {
            // Bold starts with the same outlines, so the loop moves one node in each glyph to give
            // every one of them something to interpolate.
            p.addMaster("Bold", 700);
            for (auto& [character, glyph] : p.glyphs)
                (*glyph.strokes[0].vectorPaths)[0].nodes[0].point.x += 0.02;
        }
        VuveZirTrueTypeArtifact font = c.variable ? variableArtifact(p) : artifact(p);
        // The space is added to the drawn characters, hence one more. The glyph count has four
        // more: .notdef, .null, carriage return and space.
        EXPECT_EQ(font.mappedCharacters.size(), static_cast<std::size_t>(c.glyphs) + 1);
        EXPECT_EQ(validate(font).glyphCount, c.glyphs + 4);
        verifyDirectoryAndChecksums(font.data);
    }
}

// A font's bytes read back by FreeType: what each mapped character draws, unscaled.
class ReadFont {
public:
    // Keeps its own copy of the bytes. FreeType reads a memory face from the buffer it is given
    // for as long as the face is open, and some callers pass a font that is gone before the face
    // is.
    explicit ReadFont(const Bytes& bytes) : bytes_(bytes) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType starts");
        if (FT_New_Memory_Face(library_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0)
            throw std::runtime_error("FreeType opens the font");
    }
    ~ReadFont() {
        // The face belongs to the library and must be closed before it.
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // A copy would hold the same two handles and release them a second time.
    ReadFont(const ReadFont&) = delete;
    ReadFont& operator=(const ReadFont&) = delete;

    // FreeType gives 0, the .notdef glyph, for a character the font does not map.
    FT_UInt glyph(char32_t character) const { return FT_Get_Char_Index(face_, character); }
    // The outline's contours of points (x, y), each from its least point on (where a contour
    // starts does not change the shape), and the advance, in font units.
    using Contour = std::vector<std::pair<long, long>>;
    std::pair<std::vector<Contour>, long> outline(char32_t character) const {
        // Without scaling, the points and the advance come in font units, and without hinting
        // nothing shifts them.
        if (FT_Load_Glyph(face_, glyph(character), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            throw std::runtime_error("FreeType loads a glyph");
        const FT_Outline& o = face_->glyph->outline;
        std::vector<Contour> contours;
        int first = 0;
        for (int c = 0; c < o.n_contours; ++c) {
            Contour points;
            // FreeType keeps all points in one array, and contours[c] is the index of the last
            // point of contour c. The next contour therefore starts one further on.
            for (int i = first; i <= o.contours[c]; ++i) points.emplace_back(o.points[i].x, o.points[i].y);
            first = o.contours[c] + 1;
            std::rotate(points.begin(), std::min_element(points.begin(), points.end()), points.end());
            contours.push_back(std::move(points));
        }
        return {contours, face_->glyph->metrics.horiAdvance};
    }
    FT_BBox box(char32_t character) const {
        // Called for its effect alone: it loads the glyph into the face's slot, where the box is
        // then measured. The slot holds one glyph at a time and is overwritten by the next load.
        outline(character);
        FT_BBox box{};
        FT_Outline_Get_BBox(&face_->glyph->outline, &box);
        return box;
    }
    long kerning(char32_t left, char32_t right) const {
        FT_Vector kern{};
        FT_Get_Kerning(face_, glyph(left), glyph(right), FT_KERNING_UNSCALED, &kern);
        return kern.x;
    }
    // Lent out so that a test can move the font along its axis. The setting stays with the face,
    // so later calls to outline and box follow it.
    FT_Face face() const { return face_; }

private:
    Bytes bytes_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Exports read back for what they mean: the tools accept them, every drawn character maps to
// a glyph whose outline stands where it was drawn (box proportions over the 620-unit design
// width after the 80-unit bearing, heights over the baseline at 0.18 em), kerning is the pair
// set, and the variable font's instances are the masters' own outlines.
TEST(VuveZirTrueTypeBytes, FixtureExportsMeanWhatWasDrawn) {
    const VuveZirTrueTypeArtifact plain = artifact(drawnProject());
    EXPECT_EQ(test::fontToolComplaints(plain.data, "fixture-static"), "");
    ReadFont font(plain.data);
    for (char32_t c : {U'A', U'x', U'H'}) {
        EXPECT_NE(font.glyph(c), 0u) << static_cast<char>(c);
        // The advance is the 620-unit design width with a bearing of 80 on either side.
        EXPECT_EQ(font.outline(c).second, 780) << static_cast<char>(c);
    }
    struct Box {
        char32_t character;
        double xMin, yMin, xMax, yMax, slack;
    } boxes[] = {
        // The ellipse in {0.2, 0.2, 0.5, 0.3}.
        {U'x', 80 + 0.2 * 620, 20, 80 + 0.7 * 620, 320, 1},
        // The round pen (radius 0.05 × 620 / 2) along (0.12, 0.2), (0.5, 0.82), (0.88, 0.2).
        {U'A', 80 + 0.12 * 620 - 15.5, 20 - 15.5, 80 + 0.88 * 620 + 15.5, 640 + 15.5, 3},
    };
    // The values come from the drawing and not from an earlier export: the ellipse's top at 0.5 em
    // is (0.5 - 0.18) × 1000 = 320. The pen's round ends are polygons on whole units, so the A may
    // miss its ideal box by a little more.
    for (const Box& b : boxes) {
        const FT_BBox box = font.box(b.character);
        EXPECT_NEAR(box.xMin, b.xMin, b.slack) << static_cast<char>(b.character);
        EXPECT_NEAR(box.yMin, b.yMin, b.slack) << static_cast<char>(b.character);
        EXPECT_NEAR(box.xMax, b.xMax, b.slack) << static_cast<char>(b.character);
        EXPECT_NEAR(box.yMax, b.yMax, b.slack) << static_cast<char>(b.character);
    }

    VuveZirProject kerned = drawnProject();
    kerned.kerningPairs = std::vector<VuveZirKerningPair>{VuveZirKerningPair{
        .id = "F1111111-2222-4333-8444-555555555555", .left = "A", .right = "x", .value = -30.4}};
    const VuveZirTrueTypeArtifact kernedFont = artifact(kerned);
    EXPECT_EQ(test::fontToolComplaints(kernedFont.data, "fixture-kerned"), "");
    EXPECT_EQ(ReadFont(kernedFont.data).kerning(U'A', U'x'), -30);
    // A pair has a direction: setting A before x says nothing about x before A.
    EXPECT_EQ(ReadFont(kernedFont.data).kerning(U'x', U'A'), 0);

    VuveZirProject weights =
        VuveZirProject::make("D1111111-2222-4333-8444-555555555555", "Weights", {"O", "I"});
    draw(weights, "O", {shape({VuveZirVectorMath::rectangle({0.1, 0.2, 0.6, 0.6}, true)})});
    draw(weights, "I", {pen({pt(0.5, 0.2), pt(0.5, 0.8)}, 0.03)});
    weights.addMaster("Heavy", 900);
    // Heavy is the active master here, so the wider pen and the moved node belong to it alone.
    weights.glyphs["I"].strokes[0].width = 0.08;
    (*weights.glyphs["O"].strokes[0].vectorPaths)[0].nodes[0].point.x += 0.05;
    const VuveZirTrueTypeArtifact variable = variableArtifact(weights);
    EXPECT_EQ(test::fontToolComplaints(variable.data, "fixture-variable"), "");
    ReadFont instance(variable.data);
    FT_MM_Var* axes = nullptr;
    ASSERT_EQ(FT_Get_MM_Var(instance.face(), &axes), 0);
    ASSERT_EQ(axes->num_axis, 1u);
    EXPECT_EQ(axes->axis[0].tag, FT_MAKE_TAG('w', 'g', 'h', 't'));
    // Axis values are 16.16 fixed point, and so is the coordinate set for each master further
    // down.
    EXPECT_EQ(axes->axis[0].minimum, 400 * 65536);
    EXPECT_EQ(axes->axis[0].maximum, 900 * 65536);
    FT_Done_MM_Var(nullptr, axes);
    // Each end of the axis draws what its master's own static font draws.
    for (const auto& master : *weights.masters) {
        // Switching the active master changes the project, so each round does it on a copy and the
        // list being looped over stays intact.
        VuveZirProject alone = weights;
        alone.switchMaster(master.id);
        const VuveZirTrueTypeArtifact own = artifact(alone);
        ReadFont ownFont(own.data);
        FT_Fixed coordinate = static_cast<FT_Fixed>(master.weight * 65536);
        ASSERT_EQ(FT_Set_Var_Design_Coordinates(instance.face(), 1, &coordinate), 0);
        EXPECT_EQ(instance.outline(U'O'), ownFont.outline(U'O')) << master.name;
        // The static font writes the pen stroke's shapes united, the variable one as they are
        // (so that its masters' points correspond): the same ink, the same box.
        const FT_BBox variableI = instance.box(U'I'), staticI = ownFont.box(U'I');
        EXPECT_EQ(std::vector<FT_Pos>({variableI.xMin, variableI.yMin, variableI.xMax, variableI.yMax}),
                  std::vector<FT_Pos>({staticI.xMin, staticI.yMin, staticI.xMax, staticI.yMax}))
            << master.name;
    }
    // The face still stands at the last coordinate set, that of Heavy, the last master in the
    // list. Its stem is 0.08 × 620 = 49.6 units wide.
    const FT_BBox heavyI = instance.box(U'I');
    EXPECT_NEAR(heavyI.xMax - heavyI.xMin, 0.08 * 620, 2) << "the heavy stem is the heavy master's";
}

TEST(VuveZirTrueTypeOutlines, CurvesAreFlattenedWithinAFractionOfTheEmAtAnyGlyphWidth) {
    // A shallow arc across the glyph, 2 units high, closed by its chord (drawn backwards), in glyphs one and
    // four ems wide: the flattened arc stays within 0.75 units of the curve (a quarter unit of flatness and
    // the rounding to whole units), so no facet shows at 1,000 pixels per em.
    const double bulge = 0.002 / 0.75;
    VuveZirVectorPath arc;
    arc.closed = true;
    arc.nodes.resize(2);
    arc.nodes[0].point = pt(0, 0.4);
    // With handles at one and two thirds of the way, x grows evenly along the curve, so the 4001
    // steps below are evenly spaced across the glyph.
    arc.nodes[0].outgoing = pt(1.0 / 3, 0.4 + bulge);
    arc.nodes[1].point = pt(1, 0.4);
    arc.nodes[1].incoming = pt(2.0 / 3, 0.4 + bulge);
    for (const double width : {1000.0, 4000.0}) {
        const auto outline = contours(shape({arc}), 0, 0, width);
        ASSERT_EQ(outline.size(), 1u);
        const TTContour& ring = outline[0];
        double worst = 0;
        for (int step = 0; step <= 4000; ++step) {
            const double t = step / 4000.0, u = 1 - t;
            const double x = width * (3 * u * u * t / 3 + 3 * u * t * t * 2 / 3 + t * t * t);
            const double y = 1000 * (0.4 + 3 * u * t * bulge);
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                const TTPoint &p = ring[i], &q = ring[i + 1];
                // Only edges that run to the right and span x belong to the arc. The chord runs
                // back to the left and is passed over, and so are vertical edges, for which the
                // division below would be by zero.
                if (std::min(p.x, q.x) > x || std::max(p.x, q.x) < x || p.x >= q.x) continue;
                const double edge = p.y + (q.y - p.y) * (x - p.x) / double(q.x - p.x);
                worst = std::max(worst, std::abs(edge - y));
            }
        }
        EXPECT_LE(worst, 0.75) << "a glyph " << width << " units wide";
    }
}

TEST(VuveZirSVGCollectionExporter, NamesAndSelection) {
    VuveZirProject p = VuveZirProject::make(std::nullopt, "a/b:c", {"A", "&", "e\u0301", "Z"});
    for (std::string c : {"A", "&", "e\u0301"}) draw(p, c, {pen({pt(0.5, 0.5)})});
    std::vector<VuveZirSVGExportArtifact> all = VuveZirSVGCollectionExporter::artifacts(p, std::nullopt);
    // Z has no drawing and gets no file.
    ASSERT_EQ(all.size(), 3u);
    // The project name is cleaned as for a font. The character itself appears where it can stand
    // in a file name and is replaced by "glyph" where it cannot; its code points follow in any
    // case, so names stay distinct.
    EXPECT_EQ(all[0].suggestedFilename, "a-b-c-A-U+0041.svg");
    EXPECT_EQ(all[1].suggestedFilename, "a-b-c-glyph-U+0026.svg");
    EXPECT_EQ(all[2].suggestedFilename, "a-b-c-e\u0301-U+0065-U+0301.svg");
    EXPECT_EQ(VuveZirSVGCollectionExporter::artifacts(p, std::nullopt), all);
    // No selection means every drawn glyph, but an empty selection means none. Undrawn or unknown
    // characters in a selection are passed over without an error.
    EXPECT_TRUE(VuveZirSVGCollectionExporter::artifacts(p, std::set<std::string>{}).empty());
    EXPECT_TRUE(VuveZirSVGCollectionExporter::artifacts(p, std::set<std::string>{"Z", "Q"}).empty());
    auto chosen = VuveZirSVGCollectionExporter::artifacts(p, std::set<std::string>{"\u00E9"});
    ASSERT_EQ(chosen.size(), 1u);  // canonically equal to the decomposed letter
    EXPECT_EQ(VuveZirSVGCollectionExporter::safeFilename("///"), "vuve-zir");
}

}  // namespace
}  // namespace glyphmere::VuveZirTrueTypeExporter

namespace glyphmere::VuveZirTrueTypeExporter {
namespace {

// The x range of the "x,y" coordinate pairs an SVG document writes.
std::pair<double, double> svgXRange(const std::string& svg) {
    // The pattern needs a decimal point in both numbers, so whole numbers elsewhere in the
    // document are not taken for coordinates.
    static const std::regex pair("(-?[0-9]+\\.[0-9]+),(-?[0-9]+\\.[0-9]+)");
    // A document without pairs returns infinities, which fail the comparisons of the caller
    // instead of passing by chance.
    double low = INFINITY, high = -INFINITY;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pair); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1].str());
        low = std::min(low, x);
        high = std::max(high, x);
    }
    return {low, high};
}

}  // namespace

// One glyph has one box in the SVG and the font: the document is as wide as the font's box
// (the advance without the bearings), and its outline stands where the font's does.
TEST(VuveZirExportBoxes, SVGAndTrueTypeGiveAGlyphOneBox) {
    VuveZirProject p =
        VuveZirProject::make("6F111111-2222-4333-8444-555555555555", "Boxes", {"o", "b", "l", "w"});
    draw(p, "o", {shape({VuveZirVectorMath::rectangle({0.15, 0.18, 0.7, 0.46}, true)})});
    // b has no strokes of its own. What it shows comes from its use of o, so it tests that both
    // exporters see components resolved.
    draw(p, "b", {});
    VuveZirComponentUse bowl;
    bowl.source = "o";
    p.glyphs["b"].components = std::vector<VuveZirComponentUse>{bowl};
    draw(p, "l", {pen({pt(0.5, 0.18), pt(0.5, 0.9)}, 0.05)});
    draw(p, "w", {shape({VuveZirVectorMath::rectangle({0.1, 0.2, 0.8, 0.4}, false)})});
    p.glyphs["w"].contourDesignWidth = 1.3;
    struct Case {
        const char* character;
        bool outline;  // the SVG coordinates are the outline itself (not a pen's centre line)
    } cases[] = {{"o", true}, {"b", true}, {"l", false}, {"w", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // Both formats are given this same resolved glyph, so a difference can only come from the
        // exporters.
        const auto glyph = p.resolvedGlyph(c.character);
        ASSERT_TRUE(glyph && glyph->hasArtwork());
        const std::string svg = VuveZirSVGExporter::string(p.name, *glyph, p.metrics);
        const GlyphRecord font = glyphRecord(*glyph, p.metrics, true, PenInk::united).record;
        const long bearings = std::lround((glyph->leftSideBearing + glyph->rightSideBearing) * 1000);
        const long lsb = std::lround(glyph->leftSideBearing * 1000);
        std::smatch box;
        // The box is 1000 high, so one SVG unit equals one font unit and the numbers can be
        // compared without scaling.
        ASSERT_TRUE(std::regex_search(svg, box, std::regex("viewBox=\"0 0 ([0-9.]+) 1000\"")));
        EXPECT_NEAR(std::stod(box[1].str()), static_cast<double>(font.advanceWidth - bearings), 1.0);
        if (!c.outline) continue;
        const auto [low, high] = svgXRange(svg);
        // The SVG starts at the glyph's box, the font at its origin, one bearing earlier. For o
        // the left edge is 0.15 × 620 = 93 in the SVG and 80 + 93 = 173 in the font.
        EXPECT_NEAR(low, static_cast<double>(font.xMin - lsb), 1.5);
        EXPECT_NEAR(high, static_cast<double>(font.xMax - lsb), 1.5);
    }
}

// Pen glyphs are written as the ink their shapes cover together: few contours that neither
// cross themselves nor each other, the same ink within a font unit, the same bytes every time,
// and at most twice the bytes fontTools writes for the same outline.
namespace {

// In sixteenths of a unit, so that the checks' own rounding stays well inside a unit.
ClipperLib::Paths clipperPaths(const std::vector<TTContour>& contours) {
    ClipperLib::Paths paths;
    for (const TTContour& contour : contours) {
        ClipperLib::Path path;
        // Sixteen steps to a unit means that a distance of one unit is 16.0 in the checks below,
        // and an area of one square unit is 256.
        for (const TTPoint& p : contour) path.emplace_back(16 * p.x, 16 * p.y);
        paths.push_back(path);
    }
    return paths;
}

ClipperLib::Paths covered(const ClipperLib::Paths& shapes) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(shapes, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    // Nonzero filling counts ink in either direction, so overlapping shapes merge and a counter
    // stays open. Holes come back running the other way, with a negative area.
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// The area of the ink of `a` that lies more than `reach` units outside the ink of `b`.
double areaBeyond(const ClipperLib::Paths& a, const ClipperLib::Paths& b, double reach) {
    ClipperLib::ClipperOffset offset;
    // The shapes are united before they grow, so inner edges between overlapping pieces do not
    // take part. The reach is measured in the paths' own steps.
    offset.AddPaths(covered(b), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown;
    offset.Execute(grown, reach);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(covered(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(grown, ClipperLib::ptClip, true);
    ClipperLib::Paths outside;
    clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0;
    // Absolute values keep a hole in the leftover from cancelling other leftover, so the sum is 0
    // only when nothing sticks out.
    for (const ClipperLib::Path& path : outside) area += std::fabs(ClipperLib::Area(path));
    return area;
}

long long cross(const TTPoint& o, const TTPoint& a, const TTPoint& b) {
    // Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line
    // from o to a. Steps can reach 65,535, and a product of two such passes 32 bits, hence the
    // wider type.
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

bool between(const TTPoint& a, const TTPoint& b, const TTPoint& p) {
    // Tests the box around the edge, not the edge itself, so it is right only for a point already
    // known to lie on the line.
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether the edges ab and cd cross or overlap along a stretch; meeting at an end point alone
// does not count.
bool crossing(const TTPoint& a, const TTPoint& b, const TTPoint& c, const TTPoint& d) {
    // Each value tells on which side of one edge an end of the other lies. The edges cross when
    // the ends of both lie strictly on opposite sides; a zero means touching.
    const long long d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0) {  // on one line: a shared stretch?
        // Counts ends that lie within the other edge, apart from shared end points. (0, 0)-(10, 0)
        // and (5, 0)-(15, 0) give two; with (10, 0)-(20, 0) there is none. Two equal edges have no
        // such end either, so they are compared directly, in both directions.
        int inside = 0;
        for (const TTPoint& p : {a, b})
            if (between(c, d, p) && p != c && p != d) ++inside;
        for (const TTPoint& p : {c, d})
            if (between(a, b, p) && p != a && p != b) ++inside;
        return inside > 0 || (a == c && b == d) || (a == d && b == c);
    }
    return false;
}

// The first pair of edges of the outline that cross, described, or empty.
std::string firstCrossing(const std::vector<TTContour>& contours) {
    struct Edge {
        std::size_t contour, index;
        TTPoint a, b;
    };
    std::vector<Edge> edges;
    // The remainder closes each contour by joining its last point to its first.
    for (std::size_t c = 0; c < contours.size(); ++c)
        for (std::size_t i = 0; i < contours[c].size(); ++i)
            edges.push_back({c, i, contours[c][i], contours[c][(i + 1) % contours[c].size()]});
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const Edge &e = edges[i], &f = edges[j];
            const std::size_t n = contours[e.contour].size();
            // Neighbouring edges share a point by design and are skipped, and so are the first and
            // last edge of a contour. In one contour f always comes after e, so no mirrored test
            // is needed.
            if (e.contour == f.contour && (f.index == e.index + 1 || (e.index == 0 && f.index == n - 1)))
                continue;
            if (crossing(e.a, e.b, f.a, f.b))
                return "contour " + std::to_string(e.contour) + " edge " + std::to_string(e.index) +
                       " crosses contour " + std::to_string(f.contour) + " edge " + std::to_string(f.index);
        }
    return "";
}

std::vector<VuveZirPoint> traced(int samples, const std::function<VuveZirPoint(double)>& at) {
    std::vector<VuveZirPoint> points;
    // Both ends are included: 31 samples step by 1/30 from 0 to 1. At least two samples are
    // needed, as one would divide by zero.
    for (int i = 0; i < samples; ++i) points.push_back(at(static_cast<double>(i) / (samples - 1)));
    return points;
}

VuveZirPoint pressed(double x, double y, double pressure) {
    VuveZirPoint p = pt(x, y);
    p.pressure = pressure;
    return p;
}

}  // namespace

TEST_F(TrueTypeExport, PenGlyphsAreWrittenAsTheInkTheyCover) {
    const double pi = std::acos(-1.0);
    // mostContours is what the united ink should need: one for a connected solid shape, two for a
    // ring with its counter or for a pair of separate rails.
    const struct Case {
        const char* character;
        std::vector<VuveZirStroke> strokes;
        std::size_t mostContours;
    } cases[] = {
        {"l",  // one stroke of 31 samples, pressure rising and falling
         {pen(traced(31,
                     [](double t) {
                         return pressed(0.5 + 0.01 * std::sin(9 * t), 0.18 + 0.7 * t,
                                        0.4 + 0.6 * std::sin(3.1 * t));
                     }),
              0.06)},
         1},
        {"o",  // one stroke round the bowl, closing on itself
         {pen(traced(41,
                     [&](double t) {
                         return pt(0.5 + 0.3 * std::cos(2 * pi * t), 0.37 + 0.19 * std::sin(2 * pi * t));
                     }),
              0.07)},
         2},
        {"n",  // a stem and an arch crossing it
         {pen(traced(20, [](double t) { return pt(0.22, 0.18 + 0.38 * t); }), 0.06),
          pen(traced(36,
                     [&](double t) {
                         return pt(0.16 + 0.64 * t, 0.18 + 0.33 * std::sin(pi * std::min(t * 1.3, 1.0)));
                     }),
              0.06)},
         1},
        {"v",  // a marker stroke turning sharply
         {pen({pt(0.15, 0.56), pt(0.3, 0.35), pt(0.5, 0.18), pt(0.7, 0.37), pt(0.85, 0.56)}, 0.05,
              VuveZirNibStyle::marker)},
         1},
        {"s",  // an outline-nib stroke: two rails
         {pen(traced(12, [](double t) { return pt(0.2 + 0.6 * t, 0.3 + 0.1 * t); }), 0.1,
              VuveZirNibStyle::outline)},
         2},
    };
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Pen Ink", {"l", "o", "n", "v", "s"});
    for (const Case& c : cases) draw(project, c.character, c.strokes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        const VuveZirGlyph& glyph = project.glyphs[c.character];
        // The same glyph is taken twice: as the raw circles and capsules of the pen, and as the
        // united outline that goes into a static font. The first is the measure for the second.
        const GlyphRecord shapes = glyphRecord(glyph, project.metrics, true, PenInk::overlapping).record;
        const GlyphRecord ink = glyphRecord(glyph, project.metrics, true, PenInk::united).record;
        ASSERT_GT(ink.contourCount, 0);
        EXPECT_LE(static_cast<std::size_t>(ink.contourCount), c.mostContours)
            << "the " << shapes.contourCount << " pen shapes of " << shapes.pointCount << " points give "
            << ink.contourCount << " contours of " << ink.pointCount << " points";
        EXPECT_EQ(firstCrossing(ink.contours), "");
        // The same ink: neither outline reaches more than a unit beyond the other.
        const ClipperLib::Paths drawn = clipperPaths(shapes.contours), written = clipperPaths(ink.contours);
        // Compared in both directions: the first line catches added ink, the second ink that was
        // lost. The reach of 16.0 is one font unit.
        EXPECT_EQ(areaBeyond(written, drawn, 16.0), 0.0);
        EXPECT_EQ(areaBeyond(drawn, written, 16.0), 0.0);
        // Signed areas let the holes count against the ink. Without this lower bound, two empty
        // outlines would pass the comparisons above.
        double area = 0;
        for (const ClipperLib::Path& path : covered(drawn)) area += ClipperLib::Area(path);
        EXPECT_GT(area, 256 * 1000.0);  // a thousand square units
    }

    const VuveZirTrueTypeArtifact font = artifact(project);
    EXPECT_EQ(artifact(project).data, font.data);
    const std::filesystem::path folder = Locations::makeTemporaryFolder("glyphmere-pen-ink-");
    const std::filesystem::path file = folder / "pen-ink.ttf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the script opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data.data()),
               static_cast<std::streamsize>(font.data.size()));
    // The script lies in the same folder as the tool check whose path the build supplies.
    const std::string script =
        (std::filesystem::path(GLYPHMERE_FONT_TOOLS_CHECK).parent_path() / "glyph-bytes.py").string();
    // The error output is folded into the normal one, so a Python failure shows up in the messages
    // below.
    FILE* pipe = popen(("/usr/bin/python3 '" + script + "' '" + file.string() + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the script and returns its exit status, so a script that fails is noticed
    // even if it printed some lines.
    EXPECT_EQ(pclose(pipe), 0) << output;
    std::filesystem::remove_all(folder);
    std::istringstream lines(output);
    std::string name;
    long ours = 0, theirs = 0, glyphs = 0;
    // Each line holds a glyph name, the bytes it takes in this font and the bytes fontTools needs
    // for it. The .notdef box is not a pen glyph and stays out of the sums.
    for (long mine = 0, tools = 0; lines >> name >> mine >> tools;) {
        if (name == ".notdef") continue;
        ours += mine;
        theirs += tools;
        ++glyphs;
    }
    // All five glyphs must have been measured, or the ratio below could hold for a font that was
    // read only in part. The bound applies to the totals, so one glyph may exceed it.
    EXPECT_EQ(glyphs, 5) << output;
    EXPECT_GT(theirs, 0);
    EXPECT_LE(ours, 2 * theirs) << "the pen glyphs take " << ours << " bytes; fontTools writes " << theirs;
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
