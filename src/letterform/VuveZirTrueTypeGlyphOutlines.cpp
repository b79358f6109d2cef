/*
 * Converts a glyph's strokes into whole-number TrueType contours on a grid of 1000 units and hands
 * them to the record encoder. The sampling step first thins pen strokes to a shared point budget,
 * then each stroke is turned into closed polygons, either from its own paths or as pieces drawn
 * around its pen samples. If the encoder reports too many points, glyphRecord lowers the budget
 * and repeats the whole pass; shape strokes go through at full detail each time. Separately,
 * synchronizedContours flattens two paths in step, so that their point lists match one to one.
 * Nothing is kept between calls.
 */
#include "letterform/VuveZirTrueTypeGlyphOutlines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "letterform/VuveZirDrawingOperations.hpp"
#include "letterform/VuveZirTrueTypeExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Measured in the path's own units, before Transform scales them: along y, 3e-5 is 0.03 of an
// output unit.
constexpr double bezierTolerance = 3e-5;

struct XY {
    double x, y;
};

XY xy(const VuveZirPoint& p) {
    return {p.x, p.y};
}
XY half(XY a, XY b) {
    return {a.x + 0.5 * (b.x - a.x), a.y + 0.5 * (b.y - a.y)};
}
double distance(XY a, XY b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
// Compares the length of the control polygon with its chord. The difference is zero for control
// points lying in order on a line and grows with the bend. A curve that returns to its start has a
// chord of zero, so it is still split while its handles stand away from it.
bool flatEnough(XY p0, XY p1, XY p2, XY p3) {
    return distance(p0, p1) + distance(p1, p2) + distance(p2, p3) - distance(p0, p3) < bezierTolerance;
}

// Maps path coordinates to output units. The bearing is a fraction and is scaled here, while width
// arrives already multiplied by 1000. With baseline 0.2, bearing 0.05 and width 600, the point
// (0.5, 0.7) becomes (50 + 300, 500) = (350, 500).
struct Transform {
    double baseline, leftBearing, width;
    TTPoint operator()(XY p) const {
        return {static_cast<long>(roundHalfAway(leftBearing * 1000.0 + width * p.x)),
                static_cast<long>(roundHalfAway((p.y - baseline) * 1000.0))};
    }
    TTPoint operator()(const VuveZirPoint& p) const { return (*this)(xy(p)); }
};

// The recursive halving of a Bézier contour's flattening: a piece ends when its control
// polygon is within the tolerance of its chord, or after 12 levels.
void flattenCubic(XY p0, XY p1, XY p2, XY p3, int depth, const Transform& transform, TTContour& out) {
    // Depth starts at 0 and splitting stops at 12, so one curve gives at most 4096 points however
    // sharp it is.
    if (depth <= 11 && !flatEnough(p0, p1, p2, p3)) {
        XY a = half(p0, p1), b = half(p1, p2), c = half(p2, p3);
        XY d = half(a, b), e = half(b, c), m = half(d, e);
        flattenCubic(p0, a, d, m, depth + 1, transform, out);
        flattenCubic(m, e, c, p3, depth + 1, transform, out);
    } else {
        // Only the end point is written. The start is already in the list, from the caller or the
        // piece before, so joints are not doubled. This relies on the left half being visited
        // before the right.
        out.push_back(transform(p3));
    }
}

TTContour flattenedContour(const VuveZirVectorPath& path, const Transform& transform) {
    TTContour contour;
    // Also protects the n - 1 below, which would wrap around for an empty open path.
    if (path.nodes.empty()) return contour;
    contour.reserve(path.nodes.size() * 16);
    contour.push_back(transform(path.nodes.front().point));
    const std::size_t n = path.nodes.size();
    // A closed path has one more segment, from the last node back to the first, so its contour
    // ends on the point it began with.
    const std::size_t segments = path.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const VuveZirVectorNode& from = path.nodes[i];
        const VuveZirVectorNode& to = path.nodes[(i + 1) % n];
        // One handle is enough to make a curve; the missing one falls back to its own node. With
        // neither, the segment is straight and adds a single point.
        if (from.outgoing || to.incoming) {
            flattenCubic(xy(from.point), xy(from.outgoing.value_or(from.point)),
                         xy(to.incoming.value_or(to.point)), xy(to.point), 0, transform, contour);
        } else {
            contour.push_back(transform(to.point));
        }
    }
    return contour;
}

bool isShapeStroke(const VuveZirStroke& s) {
    return s.contours.has_value() || s.vectorPaths.has_value();
}

