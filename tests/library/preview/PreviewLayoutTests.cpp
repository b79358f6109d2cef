/*
 * Checks the width of a preview card and the way two fonts are laid over each other. cardWidth()
 * measures the text at a given size and keeps the result within fixed bounds and the available
 * width. OverlayPreview builds a candidate layer and a reference layer that must share one
 * baseline, so that the letter shapes can be compared directly.
 */
#include "library/preview/PreviewLayout.hpp"
#include "support/TestFiles.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "library/preview/OverlayPreview.hpp"
#include "library/records/ProState.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {
namespace PreviewLayoutTests {

namespace {

TEST(PreviewLayout, CardWidthGrowsWithTextAndSizeWithinItsBounds) {
    using PreviewLayout::cardWidth;
    EXPECT_LT(cardWidth("h", 160, 1500), cardWidth("there is", 160, 1500));
    EXPECT_LT(cardWidth("there is", 32, 1500), cardWidth("there is", 160, 1500));
    // The text is far wider than the 800 available, but a card stops growing at 600.
    EXPECT_EQ(cardWidth(test::repeated("long sentence ", 20), 160, 800), 600);
    EXPECT_EQ(cardWidth(test::repeated("ABO ", 2500), 26, 1800), 600);
    EXPECT_EQ(cardWidth("", 64, 1500), 280);
    // The usual minimum of 280 gives way when less room is available, so the card never sticks
    // out.
    EXPECT_EQ(cardWidth("", 64, 200), 200);
    EXPECT_EQ(cardWidth(test::repeated("x", 40), 64, 200), 200);
}

TEST(PreviewLayout, CardWidthMeasuresTheWidestOfTheFirst512Characters) {
    using PreviewLayout::cardWidth;
    const std::string longLine = "abcdefghij";
    EXPECT_EQ(cardWidth("ab\n" + longLine, 100, 1500), cardWidth(longLine, 100, 1500));
    EXPECT_GT(cardWidth(longLine, 100, 1500), cardWidth("ab", 100, 1500));
    const std::string wide = test::repeated("W", 30);
    // a line that begins after the 512th character does not count
    EXPECT_EQ(cardWidth("i" + test::repeated("\n", 511) + wide, 40, 1500), 280);
    EXPECT_EQ(cardWidth("i" + test::repeated("\n", 400) + wide, 40, 1500), 600);
    // a base letter and its combining mark are one character: 192 of the W count, not 32
    EXPECT_EQ(cardWidth(test::repeated("e\u0301\n", 160) + test::repeated("W", 200), 12, 1500), 600);
}

TEST(OverlayPreview, SharesOneFirstBaselineAndUsesStoredSettings) {
    ProState pro;
    // Settings are stored under the font's name. The reference font has none, so its layer must
    // come out without features.
    pro.features["DejaVuSerif"]["liga"] = 0;
    pro.axes["DejaVuSerif"][0x77676874] = 700;
    OverlayPreview overlay{"Overlay", "DejaVuSerif", "NimbusSans-Regular", 60, &pro, std::nullopt, 3};
    const double expected = std::ceil(std::max(OpenType::font("DejaVuSerif", 60)->ascent(),
                                               OpenType::font("NimbusSans-Regular", 60)->ascent())) +
                            4;
    EXPECT_EQ(overlay.firstBaseline(), expected);
    const auto candidate = overlay.candidateLayer();
    const auto reference = overlay.referenceLayer();
    EXPECT_EQ(candidate.baseline, expected);
    EXPECT_EQ(reference.baseline, expected);
    EXPECT_EQ(candidate.features, (std::map<std::string, int>{{"liga", 0}}));
    EXPECT_EQ(candidate.variations.at(0x77676874), 700);
    EXPECT_TRUE(reference.features.empty());
    EXPECT_EQ(candidate.maximumLines, 3);
    EXPECT_TRUE(candidate.wraps && reference.wraps);
    EXPECT_NE(candidate.ink, reference.ink);

    // A baseline that is set replaces the computed one in both layers, so they still line up.
    overlay.baseline = 91.5;
    EXPECT_EQ(overlay.candidateLayer().baseline, 91.5);
    EXPECT_EQ(overlay.referenceLayer().baseline, 91.5);
    overlay.text.clear();
    // Even without text the overlay keeps 1.5 times its size: 1.5 x 60 = 90.
    EXPECT_EQ(overlay.minimumHeight(), 90);
}

}  // namespace
}  // namespace PreviewLayoutTests

}  // namespace glyphmere
