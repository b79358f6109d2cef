/*
 * Stores paths as a list of elements and answers containment, extent and flattening questions
 * about them, along with the rectangle arithmetic. Curves are flattened in two ways: forEachEdge
 * uses fixed steps and feeds both containment tests, so they see the same edges, while subdivide
 * halves adaptively for polygons. boundingBox flattens nothing and solves for the curve extrema.
 * GraphicsPathContainment copies the edges when constructed, so later changes to the path do not
 * reach it.
 */
#include "letterform/geometry/GraphicsPath.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphmere {
namespace {

using Point = GraphicsPath::Point;

double distance(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Winding contribution of the edge a→b for a ray from p towards +x.
int windingOf(Point a, Point b, Point p) {
    // The height test is half open: an upward edge counts for a.y <= p.y < b.y and a downward one
    // for b.y <= p.y < a.y. A ray through a vertex shared by two rising edges is therefore counted
    // once, and horizontal edges never count.
    if (a.y <= p.y) {
        if (b.y > p.y) {
            // Positive when p lies left of the rising edge, so the ray towards +x meets it. For
            // (10,0)→(10,10) and p = (5,5) the value is 0 − (−5 · 10) = 50, giving +1. A point
            // exactly on the edge gives 0 and is not counted.
            double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (cross > 0) return 1;
        }
    } else if (b.y <= p.y) {
        double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (cross < 0) return -1;
    }
    return 0;
}

// One step per two units of control polygon length, kept between 2 and 256: a length of 100 gives
// 50 steps, 1 gives 2 and 1000 gives 256. A non-finite length is caught first because converting
// it to int is undefined.
int curveSteps(double hull) {
    if (!std::isfinite(hull)) return 2;
    return std::clamp(static_cast<int>(std::ceil(hull / 2.0)), 2, 256);
}

// Calls edge(a, b) for every straight piece of the path as contains() sees it: curves in
// fixed steps, every subpath closed.
template <class EdgeFunction>
void forEachEdge(const std::vector<GraphicsPath::Element>& elements, EdgeFunction&& edgeOf) {
    using ElementKind = GraphicsPath::ElementKind;
    bool open = false;
    Point start{}, current{};
    auto edge = [&](Point to) {
        edgeOf(current, to);
        current = to;
    };
    // Lets drawing start without a moveTo, for instance straight after a close: the subpath then
    // begins at the current point.
    auto begin = [&] {
        if (!open) {
            start = current;
            open = true;
        }
    };
    // Adds the edge back to the start even when the path never closed itself. Winding counts are
    // meaningful only for closed outlines.
    auto finishSubpath = [&] {
        if (open) edge(start);
        open = false;
    };
    for (const GraphicsPath::Element& element : elements) {
        switch (element.kind) {
            case ElementKind::moveTo:
                finishSubpath();
                start = current = element.points[0];
                open = true;
                break;
            case ElementKind::lineTo:
                begin();
                edge(element.points[0]);
                break;
            case ElementKind::quadCurveTo: {
                begin();
                // Copied because edge() moves current on with each step, while the formula needs
                // the original start point throughout.
                Point p0 = current, c = element.points[0], e = element.points[1];
                int steps = curveSteps(distance(p0, c) + distance(c, e));
                // Starts at 1 since t = 0 is the current point already. At i = steps, t is exactly
                // 1 and u is 0, so the last piece lands on the curve's end without rounding drift.
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps, u = 1 - t;
                    edge({u * u * p0.x + 2 * u * t * c.x + t * t * e.x,
                          u * u * p0.y + 2 * u * t * c.y + t * t * e.y});
                }
                break;
            }
            case ElementKind::curveTo: {
                begin();
                Point p0 = current, c1 = element.points[0], c2 = element.points[1], e = element.points[2];
                int steps = curveSteps(distance(p0, c1) + distance(c1, c2) + distance(c2, e));
                for (int i = 1; i <= steps; ++i) {
                    double t = static_cast<double>(i) / steps, u = 1 - t;
                    double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                    edge({a * p0.x + b * c1.x + cc * c2.x + d * e.x,
                          a * p0.y + b * c1.y + cc * c2.y + d * e.y});
                }
                break;
            }
            case ElementKind::closeSubpath:
                finishSubpath();
                // The pen returns to the subpath's start, where a following line or curve begins.
                current = start;
                break;
        }
    }
    finishSubpath();
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

// Appends the end points of the pieces of a recursive halving of the cubic c.
void subdivide(const std::array<Point, 4>& c, int depth, double tolerance, std::vector<Point>& out) {
    // The control polygon is at least as long as the chord, and the excess shrinks as a piece
    // flattens. For (0,0), (0,10), (10,10), (10,0) it is 30 − 10 = 20, far above a tolerance of
    // 0.15, so the piece is split.
    const double hull = distance(c[0], c[1]) + distance(c[1], c[2]) + distance(c[2], c[3]);
    // Splitting is allowed at depths 0 to 11, which bounds one curve to 2^12 = 4096 pieces even
    // when the tolerance is never met. The negated comparison also sends NaN lengths down to that
    // limit.
    if (depth <= 11 && !(hull - distance(c[0], c[3]) < tolerance)) {
        // De Casteljau's construction at t = 0.5: s lies on the curve, ending the first half and
        // starting the second.
        const Point q0 = midpoint(c[0], c[1]), q1 = midpoint(c[1], c[2]), q2 = midpoint(c[2], c[3]);
        const Point r0 = midpoint(q0, q1), r1 = midpoint(q1, q2), s = midpoint(r0, r1);
        subdivide({c[0], q0, r0, s}, depth + 1, tolerance, out);
        subdivide({s, r1, q2, c[3]}, depth + 1, tolerance, out);
    } else {
        // Just the end is appended, so the caller must already have put the curve's start in out.
        out.push_back(c[3]);
    }
}

}  // namespace

void GraphicsPath::moveTo(Point p) {
    elements_.push_back({ElementKind::moveTo, {p, {}, {}}});
}
void GraphicsPath::lineTo(Point p) {
    elements_.push_back({ElementKind::lineTo, {p, {}, {}}});
}
void GraphicsPath::quadCurveTo(Point control, Point end) {
    elements_.push_back({ElementKind::quadCurveTo, {control, end, {}}});
}
void GraphicsPath::curveTo(Point control1, Point control2, Point end) {
    elements_.push_back({ElementKind::curveTo, {control1, control2, end}});
}
void GraphicsPath::closeSubpath() {
    elements_.push_back({ElementKind::closeSubpath, {}});
}

void GraphicsPath::addPath(const GraphicsPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

// Walks all edges on each call. A point in a counter gets +1 from the outer contour and −1 from
// the oppositely wound inner one, sums to 0 and is outside.
bool GraphicsPath::contains(Point p) const {
    int winding = 0;
    forEachEdge(elements_, [&](Point a, Point b) { winding += windingOf(a, b, p); });
    return winding != 0;
}

GraphicsRect GraphicsPath::boundingBox() const {
    // Starts inverted, so the first included point sets all four limits.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    auto include = [&](Point q) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    };
    Point start{}, current{};
    for (const Element& element : elements_) {
        switch (element.kind) {
            case ElementKind::moveTo:
                start = current = element.points[0];
                include(current);
                break;
            case ElementKind::lineTo:
                current = element.points[0];
                include(current);
                break;
            case ElementKind::quadCurveTo: {
                const Point p0 = current, c = element.points[0], e = element.points[1];
                auto at = [&](double t) {
                    const double u = 1 - t;
                    return Point{u * u * p0.x + 2 * u * t * c.x + t * t * e.x,
                                 u * u * p0.y + 2 * u * t * c.y + t * t * e.y};
                };
                // The derivative 2((c − p0) + t(p0 − 2c + e)) vanishes once per axis.
                auto extremum = [&](double a0, double a1, double a2) {
                    // Solves the derivative for t. With values 0, 10, 0 the denominator is −20 and
                    // t = −10 / −20 = 0.5, where the curve reaches 5, half of what the control
                    // point would suggest.
                    const double denominator = a0 - 2 * a1 + a2;
                    // A denominator this small means the axis is practically linear in t, so the
                    // end points already bound it and the division is avoided.
                    if (std::fabs(denominator) < 1e-12) return;
                    const double t = (a0 - a1) / denominator;
                    // Extrema outside the open interval belong to the extended curve and not to
                    // the drawn piece. Including the whole point is harmless because it lies on
                    // the curve.
                    if (t > 0 && t < 1) include(at(t));
                };
                extremum(p0.x, c.x, e.x);
                extremum(p0.y, c.y, e.y);
                include(e);
                current = e;
                break;
            }
            case ElementKind::curveTo: {
                const Point p0 = current, c1 = element.points[0], c2 = element.points[1],
                            e = element.points[2];
                auto at = [&](double t) {
                    const double u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                    return Point{a * p0.x + b * c1.x + cc * c2.x + d * e.x,
                                 a * p0.y + b * c1.y + cc * c2.y + d * e.y};
                };
                // The derivative over 3 is a·t² + b·t + c per axis.
                auto extrema = [&](double v0, double v1, double v2, double v3) {
                    const double a = -v0 + 3 * v1 - 3 * v2 + v3, b = 2 * (v0 - 2 * v1 + v2), c = v1 - v0;
                    auto consider = [&](double t) {
                        if (t > 0 && t < 1) include(at(t));
                    };
                    // Without the square term the derivative is a straight line. Values 0, 10, 10,
                    // 0 give a = 0, b = −20, c = 10, so t = 0.5 and the extreme is 7.5.
                    if (std::fabs(a) < 1e-12) {
                        if (std::fabs(b) >= 1e-12) consider(-c / b);
                        return;
                    }
                    const double d = b * b - 4 * a * c;
                    // No real root means this axis never turns back, and the end points suffice.
                    if (d < 0) return;
                    const double root = std::sqrt(d);
                    consider((root - b) / (2 * a));
                    consider((-b - root) / (2 * a));
                };
                extrema(p0.x, c1.x, c2.x, e.x);
                extrema(p0.y, c1.y, c2.y, e.y);
                include(e);
                current = e;
                break;
            }
            case ElementKind::closeSubpath:
                current = start;
                break;
        }
    }
    // Still inverted when no point was included, as for an empty path. The null rectangle lets a
    // caller go on uniting without a special case.
    if (minX > maxX) return GraphicsRect::null();
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<std::vector<Point>> GraphicsPath::polygons(double tolerance) const {
    std::vector<std::vector<Point>> result;
    std::vector<Point> current;
    // Ends the polygon being collected. A last point equal to the first is dropped because closure
    // is implied, so a rectangle drawn with an explicit return line still yields four points. The
    // clear makes the moved-from vector usable again.
    auto finish = [&] {
        if (current.size() >= 2 && current.front() == current.back()) current.pop_back();
        if (current.size() >= 3) result.push_back(std::move(current));
        current.clear();
    };
    for (const Element& element : elements_) {
        switch (element.kind) {
            case ElementKind::moveTo:
                finish();
                current.push_back(element.points[0]);
                break;
            case ElementKind::lineTo:
                current.push_back(element.points[0]);
                break;
            case ElementKind::quadCurveTo: {
                // subdivide needs a start point, so a curve with nothing before it is left out.
                if (current.empty()) break;
                const Point p0 = current.back(), c = element.points[0], e = element.points[1];
                // Raises the quadratic to the identical cubic, with inner control points two
                // thirds of the way from each end to the control point. For x values 0, 9, 18 they
                // land at 6 and 12.
                subdivide({p0,
                           {p0.x + (c.x - p0.x) * 2.0 / 3.0, p0.y + (c.y - p0.y) * 2.0 / 3.0},
                           {e.x + (c.x - e.x) * 2.0 / 3.0, e.y + (c.y - e.y) * 2.0 / 3.0},
                           e},
                          0, tolerance, current);
                break;
            }
            case ElementKind::curveTo:
                if (current.empty()) break;
                // The start point is copied into the array before the call, so it stays valid when
                // current grows and reallocates.
                subdivide({current.back(), element.points[0], element.points[1], element.points[2]}, 0,
                          tolerance, current);
                break;
            case ElementKind::closeSubpath: {
                // Saved before finish() empties current, then used to seed the next polygon, as
                // drawing may continue from there. If nothing follows, the lone point falls under
                // the three-point minimum and disappears.
                const Point first = current.empty() ? Point{} : current.front();
                finish();
                current.push_back(first);
                break;
            }
        }
    }
    finish();
    return result;
}

// Three lines are enough because the close supplies the fourth side. The direction assumes a width
// and height of the same sign; one negative size would reverse it.
GraphicsPath GraphicsPath::rectangle(const GraphicsRect& rect) {
    GraphicsPath path;
    path.moveTo({rect.minX(), rect.minY()});
    path.lineTo({rect.maxX(), rect.minY()});
    path.lineTo({rect.maxX(), rect.maxY()});
    path.lineTo({rect.minX(), rect.maxY()});
    path.closeSubpath();
    return path;
}

GraphicsPath GraphicsPath::ellipse(const GraphicsRect& rect) {
    // Handle length as a fraction of the radius, the usual value for approximating a quarter
    // circle with one cubic. A width of 100 gives rx = 50 and horizontal handles of about 27.6.
    constexpr double k = 0.5522847498307936;
    const double cx = rect.midX(), cy = rect.midY(), rx = rect.width * 0.5, ry = rect.height * 0.5;
    GraphicsPath path;
    path.moveTo({cx + rx, cy});
    path.curveTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    path.curveTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    path.curveTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    path.curveTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    path.closeSubpath();
    return path;
}

// One coordinate at +∞ is enough; an origin at −∞ is not null.
bool GraphicsRect::isNull() const {
    return x == std::numeric_limits<double>::infinity() || y == std::numeric_limits<double>::infinity();
}

bool GraphicsRect::isInfinite() const {
    // Has to come first, as the null rectangle's origin would pass the infinity tests below. The
    // far edges are tested as well because two finite values can overflow when added.
    if (isNull()) return false;
    return std::isinf(x) || std::isinf(y) || std::isinf(width) || std::isinf(height) || std::isinf(maxX()) ||
           std::isinf(maxY());
}

bool GraphicsRect::contains(const GraphicsRect& other) const {
    // Without this a null rectangle would count as inside one that reaches to +∞ on both axes.
    if (isNull() || other.isNull()) return false;
    return other.minX() >= minX() && other.minY() >= minY() && other.maxX() <= maxX() &&
           other.maxY() <= maxY();
}

GraphicsRect GraphicsRect::united(const GraphicsRect& other) const {
    // Null sides are returned early because an origin at +∞ would otherwise stretch the far edges,
    // and so the size, to infinity.
    if (isNull()) return other;
    if (other.isNull()) return *this;
    const double left = std::min(minX(), other.minX()), bottom = std::min(minY(), other.minY());
    const double right = std::max(maxX(), other.maxX()), top = std::max(maxY(), other.maxY());
    return {left, bottom, right - left, top - bottom};
}

GraphicsPathContainment::GraphicsPathContainment(const GraphicsPath& path) {
    double minY = std::numeric_limits<double>::infinity(), maxY = -minY;
    forEachEdge(path.elements(), [&](Point a, Point b) {
        if (a.y == b.y) return;  // a horizontal edge never changes the winding
        edges_.push_back({a, b});
        minY = std::min({minY, a.y, b.y});
        maxY = std::max({maxY, a.y, b.y});
    });
    // With no edges or no finite height range, bands cannot be laid out. One band holding all
    // edges keeps the answers right at the cost of visiting each edge.
    if (edges_.empty() || !std::isfinite(minY) || !std::isfinite(maxY)) {
        bands_.assign(1, {});
        for (int i = 0; i < static_cast<int>(edges_.size()); ++i) bands_[0].push_back(i);
        return;
    }
    // Aims at one band per four edges: 400 edges give 100 bands, and fewer than eight give a
    // single one.
    const int count = std::clamp(static_cast<int>(edges_.size() / 4), 1, 4096);
    minY_ = minY;
    // The lower bound keeps the height above zero for very flat paths, since it is used as a
    // divisor.
    bandHeight_ = std::max((maxY - minY) / count, 1e-9);
    bands_.assign(static_cast<std::size_t>(count), {});
    auto band = [&](double y) {
        // An edge end at maxY computes to about count, one past the last band, and is clamped back
        // into it.
        return std::clamp(static_cast<int>((y - minY_) / bandHeight_), 0, count - 1);
    };
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
        const Edge& edge = edges_[static_cast<std::size_t>(i)];
        // An edge is entered in each band it touches: at a band height of 10, one running from 5
        // to 25 above minY_ goes into bands 0, 1 and 2. A query can then look at one band and
        // still meet the edges that cross its height.
        const int low = band(std::min(edge.a.y, edge.b.y)), high = band(std::max(edge.a.y, edge.b.y));
        for (int k = low; k <= high; ++k) bands_[static_cast<std::size_t>(k)].push_back(i);
    }
}

bool GraphicsPathContainment::contains(Point p) const {
    // No edge can cross a non-finite height, and converting such an offset to an index would be
    // undefined.
    if (!std::isfinite(p.y)) return false;
    std::size_t index = 0;
    // A single band needs no lookup, and it may be the fallback whose minY_ was never set.
    if (bands_.size() > 1) {
        const double offset = (p.y - minY_) / bandHeight_;
        // One band height of slack is kept above the top for rounding. With 100 bands an offset of
        // 100.4 goes to band 99, where windingOf decides, while 101 is rejected outright.
        if (offset < 0 || offset >= static_cast<double>(bands_.size()) + 1) return false;
        index = std::min(static_cast<std::size_t>(offset), bands_.size() - 1);
    }
    int winding = 0;
    for (int i : bands_[index]) {
        const Edge& edge = edges_[static_cast<std::size_t>(i)];
        winding += windingOf(edge.a, edge.b, p);
    }
    return winding != 0;
}

}  // namespace glyphmere
