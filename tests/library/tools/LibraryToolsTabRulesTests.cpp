// The Google Fonts tab's search, captions, buttons and installed families, and the Library
// tools sheet's menu and size rule.
#include <gtest/gtest.h>

#include "library/tools/GoogleFontsTabRules.hpp"
#include "library/tools/LibraryToolsRules.hpp"
#include "support/LibraryTestCatalog.hpp"

namespace glyphmere {
namespace library_tools_tab_rules_tests {

using test::catalogFace;
using test::catalogFamily;

// Each axis is a tag, a lower and an upper bound, and a further value that the captions leave out.
// The rows overlap on purpose: "greek" is a subset of one family and part of another's name,
// "Serif" occurs in two categories, and one family has no space in any field. Fractional and
// negative bounds are there for the truncation checks.
std::vector<GoogleVariableFont> catalog() {
    return {
        {"Roboto Flex",
         "Sans Serif",
         {{"wght", 100, 1000, 400}, {"opsz", 8, 144, 14}},
         {"latin", "cyrillic"}},
        {"Noto Serif Display", "Serif", {{"wght", 200.9, 900.2, 400}}, {"latin", "greek"}},
        {"Greekish", "Display", {{"wdth", 75, 100, 100}}, {"latin-ext"}},
        {"Mono Grid", "Monospace", {{"wght", -100.7, 400, 400}}, {"vietnamese"}},
    };
}

// Reduces a result to its names in the order returned, so a comparison also checks that the
// catalogue's order is kept.
std::vector<std::string> families(const std::vector<GoogleVariableFont>& fonts) {
    std::vector<std::string> names;
    for (const GoogleVariableFont& font : fonts) names.push_back(font.family);
    return names;
}

TEST(GoogleFontsTabRules, SearchMatchesNameCategoryOrSubsetWholeAndIgnoringCase) {
    using Names = std::vector<std::string>;
    // The whole query has to occur inside one field. "latin" finds Greekish through "latin-ext",
    // while "Mono Flex" finds nothing, although each word occurs in some family. A single space
    // leaves out Greekish alone, and an empty query matches everything.
    const std::vector<std::pair<std::string, Names>> cases{
        {"", {"Roboto Flex", "Noto Serif Display", "Greekish", "Mono Grid"}},
        // Case is ignored.
        {"ROBOTO", {"Roboto Flex"}},
        // A subset name lists every family with that subset besides names and categories.
        {"greek", {"Noto Serif Display", "Greekish"}},
        {"latin", {"Roboto Flex", "Noto Serif Display", "Greekish"}},
        {"serif", {"Roboto Flex", "Noto Serif Display"}},
        // Axis tags are never searched.
        {"wght", {}},
        {"opsz", {}},
        // The query is not split or trimmed: a trailing space must match as written.
        {"Roboto ", {"Roboto Flex"}},
        {"Flex ", {}},
        {"Mono Flex", {}},
        {" ", {"Roboto Flex", "Noto Serif Display", "Mono Grid"}},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(families(GoogleFontsTabRules::matches(catalog(), query)), expected)
            << "\"" << query << "\"";
}

TEST(GoogleFontsTabRules, CaptionsAndLines) {
    // The category comes first, then the axes in catalogue order, joined by commas, with an en
    // dash between the bounds.
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(catalog()[0]),
              "Sans Serif: wght 100\u20131000, opsz 8\u2013144");
    // Bounds are truncated toward zero.
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(catalog()[1]), "Serif: wght 200\u2013900");
    // Truncation differs from rounding down for negative numbers: -100.7 becomes -100, where a
    // floor would give -101.
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(catalog()[3]), "Monospace: wght -100\u2013400");
    // The catalogue's own category names, with and without axes.
    GoogleVariableFont raw = catalog()[0];
    // The same caption must come from "SANS_SERIF" and from the already readable "Sans Serif"
    // above.
    raw.category = "SANS_SERIF";
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(raw), "Sans Serif: wght 100\u20131000, opsz 8\u2013144");
    // Without axes the colon goes too, leaving the bare category.
    raw.axes.clear();
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(raw), "Sans Serif");
    raw.category = "HANDWRITING";
    EXPECT_EQ(GoogleFontsTabRules::axisCaption(raw), "Handwriting");
    EXPECT_EQ(
        GoogleFontsTabRules::countCaption(4),
        "4 families. Previews load from the Google Fonts repository on GitHub. A license file is checked "
        "and saved with every download.");
    EXPECT_EQ(GoogleFontsTabRules::sizeLabel(42), "42 pt");
    EXPECT_EQ(GoogleFontsTabRules::sizeLabel(100), "100 pt");
    // Before a license file is known the line says that one will be checked; once it is known, its
    // description takes that place.
    EXPECT_EQ(
        GoogleFontsTabRules::licenseLine(std::nullopt),
        "Source: Google Fonts (google/fonts on GitHub). License: repository license file checked before "
        "installation");
    EXPECT_EQ(GoogleFontsTabRules::licenseLine("OFL.txt (google/fonts/ofl/inter)"),
              "Source: Google Fonts (google/fonts on GitHub). License: OFL.txt (google/fonts/ofl/inter)");
}

