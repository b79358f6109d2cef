/*
 * Feeds boards, chosen font names, catalogues and WOFF2 records to the analyzer and checks the
 * report's rows and totals. The fixture holds one board on which the font names stand for
 * different outcomes, such as one matching file, two competing files or a file that cannot give
 * the weight asked for. The other tests build small canvases of their own. The records are mostly
 * made up, with paths the tests never create; one test scans the real fixtures instead and also
 * checks that the text report does not reveal their folders.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/shell/LibraryWebFontAuditLibrary.hpp"
#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAssetResolver.hpp"
#include "spaces/audit/WebFontAuditAnalyzer.hpp"

namespace glyphmere {
namespace WebFontAuditAnalyzerTests {

namespace {

using test::auditStyle;
using test::webAsset;
using test::webFace;

// Keeps the report's order, so comparisons also check how rows are sorted.
std::vector<std::string> auditRowNames(const WebFontAuditReport& report) {
    std::vector<std::string> names;
    for (const auto& row : report.rows) names.push_back(row.postScriptName);
    return names;
}

// The reference points into the report, which must outlive it. A missing row throws, which fails
// the test with the name instead of reading past the end.
const WebFontStyleAudit& auditRowOf(const WebFontAuditReport& report, const std::string& name) {
    auto found = std::find_if(report.rows.begin(), report.rows.end(),
                              [&](const WebFontStyleAudit& row) { return row.postScriptName == name; });
    if (found == report.rows.end()) throw std::runtime_error("no row " + name);
    return *found;
}

// Canvas A uses every name below; canvas B uses Else-Regular and Inter-Regular.
class AuditBoardFixture : public ::testing::Test {
protected:
    // Inter-Regular has one file, listed under two spellings of its path. Twice-Regular has two
    // different files. Narrow-Var asks for weight 400 from a file that spans 500 to 700. The two
    // Shared names live in one file. Missing-Regular is in the catalogue but has no file.
    // Else-Regular is used only on the second canvas.
    AuditBoardFixture() {
        chosen_ = test::auditCanvas(
            "Chosen",
            {auditStyle("Inter-Regular", 16, {}, "Hello web"), auditStyle("Twice-Regular"),
             auditStyle("Narrow-Var", 16, {{WebFontAxis::weight, 400}}), auditStyle("SharedA-Regular"),
             auditStyle("SharedB-Regular"), auditStyle("Missing-Regular"), auditStyle("NotChosen-Regular")});
        other_ = test::auditCanvas("Direction B", {auditStyle("Else-Regular"), auditStyle("Inter-Regular")});
        // The board holds copies, but a copy keeps its id, so chosen_.id still selects the right
        // canvas.
        board_ = test::auditBoard({chosen_, other_});
        // The sizes differ from file to file, so a wrong total hints at which file was counted or
        // left out.
        assets_ = {
            webAsset("/w/Inter.woff2", 80'000, {webFace("Inter-Regular", "Inter")}),
            webAsset("/w/x/Twice.woff2", 10'000, {webFace("Twice-Regular", "Twice")}),
            webAsset("/w/y/Twice.woff2", 11'000, {webFace("Twice-Regular", "Twice")}),
            webAsset("/w/Narrow.woff2", 30'000,
                     {webFace("Narrow-Var", "Narrow", 600, false, {{WebFontAxis::weight, {500, 700}}})}),
            webAsset("/w/Shared.woff2", 20'000,
                     {webFace("SharedA-Regular", "Shared"), webFace("SharedB-Regular", "Shared")}),
            webAsset("/w/Elsewhere.woff2", 26'000, {webFace("Else-Regular", "Else")}),
            // The same file listed twice is one candidate.
            webAsset("/w/./Inter.woff2", 80'000, {webFace("Inter-Regular", "Inter")}),
        };
        WebFontCatalogFace missing = test::catalogFaceOf("Missing-Regular", "Regular", "Missing Sans");
        missing.writingSystems = {"Latin", "Greek"};
        // Twice-Regular is in the catalogue as well, so its row can fall back on the desktop face
        // when neither file is picked. Narrow-Var is not, so its row has nothing to fall back on.
        catalog_ = {
            test::catalogFamilyOf("Missing Sans", {missing}),
            test::catalogFamilyOf("Twice", {test::catalogFaceOf("Twice-Regular", "Regular", "Twice")})};
        // NotChosen-Regular is on the canvas but left out here, while Else-Regular is listed
        // although the chosen canvas does not use it; neither may get a row.
        names_ = {"Inter-Regular",   "Twice-Regular",   "Narrow-Var",  "SharedA-Regular",
                  "SharedB-Regular", "Missing-Regular", "Else-Regular"};
    }
    TypeDirection chosen_, other_;
    TypeBoard board_;
    std::vector<WebFontAsset> assets_;
    std::vector<WebFontCatalogFamily> catalog_;
    std::set<std::string> names_;
};

TEST_F(AuditBoardFixture, UsesOfTheChosenCanvases) {
    const auto uses = WebFontAuditAnalyzer::uses(board_, {chosen_.id});
    // One use for each of the seven text layers, before any choice of names is applied.
    ASSERT_EQ(uses.size(), 7u);
    std::set<std::string> ids;
    for (const WebFontUse& use : uses) {
        // rfind with position 0 tests for a prefix: each id starts with the canvas id and a colon.
        EXPECT_EQ(use.id.rfind(chosen_.id + ":", 0), 0u) << use.id;
        EXPECT_EQ(use.canvasID, chosen_.id);
        EXPECT_EQ(use.canvas, "Chosen");
        EXPECT_FALSE(use.text.empty());
        EXPECT_DOUBLE_EQ(use.width, 600);
        EXPECT_EQ(use.kind, CanvasTextKind::text);
        ids.insert(use.id);
    }
    // A set drops duplicates, so equal sizes mean that the ids are unique.
    EXPECT_EQ(ids.size(), uses.size());
    EXPECT_EQ(uses[0].style.fontName, "Inter-Regular");
    EXPECT_EQ(uses[0].text, "Hello web");
    // The legacy name of canvas B is shown by its position.
    EXPECT_EQ(WebFontAuditAnalyzer::uses(board_, {other_.id}).at(0).canvas, "Canvas 2");
    // An unknown canvas id gives an empty list, not an error.
    EXPECT_TRUE(WebFontAuditAnalyzer::uses(board_, {"not a canvas"}).empty());
}

TEST_F(AuditBoardFixture, CandidatesTotalsAndExclusions) {
    // The id "gone" matches no canvas and must not disturb the rows of the one that does exist.
    const auto report = WebFontAuditAnalyzer::report(board_, {chosen_.id, "gone"}, names_, catalog_, assets_);
    EXPECT_EQ(auditRowNames(report),
              (std::vector<std::string>{"Inter-Regular", "Missing-Regular", "Narrow-Var", "SharedA-Regular",
                                        "SharedB-Regular", "Twice-Regular"}));
    EXPECT_EQ(report.canvasCount, 2);
    // 80,000 + 20,000. The files of Twice-Regular and Narrow-Var add nothing, since neither row
    // settles on an asset.
    EXPECT_EQ(report.knownBytes, 100'000);  // Inter once, Shared once for two rows
    EXPECT_EQ(report.missingAssetNames, std::vector<std::string>{"Missing-Regular"});
    EXPECT_EQ(report.ambiguousAssetNames, std::vector<std::string>{"Twice-Regular"});
    EXPECT_EQ(report.incompatibleAssetNames, std::vector<std::string>{"Narrow-Var"});
    // Else-Regular is matched only on canvas B; Inter is matched there too but is selected.
    EXPECT_EQ(report.excludedAssetCount, 1);
    EXPECT_EQ(report.excludedBytes, 26'000);

    const auto& inter = auditRowOf(report, "Inter-Regular");
    ASSERT_TRUE(inter.asset);
    EXPECT_EQ(inter.asset->fileName(), "Inter.woff2");
    // Two records spell the same path differently, and they count as one candidate.
    EXPECT_EQ(inter.assetCandidateCount, 1);
    EXPECT_EQ(inter.coverageSource, WebFontCoverageSource::exactWebAsset);
    EXPECT_EQ(inter.family, "Inter");
    // Without a catalogue entry to supply a style name, the PostScript name takes its place.
    EXPECT_EQ(inter.styleName, "Inter-Regular");
    EXPECT_EQ(inter.glyphCount, 600);
    // "Hello web" has nine characters; repeats and the space are not counted.
    EXPECT_EQ(inter.usedCharacterCount, 6);  // H e l o w b
    EXPECT_EQ(inter.subsetOpportunity, "High (6 characters / 600 WOFF2 glyphs)");
    EXPECT_EQ(inter.scriptsUsed, std::vector<std::string>{"Latin"});
    EXPECT_EQ(inter.fallback.note, "Install the selected desktop face to measure local reflow");
    EXPECT_FALSE(inter.desktopBytes);

    const auto& twice = auditRowOf(report, "Twice-Regular");
    // Two files at different paths hold this face, so none is picked. That is ambiguity, not
    // incompatibility, and coverage comes from the catalogue face.
    EXPECT_EQ(twice.assetCandidateCount, 2);
    EXPECT_FALSE(twice.asset);
    EXPECT_FALSE(twice.assetIncompatible);
    EXPECT_EQ(twice.coverageSource, WebFontCoverageSource::desktopSource);
    EXPECT_EQ(twice.subsetOpportunity, "Requires one unambiguous WOFF2 asset");

    const auto& missing = auditRowOf(report, "Missing-Regular");
    EXPECT_EQ(missing.coverageSource, WebFontCoverageSource::desktopSource);
    EXPECT_EQ(missing.family, "Missing Sans");
    EXPECT_EQ(missing.styleName, "Regular");
    // The names come out in alphabetical order, although the fixture gave Latin first.
    EXPECT_EQ(missing.supportedSystems, (std::vector<std::string>{"Greek", "Latin"}));
    // The catalogue entry is enough to name family and style, but not to measure a fallback.
    EXPECT_EQ(missing.fallback.note, "The selected font is not available as an exact installed face");

    const auto& narrow = auditRowOf(report, "Narrow-Var");
    // The file spans 500 to 700, so the requested 400 is out of its reach.
    EXPECT_TRUE(narrow.assetIncompatible);
    EXPECT_FALSE(narrow.asset);
    EXPECT_EQ(narrow.sourceFamily, "Narrow");  // the single candidate still names the family
    EXPECT_EQ(narrow.family, "Narrow");
    // The row shows the weight the canvas asks for, not the 600 of the file's face.
    EXPECT_EQ(narrow.weight, 400);
    EXPECT_EQ(narrow.coverageSource, WebFontCoverageSource::unavailable);
    // With no coverage to compare against, no character is reported as missing.
    EXPECT_TRUE(narrow.missingCharacters.empty());
}

TEST_F(AuditBoardFixture, NoChosenNamesStillCountsExcludedFiles) {
    const auto report = WebFontAuditAnalyzer::report(board_, {chosen_.id}, {}, catalog_, assets_);
    EXPECT_TRUE(report.rows.empty());
    EXPECT_EQ(report.knownBytes, 0);
    // Files matched on either canvas count here, each once: 80,000 + 20,000 + 26,000 = 126,000.
    // The ambiguous and the incompatible files stay out.
    EXPECT_EQ(report.excludedAssetCount, 3);  // Inter, Shared, Elsewhere
    EXPECT_EQ(report.excludedBytes, 126'000);
}

// The catalogue and the assets are empty, so these values come from the styles alone.
TEST(WebFontAuditAnalyzer, InstancesCharactersAndRequestedWeights) {
    const TypeDirection canvas = test::auditCanvas(
        "Canvas 1",
        {auditStyle("Inter-Regular", 16, {}, "One"), auditStyle("Inter-Regular", 16, {}, "Two"),
         auditStyle("Inter-Regular", 24, {}, "Three"), auditStyle("Count-Regular", 16, {}, "A A\nB"),
         auditStyle("Clamp-Var", 16, {{WebFontAxis::weight, 1'000'000}}),
         auditStyle("Tiny-Var", 16, {{WebFontAxis::weight, 0.4}}),
         auditStyle("Slanted-Var", 16, {{WebFontAxis::slant, -8}})});
    const TypeBoard board = test::auditBoard({canvas});
    const auto report = WebFontAuditAnalyzer::report(
        board, {canvas.id}, {"Inter-Regular", "Count-Regular", "Clamp-Var", "Tiny-Var", "Slanted-Var"}, {},
        {});
    const auto& inter = auditRowOf(report, "Inter-Regular");
    EXPECT_EQ(inter.useCount, 3);
    // Three uses at sizes 16, 16 and 24 make two instances; differing text does not make a new
    // one.
    EXPECT_EQ(inter.instanceCount, 2);
    // "A A\nB" counts as A and B: the repeat, the space and the line break drop out.
    EXPECT_EQ(auditRowOf(report, "Count-Regular").usedCharacterCount, 2);
    // Weights are held to 1 to 1000, so 1,000,000 becomes 1000 and 0.4 becomes 1.
    EXPECT_EQ(auditRowOf(report, "Clamp-Var").weight, 1000);
    EXPECT_EQ(auditRowOf(report, "Tiny-Var").weight, 1);
    // A slant of -8 is enough for the row to count as italic.
    EXPECT_TRUE(auditRowOf(report, "Slanted-Var").italic);
    EXPECT_FALSE(inter.italic);
    EXPECT_EQ(inter.family, "Unavailable family");
    EXPECT_EQ(inter.coverageSource, WebFontCoverageSource::unavailable);

    TypeStyle style =
        auditStyle("Inter-Regular", 16.5, {{WebFontAxis::weight, 450}, {WebFontAxis::slant, -2.5}});
    style.features = {{"liga", 0}};
    style.kerning = false;
    // The key lists axes, size and features, separated by "|". Axes follow their numeric tags, so
    // slant comes before weight although the style names weight first. Switched-off kerning
    // appears as kern=0 beside the features.
    EXPECT_EQ(WebFontAuditAnalyzer::instanceKey(style), "1936486004=-2.5;2003265652=450|16.5|kern=0;liga=0");
}

// Each map in axes becomes one style on a single canvas; compared tells whether the report should
// weigh the variable file against static ones.
struct AuditComparisonCase {
    const char* what;
    std::vector<std::map<std::int64_t, double>> axes;
    bool compared;
};

TEST(WebFontAuditAnalyzer, ComparesVariableAndStaticFiles) {
    // The bold face spells its family "vary", so pairing it with the others must ignore case.
    const std::vector<WebFontAsset> assets = {
        webAsset("/w/Vary.woff2", 100'000,
                 {webFace("Vary-Var", "Vary", 400, false,
                          {{WebFontAxis::weight, {100, 900}}, {WebFontAxis::slant, {-10, 0}}})}),
        webAsset("/w/static/Vary-Regular.woff2", 40'000, {webFace("Vary-Regular", "Vary", 400)}),
        webAsset("/w/static/Vary-Bold.woff2", 45'000, {webFace("Vary-Bold", "vary", 700)}),
    };
    // A comparison needs an exact static file for each instance in use. Weight 450 has none, nor
    // has the slant of -8, and a width value rules it out even beside weight 400. A slant of 0 is
    // the same as upright, so the static bold serves.
    const std::vector<AuditComparisonCase> cases = {
        {"400 and 700", {{{WebFontAxis::weight, 400}}, {{WebFontAxis::weight, 700}}}, true},
        {"450 has no exact static file", {{{WebFontAxis::weight, 450}}}, false},
        {"a slant instance", {{{WebFontAxis::weight, 400}, {WebFontAxis::slant, -8}}}, false},
        {"a width value", {{{WebFontAxis::weight, 400}, {WebFontAxis::width, 100}}}, false},
        {"an upright slant of 0", {{{WebFontAxis::weight, 700}, {WebFontAxis::slant, 0}}}, true},
    };
    for (const AuditComparisonCase& c : cases) {
        std::vector<TypeStyle> styles;
        for (const auto& axes : c.axes) styles.push_back(auditStyle("Vary-Var", 16, axes));
        const TypeDirection canvas = test::auditCanvas("Canvas 1", styles);
        const auto report =
            WebFontAuditAnalyzer::report(test::auditBoard({canvas}), {canvas.id}, {"Vary-Var"}, {}, assets);
        // Stops before comparisons[0] is read from an empty list.
        ASSERT_EQ(report.comparisons.size(), c.compared ? 1u : 0u) << c.what;
        if (!c.compared) continue;
        const WebFontComparison& comparison = report.comparisons[0];
        EXPECT_EQ(comparison.family, "Vary") << c.what;
        EXPECT_EQ(comparison.variableFile, "Vary.woff2");
        EXPECT_EQ(comparison.variableBytes, 100'000);
        // Of the compared cases, only the first needs both static files: 40,000 + 45,000 = 85,000.
        // The delta is static minus variable, 85,000 - 100,000 = -15,000, so a negative value
        // means the static files are smaller.
        if (c.axes.size() == 2) {
            EXPECT_EQ(comparison.staticCount, 2);
            EXPECT_EQ(comparison.staticBytes, 85'000);
            EXPECT_EQ(comparison.delta(), -15'000);
        }
    }
}

TEST(WebFontAuditAnalyzer, AuditsRealWoff2FilesWithoutTheirPaths) {
    const auto assets = WebFontAssetResolver::scan({test::woff2Fixtures().string()}, {}, webWritingSystems());
    ASSERT_EQ(assets.size(), 3u);
    WebFontCatalogFace desktop = test::catalogFaceOf("DejaVuSans", "Book", "DejaVu Sans");
    // This desktop font must be installed where the test runs: its size is read from disk below,
    // and file_size throws if it is absent.
    desktop.url = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::vector<WebFontCatalogFamily> catalog = {test::catalogFamilyOf("DejaVu Sans", {desktop})};
    // The first text mixes Latin, two Greek letters and one Cyrillic letter, which the fixture
    // font does not cover.
    const TypeDirection canvas =
        test::auditCanvas("Site", {auditStyle("DejaVuSans", 18, {}, "Web fonts \u03B1\u03B2 \u0416"),
                                   auditStyle("DejaVuSans-Bold", 32, {}, "Heading"),
                                   auditStyle("Inter", 16, {{WebFontAxis::weight, 650}})});
    const auto report = WebFontAuditAnalyzer::report(
        test::auditBoard({canvas}), {canvas.id}, {"DejaVuSans", "DejaVuSans-Bold", "Inter"}, catalog, assets);
    ASSERT_EQ(auditRowNames(report), (std::vector<std::string>{"DejaVuSans", "DejaVuSans-Bold", "Inter"}));
    std::int64_t total = 0;
    for (const WebFontAsset& asset : assets) total += asset.byteCount;
    // All three files are matched by a row, so the known bytes equal the sum of the whole scan.
    EXPECT_EQ(report.knownBytes, total);
    const auto& regular = auditRowOf(report, "DejaVuSans");
    EXPECT_EQ(regular.coverageSource, WebFontCoverageSource::exactWebAsset);
    EXPECT_EQ(regular.missingCharacters, std::vector<char32_t>{U'\u0416'});  // Cyrillic is not in the subset
    // Scripts come from the text, so Cyrillic is listed even though the file cannot draw it.
    EXPECT_EQ(regular.scriptsUsed, (std::vector<std::string>{"Cyrillic", "Greek", "Latin"}));
    EXPECT_TRUE(regular.fallback.available);
    EXPECT_EQ(regular.desktopFormat, "TTF");
    EXPECT_EQ(regular.desktopBytes, static_cast<std::int64_t>(std::filesystem::file_size(*desktop.url)));
    EXPECT_TRUE(auditRowOf(report, "Inter").variable);

    const std::string text = report.text();
    // The bold file lies in nested/deep, so the report must show its bare name and no part of the
    // folder.
    EXPECT_NE(text.find("(DejaVuSans-Bold.woff2)"), std::string::npos);
    EXPECT_EQ(text.find(test::woff2Fixtures().string()), std::string::npos);
    EXPECT_EQ(text.find("nested/deep"), std::string::npos);
}

// A platform font a canvas names ("Georgia") that is not installed is missing: the face that
// stands in for it on screen is not the font the canvas asks for.
TEST(WebFontAuditAnalyzer, AnUninstalledFontIsMissingNotItsStandIn) {
    const std::vector<WebFontCatalogFamily> catalog = {
        test::catalogFamilyOf("C059", {test::catalogFaceOf("C059-Roman", "Roman", "C059")}, true)};
    // An unavailable font keeps its own name as the style under a placeholder family, while the
    // listed one takes both from the catalogue.
    const struct {
        const char* name;
        WebFontCoverageSource source;
        const char* family;
        const char* style;
    } cases[] = {
        {"Georgia", WebFontCoverageSource::unavailable, "Unavailable family", "Georgia"},
        {"C059-Roman", WebFontCoverageSource::desktopSource, "C059", "Roman"},
        {"Unlisted-Regular", WebFontCoverageSource::unavailable, "Unavailable family", "Unlisted-Regular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeDirection canvas = test::auditCanvas("Canvas 1", {auditStyle(c.name, 16, {}, "Web")});
        const auto report =
            WebFontAuditAnalyzer::report(test::auditBoard({canvas}), {canvas.id}, {c.name}, catalog, {});
        ASSERT_EQ(report.rows.size(), 1u);
        EXPECT_EQ(report.rows[0].postScriptName, c.name);
        EXPECT_EQ(report.rows[0].coverageSource, c.source);
        EXPECT_EQ(report.rows[0].family, c.family);
        EXPECT_EQ(report.rows[0].styleName, c.style);
        // No assets are passed in, so even the catalogued C059-Roman counts as lacking a web file.
        EXPECT_EQ(report.missingAssetNames, std::vector<std::string>{c.name});
    }
}

// A WOFF2 that draws none of the page's characters is incompatible, whatever its axes cover;
// one that draws some of them is the page's asset with those characters missing.
TEST(WebFontAuditAnalyzer, AFileDrawingNoneOfThePageIsIncompatible) {
    WebFontAssetFace symbols = webFace("Marks-Regular", "Marks");
    // Replaces the Latin coverage webFace gives with three characters, none of which occurs in
    // ordinary Latin text.
    symbols.coverage = CharacterSet::fromUtf8("\u2D30\u2D31\u2D32");
    const struct {
        const char* text;
        bool incompatible;
        int drawn;
    } cases[] = {
        {"Hello web", true, 0},
        {"Hello \u2D30", false, 1},
        {"\u2D30\u2D31", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TypeDirection canvas =
            test::auditCanvas("Canvas 1", {auditStyle("Marks-Regular", 16, {}, c.text)});
        const auto report =
            WebFontAuditAnalyzer::report(test::auditBoard({canvas}), {canvas.id}, {"Marks-Regular"}, {},
                                         {webAsset("/w/Marks.woff2", 9'000, {symbols})});
        ASSERT_EQ(report.rows.size(), 1u);
        const WebFontStyleAudit& row = report.rows[0];
        EXPECT_EQ(row.assetIncompatible, c.incompatible);
        EXPECT_EQ(row.assetDrawsNoPageCharacter, c.incompatible);
        // The row keeps the file as its asset as soon as one page character can be drawn.
        EXPECT_EQ(row.asset.has_value(), !c.incompatible);
        // Coverage is still read from the file when it is incompatible, unlike the weight mismatch
        // of Narrow-Var, so the missing characters can be listed.
        EXPECT_EQ(row.coverageSource, WebFontCoverageSource::exactWebAsset);
        EXPECT_EQ(static_cast<int>(row.missingCharacters.size()), row.usedCharacterCount - c.drawn);
        EXPECT_EQ(report.incompatibleAssetNames,
                  c.incompatible ? std::vector<std::string>{"Marks-Regular"} : std::vector<std::string>{});
        // An incompatible file is not added to the known bytes.
        EXPECT_EQ(report.knownBytes, c.incompatible ? 0 : 9'000);
        // Both sides are booleans: the text must start with "None" when the file is incompatible
        // and must not otherwise.
        EXPECT_EQ(row.subsetOpportunity.rfind("None", 0) == 0, c.incompatible) << row.subsetOpportunity;
    }
}

}  // namespace
}  // namespace WebFontAuditAnalyzerTests

}  // namespace glyphmere
