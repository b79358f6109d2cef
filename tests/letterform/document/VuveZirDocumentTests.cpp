/*
 * Pins down the rules for text, import requests, glyphs, metrics, projects and saved state, from
 * single characters up to whole encoded documents. Most tests start from a value known to be
 * valid, change one thing and ask isValid again, so a failure points at that change. Values on a
 * limit are often paired with values just past it. The last two tests cover the stored JSON: what
 * encoding writes, that decoding restores it, and which documents are refused.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "letterform/document/VuveZirImportAPI.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "letterform/store/VuveZirState.hpp"
#include "support/TestFiles.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirDocumentTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// Two code points in three bytes that read as one character. composedE is the same letter in a
// single code point, so the pair differs byte for byte yet must compare as canonically equal.
const std::string combiningE = "e\xCC\x81";                   // e + U+0301
const std::string composedE = "\xC3\xA9";                     // U+00E9
// Eight bytes and two code points that together count as one character, which catches code that
// counts bytes or code points.
const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // regional indicators D, E

}  // namespace

TEST(VuveZirText, GraphemesTrimmingAndEquivalence) {
    EXPECT_TRUE(VuveZirText::isOneCharacter("A"));
    EXPECT_TRUE(VuveZirText::isOneCharacter(combiningE));
    EXPECT_TRUE(VuveZirText::isOneCharacter(flag));
    EXPECT_FALSE(VuveZirText::isOneCharacter("AB"));
    EXPECT_FALSE(VuveZirText::isOneCharacter(""));
    // The string holds twelve bytes and five code points, but only three characters.
    EXPECT_EQ(VuveZirText::characterCount("a" + combiningE + flag), 3u);
    // The length is in characters, so 3 keeps five bytes here. Cutting by code points would leave
    // a bare e without its accent.
    EXPECT_EQ(VuveZirText::prefix("ab" + combiningE + "cd", 3), "ab" + combiningE);
    EXPECT_EQ(VuveZirText::trimmed("  \n name \t\xE2\x80\xA8"), "name");  // U+2028 too
    EXPECT_TRUE(VuveZirText::isBlank("  \n "));
    EXPECT_TRUE(VuveZirText::canonicallyEqual(combiningE, composedE));
    EXPECT_FALSE(VuveZirText::canonicallyEqual("e", composedE));
}

TEST(VuveZirImportAPI, RequestsTable) {
    struct Case {
        const char* file;
        VuveZirImportFormat format;
    };
    // Extensions match in either case, jpg, tif and heif are aliases of another format's name, and
    // only the part after the last dot counts, so scan.tar.png is a PNG.
    const Case cases[] = {{"glyph.svg", VuveZirImportFormat::svg},
                          {"GLYPH.SVG", VuveZirImportFormat::svg},
                          {"a.jpg", VuveZirImportFormat::jpeg},
                          {"a.jpeg", VuveZirImportFormat::jpeg},
                          {"a.tif", VuveZirImportFormat::tiff},
                          {"a.heif", VuveZirImportFormat::heic},
                          {"a.procreate", VuveZirImportFormat::procreate},
                          {"scan.tar.png", VuveZirImportFormat::png}};
    for (const Case& c : cases) {
        auto request = VuveZirImportAPI::request(std::string("/tmp/") + c.file, "A");
        EXPECT_EQ(request.format, c.format) << c.file;
        EXPECT_EQ(request.targetCharacter, "A");
    }
    // The comparison is by bytes, so the request must keep the decomposed spelling it was given
    // and not switch to U+00E9.
    EXPECT_EQ(VuveZirImportAPI::request("/tmp/a.png", combiningE).targetCharacter, combiningE);

    // Returns the message of a RequestError, or an empty string when the request succeeds. An
    // exception of another type is not caught here and fails the test.
    auto failure = [](const char* file, const std::string& character) -> std::string {
        try {
            VuveZirImportAPI::request(file, character);
        } catch (const VuveZirImportAPI::RequestError& error) {
            return error.what();
        }
        return "";
    };
    EXPECT_EQ(failure("/tmp/noextension", "A"), "Choose PNG, JPEG, TIFF, HEIC, SVG, or Procreate artwork.");
    EXPECT_EQ(failure("/tmp/a.gif", "A"), "Choose PNG, JPEG, TIFF, HEIC, SVG, or Procreate artwork.");
    EXPECT_EQ(failure("/tmp/a.png", ""), "Choose one character before importing artwork.");
    // Both arguments are bad here, and the complaint about the character wins over the one about
    // the format.
    EXPECT_EQ(failure("/tmp/a.gif", "AB"), "Choose one character before importing artwork.");
}

TEST(VuveZirGlyph, ValidityTable) {
    // Builds a fresh glyph with one pen stroke for every case, so no change carries over into the
    // next.
    auto with = [](auto change) {
        VuveZirGlyph glyph = glyphWith("A", {penStroke({pt(0.5, 0.5)})});
        change(glyph);
        return glyph.isValid();
    };
    EXPECT_TRUE(with([](VuveZirGlyph&) {}));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.character = "AB"; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.character = ""; }));
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.character = combiningE; }));
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.character = flag; }));
    // Bearings may sit exactly on 0 and 0.4; the next two cases step just outside, to 0.41 and
    // -0.01.
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.leftSideBearing = 0, g.rightSideBearing = 0.4; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.leftSideBearing = 0.41; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.rightSideBearing = -0.01; }));
    // The limits 0.02 and 3 are themselves allowed, while 0.019 and 3.01 are not.
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.contourDesignWidth = 0.02; }));
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.contourDesignWidth = 3; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.contourDesignWidth = 0.019; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.contourDesignWidth = 3.01; }));
    // The source name and the import format go together: either one alone is invalid, and so is a
    // format with an empty name.
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.importedFrom = "a.png"; }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.importFormat = VuveZirImportFormat::png; }));
    EXPECT_FALSE(
        with([](VuveZirGlyph& g) { g.importedFrom = "", g.importFormat = VuveZirImportFormat::png; }));
    EXPECT_TRUE(
        with([](VuveZirGlyph& g) { g.importedFrom = "a.png", g.importFormat = VuveZirImportFormat::png; }));
    // A starter origin that is set must hold more than white space and may run to 160 characters.
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.starterOrigin = "   "; }));
    EXPECT_TRUE(with([](VuveZirGlyph& g) { g.starterOrigin = std::string(160, 'x'); }));
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.starterOrigin = std::string(161, 'x'); }));
    EXPECT_FALSE(
        with([](VuveZirGlyph& g) { g.components = std::vector<VuveZirComponentUse>(17, use("B")); }));
    // Both entries are copies of one use, identical in every field, and such a repeat makes the
    // glyph invalid.
    EXPECT_FALSE(with([](VuveZirGlyph& g) {
        VuveZirComponentUse u = use("B");
        g.components = std::vector<VuveZirComponentUse>{u, u};
    }));
    // One stroke without points spoils the whole glyph, even though the valid stroke is still
    // there.
    EXPECT_FALSE(with([](VuveZirGlyph& g) { g.strokes.push_back(penStroke({})); }));
    EXPECT_DOUBLE_EQ(glyphWith("A").resolvedDesignWidth(), 0.62);
}

TEST(VuveZirGlyph, HasArtwork) {
    EXPECT_TRUE(glyphWith("A", {penStroke({pt(0.5, 0.5)})}).hasArtwork());
    VuveZirStroke emptyPolygons;
    // The contour list is set but has nothing in it, so the glyph owns a stroke and still has no
    // artwork.
    emptyPolygons.contours = std::vector<std::vector<VuveZirPoint>>{};
    VuveZirGlyph empty = glyphWith("A", {emptyPolygons});
    EXPECT_FALSE(empty.hasArtwork());
    EXPECT_FALSE(empty.isValid());
    // A glyph without strokes counts as having artwork through its component alone. No glyph for B
    // exists in this test, so the reference is enough.
    VuveZirGlyph composite = glyphWith("A");
    composite.components = std::vector<VuveZirComponentUse>{use("B")};
    EXPECT_TRUE(composite.hasArtwork());
}

TEST(VuveZirMetrics, ValidityAndClampingSetters) {
    EXPECT_TRUE(VuveZirMetrics{}.isValid());
    // The lowest accepted set: baseline at 0.04 and a gap of 0.05 before each next height. These
    // decimals are not exact in binary, so a change to how the gap is compared can tip this case
    // over through rounding.
    EXPECT_TRUE((VuveZirMetrics{0.04, 0.09, 0.14}.isValid()));
    // The x-height is only 0.04 above the baseline. The next two cases keep their gaps but leave
    // the outer range, with a cap height above 0.96 and a baseline below 0.04.
    EXPECT_FALSE((VuveZirMetrics{0.18, 0.22, 0.78}.isValid()));
    EXPECT_FALSE((VuveZirMetrics{0.18, 0.56, 0.97}.isValid()));
    EXPECT_FALSE((VuveZirMetrics{0.03, 0.56, 0.78}.isValid()));

    // Member pointers let one row name both the setter to call and the field it should change.
    struct Case {
        void (VuveZirMetrics::*setter)(double);
        double value;
        double VuveZirMetrics::*field;
        double expected;
    };
    // A setter clamps its own value against the neighbouring heights and does not push them. With
    // the cap height at 0.78, asking for an x-height of 0.9 gives 0.73. The baseline stops at
    // 0.42, well short of the x-height of 0.56 less 0.05, so it has a ceiling of its own.
    const Case cases[] = {
        {&VuveZirMetrics::setXHeight, 0.9, &VuveZirMetrics::xHeight, 0.78 - 0.05},
        {&VuveZirMetrics::setBaseline, 0.0, &VuveZirMetrics::baseline, 0.04},
        {&VuveZirMetrics::setBaseline, 0.6, &VuveZirMetrics::baseline, 0.42},
        {&VuveZirMetrics::setCapHeight, 0.5, &VuveZirMetrics::capHeight, 0.56 + 0.05},
        {&VuveZirMetrics::setCapHeight, 2.0, &VuveZirMetrics::capHeight, 0.96},
    };
    for (const Case& c : cases) {
        // Every row starts from the defaults; reusing one object would shift the neighbours that
        // the expected values are computed from.
        VuveZirMetrics metrics;
        (metrics.*c.setter)(c.value);
        EXPECT_DOUBLE_EQ(metrics.*c.field, c.expected) << c.value;
        EXPECT_TRUE(metrics.isValid());
    }
}

TEST(VuveZirProject, DefaultsFromMake) {
    VuveZirProject project = VuveZirProject::make();
    EXPECT_EQ(project.name, "Untitled font");
    ASSERT_EQ(project.characters.size(), 76u);
    EXPECT_EQ(project.characters.front(), "A");
    // The order of the default set is part of what is checked: 52 entries come before the first
    // digit.
    EXPECT_EQ(project.characters[52], "0");
    EXPECT_EQ(project.characters.back(), ")");
    EXPECT_EQ(project.glyphs.size(), 76u);
    EXPECT_DOUBLE_EQ(project.glyphs.at("q").leftSideBearing, 0.08);
    EXPECT_EQ(project.metrics, VuveZirMetrics{});
    EXPECT_EQ(project.previewText, "Hamburgefontsiv 0123");
    EXPECT_TRUE(isUuid(project.id));
    EXPECT_TRUE(project.isValid());
    // All 76 glyphs exist already, but none counts as completed, so the count cannot be taken from
    // the size of the map.
    EXPECT_EQ(project.completedCount(), 0);
}

TEST(VuveZirProject, ValidityTable) {
    // Makes a new project with the characters A and B for each case and applies a single change to
    // it.
    auto with = [](auto change) {
        VuveZirProject project = VuveZirProject::make(std::nullopt, "Face", {"A", "B"});
        change(project);
        return project.isValid();
    };
    EXPECT_TRUE(with([](VuveZirProject&) {}));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.name = "  \n"; }));
    EXPECT_TRUE(with([](VuveZirProject& p) { p.name = std::string(200, 'n'); }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.name = std::string(201, 'n'); }));
    // These 200 characters take 400 bytes and still pass, so the name limit of 200 is counted in
    // characters.
    EXPECT_TRUE(with([](VuveZirProject& p) { p.name = repeated(composedE, 200); }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.characters = {"A", "A"}; }));
    // The two spellings differ in bytes but are canonically equal, so they count as a repeat.
    // Comparing plain strings would let them through.
    EXPECT_FALSE(with([](VuveZirProject& p) { p.characters = {composedE, combiningE}; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.characters = {"A", ""}; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.characters = {}; }));
    // The glyph stays under the key A while naming B; key and character have to agree.
    EXPECT_FALSE(with([](VuveZirProject& p) { p.glyphs.at("A").character = "B"; }));
    // The character list and the glyph map need not match: a listed character may lack a glyph,
    // and a glyph may belong to an unlisted character.
    EXPECT_TRUE(with([](VuveZirProject& p) { p.glyphs.erase("B"); }));
    EXPECT_TRUE(with([](VuveZirProject& p) { p.glyphs.emplace("Z", glyphWith("Z")); }));
    EXPECT_TRUE(with([](VuveZirProject& p) { p.previewText = ""; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.previewText = std::string(2001, 'x'); }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.metrics.capHeight = 0.99; }));
    // The ink colour is exactly six hex digits in either case. The value #3278A below has the
    // right length and fails because # is not a digit.
    EXPECT_TRUE(with([](VuveZirProject& p) { p.previewInkHex = "3278AB"; }));
    EXPECT_TRUE(with([](VuveZirProject& p) { p.previewInkHex = "3278ab"; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.previewInkHex = "invalid"; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.previewInkHex = "#3278A"; }));
    EXPECT_FALSE(with([](VuveZirProject& p) { p.previewInkHex = "3278A"; }));
    // A default provenance is not valid by itself, and attaching it makes the project invalid too.
    EXPECT_FALSE(with([](VuveZirProject& p) { p.remixProvenance = VuveZirRemixProvenance{}; }));

    std::vector<std::string> many;
    // Makes 2000 different characters, each encoded by hand as three UTF-8 bytes. U+4E00, for
    // example, becomes E4 B8 80.
    for (char32_t c = 0x4E00; c < 0x4E00 + 2000; ++c) {
        std::string utf8;
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
        many.push_back(utf8);
    }
    EXPECT_TRUE(with([&](VuveZirProject& p) { p.characters = many; }));
    // A is not among the generated characters, so the list stays free of repeats and fails only
    // for having 2001 entries.
    many.push_back("A");
    EXPECT_FALSE(with([&](VuveZirProject& p) { p.characters = many; }));
}

TEST(VuveZirRemixProvenance, Validity) {
    VuveZirRemixProvenance provenance;
    provenance.sourcePostScriptNames = {"Inter-Regular", "DejaVuSerif"};
    // A blend amount of 1 is still in range; 1.01 below is not.
    provenance.blendAmount = 1;
    provenance.mode = VuveZirRemixMode::blend;
    provenance.preset = VuveZirStarterPreset::soft;
    provenance.generatorName = "Glyphmere";
    provenance.distributionNotice = "Check the licences of both faces.";
    EXPECT_TRUE(provenance.isValid());
    auto with = [&](auto change) {
        VuveZirRemixProvenance copy = provenance;
        change(copy);
        return copy.isValid();
    };
    // One source face is too few, and an empty name does not count as a second.
    EXPECT_FALSE(with([](auto& p) { p.sourcePostScriptNames = {"One"}; }));
    EXPECT_FALSE(with([](auto& p) { p.sourcePostScriptNames = {"A", ""}; }));
    EXPECT_FALSE(with([](auto& p) { p.blendAmount = 1.01; }));
    EXPECT_FALSE(with([](auto& p) { p.generatorName = ""; }));
    // Every preserved character has to be a single character, so AB is refused.
    EXPECT_FALSE(with([](auto& p) { p.preservedCharacters = std::vector<std::string>{"AB"}; }));
    EXPECT_TRUE(with([](auto& p) { p.sourceBCharacters = std::vector<std::string>{"a", "b"}; }));
    Json json = provenance;
    EXPECT_EQ(json.get<VuveZirRemixProvenance>(), provenance);
}

TEST(VuveZirState, ValidityTable) {
    VuveZirProject a = VuveZirProject::make(std::nullopt, "A", {"A"});
    VuveZirProject b = VuveZirProject::make(std::nullopt, "B", {"B"});
    EXPECT_TRUE(VuveZirState{}.isValid());
    // The values are, in order, the version, the live projects, the selected id and the deleted
    // projects.
    EXPECT_TRUE((VuveZirState{1, {a, b}, b.id, std::nullopt}.isValid()));
    EXPECT_FALSE((VuveZirState{2, {a}, std::nullopt, std::nullopt}.isValid()));
    // A project may appear once across both lists. It is refused twice among the live ones, once
    // in each list, or twice among the deleted ones as in the last case.
    EXPECT_FALSE((VuveZirState{1, {a, a}, std::nullopt, std::nullopt}.isValid()));
    EXPECT_FALSE((VuveZirState{1, {a}, std::nullopt, std::vector<VuveZirProject>{a}}.isValid()));
    // The selected project must be a live one; b exists here, but only among the deleted.
    EXPECT_FALSE((VuveZirState{1, {a}, b.id, std::vector<VuveZirProject>{b}}.isValid()));
    EXPECT_FALSE((VuveZirState{1, {}, a.id, std::nullopt}.isValid()));
    EXPECT_FALSE((VuveZirState{1, {a}, std::nullopt, std::vector<VuveZirProject>{b, b}}.isValid()));
}

TEST(VuveZirState, EncodesSortedCompactAndRoundTripsByteIdentically) {
    VuveZirProject project =
        VuveZirProject::make("11111111-2222-3333-4444-555555555555", "Round trip", {"A", flag});
    // Pen, polygon and vector strokes are mixed, with optional fields set on some and absent on
    // others, so that the round trip covers each kind of stroke.
    VuveZirStroke pen = penStroke({{0.1, 0.2, 0.5, -0.25, 0.75}, pt(0.8, 0.9)});
    pen.nibStyle = VuveZirNibStyle::marker;
    VuveZirStroke polygon = polygonStroke({triangle()});
    VuveZirVectorPath curve = cornerPath(triangle());
    curve.nodes[0].outgoing = pt(0.3, 0.1);
    VuveZirStroke vector = vectorStroke({curve});
    project.glyphs.at("A").strokes = {pen, polygon, vector};
    project.glyphs.at("A").importedFrom = "a.heic";
    project.glyphs.at("A").importFormat = VuveZirImportFormat::heic;
    project.glyphs.at(flag).contourDesignWidth = 1.5;
    project.glyphs.at(flag).components = std::vector<VuveZirComponentUse>{use("A", 0.1, 0, 0.5)};
    project.previewInkHex = "3278AB";
    project.kerningGroups =
        std::vector<VuveZirKerningGroup>{{makeUuid(), "Round", {"A"}, VuveZirKerningSide::right}};
    // The groups have to be set first, because this pair takes its second side from the first
    // group's reference.
    project.kerningPairs =
        std::vector<VuveZirKerningPair>{{makeUuid(), "A", project.kerningGroups->front().reference(), -40}};
    project.addMaster("Bold", 700);
    // The deleted list is present but empty, and it must be written as [] and not left out.
    VuveZirState state{1, {project}, project.id, std::vector<VuveZirProject>{}};
    ASSERT_TRUE(state.isValid());

    std::string bytes = state.encoded();
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // With a start position of 0, rfind can only match at the very beginning, so this is a prefix
    // test. It shows the keys in alphabetical order, deletedProjects before projects, with no
    // spaces between them.
    EXPECT_EQ(bytes.rfind(R"({"deletedProjects":[],"projects":[{"activeMasterID":")", 0), 0u)
        << bytes.substr(0, 80);
    EXPECT_NE(bytes.find(R"("importFormat":"heic")"), std::string::npos);
    // The right side is stored as the text "Second glyph", not under its name in the code, so
    // renaming the enumerator must not alter saved files.
    EXPECT_NE(bytes.find(R"("side":"Second glyph")"), std::string::npos);
    EXPECT_NE(bytes.find(flag), std::string::npos);  // UTF-8 written as is

    VuveZirState back = VuveZirState::decoded(bytes);
    EXPECT_EQ(back, state);
    // Equal values alone would not reveal a change in key order or number formatting; comparing
    // the bytes does.
    EXPECT_EQ(back.encoded(), bytes);
}

TEST(VuveZirState, OlderAndMalformedDocuments) {
    const std::string id = "11111111-2222-3333-4444-555555555555";
    const std::string glyph =
        R"({"character":"A","strokes":[],"leftSideBearing":0.08,"rightSideBearing":0.08})";
    // Builds a project without previewText or any optional field. A non-empty extra must begin
    // with a comma, since it is pasted in straight after the metrics.
    auto project = [&](const std::string& extra) {
        return R"({"id":")" + id + R"(","name":"Old","characters":["A"],"glyphs":{"A":)" + glyph +
               R"(},"metrics":{"baseline":0.18,"xHeight":0.56,"capHeight":0.78})" + extra + "}";
    };
    VuveZirState old =
        VuveZirState::decoded(R"({"version":1,"projects":[)" + project(R"(,"previewText":"x")") + "]}");
    ASSERT_EQ(old.projects.size(), 1u);
    // Fields that the document does not mention come back unset, not as empty lists, and the state
    // is still valid.
    EXPECT_FALSE(old.projects[0].previewInkHex || old.projects[0].masters || old.projects[0].kerningPairs);
    EXPECT_FALSE(old.selectedProject || old.deletedProjects);
    EXPECT_TRUE(old.isValid());

    // Decoding is strict about types as well as missing fields: a version of "1" or 1.5 is
    // refused, not converted or cut down to 1. The kerning group fails on "left", which is not one
    // of the stored names for a side.
    const std::string bad[] = {
        R"({"version":1,"projects":[)" + project("") + "]}",  // no previewText
        R"({"version":1})",
        R"({"version":"1","projects":[]})",
        R"({"version":1.5,"projects":[]})",
        R"({"version":1,"projects":[],"selectedProject":"nope"})",
        R"({"version":1,"projects":[)" +
            project(R"(,"previewText":"x","kerningGroups":[{"id":")" + id +
                    R"(","name":"G","members":["A"],"side":"left"}])") +
            "]}",
        "{ definitely-not-json",
        "",
        "[]",
    };
    // Broken syntax, empty input and well-formed JSON of the wrong shape all have to surface as
    // Error, so a caller can handle them in one place.
    for (const std::string& text : bad) EXPECT_THROW(VuveZirState::decoded(text), Error) << text;
}

}  // namespace VuveZirDocumentTests