TTPoint roundedPoint(double x, double y) {
    return {static_cast<long>(roundHalfAway(x)), static_cast<long>(roundHalfAway(y))};
}

// Lets the contour with the largest absolute area decide for the whole set. Reversing all of them
// together keeps holes opposite to the outlines around them: areas of 800 and -200 become -800 and
// 200, while -800 and 200 stay as they are.
void orientClockwise(std::vector<TTContour>& shapes) {
    long long largest = 0;
    for (const TTContour& c : shapes) {
        long long area = doubledArea(c);
        if (std::llabs(area) > std::llabs(largest)) largest = area;
    }
    if (largest > 0) {
        for (TTContour& c : shapes) std::reverse(c.begin(), c.end());
    }
}

// Covers a pen stroke with overlapping closed pieces instead of one merged outline. Samples are
// rounded to the grid first and the pieces are built from the rounded positions, so neighbouring
// pieces meet at the same point.
std::vector<TTContour> penContours(const VuveZirStroke& stroke, const Transform& transform, double width) {
    std::vector<TTContour> out;
    std::vector<TTPoint> points;
    std::vector<double> radii;
    for (const VuveZirPoint& p : stroke.points) {
        points.push_back(transform(p));
        // The glyph width counts only up to 1000, so wider glyphs do not get heavier strokes, and
        // a radius never falls below one unit. Stroke width 0.1 at pressure scale 1 gives 30 for a
        // glyph 600 wide, and 50 for one of 1400.
        radii.push_back(std::max(
            std::min(width, 1000.0) * stroke.width * VuveZirDrawingOperations::pressureScale(p) * 0.5, 1.0));
    }
    if (points.empty()) return out;
    auto x = [&](std::size_t i) { return static_cast<double>(points[i].x); };
    auto y = [&](std::size_t i) { return static_cast<double>(points[i].y); };
    switch (stroke.resolvedNibStyle()) {
        case VuveZirNibStyle::round:
            for (std::size_t i = 0; i < points.size(); ++i)
                out.push_back(circle(x(i), y(i), radii[i], true, 12));
            for (std::size_t i = 1; i < points.size(); ++i) {
                // There may be no capsule between two samples; their circles are already in the
                // list and cover the spot.
                if (auto capsule = segment(x(i - 1), y(i - 1), x(i), y(i), radii[i - 1], radii[i])) {
                    out.push_back(std::move(*capsule));
                }
            }
            break;
        case VuveZirNibStyle::marker:
            // A single sample has no direction, so the mark is a level rectangle twice as wide as
            // high: radius 50 gives 128 by 64 units.
            if (points.size() == 1) {
                double a = 1.28 * radii[0], b = std::max(0.64 * radii[0], 1.0);
                out.push_back({roundedPoint(x(0) - a, y(0) + b), roundedPoint(x(0) + a, y(0) + b),
                               roundedPoint(x(0) + a, y(0) - b), roundedPoint(x(0) - a, y(0) - b)});
                break;
            }
            for (std::size_t i = 1; i < points.size(); ++i) {
                double dx = x(i) - x(i - 1), dy = y(i) - y(i - 1), d = std::hypot(dx, dy);
                // Samples sit on whole units, so this skips only coinciding ones, which have no
                // direction and would divide by zero below.
                if (d < 0.5) continue;
                // u points along the stroke and n to its left. Each quad runs past both samples by
                // its half width, so consecutive quads overlap at a bend. The corners go back
                // left, front left, front right, back right, the same turn as the single rectangle
                // above.
                double ux = dx / d, uy = dy / d, nx = -uy, ny = ux;
                double m = 1.28 * radii[i - 1], o = 1.28 * radii[i];
                out.push_back({roundedPoint(x(i - 1) - m * ux + m * nx, y(i - 1) - m * uy + m * ny),
                               roundedPoint(x(i) + o * ux + o * nx, y(i) + o * uy + o * ny),
                               roundedPoint(x(i) + o * ux - o * nx, y(i) + o * uy - o * ny),
                               roundedPoint(x(i - 1) - m * ux - m * nx, y(i - 1) - m * uy - m * ny)});
            }
            break;
        case VuveZirNibStyle::outline:
            if (points.size() == 1) {
                // A dot becomes a ring: the inner circle is made with the opposite direction flag
                // so that it cuts a hole. The lower limits keep both circles real at the smallest
                // size: radius 1 gives an outer circle of 2 and an inner one of 1.
                double r = radii[0], t = std::max(0.14 * r, 1.0);
                out.push_back(circle(x(0), y(0), r + t, true, 12));
                out.push_back(circle(x(0), y(0), std::max(r - t, 1.0), false, 12));
                break;
            }
            for (std::size_t i = 1; i < points.size(); ++i) {
                double dx = x(i) - x(i - 1), dy = y(i) - y(i - 1), d = std::hypot(dx, dy);
                if (d < 0.5) continue;
                double nx = -dy / d, ny = dx / d;
                // Draws one rail on each side of the centre line, offset by the sample's radius. A
                // rail's half width is 0.14 of that radius but at least one unit, so radius 50
                // gives 7. The circles at both ends round the rail and fill the joint where the
                // next one sets off at another angle.
                for (double s : {-1.0, 1.0}) {
                    TTPoint a =
                        roundedPoint(x(i - 1) + s * radii[i - 1] * nx, y(i - 1) + s * radii[i - 1] * ny);
                    TTPoint b = roundedPoint(x(i) + s * radii[i] * nx, y(i) + s * radii[i] * ny);
                    double w = std::max(0.14 * radii[i - 1], 1.0), v = std::max(0.14 * radii[i], 1.0);
                    auto ax = static_cast<double>(a.x), ay = static_cast<double>(a.y);
                    auto bx = static_cast<double>(b.x), by = static_cast<double>(b.y);
                    if (auto rail = segment(ax, ay, bx, by, w, v)) out.push_back(std::move(*rail));
                    out.push_back(circle(ax, ay, w, true, 12));
                    out.push_back(circle(bx, by, v, true, 12));
                }
            }
            break;
    }
    return out;
}

