/*
 * Tests the building blocks of outline smoothing one by one, without a glyph around them. The ring
 * fitter turns a closed list of points into a path with few nodes, and the tests check where it
 * splits, which nodes get handles and which are smooth. The acceptance checks then ask whether two
 * outlines stay near each other, whether contours cross, and how far their filled areas agree.
 * Expected nodes are computed from the same thinned points the fitter works on, so many
 * comparisons are exact.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <stop_token>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/design/VuveZirRemixEngine.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "support/VuveZirFixtures.hpp"

namespace VuveZirTraceSmoothingPartsTests {

using namespace glyphmere;
using namespace glyphmere::test;
namespace Smoothing = glyphmere::VuveZirTraceSmoothing;

namespace {

using Ring = std::vector<VuveZirPoint>;

Ring ringFitCircle(int n, double radius) {
    Ring ring;
    // Starts at angle 0, the rightmost point, and leaves out the closing point, since rings close
    // implicitly.
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        ring.push_back(pt(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    return ring;
}

// The sides of a square, perSide points each, optionally pushed off the side by jitter.
Ring ringFitSquare(int perSide, double jitter = 0) {
    const Ring corners = {pt(0.1, 0.1), pt(0.6, 0.1), pt(0.6, 0.6), pt(0.1, 0.6)};
    // A fixed seed makes the jitter the same in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    Ring ring;
    for (std::size_t c = 0; c < 4; ++c) {
        const VuveZirPoint a = corners[c], b = corners[(c + 1) % 4];
        // Stops short of the next corner, which the next side adds as its own first point. So
        // perSide = 40 gives 160 points, and perSide = 1 gives just the four corners.
        for (int j = 0; j < perSide; ++j) {
            VuveZirPoint p = VuveZirVectorMath::mix(a, b, static_cast<double>(j) / perSide);
            // The corners, j = 0, stay exact, so fitted nodes can be compared with
            // ringFitSquare(1) without a tolerance.
            if (j > 0 && jitter > 0) {
                const double o = offset(random);
                // Pushes across the side, not along it: a side with equal x values is vertical and
                // moves in x, the others in y.
                if (a.x == b.x)
                    p.x += o;
                else
                    p.y += o;
            }
            ring.push_back(p);
        }
    }
    return ring;
}

double ringFitDot(const VuveZirPoint& from, const VuveZirPoint& to, const VuveZirPoint& from2,
                  const VuveZirPoint& to2) {
    // Cosine of the angle between the two directions: 1 means straight on, 0 a right angle.
    // Neither may have zero length, or the division has no meaningful result.
    const double ax = to.x - from.x, ay = to.y - from.y, bx = to2.x - from2.x, by = to2.y - from2.y;
    return (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

// A plain scan of each point against each segment, slow but simple enough to judge the real check
// by. Having no points gives true; points against an empty ring give false.
bool ringFitCloseReference(const Ring& points, const Ring& ring, double d) {
    for (const VuveZirPoint& p : points) {
        bool found = false;
        for (std::size_t i = 0; i < ring.size() && !found; ++i) {
            const VuveZirPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            const double dx = b.x - a.x, dy = b.y - a.y;
            // The projection is clamped to the segment: for (1.2, 0) against (0, 0) to (1, 0), s
            // is cut from 1.2 to 1 and the distance is 0.2. The lower bound on the divisor keeps a
            // segment of zero length, such as the one in a one-point ring, from dividing by zero.
            const double s = std::clamp(
                ((p.x - a.x) * dx + (p.y - a.y) * dy) / std::max(dx * dx + dy * dy, 1e-20), 0.0, 1.0);
            found = std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy)) <= d;
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

TEST(VuveZirRingFit, StraightRunsBecomeCornerNodes) {
    struct Case {
        const char* name;
        Ring ring;
    };
    // The jitter of 0.0004 is below the tolerance of 0.001, so all three must give the same four
    // nodes, in ring order and without handles.
    const Case cases[] = {
        {"four corners", ringFitSquare(1)},
        {"many points along the sides", ringFitSquare(40)},
        {"sides jittered within the tolerance", ringFitSquare(40, 0.0004)},
    };
    for (const Case& c : cases) {
        const VuveZirVectorPath path = Smoothing::fittedRing(c.ring, 0.001);
        EXPECT_TRUE(path.closed);
        ASSERT_EQ(path.nodes.size(), 4u) << c.name;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(path.nodes[i].point, ringFitSquare(1)[i]) << c.name;
            EXPECT_FALSE(path.nodes[i].incoming || path.nodes[i].outgoing || path.nodes[i].smooth) << c.name;
        }
    }
}

TEST(VuveZirRingFit, ShallowBendWithinTheToleranceIsACurve) {
    // A square whose top side bows up by 0.002, less than the tolerance: a straight top would
    // show as a facet 2 units deep; the other sides stay straight, the corners sharp.
    const double t = 0.003, bow = 0.002;
    Ring ring = ringFitSquare(40);
    // The lift is the full 0.002 at x = 0.35 and fades to nothing at x = 0.1 and 0.6, where the
    // squared term reaches 1, so the corners stay where they were.
    for (VuveZirPoint& p : ring)
        if (p.y == 0.6) p.y += bow * (1 - std::pow((p.x - 0.35) / 0.25, 2));
    const VuveZirVectorPath path = Smoothing::fittedRing(ring, t);
    ASSERT_EQ(path.nodes.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const VuveZirVectorNode& node = path.nodes[i];
        EXPECT_EQ(node.point, ringFitSquare(1)[i]);
        EXPECT_FALSE(node.smooth) << i;
        // Only the top side, from the third node to the fourth, has handles.
        EXPECT_EQ(node.outgoing.has_value(), i == 2) << i;
        EXPECT_EQ(node.incoming.has_value(), i == 3) << i;
    }
    double top = 0;
    // The fine flattening follows the fitted curve closely, so its highest point shows whether the
    // bow was kept instead of being levelled to 0.6.
    for (const VuveZirPoint& p : path.flattened(0.000001)) top = std::max(top, p.y);
    EXPECT_NEAR(top, 0.6 + bow, 0.00025);
}

TEST(VuveZirRingFit, CircleSplitsAtItsQuartersIntoSmoothNodes) {
    const Ring ring = ringFitCircle(400, 0.3);
    const double t = 0.001;
    // Repeats the fitter's own thinning, at 0.35 of the tolerance. The quarters are indexes into
    // this list, not into the 400 input points, so changing that factor in only one place breaks
    // the test.
    const Ring thinned = VuveZirRemixEngine::simplified(ring, 0.35 * t);
    const std::size_t n = thinned.size();
    const VuveZirVectorPath path = Smoothing::fittedRing(ring, t);
    ASSERT_EQ(path.nodes.size(), 4u);
    const std::size_t quarters[] = {0, n / 4, n / 2, 3 * n / 4};
    for (std::size_t i = 0; i < 4; ++i) {
        const VuveZirVectorNode& node = path.nodes[i];
        EXPECT_EQ(node.point, thinned[quarters[i]]);
        ASSERT_TRUE(node.incoming && node.outgoing);
        EXPECT_TRUE(node.smooth);
    }
}

TEST(VuveZirRingFit, CurvesStayNearTheSidesOfASparseRing) {
    // A 16-gon: a curve through its corners alone would bulge out to the circle, 0.006 past
    // the sides, four times the tolerance.
    const Ring polygon = ringFitCircle(16, 0.3);
    const double t = 0.001;
    const VuveZirVectorPath path = Smoothing::fittedRing(polygon, t);
    const Ring flattened = path.flattened(0.000001);
    // Both directions are needed: this one catches a curve that bulges past the sides, the next
    // one a curve that cuts off a corner.
    EXPECT_TRUE(Smoothing::close(flattened, polygon, 1.25 * t));
    EXPECT_TRUE(Smoothing::close(polygon, flattened, 1.25 * t));
}

TEST(VuveZirRingFit, TeardropHasOneSharpNode) {
    Ring ring;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        // Near a = 0, x is about 0.8 - 0.15a² while y leaves 0.5 by 0.15a², upward at the start of
        // the ring and downward at its end. The two ends therefore meet at a right angle in
        // ring[0], the one tip.
        ring.push_back(pt(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a) * std::sin(a / 2)));
    }
    const VuveZirVectorPath path = Smoothing::fittedRing(ring, 0.001);
    ASSERT_GE(path.nodes.size(), 4u);
    const VuveZirVectorNode& tip = path.nodes[0];
    EXPECT_EQ(tip.point, ring[0]);
    ASSERT_TRUE(tip.incoming && tip.outgoing);
    EXPECT_FALSE(tip.smooth);
    // A cosine below 0.9 means the direction turns by more than about 26 degrees at the tip.
    EXPECT_LT(ringFitDot(*tip.incoming, tip.point, tip.point, *tip.outgoing), 0.9);
    for (std::size_t i = 1; i < path.nodes.size(); ++i) EXPECT_TRUE(path.nodes[i].smooth) << i;
}

TEST(VuveZirRingFit, StraightAndCurvedRunsMeetAtOneHandle) {
    // A half disc: the arc from (0.8, 0.5) over the top to (0.2, 0.5), then the diameter.
    Ring ring;
    for (int i = 0; i <= 100; ++i) {
        const double a = M_PI * i / 100;
        ring.push_back(pt(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)));
    }
    // Leaves out both ends of the diameter, i = 0 and i = 30, because the arc already contains
    // them.
    for (int i = 1; i < 30; ++i) ring.push_back(pt(0.2 + 0.6 * i / 30, 0.5));
    const VuveZirVectorPath path = Smoothing::fittedRing(ring, 0.001);
    std::vector<VuveZirPoint> oneHandle;
    for (const VuveZirVectorNode& node : path.nodes) {
        // Exactly one handle marks a join of a straight and a curved run; nodes inside the arc
        // have two.
        if (node.incoming.has_value() != node.outgoing.has_value()) {
            oneHandle.push_back(node.point);
            EXPECT_FALSE(node.smooth);
        }
    }
    // The right end comes first because the ring starts there. The left end is taken from the
    // ring, since its computed coordinates may differ from the literals in the last digit.
    EXPECT_EQ(oneHandle, (std::vector<VuveZirPoint>{pt(0.8, 0.5), ring[100]}));
}

TEST(VuveZirRingFit, TinyRingSplitsAtIndexZeroAndItsQuarters) {
    const Ring ring = ringFitCircle(40, 0.001);
    const double t = 0.0005;
    const Ring thinned = VuveZirRemixEngine::simplified(ring, 0.35 * t);
    const std::size_t n = thinned.size();
    const VuveZirVectorPath path = Smoothing::fittedRing(ring, t);
    std::vector<VuveZirPoint> expected;
    for (std::size_t index : {std::size_t{0}, n / 4, n / 2, 3 * n / 4}) {
        // With very few points the integer quarters can coincide: n = 3 gives 0, 0, 1 and 2. The
        // repeated index yields one node, not two in the same place.
        if (expected.empty() || !(expected.back() == thinned[index])) expected.push_back(thinned[index]);
    }
    std::vector<VuveZirPoint> points;
    for (const VuveZirVectorNode& node : path.nodes) points.push_back(node.point);
    EXPECT_EQ(points, expected);
}

TEST(VuveZirRingFit, SplittingStopsAtDepthEighteen) {
    // Below a negative tolerance no piece is ever close enough, so pieces split until they
    // hold two points (one node per point) unless the depth cap stops them first.
    const Ring circle = ringFitCircle(6000, 0.3);
    // A quarter of the circle holds about 1,500 points, and halving that down to two takes about
    // 11 steps, so the cap of 18 is not reached and each point becomes a node.
    EXPECT_EQ(Smoothing::fittedRing(circle, -1).nodes.size(), circle.size());
    // Points crowding towards angle 0 geometrically: splits peel a few points at a time.
    Ring crowded;
    // Angles grow by a factor of 1.25 per point, from about 3e-19 to a full turn. The smallest
    // vanish when added to 0.5, so the first points repeat.
    for (int i = 199; i >= 0; --i) {
        const double angle = 2 * M_PI * std::pow(0.8, i);
        crowded.push_back(pt(0.5 + 0.3 * std::cos(angle), 0.5 + 0.3 * std::sin(angle)));
    }
    // Counted after thinning at zero tolerance, so repeated points do not make the comparison
    // below pass by themselves.
    const std::size_t points = VuveZirRemixEngine::simplified(crowded, 0).size();
    const std::size_t nodes = Smoothing::fittedRing(crowded, -1).nodes.size();
    // Fewer nodes than points shows that some pieces were left unsplit, which only the depth cap
    // can cause at a negative tolerance.
    EXPECT_LT(nodes, points);
    EXPECT_GT(nodes, 18u);
}

TEST(VuveZirRingFit, SameRingGivesTheSameGeometryAndNewIds) {
    Ring ring = ringFitCircle(300, 0.25);
    // The uneven ripple makes the fit do real work; a plain circle would hide differences between
    // runs.
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i].y += 0.002 * std::sin(i * 0.9);
    const VuveZirVectorPath a = Smoothing::fittedRing(ring, 0.0008), b = Smoothing::fittedRing(ring, 0.0008);
    EXPECT_NE(a.id, b.id);
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        EXPECT_NE(a.nodes[i].id, b.nodes[i].id);
        EXPECT_EQ(a.nodes[i].point, b.nodes[i].point);
        EXPECT_EQ(a.nodes[i].incoming, b.nodes[i].incoming);
        EXPECT_EQ(a.nodes[i].outgoing, b.nodes[i].outgoing);
        EXPECT_EQ(a.nodes[i].smooth, b.nodes[i].smooth);
    }
}

TEST(VuveZirOutlineAcceptance, CloseTable) {
    // Two points still form a ring, running there and back along one line.
    const Ring segment = {pt(0, 0), pt(1, 0)};
    const Ring square = {pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)};
    struct Case {
        const char* name;
        Ring points;
        Ring ring;
        double distance;
        bool close;
    };
    // The limit is inclusive, and the segment from the last point back to the first counts. One
    // distant point is enough to fail.
    const Case cases[] = {
        {"exactly at the distance", {pt(0.5, 0.25)}, segment, 0.25, true},
        {"just beyond", {pt(0.5, 0.25)}, segment, 0.2499, false},
        {"beyond the end", {pt(1.2, 0)}, segment, 0.1, false},
        {"a ring against itself", square, square, 0, true},
        {"near the closing segment", {pt(0.05, 0.5)}, square, 0.06, true},
        {"one point of many far", {pt(0.5, 0.01), pt(0.5, 0.5)}, square, 0.06, false},
        {"one point ring", {pt(0.3, 0.4)}, {pt(0.3, 0.5)}, 0.1, true},
        {"no points", {}, square, 0, true},
        {"empty ring", {pt(0, 0)}, {}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Smoothing::close(c.points, c.ring, c.distance), c.close) << c.name;

    std::stop_source stop;
    stop.request_stop();
    // The same call without the stop is true in the table, so a stopped check answers false, the
    // answer that rejects a fit.
    EXPECT_FALSE(Smoothing::close(square, square, 0, stop.get_token()));
}

TEST(VuveZirOutlineAcceptance, CloseAgreesWithAFullScan) {
    // A wobbly ring of long and short segments, against points scattered around it.
    Ring ring;
    for (int i = 0; i < 3000; ++i) {
        // Six spikes of 0.1, one per 500 points, put long segments among steps of less than a
        // thousandth. A search that looks only at nearby ring points would miss the long ones.
        const double a = 2 * M_PI * i / 3000, r = 0.3 + 0.05 * std::sin(7 * a) + (i % 500 == 0 ? 0.1 : 0);
        ring.push_back(pt(0.5 + r * std::cos(a), 0.5 + r * std::sin(a)));
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, ring.size() - 1);
    std::normal_distribution<double> spread(0, 0.004);
    // The scatter has a spread of 0.004, so the three distances lie below, at and above it and
    // bring out both answers.
    for (double d : {0.001, 0.004, 0.02}) {
        for (int trial = 0; trial < 200; ++trial) {
            const VuveZirPoint at = ring[pick(random)];
            const Ring points = {pt(at.x + spread(random), at.y + spread(random))};
            ASSERT_EQ(Smoothing::close(points, ring, d), ringFitCloseReference(points, ring, d))
                << d << " " << trial;
        }
    }
}

TEST(VuveZirOutlineAcceptance, CrossingsTable) {
    const Ring square = {pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)};
    struct Case {
        const char* name;
        std::vector<Ring> rings;
        bool crossing;
    };
    // Only a true crossing counts: the figure eight's diagonals meet at (0.5, 0.5) inside both
    // segments, while a shared corner or a shared side is allowed.
    const Case cases[] = {
        {"figure eight", {{pt(0, 0), pt(1, 1), pt(1, 0), pt(0, 1)}}, true},
        {"convex ring", {square}, false},
        {"two rings crossing", {square, {pt(0.5, 0.5), pt(1.5, 0.5), pt(1.5, 1.5), pt(0.5, 1.5)}}, true},
        {"two rings touching at a point", {square, {pt(1, 1), pt(2, 1), pt(2, 2), pt(1, 2)}}, false},
        {"two rings sharing a side", {square, {pt(1, 0), pt(2, 0), pt(2, 1), pt(1, 1)}}, false},
        {"nested rings", {square, {pt(0.2, 0.2), pt(0.8, 0.2), pt(0.8, 0.8), pt(0.2, 0.8)}}, false},
        {"no rings", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Smoothing::crossings(c.rings), c.crossing) << c.name;

    std::stop_source stop;
    stop.request_stop();
    // One square has no crossing, yet a stopped check reports one. Like the false from close(),
    // this makes an interrupted check count against the fit.
    EXPECT_TRUE(Smoothing::crossings({square}, stop.get_token()));
}

TEST(VuveZirOutlineAcceptance, SilhouetteAgreementTable) {
    const VuveZirVectorPath square = VuveZirVectorMath::rectangle(GraphicsRect{0.2, 0.2, 0.4, 0.4}, false);
    const VuveZirVectorPath ellipse = VuveZirVectorMath::rectangle(GraphicsRect{0.2, 0.2, 0.4, 0.4}, true);
    VuveZirVectorPath open = square;
    open.closed = false;
    // Larger than the square on every side: equal in the square's own box, not in the union.
    const VuveZirVectorPath bulge = VuveZirVectorMath::rectangle(GraphicsRect{0.1, 0.1, 0.6, 0.6}, false);
    // Matching areas give exactly 1, and the order of the contours does not matter. An open path
    // encloses nothing, so it scores 0, as does an empty list on either side.
    EXPECT_EQ(Smoothing::silhouetteAgreement({square}, {square}), 1.0);
    EXPECT_EQ(Smoothing::silhouetteAgreement({square, ellipse}, {ellipse, square}), 1.0);
    EXPECT_EQ(Smoothing::silhouetteAgreement({open}, {square}), 0.0);
    EXPECT_EQ(Smoothing::silhouetteAgreement({}, {square}), 0.0);
    EXPECT_EQ(Smoothing::silhouetteAgreement({square}, {}), 0.0);
    const double bulged = Smoothing::silhouetteAgreement({square}, {bulge});
    // Shared area over united area: 0.16 / 0.36, about 0.44. Measured inside the small square
    // alone, the two would wrongly seem equal. The margin leaves room for an estimate.
    EXPECT_NEAR(bulged, (0.4 * 0.4) / (0.6 * 0.6), 0.03);
    // The inscribed ellipse covers π/4 of the square.
    EXPECT_NEAR(Smoothing::silhouetteAgreement({square}, {ellipse}), M_PI / 4, 0.02);
}

}  // namespace VuveZirTraceSmoothingPartsTests
