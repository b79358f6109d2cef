/*
 * Runs the complete smoothing of a glyph: choosing contours, fitting them at a tolerance given in
 * units, and accepting or refusing the result. A fit either returns a new glyph and leaves its
 * input alone, or throws a Failure with one of three kinds, or Cancelled when stopped. The tests
 * check both sides of each limit, such as 32 and 33 curve nodes, 30,000 and 30,001 anchors, or 3
 * and just over 3 units. They also check that bearings, pen strokes, contour ids and winding
 * survive.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/Error.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirTraceSmoothingTests {

using namespace glyphmere;
using namespace glyphmere::test;
using Failure = VuveZirTraceSmoothing::Failure;

namespace {

// Ring of the design fixture: radius r + 0.00012·sin(1.7·i) around (0.5, 0.48).
std::vector<VuveZirPoint> smoothingFixtureRing(int n, double r, bool reversed) {
    std::vector<VuveZirPoint> points;
    for (int i = 0; i < n; ++i) {
        // The ripple does not line up with the point spacing, so the ring looks like a traced one
        // and not a perfect circle, yet stays far below a tolerance of 0.001.
        const double angle = 2 * M_PI * i / n, radius = r + 0.00012 * std::sin(1.7 * i);
        points.push_back(pt(0.5 + std::cos(angle) * radius, 0.48 + std::sin(angle) * radius));
    }
    // The reversed order gives an inner ring the opposite winding, which makes it a counter.
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

VuveZirGlyph smoothingPolygonO() {
    VuveZirGlyph glyph = glyphWith(
        "O",
        {polygonStroke({smoothingFixtureRing(320, 0.28, false), smoothingFixtureRing(160, 0.12, true)})});
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

VuveZirGlyph smoothingSquareL(int perSide = 20) {
    const std::vector<VuveZirPoint> corners = {pt(0.1, 0.1), pt(0.8, 0.1), pt(0.8, 0.8), pt(0.1, 0.8)};
    std::vector<VuveZirPoint> ring;
    for (std::size_t c = 0; c < 4; ++c) {
        // Each corner is added once, as the first point of its side, so 20 per side gives 80
        // points in all.
        for (int j = 0; j < perSide; ++j)
            ring.push_back(
                VuveZirVectorMath::mix(corners[c], corners[(c + 1) % 4], static_cast<double>(j) / perSide));
    }
    return glyphWith("L", {polygonStroke({ring})});
}

VuveZirVectorPath smoothingSmallEllipse() {
    return VuveZirVectorMath::rectangle(GraphicsRect{0.02, 0.02, 0.06, 0.06}, true);
}

// The small ellipse with its segments halved until it has at least `nodes` nodes, then
// trimmed back by halving fewer segments in the last pass.
VuveZirVectorPath smoothingDenseCurve(std::size_t nodes = 64) {
    VuveZirVectorPath path = smoothingSmallEllipse();
    while (path.nodes.size() < nodes) {
        // Runs from the last segment to the first, so an inserted node does not shift the segments
        // still to be halved. The inner condition ends on the exact number: with 32 nodes present
        // and 33 wanted, only the last segment is split.
        for (int s = path.segmentCount() - 1; s >= 0 && path.nodes.size() < nodes; --s)
            path.insertNode(s, 0.5);
    }
    return path;
}

VuveZirVectorPath smoothingCornerRing(int n, double rx, double ry, bool reversed = false) {
    std::vector<VuveZirPoint> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        points.push_back(pt(0.5 + rx * std::cos(angle), 0.5 + ry * std::sin(angle)));
    }
    if (reversed) std::reverse(points.begin(), points.end());
    // All nodes are corners without handles, so a long ring of them acts as a dense polygon stored
    // as a vector path.
    return cornerPath(points);
}

// The default of 30,000 nodes is the largest count the fitter takes; one more is refused as too
// dense.
VuveZirGlyph smoothingStressEllipse(int n = 30000) {
    VuveZirGlyph glyph = glyphWith("A", {vectorStroke({smoothingCornerRing(n, 0.38, 0.3)})});
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

std::size_t smoothingNodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) count += path.nodes.size();
    return count;
}

// Joining the contours into one path lets a point be tested against the whole glyph, counters
// included.
GraphicsPath smoothingJoinedPath(const VuveZirGlyph& glyph) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) path.addPath(contour.cgPath());
    return path;
}

// The contours without their node ids: what must be equal across runs.
struct SmoothingShape {
    // The contour id belongs in the comparison because a fit keeps it; node ids are new in each
    // run and are left out.
    std::string id;
    std::vector<VuveZirPoint> points;
    std::vector<std::optional<VuveZirPoint>> incoming, outgoing;
    std::vector<bool> smooth;
    bool closed = false;
    // Compares coordinates exactly, so equal shapes mean that the same arithmetic was done in the
    // same order.
    bool operator==(const SmoothingShape&) const = default;
};

std::vector<SmoothingShape> smoothingShapes(const VuveZirGlyph& glyph) {
    std::vector<SmoothingShape> shapes;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) {
        SmoothingShape shape;
        shape.id = path.id;
        shape.closed = path.closed;
        for (const VuveZirVectorNode& node : path.nodes) {
            shape.points.push_back(node.point);
            shape.incoming.push_back(node.incoming);
            shape.outgoing.push_back(node.outgoing);
            shape.smooth.push_back(node.smooth);
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// Returns the kind of refusal, or nothing when the fit succeeds. Other exceptions, such as
// Cancelled, pass through and fail the test.
std::optional<Failure::Kind> smoothingFailureOf(const VuveZirGlyph& glyph, double units, bool dense) {
    try {
        VuveZirTraceSmoothing::fit(glyph, units, dense);
    } catch (const Failure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

}  // namespace

TEST(VuveZirTraceSmoothing, FitsThePolygonOIntoFewCurvesAndKeepsItsCounter) {
    const VuveZirGlyph input = smoothingPolygonO();
    // Kept to show that fitting works on its own copy and leaves the caller's glyph unchanged.
    const VuveZirGlyph copy = input;
    const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(input, 1, false);
    EXPECT_EQ(input, copy);
    EXPECT_TRUE(fitted.isValid());

    const auto contours = VuveZirVectorMath::paths(fitted);
    ASSERT_EQ(contours.size(), 2u);
    // The two rings start with 320 + 160 = 480 points.
    EXPECT_LT(smoothingNodeCount(fitted), 40u);
    bool curved = false;
    for (const auto& contour : contours) {
        // An incoming handle on at least one node shows that curves were fitted, not just points
        // dropped.
        for (const auto& node : contour.nodes) curved = curved || node.incoming.has_value();
    }
    EXPECT_TRUE(curved);

    const GraphicsPath joined = smoothingJoinedPath(fitted);
    // Path coordinates are a thousand times the glyph's. (500, 480) is the centre of the counter;
    // (250, 480) lies 0.25 from it, between the radii 0.12 and 0.28, and so in the ink.
    EXPECT_FALSE(joined.contains({500, 480}));
    EXPECT_TRUE(joined.contains({250, 480}));

    // Each contour keeps its source's id and winding direction.
    const auto sources = VuveZirVectorMath::paths(input);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(contours[i].id, sources[i].id);
        // Twice the signed area, by the shoelace sum. Its sign gives the winding, so a positive
        // product of the two means that the direction was kept.
        auto signedArea = [](const std::vector<VuveZirPoint>& ring) {
            double sum = 0;
            for (std::size_t k = 0; k < ring.size(); ++k) {
                const auto& a = ring[k];
                const auto& b = ring[(k + 1) % ring.size()];
                sum += a.x * b.y - a.y * b.x;
            }
            return sum;
        };
        EXPECT_GT(signedArea(sources[i].flattened()) * signedArea(contours[i].flattened()), 0) << i;
    }
}

TEST(VuveZirTraceSmoothing, RefusalsTable) {
    // A wide and a tall ellipse laid over each other like a plus sign; their outlines cross at
    // four places.
    VuveZirGlyph crossing = glyphWith("X", {polygonStroke({smoothingCornerRing(60, 0.3, 0.1).flattened(),
                                                           smoothingCornerRing(60, 0.1, 0.3).flattened()})});
    std::vector<VuveZirPoint> zigzag;
    for (int i = 0; i < 30000; ++i) {
        // The count is within the anchor limit, but neighbouring points lie 0.15 apart in radius,
        // far beyond a tolerance of 0.0005. Thinning cannot drop them, so the work limit has to
        // stop the fit.
        const double angle = 2 * M_PI * i / 30000, radius = i % 2 == 0 ? 0.35 : 0.2;
        zigzag.push_back(pt(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    std::vector<VuveZirPoint> pentagon;
    for (int i = 0; i < 5; ++i) {
        const double angle = 2 * M_PI * i / 5;
        // Dividing x by 0.62 undoes the design width the fitter multiplies by, so it sees a
        // regular pentagon. Its five corners need five nodes, and a result that saves none is
        // refused.
        pentagon.push_back(pt((0.31 + 0.25 * std::cos(angle)) / 0.62, 0.5 + 0.25 * std::sin(angle)));
    }
    struct Case {
        const char* name;
        VuveZirGlyph glyph;
        double units;
        bool dense;
        Failure::Kind expected;
    };
    // Pairs sit close to the limits: 32 curve nodes are still a simple curve, and 20,000 + 10,001
    // anchors are one over the total, although each ring alone would be accepted for its size. The
    // order of the checks shows as well, since each case must give its own kind of refusal.
    const Case cases[] = {
        {"pen strokes only", glyphWith("a", {penStroke({pt(0.1, 0.1), pt(0.5, 0.5), pt(0.9, 0.1)})}), 1, true,
         Failure::Kind::noPolygons},
        {"open contours only", glyphWith("a", {vectorStroke({cornerPath(triangle(), false)})}), 1, true,
         Failure::Kind::noPolygons},
        {"dense curve without refitting", glyphWith("o", {vectorStroke({smoothingDenseCurve(64)})}), 1, false,
         Failure::Kind::noPolygons},
        {"32 curve nodes", glyphWith("o", {vectorStroke({smoothingDenseCurve(32)})}), 1, true,
         Failure::Kind::noPolygons},
        {"30,001 nodes",
         glyphWith("O", {vectorStroke({smoothingCornerRing(20000, 0.35, 0.35),
                                       smoothingCornerRing(10001, 0.18, 0.18, true)})}),
         5, true, Failure::Kind::tooDense},
        {"zigzag of 30,000", glyphWith("O", {vectorStroke({cornerPath(zigzag)})}), 0.5, false,
         Failure::Kind::tooDense},
        {"triangle alone", glyphWith("a", {polygonStroke({triangle()})}), 1, false, Failure::Kind::unsafe},
        {"square of 4 points alone",
         glyphWith("a", {polygonStroke({{pt(0.1, 0.1), pt(0.5, 0.1), pt(0.5, 0.5), pt(0.1, 0.5)}})}), 1,
         false, Failure::Kind::unsafe},
        {"two crossing contours", crossing, 1, false, Failure::Kind::unsafe},
        {"regular pentagon in em: no fewer nodes", glyphWith("a", {polygonStroke({pentagon})}), 1, false,
         Failure::Kind::unsafe},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(smoothingFailureOf(c.glyph, c.units, c.dense), c.expected) << c.name;
    }
    // Each contour of the crossing pair fits on its own.
    for (std::size_t i = 0; i < 2; ++i) {
        // Shows that the refusal of the pair comes from the crossing between the contours and not
        // from either shape.
        VuveZirGlyph alone = glyphWith("X", {polygonStroke({(*crossing.strokes[0].contours)[i]})});
        EXPECT_EQ(smoothingFailureOf(alone, 1, false), std::nullopt) << i;
    }

    // The three sentences.
    EXPECT_STREQ(
        Failure(Failure::Kind::noPolygons).what(),
        "Select a glyph with closed polygon outlines or dense curves (more than 32 anchors per contour). "
        "Simple Bézier curves and pen strokes are kept intact.");
    EXPECT_STREQ(Failure(Failure::Kind::tooDense).what(),
                 "This outline exceeds the safe curve-fitting work limit. Try a smaller contour or a looser "
                 "tolerance; the original is unchanged.");
    EXPECT_STREQ(Failure(Failure::Kind::unsafe).what(),
                 "No safe curve fit was found at this tolerance. The original outline is unchanged.");
}

TEST(VuveZirTraceSmoothing, DenseCurvesAreChosenAboveThirtyTwoNodes) {
    // Only the choice is tested here: 33 nodes may still be refused for another reason, but no
    // longer as having nothing to fit.
    EXPECT_NE(smoothingFailureOf(glyphWith("o", {vectorStroke({smoothingDenseCurve(33)})}), 1, true),
              Failure::Kind::noPolygons);
    // The 64 nodes all lie on a simple ellipse, so the fit must get back to a small number of
    // them.
    const VuveZirGlyph fitted =
        VuveZirTraceSmoothing::fit(glyphWith("o", {vectorStroke({smoothingDenseCurve(64)})}), 1, true);
    EXPECT_LE(smoothingNodeCount(fitted), 15u);
    EXPECT_TRUE(fitted.isValid());
}

TEST(VuveZirTraceSmoothing, SquareOfManyPointsKeepsItsFourCorners) {
    for (int perSide : {10, 20}) {
        const VuveZirGlyph input = smoothingSquareL(perSide);
        const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(input, 1, false);
        const auto contours = VuveZirVectorMath::paths(fitted);
        ASSERT_EQ(contours.size(), 1u);
        EXPECT_EQ(contours[0].id, VuveZirVectorMath::paths(input)[0].id);
        ASSERT_EQ(contours[0].nodes.size(), 4u) << perSide;
        for (const auto& node : contours[0].nodes) {
            // Straight sides must stay straight: no handles, and no corner marked as smooth.
            EXPECT_FALSE(node.incoming || node.outgoing || node.smooth);
        }
    }
}

TEST(VuveZirTraceSmoothing, LeavesEverythingElseOfTheGlyphAsItWas) {
    VuveZirGlyph input = smoothingPolygonO();
    // Left unset so that the assertion on 0.62 below shows the fitter writing the width it worked
    // with into its result.
    input.contourDesignWidth.reset();
    input.leftSideBearing = 0.11;
    input.rightSideBearing = 0.05;
    input.components = std::vector<VuveZirComponentUse>{use("A", 0.1, 0, 0.5)};
    const VuveZirStroke pen1 = penStroke({pt(0.1, 0.1), pt(0.2, 0.3)});
    const VuveZirStroke pen2 = penStroke({pt(0.7, 0.1), pt(0.8, 0.3)});
    const VuveZirVectorPath ellipse = smoothingSmallEllipse();
    const VuveZirVectorPath open = cornerPath({pt(0.9, 0.9), pt(0.95, 0.95)}, false);
    input.strokes.insert(input.strokes.begin(), pen1);
    input.strokes.push_back(vectorStroke({ellipse, open}));
    input.strokes.push_back(pen2);

    const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(input, 1, false);
    // Four strokes become three: the two pen strokes keep their order at the front, and all
    // outlines are gathered in one vector stroke at the end.
    ASSERT_EQ(fitted.strokes.size(), 3u);
    EXPECT_EQ(fitted.strokes[0], pen1);
    EXPECT_EQ(fitted.strokes[1], pen2);
    const auto contours = VuveZirVectorMath::paths(fitted);
    ASSERT_EQ(contours.size(), 4u);
    // The fitted contours come first, then the ones that were not chosen, here a simple curve and
    // an open path, equal down to their node ids.
    EXPECT_EQ(contours[2], ellipse);
    EXPECT_EQ(contours[3], open);
    EXPECT_EQ(fitted.contourDesignWidth, std::optional<double>(0.62));
    EXPECT_EQ(fitted.leftSideBearing, 0.11);
    EXPECT_EQ(fitted.rightSideBearing, 0.05);
    EXPECT_EQ(fitted.components, input.components);
    EXPECT_EQ(fitted.character, "O");

    // A chosen contour of 3 points next to fitted ones is kept as it was.
    VuveZirGlyph withTriangle = smoothingPolygonO();
    // Three points are too few to fit. Alone, such a contour makes the whole fit fail; here it is
    // passed through, because the others improve.
    withTriangle.strokes[0].contours->push_back(triangle(0.05, 0.02, 0.04));
    const auto kept = VuveZirVectorMath::paths(VuveZirTraceSmoothing::fit(withTriangle, 1, false));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2], VuveZirVectorMath::paths(withTriangle)[2]);
}

TEST(VuveZirTraceSmoothing, SameInputGivesTheSameGeometryAndNewNodeIds) {
    const VuveZirGlyph input = smoothingPolygonO();
    const VuveZirGlyph first = VuveZirTraceSmoothing::fit(input, 2, false);
    const VuveZirGlyph second = VuveZirTraceSmoothing::fit(input, 2, false);
    EXPECT_EQ(smoothingShapes(first), smoothingShapes(second));
    // The fitted outlines live in the last stroke, which gets a new id like its nodes, while the
    // contours in it keep theirs.
    EXPECT_NE(first.strokes.back().id, second.strokes.back().id);
    EXPECT_NE(first.strokes.back().vectorPaths->at(0).nodes[0].id,
              second.strokes.back().vectorPaths->at(0).nodes[0].id);
}

TEST(VuveZirTraceSmoothing, UnitsAreClampedForTheTolerance) {
    const VuveZirGlyph input = smoothingPolygonO();
    const auto quarter = smoothingShapes(VuveZirTraceSmoothing::fit(input, 0.25, false));
    // Zero, negative values and NaN all act as the smallest tolerance, 0.25 units. NaN needs this
    // case of its own because it compares false with any limit.
    for (double units : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(smoothingShapes(VuveZirTraceSmoothing::fit(input, units, false)), quarter) << units;
    }
    const auto five = smoothingShapes(VuveZirTraceSmoothing::fit(input, 5, false));
    EXPECT_EQ(smoothingShapes(VuveZirTraceSmoothing::fit(input, 10, false)), five);
    // Without this check the equalities above would also hold for a fitter that ignored its units.
    EXPECT_NE(five, quarter);
}

TEST(VuveZirTraceSmoothing, AgreementThresholdIsLowerAboveThreeUnits) {
    // A small ring with alternating radii whose fit agrees with it between 0.96 and 0.975.
    std::vector<VuveZirPoint> ring;
    for (int i = 0; i < 60; ++i) {
        // Radii alternate between 0.0485 and 0.0515. On so small a ring the teeth take up a
        // visible share of the area, and the fit lowers the agreement by levelling them.
        const double angle = 2 * M_PI * i / 60, radius = 0.05 + (i % 2 == 1 ? 0.0015 : -0.0015);
        ring.push_back(pt(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    const VuveZirGlyph input = glyphWith("o", {polygonStroke({ring})});
    EXPECT_EQ(smoothingFailureOf(input, 3, false), Failure::Kind::unsafe);
    // The extra millionth of a unit hardly moves the tolerance, so the different outcome comes
    // from the threshold: 0.975 up to and including 3 units, 0.96 above.
    const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(input, 3.000001, false);
    // Measured between input and result to show that this fit really falls into the gap between
    // the two thresholds.
    const double agreement = VuveZirTraceSmoothing::silhouetteAgreement(VuveZirVectorMath::paths(input),
                                                                        VuveZirVectorMath::paths(fitted));
    EXPECT_GE(agreement, 0.96);
    EXPECT_LT(agreement, 0.975);
}

TEST(VuveZirTraceSmoothing, TakesTheFirstRungThatFits) {
    // The fitted outer contour is the ring fit at 0.8 of the tolerance, not a finer one.
    const VuveZirGlyph input = smoothingPolygonO();
    // Two units are two thousandths, so the first attempt uses 0.0016 and the next finer one would
    // use 0.0008.
    const double width = 0.62, tau = 0.002;
    std::vector<VuveZirPoint> ring = VuveZirVectorMath::paths(input)[0].flattened(0.000001);
    // The fitter works with x scaled by the design width, so that the tolerance is the same
    // distance in both directions. The expected ring must be scaled too, and x is divided back in
    // the comparison below.
    for (auto& p : ring) p = pt(p.x * width, p.y);
    const VuveZirVectorPath expected = VuveZirTraceSmoothing::fittedRing(ring, tau * 0.8);
    const VuveZirVectorPath finer = VuveZirTraceSmoothing::fittedRing(ring, tau * 0.4);
    auto pointsOf = [](const VuveZirVectorPath& path) {
        std::vector<VuveZirPoint> points;
        for (const auto& node : path.nodes) points.push_back(node.point);
        return points;
    };
    // If both tolerances gave the same nodes, the test could not tell which attempt was taken.
    ASSERT_NE(pointsOf(expected), pointsOf(finer));
    const auto fitted = VuveZirVectorMath::paths(VuveZirTraceSmoothing::fit(input, 2, false));
    ASSERT_EQ(fitted[0].nodes.size(), expected.nodes.size());
    for (std::size_t i = 0; i < expected.nodes.size(); ++i) {
        // Exact equality holds only while the fitter flattens, scales and divides in the same way
        // as this test.
        EXPECT_EQ(fitted[0].nodes[i].point.x, expected.nodes[i].point.x / width);
        EXPECT_EQ(fitted[0].nodes[i].point.y, expected.nodes[i].point.y);
        EXPECT_EQ(fitted[0].nodes[i].smooth, expected.nodes[i].smooth);
    }
}

TEST(VuveZirTraceSmoothing, ThirtyThousandAnchorsFitAndKeepTheirInk) {
    const VuveZirGlyph input = smoothingStressEllipse();
    const VuveZirGlyph fitted = VuveZirTraceSmoothing::fit(input, 5, true);
    EXPECT_TRUE(fitted.isValid());
    const auto contours = VuveZirVectorMath::paths(fitted);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_LT(contours[0].nodes.size(), 40u);

    const GraphicsPathContainment before(VuveZirVectorMath::paths(input)[0].cgPath());
    const GraphicsPathContainment after(contours[0].cgPath());
    int both = 0, either = 0;
    // Samples the centres of an 80 by 80 grid with cells of 12.5, from 6.25 to 993.75. Points in
    // both shapes over points in either one must stay above 0.98, which fails for lost ink as well
    // as for added ink.
    for (int c = 0; c < 80; ++c) {
        for (int r = 0; r < 80; ++r) {
            const GraphicsPath::Point p{12.5 * c + 6.25, 12.5 * r + 6.25};
            const bool a = before.contains(p), b = after.contains(p);
            both += a && b;
            either += a || b;
        }
    }
    EXPECT_GT(static_cast<double>(both) / either, 0.98);

    // Two rings of 20,000 and 10,000 nodes: the counter stays empty.
    const VuveZirGlyph staged =
        glyphWith("O", {vectorStroke({smoothingCornerRing(20000, 0.35, 0.35),
                                      smoothingCornerRing(10000, 0.18, 0.18, true)})});
    const GraphicsPath joined = smoothingJoinedPath(VuveZirTraceSmoothing::fit(staged, 5, true));
    // (500, 500) is the centre of the counter, and (240, 500) lies 0.26 from it, between the radii
    // 0.18 and 0.35. The two rings together hold exactly 30,000 anchors.
    EXPECT_FALSE(joined.contains({500, 500}));
    EXPECT_TRUE(joined.contains({240, 500}));
}

TEST(VuveZirTraceSmoothing, CancelledBeforeItStartsThrowsCancelled) {
    std::stop_source source;
    source.request_stop();
    try {
        // The token is stopped beforehand, so a fit that would otherwise succeed must end in an
        // exception instead of a partial glyph.
        VuveZirTraceSmoothing::fit(smoothingPolygonO(), 1, false, source.get_token());
        FAIL() << "the fit returned a glyph";
    } catch (const Cancelled& cancelled) {
        EXPECT_EQ(cancelled.domain(), "Glyphmere.Cancelled");
        EXPECT_STREQ(cancelled.what(), "The operation was cancelled.");
    }
    // Thinning throws on a stopped token by itself, unlike close() and crossings(), which answer
    // with their rejecting value.
    EXPECT_THROW(
        VuveZirTraceSmoothing::thinned(smoothingFixtureRing(100, 0.3, false), 0.001, source.get_token()),
        Cancelled);
    // Refusals before any fitting come first.
    EXPECT_THROW(VuveZirTraceSmoothing::fit(glyphWith("a"), 1, false, source.get_token()), Failure);
}

}  // namespace VuveZirTraceSmoothingTests