// Halves both curves at the same parameter and stops only when both are flat, so a straight
// partner is split as often as a curved one. Each leaf adds one end point to each list, which
// keeps the lists equally long. The new points carry a position only.
void visit(XY a0, XY a1, XY a2, XY a3, XY b0, XY b1, XY b2, XY b3, int depth, std::vector<VuveZirPoint>& outA,
           std::vector<VuveZirPoint>& outB) {
    if (depth > 11 || (flatEnough(a0, a1, a2, a3) && flatEnough(b0, b1, b2, b3))) {
        VuveZirPoint pa, pb;
        pa.x = a3.x, pa.y = a3.y, pb.x = b3.x, pb.y = b3.y;
        outA.push_back(pa);
        outB.push_back(pb);
        return;
    }
    XY aa = half(a0, a1), ab = half(a1, a2), ac = half(a2, a3), ad = half(aa, ab), ae = half(ab, ac),
       am = half(ad, ae);
    XY ba = half(b0, b1), bb = half(b1, b2), bc = half(b2, b3), bd = half(ba, bb), be = half(bb, bc),
       bm = half(bd, be);
    visit(a0, aa, ad, am, b0, ba, bd, bm, depth + 1, outA, outB);
    visit(am, ae, ac, a3, bm, be, bc, b3, depth + 1, outA, outB);
}

}  // namespace

// Returns the shape strokes first and the pen strokes after them, so the glyph's own stroke order
// is not kept between the two kinds. Pen strokes without points are dropped.
SampledStrokes sampledStrokes(const VuveZirGlyph& glyph, std::size_t budget) {
    SampledStrokes result;
    std::vector<const VuveZirStroke*> pen;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (isShapeStroke(stroke))
            result.strokes.push_back(stroke);
        else if (!stroke.points.empty())
            pen.push_back(&stroke);
    }
    // At this limit the opening budget of 1000 in glyphRecord still leaves one sample per stroke
    // on average.
    if (pen.size() > 1000) throw ExportError::glyphTooComplex(glyph.character);
    std::vector<std::size_t> counts;
    for (const VuveZirStroke* stroke : pen) counts.push_back(stroke->points.size());
    std::vector<std::size_t> budgets = sampleBudgets(counts, budget);
    for (std::size_t i = 0; i < pen.size(); ++i) {
        if (budgets[i] >= counts[i]) {
            result.strokes.push_back(*pen[i]);
            continue;
        }
        // Copying the stroke keeps its width and nib. The points are then picked from the original
        // samples by index, never interpolated, so their pressure stays as recorded.
        VuveZirStroke thinned = *pen[i];
        thinned.points.clear();
        for (std::size_t index : resampledIndices(counts[i], budgets[i]))
            thinned.points.push_back(pen[i]->points[index]);
        result.removed += static_cast<long>(counts[i] - budgets[i]);
        result.strokes.push_back(std::move(thinned));
    }
    return result;
}

