/*
 * Checks the outline helpers behind the starter one at a time, on letters put together from a few
 * boxes so that each expected number can be worked out by hand. Node x is a share of the design
 * width and y is in em, while outlines used for ink tests have 1000 units along both axes. Helpers
 * that may refuse return an optional, and the cases sit close to both sides of their limits. The
 * later tests build on the earlier ideas: a closed outline is needed before ink can be measured,
 * opened, extended or reused as a stem.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirStarterOutlinesTests {

using namespace glyphmere;
using namespace glyphmere::test;
using namespace glyphmere::VuveZirStarterAssist;

namespace {

// Identity map for an axis that transformed is to leave alone.
double same(double v) {
    return v;
}

// Sets the weight and leaves the other fields at their defaults, among them fixedAdvance, which
// one test fills in later.
VuveZirStarterStyle plainStyle(double weight = 0.06) {
    VuveZirStarterStyle style;
    style.weight = weight;
    return style;
}

// Shoelace sum over the nodes, with the modulo joining the last one to the first. With y pointing
// up, a counterclockwise contour is positive: (0,0), (1,0), (1,1), (0,1) gives 1. Handles are
// ignored, which is exact for the straight boxes used here.
double signedArea(const VuveZirVectorPath& contour) {
    double area = 0;
    for (std::size_t i = 0; i < contour.nodes.size(); ++i) {
        const VuveZirPoint& a = contour.nodes[i].point;
        const VuveZirPoint& b = contour.nodes[(i + 1) % contour.nodes.size()].point;
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// An H like the reference one with a crossbar of the given height and left foot width.
VuveZirGlyph hWith(double barHeight, double footWidth = 0.095) {
    // The left stem is two boxes that meet at 0.22, so its foot can be narrowed without touching
    // the rest. The crossbar runs from 0.21 to 0.80 and reaches into both stems, which end at
    // 0.245 and start at 0.75.
    return boxLetter("H", 0.65,
                     {{0.15, 0.22, 0.095, 0.56},
                      {0.15, 0.18, footWidth, 0.04},
                      {0.75, 0.18, 0.095, 0.6},
                      {0.21, 0.44, 0.59, barHeight}});
}

}  // namespace

TEST(VuveZirStarterOutlines, ExportableAndClosedOutline) {
    // The other cases change a copy of this valid letter or start from an empty one, so each
    // differs in one respect.
    const VuveZirGlyph closed = boxLetter("H", 0.6, {{0.2, 0.2, 0.3, 0.3}});
    VuveZirGlyph open = closed;
    (*open.strokes[0].vectorPaths)[0].closed = false;
    VuveZirGlyph components = glyphWith("H");
    components.components = std::vector{use("I")};
    VuveZirGlyph withPen = closed;
    // One pen stroke is enough to lose the closed outline, although the box beside it is closed.
    // The letter stays exportable.
    withPen.strokes.push_back(penStroke({pt(0.3, 0.3), pt(0.4, 0.4)}));
    VuveZirGlyph invalid = closed;
    invalid.leftSideBearing = 0.5;
    const VuveZirGlyph polygons = glyphWith("H", {polygonStroke({triangle()})});

    const struct {
        const char* name;
        VuveZirGlyph glyph;
        bool exportable;
        bool outline;
    } cases[] = {
        {"closed", closed, true, true},
        {"open contour", open, false, false},
        {"components only", components, true, false},
        {"pen points", withPen, true, false},
        {"invalid", invalid, false, false},
        {"empty", glyphWith("H"), false, false},
        {"polygons", polygons, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two answers are independent: components and pen points can be exported without
        // having a closed outline.
        EXPECT_EQ(exportable(c.glyph), c.exportable);
        EXPECT_EQ(closedOutline(c.glyph).has_value(), c.outline);
    }
    const GraphicsRect box = closedOutline(closed)->boundingBox();
    // x is scaled by 1000 whatever the design width: 0.2 becomes 200, not 0.2 × 0.6 × 1000 = 120.
    EXPECT_NEAR(box.minX(), 200, 1e-9);
    EXPECT_NEAR(box.width, 300, 1e-9);
}

TEST(VuveZirStarterOutlines, InkBoundsFallBackToPointsAndRefuseSlivers) {
    // The bounds stay in shares of the design width, so the result is 0.5 and not 0.5 × 0.6 = 0.3
    // em.
    EXPECT_NEAR(inkBounds(boxLetter("o", 0.6, {{0.2, 0.18, 0.5, 0.4}}))->width, 0.5, 1e-9);
    // A pen trail has no closed outline: its points decide.
    const auto pen = inkBounds(glyphWith("l", {penStroke({pt(0.4, 0.2), pt(0.5, 0.7)})}));
    ASSERT_TRUE(pen);
    EXPECT_NEAR(pen->minX(), 0.4, 1e-12);
    EXPECT_NEAR(pen->height, 0.5, 1e-12);
    // 0.02 wide or high, or less, in both forms: nothing.
    EXPECT_FALSE(inkBounds(boxLetter("l", 0.6, {{0.4, 0.2, 0.015, 0.5}})));
    // Wide enough at 0.6 but 0.015 high: one thin direction is enough to refuse.
    EXPECT_FALSE(inkBounds(glyphWith("l", {penStroke({pt(0.2, 0.3), pt(0.8, 0.315)})})));
    EXPECT_FALSE(inkBounds(glyphWith("l")));
}

TEST(VuveZirStarterOutlines, TransformedRefitsOnlyWhenInkLeavesTheBox) {
    const VuveZirGlyph n = boxLetter("n", 0.5, {{0.1, 0.2, 0.8, 0.3}}, 0.03, 0.07);
    // The first flag swaps the bearings, as a turned or mirrored letter needs, so 0.03 and 0.07
    // change places. The ink stays inside the box, hence the design width is kept.
    const auto kept = transformed(n, "u", 0.5, same, same, true, false, 0, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->character, "u");
    EXPECT_EQ(kept->contourDesignWidth, 0.5);
    EXPECT_EQ(kept->leftSideBearing, 0.07);
    EXPECT_EQ(kept->rightSideBearing, 0.03);
    // The copy gets stroke ids of its own, so source and result can stand in one project without
    // sharing any.
    EXPECT_NE(kept->strokes[0].id, n.strokes[0].id);

    // A vertical slant term that moves the bottom left corner to −0.1: the box grows by 1.1.
    const auto slanted = transformed(
        n, "n", 0.5, same, [](double y) { return y + 0.25; }, false, false, -0.4, 0);
    ASSERT_TRUE(slanted);
    // Raising the points by 0.25 shifts them by −0.4 × 0.25 / 0.5 = −0.2, which takes the corner
    // from 0.1 to −0.1. The box then has to span −0.1 to 1, and the design width grows with it so
    // that the ink keeps its physical size.
    EXPECT_NEAR(*slanted->contourDesignWidth, 0.5 * 1.1, 1e-9);
    double low = 2;
    for (const VuveZirPoint& p : anchorsOf(*slanted)) low = std::min(low, p.x);
    // After the refit the leftmost point lies exactly on the edge of the new box.
    EXPECT_NEAR(low, 0, 1e-12);

    // The horizontal term leans a mirrored copy the same way as its source.
    const auto leaning = transformed(
        n, "n", 0.5, [](double x) { return 1 - x; }, same, false, false, 0, 0.05);
    ASSERT_TRUE(leaning);
    const auto points = anchorsOf(*leaning);
    // Corner (0.1, 0.2) mirrors to 0.9 and moves by 2 × 0.05 × (0.2 − 0.35) / 0.5.
    EXPECT_NEAR(points[0].x, 0.9 - 0.03, 1e-12);
}

TEST(VuveZirStarterOutlines, ReverseWindingKeepsOpenContours) {
    VuveZirGlyph glyph = boxLetter("n", 0.5, {{0.1, 0.2, 0.3, 0.3}});
    // An open contour encloses no ink, so its direction has no effect on the fill and is left
    // alone.
    glyph.strokes[0].vectorPaths->push_back(cornerPath({pt(0.5, 0.2), pt(0.6, 0.4), pt(0.7, 0.3)}, false));
    const auto result = transformed(glyph, "u", 0.5, same, same, false, true, 0, 0);
    ASSERT_TRUE(result);
    const auto& contours = *result->strokes[0].vectorPaths;
    EXPECT_LT(signedArea(contours[0]), 0);                  // the closed one turned clockwise
    EXPECT_NEAR(contours[1].nodes[0].point.x, 0.5, 1e-12);  // the open one kept its direction
    EXPECT_NEAR(contours[1].nodes[2].point.x, 0.7, 1e-12);
}

TEST(VuveZirStarterOutlines, AdaptedScalesHeightsAboutTheBaseline) {
    const VuveZirMetrics metrics;  // 0.18, 0.56, 0.78
    VuveZirGlyph o = boxLetter("o", 0.62, {{0.2, 0.18, 0.6, 0.38}});
    o.strokes.push_back(penStroke({pt(0.5, 0.37)}, 0.03));
    const auto O = adapted(o, "O", metrics);
    ASSERT_TRUE(O);
    // A capital is set wider than its lower case source: 0.62 × 1.08 = 0.6696.
    EXPECT_NEAR(*O->contourDesignWidth, 0.6696, 1e-12);
    // Heights above the baseline grow by 0.6 / 0.38, cap height over x-height, so the top at 0.56
    // lands on 0.78.
    EXPECT_NEAR(anchorsOf(*O)[2].y, 0.18 + 0.38 * 0.6 / 0.38, 1e-12);
    EXPECT_NEAR(O->strokes[1].points[0].y, 0.18 + 0.19 * 0.6 / 0.38, 1e-12);
    // Pen width is not scaled up with the height, which keeps the capital from growing heavier.
    EXPECT_EQ(O->strokes[1].width, 0.03);

    const auto back = adapted(*O, "o", metrics);
    ASSERT_TRUE(back);
    // On the way down the pen width does shrink with the height: 0.03 × 0.38 / 0.6 = 0.019.
    EXPECT_NEAR(back->strokes[1].width, 0.03 * 0.38 / 0.6, 1e-12);
    // 0.6696 × 0.92 ≈ 0.616, so going to the capital and back does not restore the original 0.62.
    EXPECT_NEAR(*back->contourDesignWidth, 0.6696 * 0.92, 1e-12);
    // The factor 0.92 applies between two lower case letters as well.
    EXPECT_NEAR(*adapted(o, "c", metrics)->contourDesignWidth, 0.62 * 0.92, 1e-12);
}

TEST(VuveZirStarterOutlines, OpenedBowlCutsTheRightSide) {
    const VuveZirGlyph O = referenceLetter("O");
    const auto C = openedBowl(O, "C");
    ASSERT_TRUE(C);
    EXPECT_EQ(C->character, "C");
    EXPECT_EQ(C->contourDesignWidth, 0.65);
    const GraphicsPath ink = inkOf(*C);
    EXPECT_TRUE(ink.contains({150, 480}));
    // The same height as the point above, but on the right side: this is the aperture.
    EXPECT_FALSE(ink.contains({850, 480}));
    EXPECT_TRUE(ink.contains({750, 300}));  // below the aperture
    // 150 path units or less across: nothing.
    EXPECT_FALSE(openedBowl(boxLetter("O", 0.6, {{0.2, 0.2, 0.15, 0.5}}), "C"));
    EXPECT_FALSE(openedBowl(boxLetter("O", 0.6, {{0.2, 0.2, 0.5, 0.15}}), "C"));
    // One unit above the limit is accepted, which places the bound between 150 and 151.
    EXPECT_TRUE(openedBowl(boxLetter("O", 0.6, {{0.2, 0.2, 0.151, 0.5}}), "C"));
}

TEST(VuveZirStarterOutlines, SideStrokeWeightLimits) {
    // Design width 1: a run of k samples measures k / 500.
    const struct {
        // Box edges lie between the samples at every 2 units. From 101.1 to 106.9 the samples 102,
        // 104 and 106 hit, so 3 / 500 = 0.006. A width of 0.1798 gives 90 samples or 0.18, and
        // 0.1898 gives 95 or 0.19, which is refused.
        double width;
        std::optional<double> expected;
    } cases[] = {{0.0058, 0.006}, {0.1798, 0.18}, {0.1898, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const VuveZirGlyph glyph =
            boxLetter("o", 1.0, {{0.1011, 0.2, c.width, 0.4}, {0.7005, 0.2, 0.05, 0.4}});
        // With false the leftmost run is measured. When it is too heavy the answer is empty; the
        // thinner right side does not stand in for it.
        EXPECT_EQ(sideStrokeWeight(glyph, 0.3, false), c.expected);
    }
    const VuveZirGlyph two = boxLetter("o", 0.5, {{0.1005, 0.2, 0.1, 0.4}, {0.7005, 0.2, 0.2, 0.4}});
    // With true the right side counts, and its share of the box is turned into em.
    EXPECT_NEAR(*sideStrokeWeight(two, 0.3, true), 0.2 * 0.5, 1e-12);
    // This row passes above the ink, which ends at 0.6.
    EXPECT_FALSE(sideStrokeWeight(two, 0.7, true));
    EXPECT_FALSE(sideStrokeWeight(glyphWith("o", {penStroke({pt(0.2, 0.3), pt(0.7, 0.3)})}), 0.3, false));
}

TEST(VuveZirStarterOutlines, FilledStripNeedsTwoDistinctPoints) {
    // Exactly two points are accepted, so a third one refuses the strip even though the first two
    // are far apart.
    EXPECT_FALSE(filledStrip({pt(0.1, 0.1), pt(0.5, 0.5), pt(0.6, 0.6)}, 0.5, 0.05));
    EXPECT_FALSE(filledStrip({pt(0.1, 0.1), pt(0.1, 0.11)}, 0.5, 0.05));
    EXPECT_FALSE(filledStrip({pt(0.1, 0.1)}, 0.5, 0.05));
    const auto strip = filledStrip({pt(0.2, 0.2), pt(0.2, 0.6)}, 0.5, 0.05);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->nodes.size(), 4u);
    EXPECT_TRUE(strip->closed);
    // Half the weight is 0.025 em, and in a 0.5 em box that is a share of 0.05 on each side of the
    // line.
    EXPECT_NEAR(strip->nodes[0].point.x, 0.2 - 0.05, 1e-12);
    EXPECT_NEAR(strip->nodes[2].point.x, 0.2 + 0.05, 1e-12);
    // The strip ends level with its end point and adds no cap beyond it.
    EXPECT_NEAR(strip->nodes[1].point.y, 0.6, 1e-12);
}

TEST(VuveZirStarterOutlines, AppendingAddsOneClosedStroke) {
    const VuveZirGlyph P = referenceLetter("P");
    const auto R = appending(P, "R", plainStyle(), {pt(0.5, 0.5), pt(0.8, 0.2)});
    ASSERT_TRUE(R);
    ASSERT_EQ(R->strokes.size(), 2u);
    EXPECT_EQ(R->character, "R");
    EXPECT_EQ(R->contourDesignWidth, 0.65);
    ASSERT_EQ(R->strokes[0].vectorPaths->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            // The drawn letter's nodes must come through without rounding, so the comparison has
            // no tolerance.
            EXPECT_EQ((*R->strokes[0].vectorPaths)[i].nodes[k].point,
                      (*P.strokes[0].vectorPaths)[i].nodes[k].point);
        }
    }
    for (const VuveZirVectorPath& contour : *R->strokes[1].vectorPaths) EXPECT_TRUE(contour.closed);
    // The middle of the line from (0.5, 0.5) to (0.8, 0.2), in path units.
    EXPECT_TRUE(inkOf(*R).contains({650, 350}));  // on the leg

    EXPECT_FALSE(appending(P, "R", plainStyle(), {pt(0.5, 0.5)}));
    VuveZirGlyph open = P;
    (*open.strokes[0].vectorPaths)[1].closed = false;
    // One open contour in the source is enough to refuse the whole letter.
    EXPECT_FALSE(appending(open, "R", plainStyle(), {pt(0.5, 0.5), pt(0.8, 0.2)}));
}

TEST(VuveZirStarterOutlines, CapStemLettersFromTheH) {
    VuveZirStarterStyle style = plainStyle(0.06);
    const VuveZirGlyph H = referenceLetter("H"), O = referenceLetter("O");
    for (const std::string letter : {"D", "E", "F", "I", "K", "L", "M", "N"}) {
        SCOPED_TRACE(letter);
        const auto glyph = reusingCapStem(H, &O, letter, style);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->character, letter);
        EXPECT_EQ(glyph->leftSideBearing, glyph->rightSideBearing);
        // The H's bearing of 0.08 plus the 0.15 × 0.65 em between its box and its stem. The new
        // box starts at the stem, so that gap moves into the bearing, and the right side gets the
        // same value.
        EXPECT_NEAR(glyph->leftSideBearing, 0.08 + 0.0975, 1e-3);
        const GraphicsPath ink = inkOf(*glyph);
        // The stem: left edge at 0, full height.
        const double stemCentre = 0.5 * 0.095 * 0.65 / *glyph->contourDesignWidth * 1000;
        EXPECT_TRUE(ink.contains({stemCentre, 200}));
        EXPECT_TRUE(ink.contains({stemCentre, 760}));
    }
    EXPECT_NEAR(*reusingCapStem(H, &O, "N", style)->contourDesignWidth, 0.45175, 0.004);
    EXPECT_NEAR(*reusingCapStem(H, nullptr, "I", style)->contourDesignWidth, 0.095 * 0.65, 0.002);
    // D takes its bowl side from the O, so without one there is nothing to build.
    EXPECT_FALSE(reusingCapStem(H, nullptr, "D", style));
    EXPECT_FALSE(reusingCapStem(H, &O, "A", style));

    // With a shared advance the ink is centred in it.
    style.fixedAdvance = 0.7;
    const auto L = reusingCapStem(H, &O, "L", style);
    ASSERT_TRUE(L);
    // The bearings share what the ink leaves over: with 0.3614 em of ink each would be (0.7 −
    // 0.3614) / 2 = 0.1693.
    EXPECT_NEAR(L->leftSideBearing * 2 + *L->contourDesignWidth, 0.7, 1e-9);
}

TEST(VuveZirStarterOutlines, CapStemRefusesUnusualHs) {
    const VuveZirStarterStyle style = plainStyle();
    const VuveZirGlyph O = referenceLetter("O");
    // The unaltered shape must pass first, so that each refusal below can be put down to the one
    // measure it changes.
    ASSERT_TRUE(reusingCapStem(hWith(0.09), &O, "E", style));
    EXPECT_FALSE(reusingCapStem(hWith(0.005), &O, "E", style));       // one row of the crossbar
    EXPECT_FALSE(reusingCapStem(hWith(0.18), &O, "E", style));        // more than 25 rows
    EXPECT_FALSE(reusingCapStem(hWith(0.09, 0.06), &O, "E", style));  // foot narrower than the stem
    // An O whose bars are 2 em path units thin or less gives no D.
    const VuveZirGlyph thin = boxLetter("O", 0.65, {{0.13, 0.18, 0.74, 0.6}, {0.3, 0.181, 0.4, 0.598}});
    VuveZirGlyph thinO = thin;
    (*thinO.strokes[0].vectorPaths)[1].reverse();
    EXPECT_FALSE(reusingCapStem(hWith(0.09), &thinO, "D", style));
    // The same H gives a D with the reference O, so the refusal above is due to the thin bars.
    EXPECT_TRUE(reusingCapStem(hWith(0.09), &O, "D", style));
}

}  // namespace VuveZirStarterOutlinesTests
