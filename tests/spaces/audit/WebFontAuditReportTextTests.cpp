/*
 * Fixes the exact wording of the plain-text audit report and of the number formats it is built
 * from. Reports are filled in by hand, turned into text with text(), then split into lines, so a
 * mismatch shows up as a line and not as one long string. The format test comes first because the
 * later expectations contain its results, such as "80 KB" and "+10.0%". The remaining tests cover
 * an empty report, a full one with four kinds of asset state, and one where the optional totals
 * are absent.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAuditRecords.hpp"

namespace glyphmere {
namespace WebFontAuditReportTextTests {

namespace {

// Keeps empty pieces, so blank lines count and a trailing newline would add a final empty entry.
// For "a\n\nb" it gives "a", "" and "b"; an empty string gives one empty line.
std::vector<std::string> auditLinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // When no newline is left, the rest of the text is still pushed before the loop ends;
        // leaving earlier would lose the closing line.
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Adjacent literals join into a single line without a newline, so this paragraph counts as one
// entry in the line lists below.
const std::string auditClosing =
    "Measurements use the exact supplied WOFF2 bytes. Fallback reflow is a local Pango proxy, not browser "
    "CLS. "
    "Coverage does not guarantee shaping. Subsetting byte savings require a real subset build and are not "
    "fabricated from glyph percentages.";

TEST(WebFontAuditFormat, NumberFormats) {
    struct BytesCase {
        std::int64_t value;
        const char* text;
    };
    // Units are decimal, 1 KB being 1000 bytes. One byte shows as 1 KB, so a small file never
    // looks free, while zero stays 0 KB. The unit is chosen before rounding: 999'600 is still
    // below a million and prints as 1000 KB, not 1 MB. Megabytes keep at most one decimal and drop
    // it when it is zero.
    for (const BytesCase& c : std::vector<BytesCase>{{0, "0 KB"},
                                                     {1, "1 KB"},
                                                     {12'000, "12 KB"},
                                                     {999'400, "999 KB"},
                                                     {999'600, "1000 KB"},
                                                     {1'000'000, "1 MB"},
                                                     {1'550'000, "1.6 MB"},
                                                     {-12'000, "-12 KB"}})
        EXPECT_EQ(WebFontAuditFormat::bytes(c.value), c.text) << c.value;

    // The input is a fraction, not a percentage: 0.123 prints as 12.3. Zero carries a plus sign,
    // and so does 0.0004, which is 0.04% and rounds to 0.0.
    EXPECT_EQ(WebFontAuditFormat::percent(0), "+0.0%");
    EXPECT_EQ(WebFontAuditFormat::percent(0.123), "+12.3%");
    EXPECT_EQ(WebFontAuditFormat::percent(-0.05), "-5.0%");
    EXPECT_EQ(WebFontAuditFormat::percent(0.0004), "+0.0%");
    EXPECT_EQ(WebFontAuditFormat::percent(-0.2), "-20.0%");

    EXPECT_EQ(WebFontAuditFormat::signedInteger(0), "0");
    EXPECT_EQ(WebFontAuditFormat::signedInteger(3), "+3");
    EXPECT_EQ(WebFontAuditFormat::signedInteger(-2), "-2");

    EXPECT_EQ(WebFontAuditFormat::signedBytes(0), "0 KB");
    EXPECT_EQ(WebFontAuditFormat::signedBytes(12'000), "+12 KB");
    // The escape takes exactly four hex digits, so this reads as U+2212 followed by "12 KB".
    // signedBytes uses that minus sign, whereas bytes() above uses an ASCII hyphen.
    EXPECT_EQ(WebFontAuditFormat::signedBytes(-12'000), "\u221212 KB");
    EXPECT_EQ(WebFontAuditFormat::signedBytes(-2'500'000), "\u22122.5 MB");
}

// With no rows or comparisons, the blank line after the totals and the one before the closing
// paragraph end up next to each other. Optional totals lines vanish entirely and leave no gap.
TEST(WebFontAuditReportText, EmptyReportHasSevenLines) {
    const auto lines = auditLinesOf(WebFontAuditReport::empty().text());
    const std::vector<std::string> expected = {"What will this typography cost my page?",
                                               "",
                                               "Selected canvases: 0",
                                               "Known WOFF2 transfer: " + WebFontAuditFormat::bytes(0),
                                               "",
                                               "",
                                               auditClosing};
    EXPECT_EQ(lines, expected);
    EXPECT_NE(WebFontAuditReport::empty().text().back(), '\n');
}

// Leaves the asset, candidate count and coverage source at their defaults, which the report prints
// as "WOFF2 missing" and "Unavailable". The fallback name is set although the measurement is not
// available, so the expected text shows that only the note is used in that state.
WebFontStyleAudit auditRowNamed(const std::string& name) {
    WebFontStyleAudit row;
    row.postScriptName = name;
    row.family = "Inter";
    row.styleName = "Regular";
    row.usedCharacterCount = 12;
    row.subsetOpportunity = "Requires one unambiguous WOFF2 asset";
    row.fallback.note = "Install the selected desktop face to measure local reflow";
    row.fallback.fallbackName = "Helvetica";
    return row;
}

TEST(WebFontAuditReportText, TotalsRowsAndComparisons) {
    // Totals and name lists are printed as stored, not worked out from the rows: Other-Bold is
    // listed as missing although no row carries that name.
    WebFontAuditReport report;
    report.canvasCount = 2;
    report.knownBytes = 80'000;
    report.excludedBytes = 26'000;
    report.excludedAssetCount = 1;
    report.missingAssetNames = {"Missing-Regular", "Other-Bold"};
    report.ambiguousAssetNames = {"Twice-Regular"};
    report.incompatibleAssetNames = {"Narrow-Regular"};

    WebFontStyleAudit exact = auditRowNamed("Inter-Regular");
    // The long directory matters: the report may show the file name only, and the last two checks
    // search the text for parts of this path.
    exact.asset = test::webAsset("/home/someone/very/deep/licensed/fonts/Inter.woff2", 80'000, {});
    exact.coverageSource = WebFontCoverageSource::exactWebAsset;
    exact.scriptsUsed = {"Greek", "Latin"};
    exact.subsetOpportunity = "High (12 characters / 600 WOFF2 glyphs)";
    exact.fallback.available = true;
    // The x-height change is relative to the primary font: (0.55 - 0.5) / 0.5 = +10.0%. The width
    // change of -0.031 prints as -3.1%.
    exact.fallback.primaryXHeight = 0.5;
    exact.fallback.fallbackXHeight = 0.55;
    exact.fallback.maxWidthDelta = -0.031;
    exact.fallback.maxLineDelta = 1;

    WebFontStyleAudit ambiguous = auditRowNamed("Twice-Regular");
    // Both conditions hold here, and the row must report the ambiguity: with three candidates, no
    // single file can be called incompatible.
    ambiguous.assetCandidateCount = 3;
    ambiguous.assetIncompatible = true;
    ambiguous.coverageSource = WebFontCoverageSource::desktopSource;
    ambiguous.missingCharacters = {U'\u00E9', U'\u00DF'};

    WebFontStyleAudit incompatible = auditRowNamed("Narrow-Regular");
    incompatible.assetCandidateCount = 1;
    incompatible.assetIncompatible = true;
    incompatible.missingCharacters = {U'x'};  // unavailable coverage prints "not available" anyway

    report.rows = {exact, ambiguous, incompatible, auditRowNamed("Missing-Regular")};
    // These cover the three signs of static minus variable: 68 - 80 = -12 KB, 50 - 50 = 0 KB
    // without a sign, and 90 - 40 = +50 KB.
    report.comparisons = {{"Inter", "Inter.woff2", 80'000, 2, 68'000},
                          {"Roboto", "Roboto.woff2", 50'000, 2, 50'000},
                          {"Serif", "Serif.woff2", 40'000, 3, 90'000}};

    const std::string text = report.text();
    const std::vector<std::string> expected = {
        "What will this typography cost my page?",
        "",
        "Selected canvases: 2",
        "Known WOFF2 transfer: 80 KB",
        "Missing WOFF2 assets: Missing-Regular, Other-Bold",
        "Ambiguous WOFF2 assets (remove duplicates or narrow the asset folder): Twice-Regular",
        "Incompatible WOFF2 assets (selected axes or style are outside the file): Narrow-Regular",
        "Savings when excluded styles are not loaded: 26 KB across 1 asset(s)",
        "",
        "Inter \u2014 Regular [Inter-Regular]",
        "  80 KB exact WOFF2 (Inter.woff2); 12 unique page characters; scripts: Greek, Latin",
        "  Coverage [Exact WOFF2]: all page characters present; subsetting opportunity: High (12 characters "
        "/ 600 "
        "WOFF2 glyphs)",
        "  Fallback Helvetica: x-height +10.0%; max width -3.1%; lines +1",
        "Inter \u2014 Regular [Twice-Regular]",
        "  WOFF2 ambiguous (3 matches); 12 unique page characters; scripts: none detected",
        "  Coverage [Desktop source only]: 2 page characters missing; subsetting opportunity: Requires one "
        "unambiguous WOFF2 asset",
        "  Fallback reflow unavailable: Install the selected desktop face to measure local reflow",
        "Inter \u2014 Regular [Narrow-Regular]",
        "  WOFF2 incompatible with the selected instance; 12 unique page characters; scripts: none detected",
        "  Coverage [Unavailable]: not available; subsetting opportunity: Requires one unambiguous WOFF2 "
        "asset",
        "  Fallback reflow unavailable: Install the selected desktop face to measure local reflow",
        "Inter \u2014 Regular [Missing-Regular]",
        "  WOFF2 missing; 12 unique page characters; scripts: none detected",
        "  Coverage [Unavailable]: not available; subsetting opportunity: Requires one unambiguous WOFF2 "
        "asset",
        "  Fallback reflow unavailable: Install the selected desktop face to measure local reflow",
        "",
        "Variable versus static WOFF2 assets",
        "Inter: Inter.woff2 80 KB vs 2 static assets 68 KB; delta \u221212 KB",
        "Roboto: Roboto.woff2 50 KB vs 2 static assets 50 KB; delta 0 KB",
        "Serif: Serif.woff2 40 KB vs 3 static assets 90 KB; delta +50 KB",
        "",
        auditClosing,
    };
    EXPECT_EQ(auditLinesOf(text), expected);
    // The report is meant to be shareable text, so local folder names must not leak into it.
    EXPECT_EQ(text.find("/home/someone"), std::string::npos);
    EXPECT_EQ(text.find("licensed"), std::string::npos);
}

TEST(WebFontAuditReportText, OptionalTotalsLinesAreLeftOut) {
    WebFontAuditReport report;
    report.excludedAssetCount = 4;  // without excluded bytes: no savings line
    report.rows = {auditRowNamed("Inter-Regular")};
    const auto lines = auditLinesOf(report.text());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3].rfind("Known WOFF2 transfer: ", 0), 0u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Inter \u2014 Regular [Inter-Regular]");
    // Five lines up to the blank one, four for the row, then a blank and the closing paragraph
    // make eleven; an extra savings or comparison line would change the count.
    EXPECT_EQ(lines.size(), 11u);
}

}  // namespace
}  // namespace WebFontAuditReportTextTests

}  // namespace glyphmere
