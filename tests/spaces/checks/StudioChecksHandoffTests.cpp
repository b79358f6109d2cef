// The developer-handoff check (56–85): each row's counterexample, and the check run for real
// into a temporary folder.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"
#include "support/TemporaryHome.hpp"

#include "app/shell/LibraryHandoffCatalog.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksHandoff.hpp"

namespace StudioChecksHandoffTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;
namespace fs = std::filesystem;

namespace {

// Builds one set of values for a board with two canvases and its package. The order of assignments
// matters in two places: css embeds fluid128, and sourceBoards copies the board after its scale is
// set.
HandoffValues handoffHolding() {
    HandoffValues v;
    // Two canvases with seven roles each give 14 entries, the same as the keys built below. The
    // fault value 21 is one more set of seven.
    v.entriesBefore = v.entriesAfter = 14;
    v.packageEntries = {"fonts",      "index.html",         "typography.css",     "tokens.json",
                        "fonts.json", "Typography.swift",   "Typography.kt",      "preload.html",
                        "README.md",  "tailwind.theme.css", "tailwind.config.cjs"};
    v.fontsFolder = true;
    // The second canvas has scale 2, so its sizes are the scaled ones: a body line height of 58 is
    // 29 at scale 1, and 29 is the fault for row 73. The display line height is 128 × 1.35 =
    // 172.8.
    v.tokens = Json::parse(R"({"format": "Quillnest typography handoff", "typography": {
        "b1-c1-display": {"$value": {"axes": {"wght": 520}}},
        "b1-c2-display": {"$value": {"fontSize": 128, "lineHeight": 172.8}},
        "b1-c2-body": {"$value": {"fontSize": 36, "lineHeight": 58}}}})");
    // The keys are kept apart from the tokens, which hold just three of these entries, so removing
    // a token does not change the key list and each can be broken alone.
    for (int canvas = 1; canvas <= 2; ++canvas)
        for (const char* role : {"display", "heading", "subheading", "body", "label", "caption", "mono"})
            v.typographyKeys.push_back("b1-c" + std::to_string(canvas) + "-" + role);
    v.swift = "struct GlyphmereTypography { \"b1-c2-display\": Style(postScriptName: \"X\", size: 128) }";
    v.kotlin = "object GlyphmereTypography { val d = TextStyle(fontSize = 128.sp) }";
    // Markup in the text is escaped, while the accented letter and the emoji stay as plain
    // characters. Row 75 fails on a raw script tag and equally on a numeric entity for the letter.
    v.html = "<title>Glyphmere: Developer handoff</title>A &lt;script&gt; caf\u00e9 \U0001F58B 128 px";
    v.fluid128 = "clamp(6rem, 5rem + 2vw, 8rem)";
    v.css = "--b1-c2-display-size: " + v.fluid128 +
            "; font-variation-settings: \"wght\" 520; font-display: swap; font-feature-settings: \"kern\" 0, "
            "\"liga\" 0; font-kerning: none;";
    v.fluid16 = "1rem";
    v.number0 = "0";
    v.number100 = "100";
    v.fontsJson = "[{\"availableOnExportingMac\" : false, \"requiredWebAsset\" : \"fonts/font_1.woff2\"}]";
    // This home is not under /home, so row 81 has to look for the actual home path as well as the
    // usual prefixes.
    v.home = "/tmp/check-home";
    v.board = handoffFixtureBoard();
    v.board.directions[1].canvasScale = 2;
    // This is a copy, so the fault for row 83 clears the scale here while v.board keeps its 2, and
    // the two no longer agree.
    v.sourceBoards = std::vector<TypeBoard>{v.board};
    v.first = "/tmp/parent/Glyphmere-Handoff-AAAAAAAA";
    v.second = "/tmp/parent/Glyphmere-Handoff-BBBBBBBB";
    v.firstStillExists = true;
    return v;
}

// Replaces the first occurrence only. If the part is missing, find gives npos and replace throws
// std::out_of_range, so a fixture text that has drifted stops the test instead of leaving the
// values unbroken.
void replaceIn(std::string& text, const std::string& part, const std::string& with) {
    text.replace(text.find(part), part.size(), with);
}

}  // namespace

