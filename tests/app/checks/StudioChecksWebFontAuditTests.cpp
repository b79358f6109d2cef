#include <cmath>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "app/checks/StudioChecksWebFontAudit.hpp"
#include "library/catalog/Family.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "support/StudioChecksRowFaults.hpp"
#include "support/StudioChecksSummaryCanvases.hpp"
#include "support/TemporaryHome.hpp"

namespace glyphmere::StudioChecks {
namespace StudioChecksWebFontAuditTests {

using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

WebFontStyleAudit georgiaRow() {
    WebFontStyleAudit row;
    row.postScriptName = "Georgia";
    row.coverageSource = WebFontCoverageSource::desktopSource;
    row.subsetOpportunity = "Requires one unambiguous WOFF2 asset";
    return row;
}

WebFontAuditValues auditHolding(int) {
    WebFontAuditValues v;
    v.fixtureRoot = "/tmp/Quillnest-studio-checks-6F1E";
    const WebFontAsset variable{v.fixtureRoot + "/Georgia-Variable.woff2", 13000, {}};

    WebFontStyleAudit exact = georgiaRow();
    exact.asset = variable;
    exact.coverageSource = WebFontCoverageSource::exactWebAsset;
    exact.glyphCount = 1000;
    exact.fallback.maxWidthDelta = 12.5;
    v.exact.rows = {exact};
    v.exact.knownBytes = 13000;
    v.exact.canvasCount = 1;
    v.exact.excludedBytes = 9000;
    v.exact.comparisons = {{"Georgia", "Georgia-Variable.woff2", 13000, 1, 8000}};
    v.exactText = "Georgia-Variable.woff2  13 KB";

    v.duplicate.rows = {georgiaRow()};
    v.duplicate.ambiguousAssetNames = {"Georgia"};
    v.missing.rows = {georgiaRow()};
    v.missing.missingAssetNames = {"Georgia"};
    WebFontStyleAudit incompatible = georgiaRow();
    incompatible.assetIncompatible = true;
    v.outOfRange.rows = {incompatible};
    v.outOfRange.incompatibleAssetNames = {"Georgia"};
    v.extremeAxis.rows = {incompatible};
    v.extremeAxis.incompatibleAssetNames = {"Georgia"};
    v.widthAxis.rows = {exact};
    v.slant.rows = {exact};
    v.slant.knownBytes = 13000;
    v.scriptNames = {"Latin", "Greek", "Arabic", "Han"};
    return v;
}

const WebFontComparison staticPair{"Georgia", "Georgia-Variable.woff2", 13000, 2, 17500};

}  // namespace

GLYPHMERE_ROW_FAULTS(WebFontAudit) {
    using V = WebFontAuditValues;
    expectEveryRowCanFail<V>(
        webFontAuditRows(), auditHolding,
        {
            {415, [](V& v) { v.exact.rows.push_back(georgiaRow()); }},  // Helvetica was audited too
            {416, [](V& v) { v.exact.comparisons = {staticPair}; }},    // the bold file was counted
            {417, [](V& v) { v.exact.rows[0].glyphCount = std::nullopt; }},
            {418, [](V& v) { v.exactText += "\n" + v.fixtureRoot + "/Georgia-Variable.woff2"; }},
            {421, [](V& v) { v.duplicate.knownBytes = 13000; }},
            {422, [](V& v) { v.duplicate.rows[0].coverageSource = WebFontCoverageSource::exactWebAsset; }},
            {424, [](V& v) { v.missing.knownBytes = 8000; }},  // estimated from desktop files
            {425,
             [](V& v) { v.missing.rows[0].subsetOpportunity = "High (12 characters / 1,000 WOFF2 glyphs)"; }},
            {428, [](V& v) { v.outOfRange.comparisons = {staticPair}; }},
            {432, [](V& v) { v.extremeAxis.incompatibleAssetNames.clear(); }},
            {436, [](V& v) { v.widthAxis.comparisons = {staticPair}; }},
            {442, [](V& v) { v.slant.comparisons = {staticPair}; }},  // the italic face offered as equal
            {443,
             [](V& v) {
                 v.scriptNames = {"Latin", "Greek", "Arabic"};
             }},
        },
        covered);
    const std::vector<std::pair<int, std::function<void(V&)>>> terms = {
        {415, [](V& v) { v.exact.canvasCount = 2; }},  // Canvas 2's shared id counted twice
        {416, [](V& v) { v.exact.excludedBytes = 0; }},
        {416, [](V& v) { v.exact.comparisons.clear(); }},
        {418, [](V& v) { v.exact.rows[0].fallback.maxWidthDelta = std::numeric_limits<double>::infinity(); }},
        {418, [](V& v) { v.exact.rows[0].fallback.maxWidthDelta = std::nan(""); }},
        {418, [](V& v) { v.exact.rows.clear(); }},
        {421, [](V& v) { v.duplicate.rows[0].asset = WebFontAsset{}; }},
        {422, [](V& v) { v.duplicate.rows[0].glyphCount = 1000; }},
        {428, [](V& v) { v.outOfRange.rows[0].assetIncompatible = false; }},
        {432, [](V& v) { v.extremeAxis.knownBytes = 13000; }},
        {442, [](V& v) { v.slant.knownBytes = 0; }},
        {443, [](V& v) { v.scriptNames = {"Han"}; }},
    };
    for (const auto& [number, fault] : terms) {
        V broken = auditHolding(number);
        fault(broken);
        EXPECT_THROW(webFontAuditRows().check(number, broken), Error) << number;
    }
}

TEST(StudioChecksWebFontAudit, FacesCoverLettersDigitsAndPunctuationOfEveryScript) {
    const struct {
        char32_t character;
        bool covered;
    } cases[] = {
        {U'A', true},  {U'7', true},      {U'.', true},      {U'é', true},      {U'λ', true},
        {U'漢', true}, {U'\u0663', true}, {U'\u00bf', true}, {U' ', false},     {U'\n', false},
        {0x7F, false}, {0x2028, false},   {0xE000, false},   {0x10FFFF, false},
    };
    const WebFontAssetFace face =
        webFace("Georgia", "Georgia", true, 400, false, {{WebFontAxis::weight, WebAxisRange{300, 700}}});
    for (const auto& c : cases) EXPECT_EQ(face.coverage.contains(c.character), c.covered) << int(c.character);
    EXPECT_EQ(&webCoverage(), &webCoverage());
    EXPECT_EQ(face.coverage, webCoverage());
    EXPECT_EQ(face.writingSystems, std::set<std::string>{"Latin"});
    EXPECT_EQ(face.glyphCount, 1000);
    EXPECT_TRUE(face.variable);
    EXPECT_EQ(face.axisRanges.at(WebFontAxis::weight), (WebAxisRange{300, 700}));
}

TEST(StudioChecksWebFontAudit, PassesOnTheSummaryCanvasesAndTheInstalledFonts) {
    test::TemporaryHome home;
    static const std::vector<Family> catalog = FontCatalog::scan();
    std::ostringstream out;
    StudioChecks::Run run(catalog, out);
    testsupport::seedSummaryCanvases(run.carried());
    const TypeDirection canvas1 = *run.carried().canvas1;
    EXPECT_NO_THROW(webFontAuditGroup(run));
    EXPECT_EQ(run.carried().canvas1, canvas1);  // the extreme-axis audits work on copies
}

TEST(StudioChecksWebFontAudit, WithoutTheSummaryCanvasesTheGroupStops) {
    test::TemporaryHome home;
    std::ostringstream out;
    const std::vector<Family> none;  // the run keeps a reference
    StudioChecks::Run run(none, out);
    try {
        webFontAuditGroup(run);
        ADD_FAILURE() << "the group ran without Canvas 1";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), "The catalogue has no Canvas 1.");
    }
}

}  // namespace StudioChecksWebFontAuditTests

}  // namespace glyphmere::StudioChecks
