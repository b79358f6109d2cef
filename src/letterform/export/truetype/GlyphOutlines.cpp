/*
 * Turns a glyph's strokes into integer TrueType contours and has them encoded as one record.
 * Strokes are first selected, with long pen strokes thinned to a sample budget; each then becomes
 * contours, by flattening Bézier paths, converting polygons or building circles and quadrilaterals
 * around pen samples. Pen shapes may be merged by Clipper before encoding, and if the encoder
 * finds too many points the whole pass runs again with a smaller budget. A separate path flattens
 * two masters in lockstep, leaving their points unrounded in design units. Filled shapes run
 * clockwise throughout, because overlapping shapes of opposite turn would cancel.
 */
#include "letterform/export/truetype/GlyphOutlines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <polyclipping/clipper.hpp>

#include "letterform/document/ExportError.hpp"
#include "letterform/export/truetype/SfntNumbers.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {

// Flattened curves stay within a 4,000th of the em of the true curve: a quarter unit in the
// 1,000-unit em, a quarter pixel at 1,000 pixels per em.
constexpr double emUnits = 1000;
constexpr double flatness = emUnits / 4000;

struct XY {
    double x, y;
};

XY xy(const VuveZirPoint& p) {
    return {p.x, p.y};
}
XY half(XY a, XY b) {
    return {a.x + 0.5 * (b.x - a.x), a.y + 0.5 * (b.y - a.y)};
}

struct Cubic {
    XY p0, p1, p2, p3;
};

// The two halves of a cubic split at t = 0.5.
void split(Cubic c, Cubic& first, Cubic& second) {
    // The parameter c is a copy, so flattenCubic can pass one cubic as both source and first half.
    // Both halves share the midpoint m, which keeps the curve unbroken.
    XY a = half(c.p0, c.p1), b = half(c.p1, c.p2), d = half(c.p2, c.p3);
    XY e = half(a, b), f = half(b, d), m = half(e, f);
    first = {c.p0, a, e, m};
    second = {m, f, d, c.p3};
}

// Deepest subdivision level.
constexpr int deepestLevel = 12;

// The cubic's points with x scaled by width and y by the em: a glyph's design units in font
// units (less the side bearing, which moves no point against another).
Cubic inUnits(const Cubic& c, double width) {
    auto units = [&](XY p) { return XY{p.x * width, p.y * emUnits}; };
    return {units(c.p0), units(c.p1), units(c.p2), units(c.p3)};
}

// The levels of halving after which every piece of the cubic (font units) lies within the
// flatness of its chord: n equal pieces stray at most 3/4 of the control points' largest
// second difference over n².
int halvings(const Cubic& c) {
    const double ax = c.p0.x - 2 * c.p1.x + c.p2.x, ay = c.p0.y - 2 * c.p1.y + c.p2.y;
    const double bx = c.p1.x - 2 * c.p2.x + c.p3.x, by = c.p1.y - 2 * c.p2.y + c.p3.y;
    const double bend = std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by));
    // Solves 0.75 * bend / n² = flatness for n. A bend of 12 units gives sqrt(9 / 0.25) = 6
    // pieces, and log2(6) rounds up to 3 levels, so 8 pieces are made.
    const double pieces = std::sqrt(0.75 * bend / flatness);
    // Written as a negation so that NaN also gives no halving. The cap below limits a cubic to
    // 4096 pieces, even where the flatness would ask for more.
    if (!(pieces > 1)) return 0;
    return std::min(deepestLevel, static_cast<int>(std::ceil(std::log2(pieces))));
}

// Maps design coordinates to whole font units. The width is already in font units, while the
// bearing and baseline are fractions of the em: with bearing 0.05, width 600 and baseline 0.2, the
// point (0.5, 0.9) lands on (350, 700).
struct Transform {
    double baseline, leftBearing, width;
    TTPoint operator()(XY p) const {
        return {static_cast<long>(roundHalfAway(leftBearing * 1000.0 + width * p.x)),
                static_cast<long>(roundHalfAway((p.y - baseline) * 1000.0))};
    }
    TTPoint operator()(const VuveZirPoint& p) const { return (*this)(xy(p)); }
};

