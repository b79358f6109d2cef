/*
 * Tests the rules for comparing shortlisted families side by side: which face stands for each
 * family, which fonts the ticked families yield, and the texts and height of the sheet. A face is
 * found by looking up the picked style under the family's name and otherwise asking a chooser
 * function, here lastFace. selectedFonts applies that rule to the ticked families in the order of
 * the shortlist.
 */
#include <gtest/gtest.h>

#include "library/browse/ShortlistComparison.hpp"
#include "library/catalog/Family.hpp"
#include "support/LibraryTestCatalog.hpp"

namespace ShortlistComparisonTests {

using namespace glyphmere;
namespace Compare = ShortlistComparison;

namespace {

// The chosen face of the checks: a family's last face, so it differs from the first.
const Face& lastFace(const Family& family) {
    // Needs a family with at least one face, since back() on an empty vector is undefined. The
    // reference is valid only as long as the family is.
    return family.faces.back();
}

}  // namespace

TEST(ShortlistComparison, ResolvedFacesAndSelectedFonts) {
    const Family serif = test::catalogFamily("Serif", {"Regular", "Bold"});
    const Family sans = test::catalogFamily("Sans", {"Regular", "Italic"});
    const Family mono = test::catalogFamily("Mono", {"Regular"});
    const std::vector<Family> compared = {serif, sans, mono};

    EXPECT_EQ(Compare::resolvedFace(serif, {}, lastFace).name, "Serif-Bold");
    EXPECT_EQ(Compare::resolvedFace(serif, {{"Serif", "Serif-Regular"}}, lastFace).name, "Serif-Regular");
    // A picked name no face bears falls back to the chosen face.
    EXPECT_EQ(Compare::resolvedFace(serif, {{"Serif", "Gone-Regular"}}, lastFace).name, "Serif-Bold");

    // Styles maps a family name to the name of the picked face. Serif and Mono have no entry, so
    // the chooser decides for them.
    const Compare::Styles styles = {{"Sans", "Sans-Regular"}};
    EXPECT_EQ(Compare::selectedFonts(compared, {"Mono", "Serif", "Sans"}, styles, lastFace),
              (std::vector<std::string>{"Serif-Bold", "Sans-Regular", "Mono-Regular"}))
        << "in shortlist order, with the picked styles";
    EXPECT_EQ(Compare::selectedFonts(compared, {"Sans", "Removed"}, styles, lastFace),
              (std::vector<std::string>{"Sans-Regular"}))
        << "a ticked family no longer shortlisted does not count";
    EXPECT_TRUE(Compare::selectedFonts(compared, {}, styles, lastFace).empty());
    // The ticked names only filter the shortlist, so an empty shortlist gives nothing whatever is
    // ticked.
    EXPECT_TRUE(Compare::selectedFonts({}, {"Sans"}, styles, lastFace).empty());
}

TEST(ShortlistComparison, TextsAndSheetHeight) {
    EXPECT_EQ(Compare::countLine(0, 0), "0 of 0 selected");
    EXPECT_EQ(Compare::countLine(1, 3), "1 of 3 selected");
    // The fraction is cut off, not rounded: 16.9 shows as 16.
    EXPECT_EQ(Compare::sizeLabel(16.9), "16 pt");
    EXPECT_EQ(Compare::sizeLabel(160), "160 pt");
    EXPECT_EQ(Compare::previewText("{family}", "Inter"), "Inter");
    // The placeholder is replaced only when it is the entire text; with words or even one space
    // around it, it stays as typed.
    EXPECT_EQ(Compare::previewText("Our {family} pick", "Inter"), "Our {family} pick");
    EXPECT_EQ(Compare::previewText(" {family}", "Inter"), " {family}");
    EXPECT_EQ(Compare::sheetHeight(std::nullopt), 780);
    EXPECT_EQ(Compare::sheetHeight(1080), 780);
    // 780 is the ceiling and also the value for an unknown screen height. A height of 800 leaves
    // 700, which is 100 less, while 1080 would leave more than the ceiling.
    EXPECT_EQ(Compare::sheetHeight(800), 700);
}

}  // namespace ShortlistComparisonTests