GLYPHMERE_ROW_FAULTS(DeveloperHandoff) {
    using V = HandoffValues;
    // The lambda drops the row number, which handoffHolding does not take. Index 6 in row 60 is
    // Typography.kt: it is removed here and renamed in the second list, where the count stays at
    // 11 and only the name is wrong.
    expectEveryRowCanFail<V>(
        handoffRows(), [](int) { return handoffHolding(); },
        {
            {56, [](V& v) { v.entriesAfter = 21; }},  // scaled canvas added baseline copies
            {60, [](V& v) { v.packageEntries.erase(v.packageEntries.begin() + 6); }},
            {62, [](V& v) { v.fontsEntries = 1; }},
            {64, [](V& v) { v.tokens = Json::array({"Quillnest typography handoff"}); }},  // not an object
            {66, [](V& v) { v.kotlin = "object QuillnestTypography"; }},
            {68, [](V& v) { v.typographyKeys.back() = v.typographyKeys.front(); }},
            {70, [](V& v) { v.tokens["typography"].erase("b1-c1-display"); }},
            {73,
             [](V& v) { v.tokens["typography"]["b1-c2-body"]["$value"]["lineHeight"] = 29; }},  // baseline
            {75, [](V& v) { v.html += "<script>alert('never')</script>"; }},
            {76, [](V& v) { v.html += "QUILLNEST / DEVELOPER HANDOFF"; }},
            {77, [](V& v) { replaceIn(v.css, "font-kerning: none", "font-kerning: auto"); }},
            {78, [](V& v) { replaceIn(v.html, "128 px", "64 px"); }},
            {79, [](V& v) { v.number100 = "1e+02"; }},
            {81, [](V& v) { v.fontsJson += "\"/home/ada/.fonts/Missing.ttf\""; }},
            {83, [](V& v) { v.sourceBoards->front().directions[1].canvasScale = std::nullopt; }},
            {85, [](V& v) { v.second = v.first; }},
        },
        covered);
    // Each other term of the checks that read several things fails on its own.
    struct Fault {
        int number;
        std::function<void(V&)> fault;
    };
    // These pairs may repeat a row, one for each term. The line height 172.81 against 172.8
    // requires a tolerance below 0.01 in row 73.
    const std::vector<Fault> faults = {
        {60, [](V& v) { v.packageEntries[6] = "Typography.kt.tmp"; }},
        {62, [](V& v) { v.fontsFolder = false; }},
        {73, [](V& v) { v.tokens["typography"]["b1-c2-display"]["$value"].erase("lineHeight"); }},
        {73, [](V& v) { v.tokens["typography"]["b1-c2-display"]["$value"]["lineHeight"] = 172.81; }},
        {75, [](V& v) { replaceIn(v.html, "caf\u00e9", "caf&#233;"); }},
        {81, [](V& v) { v.fontsJson += "/Users/ada/Library/Fonts"; }},
        {81, [](V& v) { v.fontsJson += v.home + "/.local/share/fonts"; }},  // a home outside /home
        {81, [](V& v) { replaceIn(v.fontsJson, "false", "true"); }},
        {83, [](V& v) { v.sourceBoards = std::nullopt; }},
        {85, [](V& v) { v.firstStillExists = false; }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.number);
        // The values are built again for each fault, so a throw can come only from the fault just
        // applied.
        V broken = handoffHolding();
        f.fault(broken);
        EXPECT_THROW(handoffRows().check(f.number, broken), Error);
    }
}

// The parent folder is created first because the writer does not make it. The answer is the first
// package's path, yet both packages have to remain on disk, so exactly two entries are expected.
TEST(StudioChecksHandoff, WritesTwoPackagesAndAnswersTheFirst) {
    test::TemporaryHome home;
    const fs::path parent = home.root() / "handoff";
    fs::create_directories(parent);
    std::ostringstream out;
    const fs::path first = handoff(handoffCatalog(FontCatalog::scan()), parent, out);
    EXPECT_EQ(out.str(), std::string(handoffPassLine) + "\n");
    EXPECT_EQ(first.parent_path(), parent);
    std::vector<std::string> packages;
    for (const auto& entry : fs::directory_iterator(parent))
        packages.push_back(entry.path().filename().string());
    ASSERT_EQ(packages.size(), 2u);
    // With position 0, rfind can match only at the start of the name, which makes this a prefix
    // test.
    for (const std::string& name : packages) EXPECT_EQ(name.rfind("Glyphmere-Handoff-", 0), 0u) << name;
}

// The parent is never created, so the writer's error has to come through unchanged in type. The
// pass line must not appear, since it is printed only for a finished check.
TEST(StudioChecksHandoff, AMissingParentFailsWithTheWritersErrorAndPrintsNothing) {
    test::TemporaryHome home;
    std::ostringstream out;
    EXPECT_THROW(handoff(std::vector<DeveloperHandoff::CatalogFamily>{}, home.root() / "missing", out),
                 Error);
    EXPECT_EQ(out.str(), "");
}

}  // namespace StudioChecksHandoffTests
