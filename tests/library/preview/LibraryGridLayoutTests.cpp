/*
 * Checks the measurements of the library's preview grid: how many cards fit a width, how wide
 * their text may be, and how tall a row has to be. The sample text decides whether cards are
 * compact, this and the size decide the card width, and the width left for text then feeds the row
 * metrics. Real fonts are loaded for the ascents, so expected values are computed from them or
 * given as lower bounds.
 */
#include "library/preview/LibraryGridLayout.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "library/preview/PreviewLayout.hpp"
#include "library/records/ProState.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {
namespace LibraryGridLayoutTests {

namespace {

using namespace LibraryGridLayout;

TEST(LibraryGridLayout, CompactSpecimensAndTheFamilyTemplate) {
    EXPECT_TRUE(compact("Ag"));
    EXPECT_TRUE(compact("  abc \t"));
    EXPECT_TRUE(compact("e\u0301e\u0301e\u0301"));  // three characters with their marks
    EXPECT_FALSE(compact("abcd"));
    // A line break rules out the compact form even with two letters, while the blanks and the tab
    // around the text above do no harm.
    EXPECT_FALSE(compact("ab\n"));
    EXPECT_FALSE(compact("{family}"));
    EXPECT_EQ(sample("{family}", "Inter"), "Inter");
    EXPECT_EQ(sample("Hello", "Inter"), "Hello");
}

TEST(LibraryGridLayout, ColumnsFitCardsAndGapsIntoTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog.";
    EXPECT_EQ(geometry(1240, text, 64, true).columns, 1u);  // 2 x 600 + 10 > 1208
    const auto grid = geometry(1262, text, 64, true);
    // 1262 less 32 leaves 1230, and two cards with their gap need 2 x 600 + 10 = 1210. The columns
    // then share the whole width: (1230 - 10) / 2 = 610, less 40 inside the card, gives 570 for
    // text.
    EXPECT_EQ(grid.available, 1230);
    EXPECT_EQ(grid.cardWidth, 600);
    EXPECT_EQ(grid.columns, 2u);
    EXPECT_EQ(grid.textWidth, (1230 - 10) / 2.0 - 40);
    EXPECT_EQ(geometry(1262, "Ag", 64, true).columns, 4u);  // 280-point cards
    const auto list = geometry(1240, "The quick brown fox jumps over the lazy dog.", 64, false);
    EXPECT_EQ(list.columns, 1u);
    EXPECT_EQ(list.textWidth, 1208 - 40);
    // Subtracting the margins from 10 would go below zero, so both widths stop at 1 and one column
    // remains.
    const auto narrow = geometry(10, "Ag", 64, true);
    EXPECT_EQ(narrow.available, 1);
    EXPECT_EQ(narrow.columns, 1u);
    EXPECT_EQ(narrow.textWidth, 1);
    // The template is measured as fixed words, so the card width does not depend on a family name.
    EXPECT_EQ(geometry(1240, "{family}", 64, true).cardWidth,
              PreviewLayout::cardWidth("Font family", 64, 1208));
}

TEST(LibraryGridLayout, RowMetricsShareTheTallestAscentAndFitThreeLines) {
    ProState pro;
    const std::vector<RowCard> row{{"Hamburg", "DejaVuSans"}, {"Hamburg", "NimbusRoman-Regular"}};
    const auto metrics = rowPreviewMetrics(row, 500, "Hamburg", 64, "", pro);
    const double ascent = std::max(OpenType::font("DejaVuSans", 64)->ascent(),
                                   OpenType::font("NimbusRoman-Regular", 64)->ascent());
    // Cards in a row share a baseline, so it must clear the taller of the two ascents, rounded up,
    // plus 4.
    EXPECT_GE(metrics.baseline, std::ceil(ascent) + 4);
    EXPECT_EQ(metrics.height, std::ceil(metrics.height));
    EXPECT_GE(metrics.height, 1.5 * 64);

    const std::string longText(400, 'x');
    const auto three = rowPreviewMetrics({{longText, "DejaVuSans"}}, 300, longText, 64, "", pro);
    const auto five = rowPreviewMetrics({{longText, "DejaVuSans"}}, 100, longText, 64, "", pro);
    EXPECT_EQ(three.height, five.height);  // never more than three lines
    EXPECT_GT(three.height, 3 * 1.2 * 64);

    const auto small = rowPreviewMetrics({{"Ag", "DejaVuSans"}}, 500, "Ag", 20, "", pro);
    EXPECT_EQ(small.height, 44);  // compact minimum
    const auto overlaid = rowPreviewMetrics({{"Ag", "DejaVuSans"}}, 500, "Ag", 20, "NimbusSans-Regular", pro);
    // The lower bound is 1.5 x 20 = 30.
    EXPECT_GE(overlaid.height, 30);
    // Without cards the size stands in for the ascent: 20.5 rounds up to 21, and 4 more make 25.
    EXPECT_EQ(rowPreviewMetrics({}, 500, "Ag", 20.5, "", pro).baseline, 25);

    // A card that shows the missing-characters note instead of its sample takes no room.
    const RowCard note{longText, "DejaVuSans", false};
    EXPECT_EQ(rowPreviewMetrics({{"Ag", "DejaVuSans"}, note}, 500, "Ag", 20, "", pro), small);
    EXPECT_EQ(rowPreviewMetrics({note}, 300, "Ag", 20, "", pro),
              rowPreviewMetrics({}, 300, "Ag", 20, "", pro));
}

}  // namespace
}  // namespace LibraryGridLayoutTests

}  // namespace glyphmere
