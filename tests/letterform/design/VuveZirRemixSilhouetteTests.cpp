/*
 * Exercises the geometry behind a remix, from picking whole glyphs out of two sources to mixing
 * their outlines. An outline becomes a silhouette with a sampled field, positive on ink, and the
 * zero level of that field is traced back into polygons. The mixing tests probe the resulting
 * polygons with points that must lie inside or outside, so they do not depend on exact vertices.
 * Other tests fix the stroke identifiers and the effect of each preset.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/design/VuveZirRemix.hpp"
#include "letterform/design/VuveZirRemixInternals.hpp"
#include "support/VuveZirFixtures.hpp"

namespace glyphmere {
namespace VuveZirRemixSilhouetteTests {

namespace {

namespace Remix = VuveZirRemixEngine;
using Remix::Polygon;
using test::pt;

std::vector<Polygon> silhouetteOutline(const std::vector<std::pair<double, double>>& points) {
    GraphicsPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo({points[i].first, points[i].second});
        else
            path.lineTo({points[i].first, points[i].second});
    }
    path.closeSubpath();
    return Remix::flattened(path);
}

// Draws an H that fills x from 0.1 to 0.6 and y from 0.2 to 0.8, with stems w wide and a bar from
// 0.45 to 0.55. Only the inner edges move with w: 0.14 puts them at 0.24 and 0.46. A w of 0.25 or
// more would close the gap between the stems.
std::vector<Polygon> silhouetteH(double w) {
    return silhouetteOutline({{0.1, 0.2},
                              {0.1 + w, 0.2},
                              {0.1 + w, 0.45},
                              {0.6 - w, 0.45},
                              {0.6 - w, 0.2},
                              {0.6, 0.2},
                              {0.6, 0.8},
                              {0.6 - w, 0.8},
                              {0.6 - w, 0.55},
                              {0.1 + w, 0.55},
                              {0.1 + w, 0.8},
                              {0.1, 0.8}});
}

// The clean preset leaves contours as they are, so what the tests see comes from the mode and the
// amount.
VuveZirRemixRecipe silhouetteRecipe(VuveZirRemixMode mode, double amount = 0.5) {
    return VuveZirRemixRecipe{"Helvetica", "Times-Roman", amount, mode, VuveZirStarterPreset::clean};
}

TEST(VuveZirRemixAlternation, SpreadsSourceBEvenlyThroughTheAlphabet) {
    // The count is 26 times the amount, rounded down: 0.25 gives 6.5 and so 6, 0.75 gives 19.5 and
    // so 19. Amounts outside 0 to 1 act like the nearer end, and NaN acts like 0.
    const struct {
        double amount;
        int capitalsFromB;
    } cases[] = {{0, 0}, {0.25, 6}, {0.5, 13}, {0.75, 19}, {1, 26}, {-1, 0}, {std::nan(""), 0}, {2, 26}};
    for (const auto& c : cases) {
        int fromB = 0;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            fromB += Remix::alternateUsesB(std::string(1, letter), c.amount);
        EXPECT_EQ(fromB, c.capitalsFromB) << c.amount;
    }
    std::string pattern;
    // Checks the spacing as well as the number; four letters from A followed by four from B would
    // give the same count.
    for (char letter = 'A'; letter <= 'H'; ++letter)
        pattern += Remix::alternateUsesB(std::string(1, letter), 0.5) ? 'B' : 'A';
    EXPECT_EQ(pattern, "ABABABAB");
    // Outside the starter list the position is the first scalar: "é" is 233, odd.
    EXPECT_TRUE(Remix::alternateUsesB("\u00E9", 0.5));
    EXPECT_FALSE(Remix::alternateUsesB("\u00E8", 0.5));
}

TEST(VuveZirRemixStrokes, IdentifiersAreTwoFnvHashesOfTheRecipeKey) {
    // The second argument is the starting value. The two starting values used here have their
    // upper and lower halves swapped, and the same text hashes differently from each, so two
    // 64-bit hashes can supply the 32 hex digits of an identifier.
    EXPECT_EQ(Remix::fnv1a("", 0xcbf29ce484222325ULL), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Remix::fnv1a("a", 0xcbf29ce484222325ULL), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Remix::fnv1a("foobar", 0xcbf29ce484222325ULL), 0x85944171f73967e8ULL);
    EXPECT_EQ(Remix::fnv1a("a", 0x84222325cbf29ce4ULL), 0x789e3e398d3ff5ffULL);
    // The key is text, so the spelling of the amount matters: whole numbers keep a decimal part,
    // and negative zero keeps its sign and so gets another key than 0.
    for (const auto& [amount, key] : std::vector<std::pair<double, std::string>>{
             {1, "1.0"}, {0, "0.0"}, {0.5, "0.5"}, {0.42, "0.42"}, {-0.0, "-0.0"}})
        EXPECT_EQ(Remix::amountKey(amount), key);
    EXPECT_EQ(Remix::strokeIdentifier(
                  "A", VuveZirRemixRecipe{"Helvetica", "Times-Roman", 0.42, VuveZirRemixMode::blend,
                                          VuveZirStarterPreset::kinetic}),
              "411629BF-96A5-EBCC-47B8-705134DB94EB");
    EXPECT_EQ(Remix::strokeIdentifier("\u00E9", VuveZirRemixRecipe{"A", "B", 1, VuveZirRemixMode::alternate,
                                                                   VuveZirStarterPreset::clean}),
              "DF0B610E-716B-FCC7-7D84-B695844CD2FC");
}

TEST(VuveZirRemixStyling, PresetsRoundThickenAndLean) {
    const Polygon triangle = {pt(0.2, 0.24), pt(0.5, 0.74), pt(0.8, 0.24)};  // clockwise: an outer contour
    EXPECT_EQ(Remix::styled({triangle}, VuveZirStarterPreset::clean), std::vector<Polygon>{triangle});
    // Kinetic narrows by 0.96 and leans each point by its height above the baseline: the apex is
    // 0.5 up and moves 0.075, which is 0.15 per unit of height.
    const Polygon leaned = Remix::styled({triangle}, VuveZirStarterPreset::kinetic)[0];
    EXPECT_DOUBLE_EQ(leaned[0].x, 0.2 * 0.96);          // on the baseline: only narrowed
    EXPECT_DOUBLE_EQ(leaned[1].x, 0.5 * 0.96 + 0.075);  // 0.5 above it: 0.075 to the right
    EXPECT_EQ(leaned[1].y, 0.74);
    // Five points replace each of the three corners, which makes 15; index 7 is the middle one of
    // the apex group, 5 to 9.
    const Polygon soft = Remix::styled({triangle}, VuveZirStarterPreset::soft)[0];
    EXPECT_EQ(soft.size(), 15u);
    EXPECT_NEAR(soft[7].x, 0.5 * 0.98, 0.003);  // the rounded apex stays near the corner
    EXPECT_LT(soft[7].y, 0.74);
    EXPECT_GT(soft[7].y, 0.73);
    // Poster moves every edge 0.006 outward, so the outline grows.
    const Polygon poster = Remix::styled({triangle}, VuveZirStarterPreset::poster)[0];
    // Widening by 1.08 alone would make the area 1.08 times as large, so a greater ratio shows
    // that the edges moved too. Clockwise contours have negative area, hence the absolute values.
    EXPECT_GT(std::fabs(Remix::area(poster)), std::fabs(Remix::area(triangle)) * 1.08);
    EXPECT_GT(poster[1].y, 0.74);
}

TEST(VuveZirRemixSilhouette, TracesAnOutlineBackTheRightWayUp) {
    const auto l = Remix::Silhouette::make(
        silhouetteOutline({{0.1, 0.2}, {0.6, 0.2}, {0.6, 0.3}, {0.2, 0.3}, {0.2, 0.8}, {0.1, 0.8}}));
    ASSERT_TRUE(l);
    // An L is not symmetric from top to bottom, so a flipped row order would put ink at (0.5,
    // 0.75) and leave none at (0.5, 0.25).
    const std::vector<Polygon> traced = Remix::traced(l->field(), l->bounds);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_LT(Remix::area(traced[0]), 0);
    EXPECT_TRUE(Remix::contains(traced[0], pt(0.5, 0.25)));
    EXPECT_FALSE(Remix::contains(traced[0], pt(0.5, 0.75)));
    EXPECT_TRUE(Remix::contains(traced[0], pt(0.15, 0.75)));

    const auto empty = Remix::Silhouette::make({});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(std::all_of(empty->coverage.begin(), empty->coverage.end(), [](auto v) { return v == 0; }));
    const std::vector<double> field = empty->field();
    EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](double v) { return v == -999.5; }));
}

TEST(VuveZirRemixSilhouette, TracerRefusesOpenLevelsAndKeepsZeroSumSaddlesApart) {
    constexpr int n = Remix::Silhouette::size;
    const Remix::InkBounds box({{pt(0, 0), pt(1, 0), pt(1, 1)}});
    // A field of one sign has no zero level to follow, so nothing is traced, whether it is all ink
    // or all paper.
    EXPECT_TRUE(Remix::traced(std::vector<double>(n * n, 1), box).empty());
    EXPECT_TRUE(Remix::traced(std::vector<double>(n * n, -1), box).empty());
    std::vector<double> touching(n * n, -1);
    // The block touches row 0 and column 0, where its border would run off the grid and could not
    // close into a ring.
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) touching[r * n + c] = 1;  // reaches the corner of the grid
    EXPECT_TRUE(Remix::traced(touching, box).empty());

    // Two diagonal ink cells: a corner sum of exactly 0 keeps them apart, a positive one joins them.
    const struct {
        double second;
        std::size_t rings;
    } saddles[] = {{1.0, 2}, {1.5, 1}};
    // The four cells at the saddle are the two ink values and two of -1: 1 + 1 - 2 = 0 leaves two
    // rings, while 1 + 1.5 - 2 = 0.5 joins them into one.
    for (const auto& saddle : saddles) {
        std::vector<double> field(n * n, -1);
        field[100 * n + 100] = 1;
        field[101 * n + 101] = saddle.second;
        EXPECT_EQ(Remix::traced(field, box).size(), saddle.rings) << saddle.second;
    }
}

TEST(VuveZirRemixSilhouette, BlendsKeepStemsStraightAndSpliceStacksTheSources) {
    for (VuveZirRemixMode mode : {VuveZirRemixMode::blend, VuveZirRemixMode::interleave}) {
        const auto mixed = Remix::mixedContours(silhouetteH(0.1), silhouetteH(0.14), silhouetteRecipe(mode));
        ASSERT_TRUE(mixed) << rawName(mode);
        ASSERT_EQ(mixed->size(), 1u);
        const Polygon& h = mixed->front();
        // These heights lie below and above the bar, so the gap between the stems must be empty
        // there.
        for (double y : {0.25, 0.35, 0.65, 0.75}) {
            EXPECT_TRUE(Remix::contains(h, pt(0.15, y)) && Remix::contains(h, pt(0.55, y))) << y;
            EXPECT_FALSE(Remix::contains(h, pt(0.35, y))) << y;
        }
        EXPECT_TRUE(Remix::contains(h, pt(0.35, 0.5)));
    }
    // Splice at 0.3: the lower 0.6 of the ink height is A's (stems 0.1 wide), the part above
    // 0.8 is B's (stems 0.14 wide).
    const auto spliced = Remix::mixedContours(silhouetteH(0.1), silhouetteH(0.14),
                                              silhouetteRecipe(VuveZirRemixMode::interleave, 0.3));
    ASSERT_TRUE(spliced && spliced->size() == 1u);
    // At x = 0.22 the stem of A, ending at 0.2, has no ink, while that of B, ending at 0.24, has.
    // This one column therefore tells which source shaped each height.
    EXPECT_FALSE(Remix::contains(spliced->front(), pt(0.22, 0.25)));
    EXPECT_FALSE(Remix::contains(spliced->front(), pt(0.22, 0.5 - 0.08)));
    EXPECT_TRUE(Remix::contains(spliced->front(), pt(0.22, 0.75)));
    const auto blended = Remix::mixedContours(silhouetteH(0.1), silhouetteH(0.14),
                                              silhouetteRecipe(VuveZirRemixMode::blend, 0.3));
    ASSERT_TRUE(blended);
    // A proportional mix of the stem widths is 0.1 + 0.3 * 0.04 = 0.112, which ends near 0.212,
    // short of the probe at 0.22.
    EXPECT_FALSE(Remix::contains(blended->front(), pt(0.22, 0.75)));
}

TEST(VuveZirRemixSilhouette, RefusesOutlinesOfDifferentStructure) {
    const std::vector<Polygon> outer = silhouetteOutline({{0.1, 0.2}, {0.6, 0.2}, {0.6, 0.8}, {0.1, 0.8}});
    Polygon hole = silhouetteOutline({{0.25, 0.25}, {0.45, 0.25}, {0.45, 0.4}, {0.25, 0.4}})[0];
    // Reversing the points gives the opposite winding, which makes this contour a counter instead
    // of a second piece of ink.
    std::reverse(hole.begin(), hole.end());
    Polygon raised = hole, nudged = hole;
    for (VuveZirPoint& p : raised) p.y += 0.25;
    for (VuveZirPoint& p : nudged) p.y += 0.02;
    Polygon islet = hole;  // a second outer contour where the hole was
    std::reverse(islet.begin(), islet.end());
    // The shift carries the islet to x from 0.75 to 0.95, clear of the outer contour. Both sides
    // of its case then have two contours, and it is the number of holes that differs.
    for (VuveZirPoint& p : islet) p.x += 0.5;
    const VuveZirRemixRecipe recipe = silhouetteRecipe(VuveZirRemixMode::blend);
    struct Case {
        const char* what;
        std::vector<Polygon> a, b;
        bool blends;
    };
    // The triangle in the last row has the same bounds and contour count as the rectangle but
    // covers only half of it, so overlap is what decides there.
    const Case cases[] = {
        {"same counter nudged", {outer[0], hole}, {outer[0], nudged}, true},
        {"contour counts differ", outer, {outer[0], hole}, false},
        {"hole counts differ", {outer[0], hole}, {outer[0], islet}, false},
        {"counters 0.25 apart", {outer[0], hole}, {outer[0], raised}, false},
        {"little overlap", outer, silhouetteOutline({{0.1, 0.2}, {0.6, 0.2}, {0.1, 0.8}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Remix::mixedContours(c.a, c.b, recipe).has_value(), c.blends) << c.what;
}

}  // namespace
}  // namespace VuveZirRemixSilhouetteTests

}  // namespace glyphmere
