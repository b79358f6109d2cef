/*
 * Checks the rules behind the audit sheet without opening a window: its size, the status messages,
 * the folder list and the text blocks for cards and style details. The sheet rules take plain
 * paths, assets and sizes, while the result text functions take a report or a single style row.
 * Many tests start from one prepared row and change it step by step, so the order of the
 * assignments matters: each check sees what the earlier lines left behind. Byte amounts in many
 * expectations go through the shared formatter, which keeps these tests about wording and choice
 * of state.
 */
#include <gtest/gtest.h>

#include "spaces/audit/AuditFixtures.hpp"
#include "spaces/audit/WebFontAuditResultText.hpp"
#include "spaces/audit/WebFontAuditSheetRules.hpp"

namespace glyphmere {
namespace WebFontAuditSheetRulesTests {

namespace {

namespace Results = WebFontAuditResultText;

TEST(WebFontAuditSheetRules, SizesTheSheetFromTheVisibleArea) {
    struct Case {
        std::optional<WebFontAuditSheetRules::Size> area;
        WebFontAuditSheetRules::Size size;
    };
    // The sheet leaves 80 of the width and 100 of the height free, then stays between 680 x 560
    // and 980 x 780. 1024 x 768 gives 944 x 668. 600 x 500 would give 520 x 400 and is raised to
    // the minimum, even though that is larger than the area itself. An unknown area gets the
    // maximum.
    const Case cases[] = {
        {WebFontAuditSheetRules::Size{1024, 768}, {944, 668}},
        {WebFontAuditSheetRules::Size{600, 500}, {680, 560}},
        {WebFontAuditSheetRules::Size{1920, 1080}, {980, 780}},
        {std::nullopt, {980, 780}},
    };
    for (const Case& c : cases) EXPECT_EQ(WebFontAuditSheetRules::sheetSize(c.area), c.size);
}

TEST(WebFontAuditSheetRules, ScanMessagesCountAssetsAndSortRenewals) {
    EXPECT_EQ(WebFontAuditSheetRules::scanStartMessage({}), "Reading WOFF2 metadata\u2026");
    // Sorting goes by the last path component, not the whole path: /x/b comes before /y/a as a
    // path, yet the message says a, b.
    EXPECT_EQ(WebFontAuditSheetRules::scanStartMessage({"/x/b", "/y/a"}),
              "Reading available WOFF2 assets; renew access for a, b");
    EXPECT_EQ(WebFontAuditSheetRules::scanResultMessage(1, {}), "Read 1 exact WOFF2 asset");
    EXPECT_EQ(WebFontAuditSheetRules::scanResultMessage(2, {}), "Read 2 exact WOFF2 assets");
    // Zero has its own wording instead of a count, and renewal names are still appended to it, as
    // the next check shows.
    EXPECT_EQ(WebFontAuditSheetRules::scanResultMessage(0, {}), "No exact WOFF2 assets found");
    EXPECT_EQ(WebFontAuditSheetRules::scanResultMessage(0, {"/web/b", "/web/a"}),
              "No exact WOFF2 assets found. Renew access for a, b");
    EXPECT_EQ(WebFontAuditSheetRules::scanResultMessage(3, {"/web/b"}),
              "Read 3 exact WOFF2 assets. Renew access for b");
    EXPECT_EQ(WebFontAuditSheetRules::folderLoadedMessage("Fonts"), "Loaded exact WOFF2 metadata from Fonts");
}

TEST(WebFontAuditSheetRules, FolderRowsCountAssetsAndMarkOnlyTheFailedPath) {
    // The third path shares the text prefix /site/fonts but lies in another folder. Matching must
    // stop at a path separator, so /site/fonts counts A and the nested B, giving 2.
    const std::vector<WebFontAsset> assets = {
        test::webAsset("/site/fonts/A.woff2", 10, {}),
        test::webAsset("/site/fonts/deep/B.woff2", 10, {}),
        test::webAsset("/site/fontsmore/C.woff2", 10, {}),
        test::webAsset("/other/fonts/D.woff2", 10, {}),
    };
    EXPECT_EQ(WebFontAuditSheetRules::folderAssetCount(assets, "/site/fonts"), 2);
    EXPECT_EQ(WebFontAuditSheetRules::folderAssetCount(assets, "/other/fonts"), 1);
    EXPECT_EQ(WebFontAuditSheetRules::folderAssetText(1), "1 WOFF2 files");

    // No folder list at all gives no rows, even when assets are loaded.
    EXPECT_TRUE(WebFontAuditSheetRules::folderRows(std::nullopt, assets, {}).empty());
    // Two folders named "fonts": only the one whose access failed asks for renewal.
    const auto rows = WebFontAuditSheetRules::folderRows(
        std::vector<std::string>{"/site/fonts", "/other/fonts"}, assets, {"/other/fonts"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (WebFontAuditSheetRules::FolderRow{"/site/fonts", "fonts", false, "2 WOFF2 files"}));
    // The renewal notice replaces the file count, although one loaded asset lies in this folder.
    EXPECT_EQ(rows[1],
              (WebFontAuditSheetRules::FolderRow{"/other/fonts", "fonts", true, "Access needs renewal"}));
    // Two folders share the name "fonts", which is listed once. Uppercase sorts before lowercase,
    // so Zed comes first.
    EXPECT_EQ(WebFontAuditSheetRules::sortedNames({"/site/fonts", "/other/fonts", "/a/Zed"}),
              (std::vector<std::string>{"Zed", "fonts"}));
    // A trailing slash must not produce an empty name.
    EXPECT_EQ(WebFontAuditSheetRules::displayName("/site/web/"), "web");
}

TEST(WebFontAuditResultText, EmptyReportShowsTheEmptyForms) {
    const auto cards = Results::summaryCards(WebFontAuditReport::empty());
    // Built with the formatter, so a change to how zero bytes look does not break the card checks.
    const std::string zero = WebFontAuditFormat::bytes(0);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0], (Results::Card{"Known WOFF2", zero, "Complete selected payload"}));
    EXPECT_EQ(cards[1], (Results::Card{"Styles", "0", "0 variable"}));
    EXPECT_EQ(cards[2], (Results::Card{"Excludable vs typeboard", zero, "No unselected mapped assets"}));
    EXPECT_EQ(cards[3], (Results::Card{"Fallback reflow", "Unavailable", "largest local difference"}));
}

// A baseline with no web asset, no measured fallback and coverage taken from the desktop face.
// Tests overwrite only the fields they are about, so changing a value here affects several
// expected strings.
WebFontStyleAudit styleRow() {
    WebFontStyleAudit row;
    row.postScriptName = "Inter-Regular";
    row.family = "Inter";
    row.styleName = "Regular";
    row.useCount = 1;
    row.instanceCount = 1;
    row.usedCharacterCount = 5;
    row.subsetOpportunity = "Requires one unambiguous WOFF2 asset";
    row.coverageSource = WebFontCoverageSource::desktopSource;
    row.fallback.note = "The selected font is not available as an exact installed face";
    return row;
}

TEST(WebFontAuditResultText, SummaryCardsCountProblemsAndTheLargestReflow) {
    WebFontAuditReport report;
    // One problem name is enough to replace "Complete selected payload" with all three counts,
    // zeros included.
    report.missingAssetNames = {"A"};
    report.excludedBytes = 12'000;
    report.excludedAssetCount = 1;
    WebFontStyleAudit measured = styleRow();
    measured.fallback.available = true;
    // The card compares sizes without regard to sign: 0.08 beats 0.03, and the narrower width is
    // shown as +8.0%.
    measured.fallback.maxWidthDelta = -0.08;
    measured.fallback.maxHeightDelta = 0.03;
    measured.variable = true;
    WebFontStyleAudit unmeasured = styleRow();
    unmeasured.fallback.maxWidthDelta = 0.5;  // not available: not counted
    report.rows = {measured, unmeasured};
    const auto cards = Results::summaryCards(report);
    EXPECT_EQ(cards[0].detail, "1 missing, 0 ambiguous, 0 incompatible");
    EXPECT_EQ(cards[1].value, "2");
    EXPECT_EQ(cards[1].detail, "1 variable");
    EXPECT_EQ(cards[2].detail, "1 mapped asset(s)");
    EXPECT_EQ(cards[3].value, "+8.0%");
}

TEST(WebFontAuditResultText, AssetStatusAndDesktopLine) {
    WebFontStyleAudit row = styleRow();
    // The status picks the first state that applies. Several candidates win over the incompatible
    // flag, which is already set here and only shows once the count drops to 1.
    row.assetCandidateCount = 3;
    row.assetIncompatible = true;
    EXPECT_EQ(Results::assetStatus(row).text, "WOFF2: 3 possible matches");
    row.assetCandidateCount = 1;
    EXPECT_EQ(Results::assetStatus(row).text, "WOFF2 incompatible with selected axes/style");
    // Both flags are now set, and the more specific reason is shown.
    row.assetDrawsNoPageCharacter = true;
    EXPECT_EQ(Results::assetStatus(row).text, "WOFF2 incompatible: draws none of the page's characters");
    // With the flags cleared and still no asset, one remaining candidate does not count as a
    // match, so the row falls back to missing.
    row.assetDrawsNoPageCharacter = false;
    row.assetIncompatible = false;
    EXPECT_EQ(Results::assetStatus(row),
              (Results::AssetStatus{"WOFF2 missing", std::nullopt, Results::Tone::warning}));

    // The byte count alone is enough for this line; the word "font" stands in until a format is
    // known.
    row.desktopBytes = 345'000;
    EXPECT_EQ(Results::desktopSourceLine(row), "Desktop source: font, " + WebFontAuditFormat::bytes(345'000) +
                                                   ". This is not counted as web transfer.");
    row.desktopFormat = "TTF";
    EXPECT_EQ(Results::desktopSourceLine(row), "Desktop source: TTF, " + WebFontAuditFormat::bytes(345'000) +
                                                   ". This is not counted as web transfer.");
    // Once the exact web file is known, the desktop line disappears even though its size is still
    // stored, so the two sizes are not shown side by side.
    row.asset = test::webAsset("/web/Inter.woff2", 48'000, {});
    EXPECT_FALSE(Results::desktopSourceLine(row));
    EXPECT_EQ(Results::assetStatus(row), (Results::AssetStatus{WebFontAuditFormat::bytes(48'000) + " WOFF2",
                                                               "Exact", Results::Tone::good}));
    EXPECT_EQ(Results::cardTitle(row), "Inter, Regular");
}

TEST(WebFontAuditResultText, PageUseWording) {
    WebFontStyleAudit row = styleRow();
    EXPECT_EQ(Results::pageUse(row).text,
              "1 text element across 1 setting\n5 unique characters\n"
              "Subsetting opportunity: Requires one unambiguous WOFF2 asset");
    // The glyph count is left out while it is unset, as in the check above. Singular and plural
    // are chosen separately for each number, so this row mixes "3 text elements" with "1 unique
    // character".
    row.glyphCount = 1;
    row.useCount = 3;
    row.instanceCount = 2;
    row.usedCharacterCount = 1;
    EXPECT_EQ(Results::pageUse(row).title, "Page use");
    EXPECT_EQ(Results::pageUse(row).text,
              "3 text elements across 2 settings\n1 unique character, 1 WOFF2 glyph\n"
              "Subsetting opportunity: Requires one unambiguous WOFF2 asset");
}

TEST(WebFontAuditResultText, CoverageListsTheFirstTwelveMissing) {
    WebFontStyleAudit row = styleRow();
    // Twenty characters are stored, but the text stops after twelve, from a (U+0061) to l
    // (U+006C). Entries keep their stored order, so the two replacements below appear in second
    // and third place.
    for (char32_t c = U'a'; c < U'a' + 20; ++c) row.missingCharacters.push_back(c);
    row.missingCharacters[1] = U'\u00E9';
    // Code points are padded to at least four hex digits and grow when needed, so this one prints
    // as U+1F600.
    row.missingCharacters[2] = U'\U0001F600';
    row.scriptsUsed = {"Latin"};
    const auto block = Results::coverage(row);
    EXPECT_EQ(block.title, "Coverage: Desktop source only");
    EXPECT_EQ(block.text,
              "Missing: a U+0061, \u00E9 U+00E9, \U0001F600 U+1F600, d U+0064, e U+0065, f U+0066, g U+0067, "
              "h U+0068, i U+0069, j U+006A, k U+006B, l U+006C\nPage scripts: Latin\nBroad probes: none");

    // The missing characters are still stored, but without a usable source they mean nothing, so
    // advice on what to add takes their place. Scripts and probes are shown regardless.
    row.coverageSource = WebFontCoverageSource::unavailable;
    EXPECT_EQ(Results::coverage(row).title, "Coverage: Unavailable");
    EXPECT_EQ(Results::coverage(row).text,
              "Add one unambiguous WOFF2 asset or install the desktop face\nPage scripts: Latin\nBroad "
              "probes: none");

    row.coverageSource = WebFontCoverageSource::exactWebAsset;
    row.missingCharacters.clear();
    row.scriptsUsed.clear();
    row.supportedSystems = {"Greek", "Latin"};
    EXPECT_EQ(Results::coverage(row).text,
              "All required characters present\nPage scripts: none detected\nBroad probes: Greek, Latin");
}

TEST(WebFontAuditResultText, FallbackBlocks) {
    WebFontStyleAudit row = styleRow();
    // Without a measurement the title names no fallback font and the stored note becomes the whole
    // text.
    EXPECT_EQ(Results::fallback(row),
              (Results::Detail{"Fallback reflow",
                               "The selected font is not available as an exact installed face"}));
    // This flag switches the block to measured values. Heights are shown with two decimals next to
    // their relative change, (0.55 - 0.50) / 0.50 = +10.0%.
    row.fallback.available = true;
    row.fallback.fallbackName = "Helvetica";
    row.fallback.primaryXHeight = 0.5;
    row.fallback.fallbackXHeight = 0.55;
    row.fallback.maxWidthDelta = 0.123;
    row.fallback.maxHeightDelta = -0.05;
    row.fallback.maxLineDelta = 1;
    EXPECT_EQ(Results::fallback(row),
              (Results::Detail{"Fallback: Helvetica",
                               "x-height 0.50 \u2192 0.55 (+10.0%)\nWidth +12.3%, height -5.0%, lines +1"}));
    // The button change is an absolute pixel value, not a fraction like the width and height
    // above. This line and the missing character line appear only when they have something to
    // report.
    row.fallback.buttonWidthDelta = -2.5;
    row.fallback.missingScalars = {U'\u0394', U'\u03A9'};
    EXPECT_EQ(
        Results::fallback(row).text,
        "x-height 0.50 \u2192 0.55 (+10.0%)\nWidth +12.3%, height -5.0%, lines +1\nButton width -2.5 px\n"
        "Fallback misses 2 character(s); Pango may cascade");
}

TEST(WebFontAuditResultText, ComparisonVerdicts) {
    // A tie goes to the variable file, which then "saves" zero bytes and keeps the good tone.
    const auto equal = Results::comparisonRow({"Inter", "Inter.woff2", 90'000, 2, 90'000});
    EXPECT_EQ(equal.variable, "Variable " + WebFontAuditFormat::bytes(90'000));
    EXPECT_EQ(equal.statics, "2 static " + WebFontAuditFormat::bytes(90'000));
    EXPECT_EQ(equal.verdict, "Variable saves " + WebFontAuditFormat::bytes(0));
    EXPECT_EQ(equal.tone, Results::Tone::good);
    // The difference is 40'000 - 90'000 = -50'000; the verdict names the smaller side and prints
    // the amount without a sign.
    const auto smaller = Results::comparisonRow({"Inter", "Inter.woff2", 90'000, 1, 40'000});
    EXPECT_EQ(smaller.verdict, "Static saves " + WebFontAuditFormat::bytes(50'000));
    EXPECT_EQ(smaller.tone, Results::Tone::secondary);
}

}  // namespace
}  // namespace WebFontAuditSheetRulesTests

}  // namespace glyphmere
