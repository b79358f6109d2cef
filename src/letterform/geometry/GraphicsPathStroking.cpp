// Stroking and the winding merge through Clipper's offsetting and union, as the path booleans
// beside it use Clipper for region operations.
#include "letterform/geometry/GraphicsPathStroking.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "platform/Error.hpp"

namespace glyphmere {
namespace {

using Point = GraphicsPath::Point;

// Integer units per path unit.
constexpr double scale = 1000;
// Beyond this magnitude the scaled values would leave Clipper's fast range.
constexpr double largestCoordinate = 1e8;
// Curves are kept within 3/4 of this of their flattened polylines.
constexpr double flatteningTolerance = 0.3;
constexpr double arcTolerance = 0.25;

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The distance of p from the line through a and b (from a when they coincide).
double distanceFromLine(Point p, Point a, Point b) {
    const double length = distance(a, b);
    if (length < 1e-12) return distance(p, a);
    return std::fabs((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / length;
}

// Appends the end points of a recursive halving of the cubic c. A piece is kept once both
// controls lie within the tolerance of its chord, which holds the curve within 3/4 of it.
void subdivide(const std::array<Point, 4>& c, int depth, std::vector<Point>& out) {
    const double flatness = std::max(distanceFromLine(c[1], c[0], c[3]), distanceFromLine(c[2], c[0], c[3]));
    if (depth < 16 && flatness > flatteningTolerance) {
        const Point q0 = midpoint(c[0], c[1]), q1 = midpoint(c[1], c[2]), q2 = midpoint(c[2], c[3]);
        const Point r0 = midpoint(q0, q1), r1 = midpoint(q1, q2), s = midpoint(r0, r1);
        subdivide({c[0], q0, r0, s}, depth + 1, out);
        subdivide({s, r1, q2, c[3]}, depth + 1, out);
    } else {
        out.push_back(c[3]);
    }
}

// Every subpath as a polyline that keeps whether it was closed.
std::vector<Polyline> polylines(const GraphicsPath& path) {
    using Kind = GraphicsPath::ElementKind;
    std::vector<Polyline> result;
    Polyline current;
    auto finish = [&](bool closed) {
        if (!current.points.empty()) {
            current.closed = closed;
            result.push_back(std::move(current));
        }
        current = {};
    };
    for (const GraphicsPath::Element& element : path.elements()) {
        switch (element.kind) {
            case Kind::moveTo:
                finish(false);
                current.points.push_back(element.points[0]);
                break;
            case Kind::lineTo:
                current.points.push_back(element.points[0]);
                break;
            case Kind::quadCurveTo: {
                if (current.points.empty()) break;
                const Point p0 = current.points.back(), c = element.points[0], e = element.points[1];
                subdivide({p0,
                           {p0.x + (c.x - p0.x) * 2.0 / 3.0, p0.y + (c.y - p0.y) * 2.0 / 3.0},
                           {e.x + (c.x - e.x) * 2.0 / 3.0, e.y + (c.y - e.y) * 2.0 / 3.0},
                           e},
                          0, current.points);
                break;
            }
            case Kind::curveTo:
                if (current.points.empty()) break;
                subdivide({current.points.back(), element.points[0], element.points[1], element.points[2]}, 0,
                          current.points);
                break;
            case Kind::closeSubpath: {
                const std::vector<Point> start = current.points.empty()
                                                     ? std::vector<Point>{}
                                                     : std::vector<Point>{current.points.front()};
                finish(true);
                current.points = start;  // drawing after a close starts from the subpath's start
                break;
            }
        }
    }
    finish(false);
    return result;
}

ClipperLib::Path integers(const std::vector<Point>& points) {
    ClipperLib::Path result;
    result.reserve(points.size());
    for (const Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > largestCoordinate ||
            std::fabs(p.y) > largestCoordinate) {
            throw Error("Glyphmere.Geometry", "The shapes reach too far outside the drawing to be outlined.");
        }
        const ClipperLib::IntPoint q(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                                     static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
        if (result.empty() || !(result.back() == q)) result.push_back(q);
    }
    return result;
}

void appendContour(const ClipperLib::Path& contour, GraphicsPath& path) {
    if (contour.size() < 3) return;
    bool first = true;
    for (const ClipperLib::IntPoint& p : contour) {
        const Point point{static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale};
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
}

// Each outer boundary, then its holes, then what lies inside those holes.
void appendTree(const ClipperLib::PolyNode& node, GraphicsPath& path) {
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        appendContour(outer->Contour, path);
        for (const ClipperLib::PolyNode* hole : outer->Childs) appendContour(hole->Contour, path);
        for (const ClipperLib::PolyNode* hole : outer->Childs) appendTree(*hole, path);
    }
}

}  // namespace

GraphicsPath strokedUnion(const GraphicsPath& centerlines, const GraphicsStrokeStyle& style,
                          const GraphicsPath& solids) {
    const double delta = style.thickness * 0.5 * scale;
    if (!std::isfinite(delta) || delta < 0) {
        throw Error("Glyphmere.Geometry", "The stroke thickness must be a finite positive number.");
    }
    const ClipperLib::JoinType join =
        style.join == GraphicsLineJoin::miter ? ClipperLib::jtMiter : ClipperLib::jtRound;
    ClipperLib::EndType openEnd = ClipperLib::etOpenButt;
    if (style.cap == GraphicsLineCap::round) openEnd = ClipperLib::etOpenRound;
    if (style.cap == GraphicsLineCap::square) openEnd = ClipperLib::etOpenSquare;

    ClipperLib::ClipperOffset offset(style.miterLimit, arcTolerance * scale);
    for (const Polyline& line : polylines(centerlines)) {
        ClipperLib::Path points = integers(line.points);
        if (line.closed && points.size() >= 2 && points.front() == points.back()) points.pop_back();
        // A lone point draws nothing, as a zero-length stroke does.
        if (points.size() < 2) continue;
        offset.AddPath(points, join, line.closed && points.size() >= 3 ? ClipperLib::etClosedLine : openEnd);
    }
    ClipperLib::Paths stroked;
    if (delta > 0) offset.Execute(stroked, delta);

    ClipperLib::Paths filled;
    for (const Polyline& polygon : polylines(solids)) {
        ClipperLib::Path points = integers(polygon.points);
        if (points.size() >= 2 && points.front() == points.back()) points.pop_back();
        if (points.size() >= 3) filled.push_back(std::move(points));
    }
    ClipperLib::Clipper clipper;
    // Clipper reports an input without any edge (nothing, or only flat polygons) as a failed
    // union; it covers nothing.
    const bool addedStrokes = clipper.AddPaths(stroked, ClipperLib::ptSubject, true);
    const bool addedSolids = clipper.AddPaths(filled, ClipperLib::ptSubject, true);
    if (!addedStrokes && !addedSolids) return {};
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) {
        throw Error("Glyphmere.Geometry", "The strokes could not be outlined.");
    }
    GraphicsPath result;
    appendTree(tree, result);
    return result;
}

}  // namespace glyphmere
