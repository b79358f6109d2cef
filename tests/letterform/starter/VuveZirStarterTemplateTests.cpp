/*
 * Generates template glyphs from hand-set styles and checks their outlines, widths and bearings.
 * Each test starts from baseStyle, changes a few fields, calls templateGlyph and then reads the
 * result either from its nodes or by sampling the filled ink. Node positions show how the letter
 * is fitted into its box, while ink samples show stem thickness, lean and corner shape. Samples
 * are proportions of the box and need the design width to become em. An empty result is tested for
 * before the glyph is read.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "StarterFixtures.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"

namespace VuveZirStarterTemplateTests {

using namespace glyphmere;
using namespace glyphmere::test;
using VuveZirStarterAssist::templateGlyph;

namespace {

const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The style is default constructed, not derived from sources, so apart from the weight each field
// keeps its default until a test sets it.
VuveZirStarterStyle baseStyle(double weight = 0.09) {
    VuveZirStarterStyle style;
    style.weight = weight;
    return style;
}

// Only the nodes count, not the handles or the curve between them. A glyph without nodes would
// return the starting values, 2 and -2, which no fitted letter can match.
std::pair<double, double> nodeSpan(const VuveZirGlyph& glyph) {
    double low = 2, high = -2;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        for (const VuveZirVectorNode& node : contour.nodes) {
            low = std::min(low, node.point.x);
            high = std::max(high, node.point.x);
        }
    }
    return {low, high};
}

// Points are listed in contour order and compared exactly, so two lists are equal only if both
// outlines have the same nodes in the same order.
std::vector<VuveZirPoint> nodePoints(const VuveZirGlyph& glyph) {
    std::vector<VuveZirPoint> points;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        for (const VuveZirVectorNode& node : contour.nodes) points.push_back(node.point);
    }
    return points;
}

// The first run of ink at height y (box proportion), in em.
double firstInkRun(const VuveZirGlyph& glyph, double y) {
    // The ink is in a box of 1000 units, so the proportion y is multiplied by 1000 and x is
    // sampled at the middle of each unit. A stem of 0.09 em in a letter 0.65 em wide covers about
    // 138 samples, and 138 / 1000 × 0.65 gives back 0.0897.
    const GraphicsPathContainment ink(inkOf(glyph));
    int start = -1;
    for (int x = 0; x <= 1000; ++x) {
        const bool inside = ink.contains({x + 0.5, y * 1000});
        if (inside && start < 0) start = x;
        if (!inside && start >= 0) return (x - start) / 1000.0 * glyph.resolvedDesignWidth();
    }
    // Reached when no gap follows the ink: either nothing was hit, giving 0, or the run goes on to
    // the last sample.
    return start < 0 ? 0 : (1001 - start) / 1000.0 * glyph.resolvedDesignWidth();
}

// The leftmost ink at height y, a proportion of the design width.
double leftInk(const VuveZirGlyph& glyph, double y) {
    const GraphicsPathContainment ink(inkOf(glyph));
    for (int x = 0; x <= 1000; ++x) {
        if (ink.contains({x + 0.5, y * 1000})) return x / 1000.0;
    }
    // A height without ink gives the right edge of the box, so a miss shows up as a large shift.
    return 1;
}

}  // namespace

TEST(VuveZirStarterTemplate, EveryLetterIsAValidGlyphOfClosedContours) {
    for (const bool preserveWeight : {true, false}) {
        for (const char c : letters) {
            const std::string letter(1, c);
            SCOPED_TRACE(letter + (preserveWeight ? " preserving weight" : ""));
            const auto glyph = templateGlyph(letter, baseStyle(), preserveWeight, true);
            ASSERT_TRUE(glyph);
            EXPECT_EQ(glyph->character, letter);
            EXPECT_TRUE(glyph->isValid());
            EXPECT_TRUE(glyph->hasArtwork());
            ASSERT_EQ(glyph->strokes.size(), 1u);
            // The artwork is held as vector contours alone, with no pen trail in the stroke.
            EXPECT_TRUE(glyph->strokes[0].points.empty());
            EXPECT_FALSE(glyph->starterOrigin);
            EXPECT_FALSE(glyph->components);
            ASSERT_TRUE(glyph->contourDesignWidth);
            for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(*glyph)) {
                EXPECT_TRUE(contour.closed);
                EXPECT_GE(contour.nodes.size(), 3u);
            }
            const auto [low, high] = nodeSpan(*glyph);
            // With no insets the outermost nodes must sit exactly on the box edges, so these
            // compare without a tolerance.
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, 1);
        }
    }
}

TEST(VuveZirStarterTemplate, NonLettersGiveNothing) {
    // The last entry is é in UTF-8: a letter, but outside A to Z and a to z and two bytes long.
    for (const char* text : {"1", "0", "ab", "", "?", "\xC3\xA9"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(templateGlyph(text, baseStyle(), true, true));
    }
}

TEST(VuveZirStarterTemplate, DesignWidthAndBearingsFollowTheStyle) {
    VuveZirStarterStyle style = baseStyle();
    style.uppercaseWidth = 0.78;
    style.upperLeftBearing = 0.05;
    style.upperRightBearing = 0.07;
    style.lowerLeftBearing = 0.03;
    // A capital width of 0.78 is 1.2 times the default 0.65, and the M's own 0.84 grows by the
    // same factor, to 1.008. The n keeps the default width 0.57 and right bearing 0.075, as only
    // its left bearing was changed.
    const struct {
        const char* letter;
        double width, left, right;
    } cases[] = {{"H", 0.78, 0.05, 0.07}, {"M", 0.84 * 1.2, 0.05, 0.07}, {"n", 0.57, 0.03, 0.075}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        const auto glyph = templateGlyph(c.letter, style, true, true);
        ASSERT_TRUE(glyph);
        EXPECT_NEAR(*glyph->contourDesignWidth, c.width, 1e-12);
        EXPECT_EQ(glyph->leftSideBearing, c.left);
        EXPECT_EQ(glyph->rightSideBearing, c.right);
    }
}

TEST(VuveZirStarterTemplate, AIsNeverHeavierThanAQuarterOfItsWidth) {
    // The default width of A is 0.65, so its strokes stop at 0.156 however heavy the style.
    const auto heavy = templateGlyph("A", baseStyle(0.2), true, true);
    const auto atLimit = templateGlyph("A", baseStyle(0.24 * 0.65), true, true);
    const auto lighter = templateGlyph("A", baseStyle(0.14), true, true);
    ASSERT_TRUE(heavy && atLimit && lighter);
    EXPECT_EQ(nodePoints(*heavy), nodePoints(*atLimit));
    // 0.14 is under the limit of 0.156 and must still change the outline, which proves that the
    // weight matters below it.
    EXPECT_NE(nodePoints(*lighter), nodePoints(*atLimit));
    // H has no such limit.
    EXPECT_NE(nodePoints(*templateGlyph("H", baseStyle(0.2), true, true)),
              nodePoints(*templateGlyph("H", baseStyle(0.24 * 0.65), true, true)));
}

TEST(VuveZirStarterTemplate, SlantIgnoresTheInsets) {
    // Insets of 0.1 and 0.15 leave the span from 0.1 to 0.85. They still hold at a slant of 0.11
    // and are dropped at 0.12, and the row with -0.3 shows that the size of the slant counts, not
    // its sign.
    const struct {
        double slant;
        double low, high;
    } cases[] = {{0, 0.1, 0.85}, {0.11, 0.1, 0.85}, {0.12, 0, 1}, {-0.3, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slant);
        VuveZirStarterStyle style = baseStyle();
        style.upperInsets = {0.1, 0.15};
        style.slant = c.slant;
        const auto glyph = templateGlyph("H", style, true, true);
        ASSERT_TRUE(glyph);
        const auto [low, high] = nodeSpan(*glyph);
        EXPECT_NEAR(low, c.low, 1e-12);
        EXPECT_NEAR(high, c.high, 1e-12);
    }
    // A slanted H leans: its left ink edge moves right as it rises (0.4 em here), a little less
    // than the slant says because the leaning letter is fitted into its design width.
    const struct {
        // A slant of 0.25 over 0.4 em would move the edge 0.1 em. The range from 0.06 to 0.115
        // leaves room for the loss in fitting and for the sampling step.
        double slant, low, high;
    } leans[] = {{0, -0.005, 0.005}, {0.25, 0.06, 0.115}, {-0.25, -0.115, -0.06}};
    for (const auto& [slant, low, high] : leans) {
        SCOPED_TRACE(slant);
        VuveZirStarterStyle leaning = baseStyle();
        leaning.slant = slant;
        const auto glyph = templateGlyph("H", leaning, true, true);
        ASSERT_TRUE(glyph);
        // leftInk returns a proportion, so the difference is multiplied by the design width to
        // give em. Both heights lie within the stem, which reaches from 0.18 to 0.78.
        const double shift = (leftInk(*glyph, 0.7) - leftInk(*glyph, 0.3)) * *glyph->contourDesignWidth;
        EXPECT_GT(shift, low);
        EXPECT_LT(shift, high);
    }
}

TEST(VuveZirStarterTemplate, PreservingWeightKeepsTheStems) {
    VuveZirStarterStyle style = baseStyle();
    // These insets leave the H 0.6 of its box. Squeezing the finished outline into that would thin
    // a stem of 0.09 to about 0.054, whereas preserving the weight has to bring it back to 0.09.
    style.upperInsets = {0.2, 0.2};
    const auto kept = templateGlyph("H", style, true, true);
    const auto squeezed = templateGlyph("H", style, false, true);
    ASSERT_TRUE(kept && squeezed);
    // At height 0.3 the scan passes below the crossbar, so the first run is the left stem alone.
    EXPECT_NEAR(firstInkRun(*kept, 0.3), 0.09, 0.006);
    EXPECT_LT(firstInkRun(*squeezed, 0.3), 0.08);
}

TEST(VuveZirStarterTemplate, SquareStylesTrySquareCapsFirst) {
    VuveZirStarterStyle square = baseStyle();
    square.terminalCap = GraphicsLineCap::square;
    const auto squared = templateGlyph("H", square, true, true);
    const auto rounded = templateGlyph("H", baseStyle(), true, true);
    ASSERT_TRUE(squared && rounded);
    // Just inside the top-left corner of the left stem.
    const GraphicsPath::Point corner{4, 776};
    EXPECT_TRUE(GraphicsPathContainment(inkOf(*squared)).contains(corner));
    EXPECT_FALSE(GraphicsPathContainment(inkOf(*rounded)).contains(corner));
}

TEST(VuveZirStarterTemplate, CapitalIBarsUnlessPlainStemWithoutFixedAdvance) {
    // A plain stem drops the bars, but a fixed advance of 0.7 brings them back.
    const struct {
        bool plainStem;
        std::optional<double> fixedAdvance;
        bool bars;
    } cases[] = {{false, std::nullopt, true}, {true, std::nullopt, false}, {true, 0.7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plainStem);
        VuveZirStarterStyle style = baseStyle();
        style.plainStem = c.plainStem;
        style.fixedAdvance = c.fixedAdvance;
        const auto glyph = templateGlyph("I", style, true, true);
        ASSERT_TRUE(glyph);
        // Mid-height, the stem alone: all of the ink width without bars, a part with them.
        const double stemShare = firstInkRun(*glyph, 0.48) / *glyph->contourDesignWidth;
        // Bars make the letter wider than its stem, so the stem's share falls under one half.
        // Without them the stem fills the whole design width.
        EXPECT_EQ(stemShare < 0.5, c.bars) << stemShare;
    }
}

TEST(VuveZirStarterTemplate, WidthPriorSetsWidthAndLeftBearingWithinBounds) {
    VuveZirStarterStyle style = baseStyle();
    style.upperInsets = {0.1, 0.1};
    style.upperLeftBearing = 0.075;
    auto withOrigin = [&](double origin) {
        VuveZirStarterStyle s = style;
        // The prediction knows only the A, with a width of 0.8. The last number is the lowercase
        // origin, which no case here uses.
        s.widthPrior = VuveZirWidthPrior::Prediction{{{"A", 0.8}}, origin, 0.3};
        return s;
    };
    // When the prior applies, its origin is added to the style's bearing, 0.075 + 0.02 = 0.095,
    // and the ink starts at 0 because the insets are left out. An origin of 0.35 would make 0.425,
    // so the prior is dropped as a whole: width, bearing and inset all return to the style's own.
    const struct {
        const char* name;
        const char* letter;
        double origin;
        bool useWidthPrior;
        double width, left, low;
    } cases[] = {
        {"prior used", "A", 0.02, true, 0.8, 0.095, 0},
        {"bearing past 0.4", "A", 0.35, true, 0.65, 0.075, 0.1},
        {"prior not asked for", "A", 0.02, false, 0.65, 0.075, 0.1},
        {"letter not predicted", "B", 0.02, true, 0.65, 0.075, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto glyph = templateGlyph(c.letter, withOrigin(c.origin), true, c.useWidthPrior);
        ASSERT_TRUE(glyph);
        EXPECT_NEAR(*glyph->contourDesignWidth, c.width, 1e-12);
        EXPECT_NEAR(glyph->leftSideBearing, c.left, 1e-12);
        EXPECT_NEAR(nodeSpan(*glyph).first, c.low, 1e-12);
    }
}

}  // namespace VuveZirStarterTemplateTests