// Vector paths win over polygons, and polygons over pen points, when a stroke holds more than one.
// Orientation is settled once per stroke across all its shapes; pen pieces skip that step because
// penContours builds them with a set direction.
std::vector<TTContour> contours(const VuveZirStroke& stroke, double baseline, double leftBearing,
                                double width) {
    Transform transform{baseline, leftBearing, width};
    std::vector<TTContour> out;
    if (stroke.vectorPaths) {
        for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
            // An open path encloses no area to fill.
            if (!path.closed) continue;
            out.push_back(flattenedContour(path, transform));
        }
        orientClockwise(out);
        return out;
    }
    if (stroke.contours) {
        for (const auto& polygon : *stroke.contours) {
            TTContour contour;
            for (const VuveZirPoint& p : polygon) contour.push_back(transform(p));
            out.push_back(std::move(contour));
        }
        orientClockwise(out);
        return out;
    }
    return penContours(stroke, transform, width);
}

GlyphOutline glyphRecord(const VuveZirGlyph& glyph, const VuveZirMetrics& metrics, bool retainContours) {
    double designWidth = glyph.resolvedDesignWidth();
    double width = designWidth * 1000.0;
    auto advance = static_cast<long>(
        roundHalfAway(designWidth * 1000.0 + (glyph.leftSideBearing + glyph.rightSideBearing) * 1000.0));
    std::size_t budget = 1000;
    // Ends by returning or by rethrowing. Each retry starts again from the untouched glyph, so
    // thinning is not applied on top of earlier thinning.
    for (;;) {
        SampledStrokes sampled = sampledStrokes(glyph, budget);
        std::vector<TTContour> all;
        std::size_t rawPoints = 0, penSamples = 0, penStrokes = 0;
        for (const VuveZirStroke& stroke : sampled.strokes) {
            if (!isShapeStroke(stroke)) {
                penSamples += stroke.points.size();
                ++penStrokes;
            }
            std::vector<TTContour> part = contours(stroke, metrics.baseline, glyph.leftSideBearing, width);
            for (const TTContour& c : part) rawPoints += c.size();
            all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        try {
            return {VuveZirTrueTypeExporter::glyphRecord(all, advance, retainContours), sampled.removed};
        } catch (const ExportError& error) {
            // The payload text must match what the encoder throws, or no retry happens. Other
            // errors go straight to the caller, as does this one when the pen strokes are down to
            // one sample each on average and there is nothing left to thin.
            bool tooManyPoints = error.kind() == ExportError::Kind::valueOutOfRange &&
                                 error.payload() == "glyph outline complexity";
            if (!tooManyPoints || penSamples <= penStrokes || rawPoints == 0) throw;
            // Assumes that points grow in proportion to samples and takes 2 % off as a margin. If
            // 900 samples gave twice the allowed points, the next budget is 900 × 0.5 × 0.98 =
            // 441.
            auto scaled = static_cast<std::size_t>(static_cast<double>(penSamples) *
                                                   static_cast<double>(maximumGlyphPoints) /
                                                   static_cast<double>(rawPoints) * 0.98);
            // The upper limit makes the budget smaller than the samples just used, even when the
            // estimate is higher; the lower one leaves a sample per stroke on average.
            budget = std::max(penStrokes, std::min(scaled, penSamples - 1));
        }
    }
}

std::pair<std::vector<VuveZirPoint>, std::vector<VuveZirPoint>> synchronizedContours(
    const VuveZirVectorPath& a, const VuveZirVectorPath& b) {
    std::vector<VuveZirPoint> outA, outB;
    if (a.nodes.empty() || b.nodes.empty()) return {outA, outB};
    outA.push_back(a.nodes.front().point);
    outB.push_back(b.nodes.front().point);
    // Only the segments both paths have are paired; extra ones on the longer path are ignored.
    int segments = std::min(a.segmentCount(), b.segmentCount());
    for (int i = 0; i < segments; ++i) {
        // A curve on either side sends both through visit, since a straight segment has to receive
        // as many points as its curved partner.
        if (a.isCurve(i) || b.isCurve(i)) {
            auto ca = a.controls(i);
            auto cb = b.controls(i);
            visit(xy(ca[0]), xy(ca[1]), xy(ca[2]), xy(ca[3]), xy(cb[0]), xy(cb[1]), xy(cb[2]), xy(cb[3]), 0,
                  outA, outB);
        } else {
            outA.push_back(a.controls(i)[3]);
            outB.push_back(b.controls(i)[3]);
        }
    }
    // Two closed paths with equally many segments end on their first node again, and that repeat
    // is taken off. The lists are equally long, so both lose a point or neither does.
    if (outA.size() > 1) outA.pop_back();
    if (outB.size() > 1) outB.pop_back();
    return {outA, outB};
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