// A Bézier contour's flattening: the cubic halved as often as halvings() asks for its font
// units, first halves first, each piece's end point appended.
void flattenCubic(const Cubic& cubic, const Transform& transform, TTContour& out) {
    struct Piece {
        Cubic cubic;
        int depth;
    };
    // The level count is measured on the scaled cubic, but the splitting works on the unscaled
    // one, so rounding happens once per output point and does not build up.
    const int levels = halvings(inUnits(cubic, transform.width));
    // Going depth first leaves at most one second half waiting per level, so the stack holds no
    // more than deepestLevel pieces.
    Piece pending[deepestLevel + 1];
    int count = 0;
    Piece current{cubic, 0};
    for (;;) {
        if (current.depth < levels) {
            Piece& second = pending[count++];
            split(current.cubic, current.cubic, second.cubic);
            second.depth = ++current.depth;
            continue;
        }
        out.push_back(transform(current.cubic.p3));
        if (count == 0) return;
        // The latest piece pushed is the next along the curve. With two levels the quarters come
        // out as 1, 2, then the waiting half is split into 3 and 4.
        current = pending[--count];
    }
}

TTContour flattenedContour(const VuveZirVectorPath& path, const Transform& transform) {
    TTContour contour;
    // This return must come first: front() needs a node, and n - 1 would wrap around for an empty
    // path.
    if (path.nodes.empty()) return contour;
    contour.reserve(path.nodes.size() * 24);
    contour.push_back(transform(path.nodes.front().point));
    const std::size_t n = path.nodes.size();
    // A closed path has one more segment, from the last node back to the first. Its contour
    // therefore ends on a repeat of the starting point, which the record encoder removes.
    const std::size_t segments = path.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const VuveZirVectorNode& from = path.nodes[i];
        const VuveZirVectorNode& to = path.nodes[i + 1 == n ? 0 : i + 1];
        // One handle is enough to make a curve; the missing one is replaced by its own node.
        if (from.outgoing || to.incoming) {
            flattenCubic({xy(from.point), xy(from.outgoing.value_or(from.point)),
                          xy(to.incoming.value_or(to.point)), xy(to.point)},
                         transform, contour);
        } else {
            contour.push_back(transform(to.point));
        }
    }
    return contour;
}

// An optional that is set but empty still counts as a shape, so such a stroke yields no contours
// and does not fall back to its pen points.
bool isShapeStroke(const VuveZirStroke& s) {
    return s.contours.has_value() || s.vectorPaths.has_value();
}

TTPoint roundedPoint(double x, double y) {
    return {static_cast<long>(roundHalfAway(x)), static_cast<long>(roundHalfAway(y))};
}

// The largest contour is taken as an outer boundary, and all contours are reversed together so
// that holes stay opposite to it. Doubled areas of +200 and -50 become -200 and +50; a set whose
// largest is already negative is left alone.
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