TEST(GoogleFontsTabRules, DownloadButtonFollowsTheStoreAndTheLibrary) {
    using Button = GoogleFontsTabRules::DownloadButton;
    // A failed download changes only the label of its own family's button; the other labels stay
    // as they are.
    const std::set<std::string> failed{"Inter"};
    struct Case {
        std::string family;
        std::optional<std::string> busy;
        bool loading;
        Button expected;
    };
    // The label and the enabled flag are decided separately. The label follows the family's own
    // state, so Inter still reads "Retry download" while Roboto is downloading. The flag needs an
    // idle store and a loaded catalogue, so that same Inter button is disabled.
    const std::vector<Case> cases{
        {"Inter", std::nullopt, false, {"Retry download", true}},
        {"Roboto", std::nullopt, false, {"Download variable", true}},
        // One download disables every button; only its own reads "Downloading…".
        {"Roboto", "Roboto", false, {"Downloading\u2026", false}},
        {"Inter", "Roboto", false, {"Retry download", false}},
        {"Lora", "Roboto", false, {"Download variable", false}},
        // All are disabled while the catalogue loads.
        {"Lora", std::nullopt, true, {"Download variable", false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoogleFontsTabRules::downloadButton(c.family, c.busy, failed, c.loading), c.expected)
            << c.family;
}

TEST(GoogleFontsTabRules, InstalledNamesakeAndInspectTarget) {
    // Bold is passed first, yet the expected answer is Inter-Regular, so taking the first style
    // given would not pass.
    Family inter = catalogFamily("Inter", {"Bold", "Regular"});
    Family regrouped = catalogFamily("My Sans", {"Regular"});
    // This face still carries Lora as its own family while sitting in a family shown as My Sans,
    // which is how a regrouped library looks.
    regrouped.faces.push_back(catalogFace("Lora-Regular", "Regular", "Lora"));
    // The lower-case namesake stands before the exact one, so a search that ignored case would
    // stop at the wrong family.
    const std::vector<Family> original{catalogFamily("inter", {"Regular"}), inter};

    // Exact name only; the representative face's PostScript name.
    EXPECT_EQ(GoogleFontsTabRules::installedFace(original, "Inter"), "Inter-Regular");
    EXPECT_EQ(GoogleFontsTabRules::installedFace(original, "INTER"), std::nullopt);
    EXPECT_EQ(GoogleFontsTabRules::installedFace(original, "Lora"), std::nullopt);

    // The two lookups take different lists: installedFace gets the families as installed,
    // inspectTarget the ones on display after regrouping.
    const std::vector<Family> shown{regrouped, inter};
    EXPECT_EQ(GoogleFontsTabRules::inspectTarget(shown, "Inter")->name, "Inter");
    // A regrouped face still leads to the family that now holds it.
    EXPECT_EQ(GoogleFontsTabRules::inspectTarget(shown, "Lora")->name, "My Sans");
    EXPECT_EQ(GoogleFontsTabRules::inspectTarget(shown, "Roboto"), std::nullopt);
}

TEST(LibraryToolsRules, MenuOrderSectionsAndPreferredSizes) {
    std::vector<std::string> order;
    // Joining section and identifier lets one comparison cover the order of the tools and the
    // section each belongs to.
    for (const auto& tool : LibraryToolsRules::tools())
        order.push_back(std::string(tool.section) + "/" + tool.identifier);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Organization/Tags", "Organization/Families", "Font files/Duplicates",
                                        "Font files/Font Health", "Font files/Google Fonts",
                                        "Font files/Activation", "Font files/Folders"}));
    // Seven tools give two sections: each is listed once, in the order in which it first appears.
    EXPECT_EQ(LibraryToolsRules::sections(), (std::vector<std::string>{"Organization", "Font files"}));
}

TEST(LibraryToolsRules, SheetSizeFollowsTheScreen) {
    using Size = LibraryToolsRules::Size;
    struct Case {
        std::string tool;
        // Empty when no screen is known, which has to give a usable size as well.
        std::optional<Size> screen;
        Size expected;
    };
    // Each side is the smaller of the wanted size and the screen less 90, then raised to the
    // minimum. At 1024 × 600 that leaves 934 × 510: Font Health wants 735 in height and is cut to
    // 510, while Tags wants 500 and keeps it. At 600 × 450 only 510 × 360 is left, so the minimum
    // of 580 × 400 wins on both sides.
    const std::vector<Case> cases{
        {"Font Health", Size{1440, 875}, {1000, 735}},
        {"Font Health", Size{1280, 720}, {1000, 630}},
        // Every tool takes the widest one's width, its own height.
        {"Tags", Size{2560, 1440}, {1000, 500}},
        {"Families", Size{2560, 1440}, {1000, 690}},
        {"Duplicates", Size{2560, 1440}, {1000, 650}},
        {"Google Fonts", Size{2560, 1440}, {1000, 675}},
        {"Activation", Size{2560, 1440}, {1000, 470}},
        {"Folders", Size{2560, 1440}, {1000, 650}},
        {"Tags", Size{1024, 600}, {934, 500}},
        {"Font Health", Size{1024, 600}, {934, 510}},
        // Never below 580 × 400.
        {"Tags", Size{600, 450}, {580, 400}},
        {"Font Health", Size{600, 450}, {580, 400}},
        {"Activation", Size{600, 450}, {580, 400}},
        // Without a screen: 1010 × 760 available.
        {"Font Health", std::nullopt, {1000, 735}},
        {"Families", std::nullopt, {1000, 690}},
        {"Google Fonts", Size{900, 700}, {810, 610}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryToolsRules::sheetSize(c.tool, c.screen), c.expected) << c.tool;
    // Every tool of the table against the smallest screen.
    for (const auto& tool : LibraryToolsRules::tools())
        EXPECT_EQ(LibraryToolsRules::sheetSize(tool.identifier, Size{600, 450}), (Size{580, 400}))
            << tool.identifier;
}

}  // namespace library_tools_tab_rules_tests
}  // namespace glyphmere
