/*
 * Builds small sets of source glyphs, derives a starter style from them and checks the widths,
 * bearings, caps, insets and slant it arrives at. The helpers make a letter from given contours or
 * from a plain box, and styleOf passes the set to the style with a fixed project. Measures are
 * either proportions of the glyph's box or em, the design width turning one into the other. No
 * state is shared between tests, so each can be changed alone.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterStyle.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStarterStyleTests {

using namespace glyphmere;
using namespace glyphmere::test;

namespace {

// A sans H of one 12-node contour: stems 0.101…0.25 and 0.75…0.899 of the box, a bar at 0.45…0.51.
VuveZirVectorPath hOutline() {
    return cornerPath({pt(0.101, 0.18), pt(0.25, 0.18), pt(0.25, 0.45), pt(0.75, 0.45), pt(0.75, 0.18),
                       pt(0.899, 0.18), pt(0.899, 0.78), pt(0.75, 0.78), pt(0.75, 0.51), pt(0.25, 0.51),
                       pt(0.25, 0.78), pt(0.101, 0.78)});
}

// The bearings and design width are set after glyphWith has built the glyph, so these arguments
// decide the advance: 0.6 + 0.08 + 0.08 = 0.76 em by default.
VuveZirGlyph letter(const std::string& character, std::vector<VuveZirVectorPath> contours,
                    double designWidth = 0.6, double left = 0.08, double right = 0.08) {
    VuveZirGlyph glyph = glyphWith(character, {vectorStroke(std::move(contours))});
    glyph.contourDesignWidth = designWidth;
    glyph.leftSideBearing = left;
    glyph.rightSideBearing = right;
    return glyph;
}

// Its ink runs from 0.2 to 0.8 across the box and from 0.18 to 0.56 in height, whatever the
// letter, so tests using it vary only the design width and bearings.
VuveZirGlyph plainLetter(const std::string& character, double designWidth, double left = 0.08,
                         double right = 0.08) {
    return boxLetter(character, designWidth, {{0.2, 0.18, 0.6, 0.38}}, left, right);
}

// The width prior is off by default, which keeps the expected figures free of the fitted model.
VuveZirStarterStyle styleOf(const VuveZirGlyphSet& sources, bool useWidthPrior = false,
                            double weight = 0.09) {
    return VuveZirStarterStyle(VuveZirProject::make("p"), sources, weight, useWidthPrior);
}

}  // namespace

TEST(VuveZirStarterStyle, DefaultsWithoutReferences) {
    const VuveZirStarterStyle style = styleOf({});
    EXPECT_EQ(style.uppercaseWidth, 0.65);
    EXPECT_EQ(style.lowercaseWidth, 0.57);
    EXPECT_EQ(style.upperLeftBearing, 0.075);
    EXPECT_EQ(style.lowerRightBearing, 0.075);
    EXPECT_EQ(style.terminalCap, GraphicsLineCap::round);
    EXPECT_NEAR(style.descenderDepth, 0.25, 1e-12);
    EXPECT_EQ(style.slant, 0);
    EXPECT_FALSE(style.fixedAdvance);
    EXPECT_FALSE(style.plainStem);
    EXPECT_EQ(style.weight, 0.09);
}

TEST(VuveZirStarterStyle, OnlyAnOTakesBothCasesFromIt) {
    const VuveZirStarterStyle style = styleOf({{"o", plainLetter("o", 0.5, 0.06, 0.07)}});
    EXPECT_EQ(style.lowercaseWidth, 0.5);
    // The capital width is estimated by dividing the o by 0.88: 0.5 / 0.88 is about 0.568.
    EXPECT_NEAR(style.uppercaseWidth, 0.5 / 0.88, 1e-12);
    EXPECT_EQ(style.upperLeftBearing, 0.06);
    EXPECT_EQ(style.upperRightBearing, 0.07);
    EXPECT_EQ(style.lowerLeftBearing, 0.06);
    EXPECT_EQ(style.lowerRightBearing, 0.07);
    // Without a capital O there is no round capital to measure, so these stay empty even though
    // the o has filled in the capital width and bearings.
    EXPECT_FALSE(style.capRoundWidth);
    EXPECT_FALSE(style.roundBearings);
    // A very narrow o clamps the capital width.
    EXPECT_EQ(styleOf({{"o", plainLetter("o", 0.2)}}).uppercaseWidth, 0.32);
}

TEST(VuveZirStarterStyle, DescenderDepthFromTheLowestPoint) {
    // The expected depths agree with the drop below 0.18 taken as a share of 0.6: (0.18 - 0.06) /
    // 0.6 = 0.2 and 0.18 / 0.6 = 0.3. A p whose lowest point is 0.2 does not descend at all and
    // gets the default 0.25.
    const struct {
        double lowest;
        double depth;
    } cases[] = {{0.06, 0.2}, {0.0, 0.3}, {0.2, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lowest);
        // The height shrinks as the lowest point rises, so the top stays at 0.56 in each case.
        const VuveZirGlyph p = boxLetter("p", 0.5, {{0.2, c.lowest, 0.5, 0.56 - c.lowest}});
        EXPECT_NEAR(styleOf({{"p", p}}).descenderDepth, c.depth, 1e-12);
    }
}

TEST(VuveZirStarterStyle, CapitalWidthTableFromHAndO) {
    const VuveZirStarterStyle style =
        styleOf({{"H", plainLetter("H", 0.6)}, {"O", plainLetter("O", 0.7)}, {"n", plainLetter("n", 0.5)}});
    // Straight letters come out as multiples of the H and round ones of the O: W is 1.55 × 0.6 =
    // 0.93 and S is 0.82 × 0.7 = 0.574. Lowercase follows the n, t being 0.72 × 0.5 = 0.36.
    const struct {
        const char* letter;
        double width;
    } cases[] = {{"W", 0.93},  {"S", 0.574}, {"A", 0.66}, {"M", 0.78}, {"D", 0.686}, {"L", 0.48},
                 {"J", 0.432}, {"K", 0.7},   {"N", 0.6},  {"h", 0.5},  {"t", 0.36},  {"a", 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        // The proposed width is the default of the letter's case. The h shows that a measured
        // source wins over it, with 0.5 from the n and not the 0.57 passed in.
        EXPECT_NEAR(style.anatomicalWidth(c.letter[0] >= 'a' ? 0.57 : 0.65, c.letter), c.width, 1e-12);
    }
}

TEST(VuveZirStarterStyle, CapitalBearingsFollowTheRoundO) {
    const VuveZirStarterStyle style =
        styleOf({{"H", plainLetter("H", 0.6, 0.08, 0.09)}, {"O", plainLetter("O", 0.7, 0.05, 0.04)}});
    // C and Q take the O's bearings as they are, while A and T get 0.15 of them: 0.15 × 0.05 =
    // 0.0075 on the left and 0.15 × 0.04 = 0.006 on the right. With no lowercase source, a comes
    // out at the H's 0.08.
    const struct {
        const char* letter;
        bool left;
        double bearing;
    } cases[] = {{"A", true, 0.0075}, {"C", true, 0.05},  {"H", true, 0.08},
                 {"T", false, 0.006}, {"Q", false, 0.04}, {"a", true, 0.08}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_NEAR(style.bearing(c.letter, c.left), c.bearing, 1e-12);
    }
}

TEST(VuveZirStarterStyle, MonospacedDrawingFixesTheAdvance) {
    // The widths and bearings differ but the sums agree: 0.6 + 0.16, 0.62 + 0.14 and 0.56 + 0.2
    // are all 0.76.
    VuveZirGlyphSet sources = {{"H", plainLetter("H", 0.6, 0.08, 0.08)},
                               {"O", plainLetter("O", 0.62, 0.04, 0.1)},
                               {"n", plainLetter("n", 0.56, 0.1, 0.1)}};
    const VuveZirStarterStyle style = styleOf(sources, true);
    ASSERT_TRUE(style.fixedAdvance);
    EXPECT_NEAR(*style.fixedAdvance, 0.76, 1e-12);
    EXPECT_FALSE(style.widthPrior);
    // Under a fixed advance the width is what the bearings leave, here 0.58, and the proposed 0.84
    // has no effect. The a gets 0.76 - 0.1 - 0.1 = 0.56 in the same way.
    EXPECT_NEAR(style.anatomicalWidth(0.84, "W"), 0.76 - 0.08 - 0.1, 1e-12);
    EXPECT_NEAR(style.anatomicalWidth(0.57, "a"), 0.56, 1e-12);
    // The A no longer gets its reduced share of the O's bearing, since width and bearings must
    // still add up to the advance.
    EXPECT_EQ(style.bearing("A", true), style.upperLeftBearing);

    // The n now advances 0.767, and a difference of 0.007 em is enough to lose the fixed advance.
    sources.at("n").rightSideBearing = 0.107;
    EXPECT_FALSE(styleOf(sources).fixedAdvance);
    // Two letters are too few to call a drawing monospaced.
    sources.erase("n");
    // The remaining H and o both advance exactly 0.76, so only their number can be the reason for
    // the refusal.
    sources.emplace("o", plainLetter("o", 0.56, 0.1, 0.1));
    sources.erase("O");
    EXPECT_FALSE(styleOf(sources).fixedAdvance);
}

TEST(VuveZirStarterStyle, TerminalCapFromTheStemLetter) {
    VuveZirVectorPath handled = hOutline();
    // Handles on 9 of the 12 nodes leave 3 corners, a minority. The handle lies at height 0.5,
    // where no node of the outline is, so it never falls on its own node.
    for (std::size_t i = 0; i < 9; ++i) handled.nodes[i].outgoing = pt(handled.nodes[i].point.x, 0.5);
    VuveZirVectorPath many;
    many.closed = true;
    // Dividing by 37 puts the first and last of these 38 nodes at 0.1 and 0.9. With the 3 added
    // below, all 41 are corners, so it is their number and not their kind that must rule out a
    // square cap.
    for (int i = 0; i < 38; ++i) {
        VuveZirVectorNode node;
        node.point = pt(0.1 + 0.8 * i / 37.0, 0.18);
        many.nodes.push_back(node);
    }
    for (const VuveZirPoint& p : {pt(0.9, 0.78), pt(0.5, 0.78), pt(0.1, 0.78)}) {
        VuveZirVectorNode node;
        node.point = p;
        many.nodes.push_back(node);
    }
    ASSERT_EQ(many.nodes.size(), 41u);
    const struct {
        const char* name;
        VuveZirGlyphSet sources;
        GraphicsLineCap cap;
    } cases[] = {
        {"12 corner nodes", {{"H", letter("H", {hOutline()})}}, GraphicsLineCap::square},
        {"mostly handled", {{"H", letter("H", {handled})}}, GraphicsLineCap::round},
        {"41 corner nodes", {{"H", letter("H", {many})}}, GraphicsLineCap::round},
        {"n when no H", {{"n", letter("n", {hOutline()})}}, GraphicsLineCap::square},
        {"H decides before n",
         {{"H", letter("H", {handled})}, {"n", letter("n", {hOutline()})}},
         GraphicsLineCap::round},
        {"none of H h n p", {{"o", letter("o", {hOutline()})}}, GraphicsLineCap::round},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(styleOf(c.sources).terminalCap, c.cap);
    }
}

TEST(VuveZirStarterStyle, PlainStemsAndInsetsOfTheH) {
    const VuveZirStarterStyle plain = styleOf({{"H", letter("H", {hOutline()})}});
    EXPECT_TRUE(plain.plainStem);
    // The ink begins 0.101 in from either side, yet the expected inset is 0.102. The tolerance of
    // 1e-9 would not accept the outline's own coordinate.
    EXPECT_NEAR(plain.upperInsets.first, 0.102, 1e-9);
    EXPECT_NEAR(plain.upperInsets.second, 0.102, 1e-9);
    EXPECT_EQ(plain.lowerInsets, std::pair(0.0, 0.0));

    // Foot serifs widen the first run at the bottom.
    const VuveZirGlyph serifed =
        letter("H", {hOutline(), cornerPath({pt(0.03, 0.18), pt(0.32, 0.18), pt(0.32, 0.2), pt(0.03, 0.2)})});
    const VuveZirStarterStyle withSerifs = styleOf({{"H", serifed}});
    // Near the baseline the first run is 0.32 - 0.03 = 0.29 of the box, against 0.149 for the bare
    // stem above the serif.
    EXPECT_FALSE(withSerifs.plainStem);

    // A narrow n sits inside its box; insets stop at 0.2.
    const VuveZirStarterStyle narrow = styleOf({{"n", boxLetter("n", 0.5, {{0.3, 0.18, 0.25, 0.38}})}});
    // The ink lies between 0.3 and 0.55, so the gaps of 0.3 and 0.45 are both cut to the limit.
    EXPECT_EQ(narrow.lowerInsets.first, 0.2);
    EXPECT_EQ(narrow.lowerInsets.second, 0.2);
}

TEST(VuveZirStarterStyle, SlantFromTheLeftInkEdge) {
    // An n in a box 0.5 em wide whose left edge moves 0.5 of the box (0.25 em) per em of height.
    auto leaning = [](double lean) {
        // The factor 0.38 is the height from 0.18 to 0.56. A lean of 0.5 shifts the top by 0.19 of
        // the box, or 0.095 em, and 0.095 / 0.38 gives the slant of 0.25. Even at -0.5 the top
        // left node stays inside the box, at 0.01.
        return letter("n",
                      {cornerPath({pt(0.2, 0.18), pt(0.6, 0.18), pt(0.6 + lean * 0.38, 0.56),
                                   pt(0.2 + lean * 0.38, 0.56)})},
                      0.5);
    };
    EXPECT_NEAR(styleOf({{"n", leaning(0.5)}}).slant, 0.25, 0.02);
    EXPECT_NEAR(styleOf({{"n", leaning(-0.5)}}).slant, -0.25, 0.02);
    EXPECT_NEAR(styleOf({{"n", leaning(0)}}).slant, 0, 1e-12);
}

}  // namespace VuveZirStarterStyleTests