// Builds clockwise shapes around the pen samples, which may overlap freely: under the non-zero
// rule they add up to the ink. The exception is the inner circle of a single outline dot, which
// turns the other way to cut a hole.
std::vector<TTContour> penContours(const VuveZirStroke& stroke, const Transform& transform, double width) {
    std::vector<TTContour> out;
    std::vector<TTPoint> points;
    std::vector<double> radii;
    for (const VuveZirPoint& p : stroke.points) {
        points.push_back(transform(p));
        // The radius follows the design width only up to 1000 units, so wider glyphs get no
        // thicker pen. Width 600, stroke width 0.1 and pressure scale 1 give 30; the floor of 1
        // keeps faint samples from vanishing.
        radii.push_back(std::max(
            std::min(width, 1000.0) * stroke.width * VuveZirDrawingOperations::pressureScale(p) * 0.5, 1.0));
    }
    if (points.empty()) return out;
    auto x = [&](std::size_t i) { return static_cast<double>(points[i].x); };
    auto y = [&](std::size_t i) { return static_cast<double>(points[i].y); };
    switch (stroke.resolvedNibStyle()) {
        case VuveZirNibStyle::round:
            // Circles cover the samples and round off the joints, while capsules fill the gaps
            // between neighbours, tapering when the two radii differ.
            for (std::size_t i = 0; i < points.size(); ++i)
                out.push_back(circle(x(i), y(i), radii[i], true, 12));
            for (std::size_t i = 1; i < points.size(); ++i) {
                if (auto capsule = segment(x(i - 1), y(i - 1), x(i), y(i), radii[i - 1], radii[i])) {
                    out.push_back(std::move(*capsule));
                }
            }
            break;
        case VuveZirNibStyle::marker:
            // A lone sample has no direction, so the marker's dot is an upright rectangle twice as
            // wide as it is tall: radius 50 gives 128 by 64 units.
            if (points.size() == 1) {
                double a = 1.28 * radii[0], b = std::max(0.64 * radii[0], 1.0);
                out.push_back({roundedPoint(x(0) - a, y(0) + b), roundedPoint(x(0) + a, y(0) + b),
                               roundedPoint(x(0) + a, y(0) - b), roundedPoint(x(0) - a, y(0) - b)});
                break;
            }
            for (std::size_t i = 1; i < points.size(); ++i) {
                double dx = x(i) - x(i - 1), dy = y(i) - y(i - 1), d = std::hypot(dx, dy);
                // The samples are already on whole units, so a distance below 0.5 means that they
                // coincide; skipping the pair avoids a division by zero.
                if (d < 0.5) continue;
                double ux = dx / d, uy = dy / d, nx = -uy, ny = ux;
                double m = 1.28 * radii[i - 1], o = 1.28 * radii[i];
                // Each quadrilateral runs past both its samples by its half-width there, so
                // neighbouring pieces overlap where the stroke turns.
                out.push_back({roundedPoint(x(i - 1) - m * ux + m * nx, y(i - 1) - m * uy + m * ny),
                               roundedPoint(x(i) + o * ux + o * nx, y(i) + o * uy + o * ny),
                               roundedPoint(x(i) + o * ux - o * nx, y(i) + o * uy - o * ny),
                               roundedPoint(x(i - 1) - m * ux - m * nx, y(i - 1) - m * uy - m * ny)});
            }
            break;
        case VuveZirNibStyle::outline:
            // A lone sample becomes a ring. Radius 50 gives a half-thickness of 7, so the circles
            // have radii 57 and 43, and their opposite turns sum to zero inside the inner one.
            if (points.size() == 1) {
                double r = radii[0], t = std::max(0.14 * r, 1.0);
                out.push_back(circle(x(0), y(0), r + t, true, 12));
                out.push_back(circle(x(0), y(0), std::max(r - t, 1.0), false, 12));
                break;
            }
            for (std::size_t i = 1; i < points.size(); ++i) {
                double dx = x(i) - x(i - 1), dy = y(i) - y(i - 1), d = std::hypot(dx, dy);
                if (d < 0.5) continue;
                double nx = -dy / d, ny = dx / d;
                // Draws one rail on either side of the stroke, offset by the radius. At radius 50
                // a rail has a half-thickness of 7, and circles at both of its ends cover the
                // joints with neighbouring rails.
                for (double s : {-1.0, 1.0}) {
                    TTPoint a =
                        roundedPoint(x(i - 1) + s * radii[i - 1] * nx, y(i - 1) + s * radii[i - 1] * ny);
                    TTPoint b = roundedPoint(x(i) + s * radii[i] * nx, y(i) + s * radii[i] * ny);
                    double w = std::max(0.14 * radii[i - 1], 1.0), v = std::max(0.14 * radii[i], 1.0);
                    // The rail and its end circles start from the same rounded points, so their
                    // centres agree exactly.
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

// Both masters' halving in lockstep, as often as the more bent of the two asks for.
void visit(const Cubic& a, const Cubic& b, int levels, int depth, std::vector<VuveZirPoint>& outA,
           std::vector<VuveZirPoint>& outB) {
    // Appends the end point of a finished piece, so the caller must already have stored the start
    // of the contour. Both masters go through the same number of levels and gain 2 to the power of
    // levels points each.
    if (depth >= levels) {
        VuveZirPoint pa, pb;
        pa.x = a.p3.x, pa.y = a.p3.y, pb.x = b.p3.x, pb.y = b.p3.y;
        outA.push_back(pa);
        outB.push_back(pb);
        return;
    }
    Cubic a1, a2, b1, b2;
    split(a, a1, a2);
    split(b, b1, b2);
    visit(a1, b1, levels, depth + 1, outA, outB);
    visit(a2, b2, levels, depth + 1, outA, outB);
}

// The region the shapes cover under the non-zero rule, as contours that neither overlap nor
// cross: outer boundaries clockwise (y up), holes counter-clockwise. The shapes' points are
// whole units already; a crossing of two edges is placed on the nearest unit.
std::vector<TTContour> united(const std::vector<TTContour>& shapes) {
    ClipperLib::Paths subject;
    subject.reserve(shapes.size());
    for (const TTContour& shape : shapes) {
        ClipperLib::Path path;
        path.reserve(shape.size());
        for (const TTPoint& p : shape) path.emplace_back(p.x, p.y);
        subject.push_back(std::move(path));
    }
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    // Clipper by default gives outer boundaries a positive area, which is counter-clockwise with y
    // up; reversing gives the clockwise turn used here.
    clipper.ReverseSolution(true);
    ClipperLib::Paths solution;
    // If Clipper takes no path or the union fails, the shapes go out unmerged. They still fill
    // correctly under the non-zero rule, since overlap adds.
    if (!clipper.AddPaths(subject, ClipperLib::ptSubject, true) ||
        !clipper.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return shapes;
    std::vector<TTContour> out;
    out.reserve(solution.size());
    for (const ClipperLib::Path& path : solution) {
        if (path.size() < 3) continue;
        TTContour contour;
        contour.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            contour.push_back({static_cast<long>(p.X), static_cast<long>(p.Y)});
        out.push_back(std::move(contour));
    }
    return out;
}

}  // namespace

namespace {

// The strokes to outline, in order: the glyph's own where they are kept whole, thinned
// copies where pen samples were dropped.
struct StrokeSelection {
    // These pointers lead into the glyph or into thinned below, so the glyph must outlive the
    // selection and thinned must not reallocate once they are taken. Moving the selection keeps
    // them valid; copying it would leave them pointing into the source.
    std::vector<const VuveZirStroke*> strokes;
    std::vector<VuveZirStroke> thinned;
    long removed = 0;
};

StrokeSelection selectedStrokes(const VuveZirGlyph& glyph, std::size_t budget) {
    StrokeSelection result;
    std::vector<const VuveZirStroke*> pen;
    // Shape strokes are listed at once and pen strokes after them, each group in its original
    // order. A stroke with neither shapes nor samples is left out.
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (isShapeStroke(stroke))
            result.strokes.push_back(&stroke);
        else if (!stroke.points.empty())
            pen.push_back(&stroke);
    }
    // A pen stroke keeps at least one sample whatever its budget, so more strokes than this could
    // not stay within 1000 samples.
    if (pen.size() > 1000) throw ExportError::glyphTooComplex(glyph.character);
    std::vector<std::size_t> counts;
    counts.reserve(pen.size());
    for (const VuveZirStroke* stroke : pen) counts.push_back(stroke->points.size());
    std::vector<std::size_t> budgets = sampleBudgets(counts, budget);
    // Reserving for all pen strokes keeps the addresses stored in strokes valid while further
    // copies are added.
    result.thinned.reserve(pen.size());
    for (std::size_t i = 0; i < pen.size(); ++i) {
        if (budgets[i] >= counts[i]) {
            result.strokes.push_back(pen[i]);
            continue;
        }
        // Copies the whole stroke and replaces just its points, so the nib style, width and other
        // settings carry over.
        VuveZirStroke& thinned = result.thinned.emplace_back(*pen[i]);
        thinned.points.clear();
        for (std::size_t index : resampledIndices(counts[i], budgets[i]))
            thinned.points.push_back(pen[i]->points[index]);
        result.removed += static_cast<long>(counts[i] - budgets[i]);
        result.strokes.push_back(&thinned);
    }
    return result;
}

}  // namespace

SampledStrokes sampledStrokes(const VuveZirGlyph& glyph, std::size_t budget) {
    StrokeSelection selection = selectedStrokes(glyph, budget);
    SampledStrokes result;
    result.strokes.reserve(selection.strokes.size());
    // Copies the strokes, because the pointers into the selection's thinned strokes end with this
    // function.
    for (const VuveZirStroke* stroke : selection.strokes) result.strokes.push_back(*stroke);
    result.removed = selection.removed;
    return result;
}

std::vector<TTContour> contours(const VuveZirStroke& stroke, double baseline, double leftBearing,
                                double width) {
    Transform transform{baseline, leftBearing, width};
    std::vector<TTContour> out;
    // Vector paths take precedence when a stroke has polygons too. Open paths enclose no area and
    // are skipped.
    if (stroke.vectorPaths) {
        for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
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

GlyphOutline glyphRecord(const VuveZirGlyph& glyph, const VuveZirMetrics& metrics, bool retainContours,
                         PenInk ink) {
    double designWidth = glyph.resolvedDesignWidth();
    double width = designWidth * 1000.0;
    // The advance is the design width plus both bearings: 0.5 with bearings of 0.05 each gives
    // 600. It is rounded once, after the sum.
    auto advance = static_cast<long>(
        roundHalfAway(designWidth * 1000.0 + (glyph.leftSideBearing + glyph.rightSideBearing) * 1000.0));
    std::size_t budget = 1000;
    // Each round starts again from the original glyph, so thinning does not add to earlier
    // thinning, and the removed count of the last round is the total.
    for (;;) {
        StrokeSelection sampled = selectedStrokes(glyph, budget);
        std::vector<TTContour> all, pen;
        std::size_t rawPoints = 0, penSamples = 0, penStrokes = 0;
        for (const VuveZirStroke* stroke : sampled.strokes) {
            const bool penStroke = !isShapeStroke(*stroke);
            if (penStroke) {
                penSamples += stroke->points.size();
                ++penStrokes;
            }
            std::vector<TTContour> part = contours(*stroke, metrics.baseline, glyph.leftSideBearing, width);
            for (const TTContour& c : part) rawPoints += c.size();
            // Pen shapes are set aside only when they are to be united. Otherwise they join the
            // shape contours directly, and shape strokes stay out of the union in either case.
            std::vector<TTContour>& into = penStroke && ink == PenInk::united ? pen : all;
            if (into.empty()) {
                into = std::move(part);
            } else {
                into.insert(into.end(), std::make_move_iterator(part.begin()),
                            std::make_move_iterator(part.end()));
            }
        }
        if (!pen.empty()) {
            std::vector<TTContour> outline = united(pen);
            all.insert(all.end(), std::make_move_iterator(outline.begin()),
                       std::make_move_iterator(outline.end()));
        }
        try {
            // The contours are moved away here, even if encoding throws, which is why a retry has
            // to build them again.
            return {VuveZirTrueTypeExporter::glyphRecord(std::move(all), advance, retainContours),
                    sampled.removed};
        } catch (const ExportError& error) {
            // Matches the kind and the exact text thrown by the record encoder for too many points
            // or contours. Other range errors, such as a bound outside 16 bits, are passed on
            // because fewer samples are no cure for them.
            bool tooManyPoints = error.kind() == ExportError::Kind::valueOutOfRange &&
                                 error.payload() == "glyph outline complexity";
            // Gives up when the pen strokes are down to one sample each or there are none to thin.
            if (!tooManyPoints || penSamples <= penStrokes || rawPoints == 0) throw;
            // Scales the budget by the excess, with 2% to spare. One outline stroke of 1000
            // samples with 56 points per segment has 55944 points, so the next budget is 573,
            // which gives 572 * 56 = 32032 and fits.
            auto scaled = static_cast<std::size_t>(static_cast<double>(penSamples) *
                                                   static_cast<double>(maximumGlyphPoints) /
                                                   static_cast<double>(rawPoints) * 0.98);
            // At least one sample fewer than last time is asked for, so the loop ends even when
            // the estimate is too high.
            budget = std::max(penStrokes, std::min(scaled, penSamples - 1));
        }
    }
}

std::pair<std::vector<VuveZirPoint>, std::vector<VuveZirPoint>> synchronizedContours(
    const VuveZirVectorPath& a, const VuveZirVectorPath& b, double widthA, double widthB) {
    std::vector<VuveZirPoint> outA, outB;
    if (a.nodes.empty() || b.nodes.empty()) return {outA, outB};
    outA.push_back(a.nodes.front().point);
    outB.push_back(b.nodes.front().point);
    // Segments are paired by index up to the shorter path's count; the rest of the longer path is
    // ignored.
    int segments = std::min(a.segmentCount(), b.segmentCount());
    for (int i = 0; i < segments; ++i) {
        // A straight segment facing a curve is halved along with it. If one master needs 2 levels
        // and the other 3, both get 8 points.
        if (a.isCurve(i) || b.isCurve(i)) {
            auto ca = a.controls(i);
            auto cb = b.controls(i);
            const Cubic curveA{xy(ca[0]), xy(ca[1]), xy(ca[2]), xy(ca[3])};
            const Cubic curveB{xy(cb[0]), xy(cb[1]), xy(cb[2]), xy(cb[3])};
            visit(curveA, curveB,
                  std::max(halvings(inUnits(curveA, widthA)), halvings(inUnits(curveB, widthB))), 0, outA,
                  outB);
        } else {
            outA.push_back(a.controls(i)[3]);
            outB.push_back(b.controls(i)[3]);
        }
    }
    // The last point is removed by position without comparing it, which relies on both paths being
    // closed. The size test keeps the starting point when there were no segments.
    if (outA.size() > 1) outA.pop_back();
    if (outB.size() > 1) outB.pop_back();
    return {outA, outB};
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
