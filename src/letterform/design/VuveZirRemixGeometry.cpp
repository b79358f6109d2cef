/*
 * Turns glyph paths into polygons and answers geometric questions about them. flattened splits
 * curves into short chords, drops degenerate rings and gives each ring a winding from its nesting
 * depth: negative signed area for ink, positive for a hole. area is the shared measure of that
 * winding, and validTopology relies on it to tell holes from outer rings. simplified thins one
 * ring at a time and keeps its start, order and direction. Rings are stored open: the edge from
 * the last point back to the first is implied, hence the index arithmetic modulo the ring size.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "letterform/design/VuveZirRemixEngine.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

VuveZirPoint plain(double x, double y) {
    return VuveZirPoint{x, y, std::nullopt, std::nullopt, std::nullopt};
}

VuveZirPoint plain(GraphicsPath::Point p) {
    return plain(p.x, p.y);
}

double distance(const VuveZirPoint& a, const VuveZirPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

VuveZirPoint mid(const VuveZirPoint& a, const VuveZirPoint& b) {
    return plain(a.x + (b.x - a.x) * 0.5, a.y + (b.y - a.y) * 0.5);
}

// Appends the end points of the flat pieces of the cubic s, c1, c2, e.
void curve(const VuveZirPoint& s, const VuveZirPoint& c1, const VuveZirPoint& c2, const VuveZirPoint& e,
           int depth, Polygon& out) {
    // A piece at depth 12 is emitted without a flatness test, which bounds one curve at 4,096
    // pieces.
    if (depth <= 11) {
        // The control polygon is never shorter than the chord, so a small difference between the
        // two means the piece is nearly straight. The separate limit on the hull keeps pieces
        // short even where the curve is straight. With a chord of 0.03 and a hull of 0.0305 the
        // difference is 5e-4, so the piece is split again.
        const double hull = distance(s, c1) + distance(c1, c2) + distance(c2, e);
        const double chord = distance(s, e);
        if (!(hull < 0.035 && hull - chord < 8e-5)) {
            // De Casteljau's halving: m lies on the curve at t = 0.5, ends the first half and
            // starts the second, so the halves join exactly. The first half goes first to keep the
            // points in curve order.
            const VuveZirPoint m01 = mid(s, c1), m12 = mid(c1, c2), m23 = mid(c2, e);
            const VuveZirPoint m012 = mid(m01, m12), m123 = mid(m12, m23), m = mid(m012, m123);
            curve(s, m01, m012, m, depth + 1, out);
            curve(m, m123, m23, e, depth + 1, out);
            return;
        }
    }
    // Only the end goes out: s is already in the polygon, and adding it here would double the
    // point at each join.
    out.push_back(e);
}

double cross(double ux, double uy, double vx, double vy) {
    return ux * vy - uy * vx;
}

// Whether segment ab crosses segment cd at one point inside both.
bool crossProperly(const VuveZirPoint& a, const VuveZirPoint& b, const VuveZirPoint& c,
                   const VuveZirPoint& d) {
    // Each product is negative when the two ends of one segment lie on opposite sides of the
    // other. For (0, 0)–(1, 1) and (0, 1)–(1, 0) both products are −1, a crossing. Segments that
    // merely touch, share an end or lie on one line give about 0 and do not count.
    const double o1 = cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
    const double o2 = cross(b.x - a.x, b.y - a.y, d.x - a.x, d.y - a.y);
    const double o3 = cross(d.x - c.x, d.y - c.y, a.x - c.x, a.y - c.y);
    const double o4 = cross(d.x - c.x, d.y - c.y, b.x - c.x, b.y - c.y);
    return o1 * o2 < -1e-14 && o3 * o4 < -1e-14;
}

// Douglas–Peucker over chain[first … last], marking the points it keeps. An explicit
// stack visits the pieces in the order a recursion would (left piece first).
struct Plane {
    double x, y;
};

void reduce(const std::vector<Plane>& ring, std::size_t first, std::size_t last, double tolerance,
            std::vector<char>& kept) {
    const std::size_t n = ring.size();
    // Indices run to n at most, which stands for p(0).
    auto at = [&](std::size_t i) -> const Plane& { return ring[i < n ? i : i - n]; };
    std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [b, e] = stack.back();
        stack.pop_back();
        if (e - b + 1 < 3) continue;
        const Plane& q0 = at(b);
        const Plane& q1 = at(e);
        const double dx = q1.x - q0.x, dy = q1.y - q0.y;
        const double lengthSquared = dx * dx + dy * dy;
        double farthest = 0;
        std::size_t k = b;
        for (std::size_t i = b + 1; i < e; ++i) {
            const Plane& q = at(i);
            double t = 0;
            // When both ends are the same point there is no direction to project on; t stays 0 and
            // the distance to that point is used, without dividing by zero.
            if (lengthSquared != 0) {
                t = ((q.x - q0.x) * dx + (q.y - q0.y) * dy) / lengthSquared;
                // Clamping measures to the segment rather than the endless line, so a point beyond
                // an end counts with its full distance.
                t = t < 0 ? 0 : std::min(t, 1.0);
            }
            const double ex = q.x - q0.x - t * dx, ey = q.y - q0.y - t * dy;
            const double d = std::sqrt(ex * ex + ey * ey);
            // Strictly greater, so the first of several equally distant points wins. simplified
            // counts on this when it leaves out points inside level runs.
            if (d > farthest) {
                farthest = d;
                k = i;
            }
        }
        // With a tolerance of at least 0, passing this test means k has moved off b, so both
        // pieces are shorter than the one they replace and the loop ends. For (0, 0), (1, 0.2),
        // (2, 0) and tolerance 0.1, t is 0.5 and the distance 0.2, so the middle point is kept.
        if (farthest > tolerance) {
            kept[k] = 1;
            stack.push_back({k, e});
            stack.push_back({b, k});
        }
    }
}

}  // namespace

std::vector<Polygon> flattened(const GraphicsPath& path) {
    using Kind = GraphicsPath::ElementKind;
    std::vector<Polygon> finished;
    Polygon current;
    // Ends the ring being gathered, also for a path that omits closeSubpath. A repeated start
    // point is removed first because the closing edge is implied. Rings with fewer than three
    // points or almost no area are dropped; clear then empties current whether it was moved from
    // or rejected.
    auto finish = [&] {
        if (current.size() >= 2 && current.back() == current.front()) current.pop_back();
        if (current.size() >= 3 && std::fabs(area(current)) > 1e-7) finished.push_back(std::move(current));
        current.clear();
    };
    for (const GraphicsPath::Element& element : path.elements()) {
        switch (element.kind) {
            case Kind::moveTo:
                finish();
                current.push_back(plain(element.points[0]));
                break;
            case Kind::lineTo:
                current.push_back(plain(element.points[0]));
                break;
            case Kind::quadCurveTo: {
                if (current.empty()) break;
                // s is a copy, since curve appends to current and may reallocate the storage a
                // reference would point into.
                const VuveZirPoint s = current.back(), q = plain(element.points[0]),
                                   e = plain(element.points[1]);
                // Raises the quadratic to the equal cubic, whose control points lie two thirds of
                // the way from each end to q. With x values 0, 0.3 and 0.6 they fall at 0.2 and
                // 0.4.
                const VuveZirPoint c1 = plain(s.x + (q.x - s.x) * 2.0 / 3.0, s.y + (q.y - s.y) * 2.0 / 3.0);
                const VuveZirPoint c2 = plain(e.x + (q.x - e.x) * 2.0 / 3.0, e.y + (q.y - e.y) * 2.0 / 3.0);
                curve(s, c1, c2, e, 0, current);
                break;
            }
            case Kind::curveTo: {
                if (current.empty()) break;
                const VuveZirPoint s = current.back();
                curve(s, plain(element.points[0]), plain(element.points[1]), plain(element.points[2]), 0,
                      current);
                break;
            }
            case Kind::closeSubpath:
                finish();
                break;
        }
    }
    finish();

    // Orientation by nesting depth, from the areas and first points before any reversal.
    std::vector<double> areas;
    areas.reserve(finished.size());
    for (const Polygon& polygon : finished) areas.push_back(area(polygon));
    std::vector<Polygon> result;
    result.reserve(finished.size());
    // Depth counts the larger rings that hold this ring's first point; asking for a larger area
    // keeps two rings from enclosing each other. An O with a dot inside its counter has depths 0,
    // 1 and 2, and its rings leave with negative, positive and negative area.
    for (std::size_t p = 0; p < finished.size(); ++p) {
        int depth = 0;
        for (std::size_t q = 0; q < finished.size(); ++q) {
            if (q != p && std::fabs(areas[q]) > std::fabs(areas[p]) &&
                contains(finished[q], finished[p].front()))
                ++depth;
        }
        Polygon polygon = finished[p];
        const bool outer = depth % 2 == 0;
        if ((outer && !(areas[p] < 0)) || (!outer && !(areas[p] > 0)))
            std::reverse(polygon.begin(), polygon.end());
        result.push_back(std::move(polygon));
    }
    return result;
}

// Signed shoelace area: with y up, counterclockwise rings are positive and clockwise ones
// negative. The unit square (0, 0), (1, 0), (1, 1), (0, 1) sums to 2 and gives 1. An empty polygon
// gives 0.
double area(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const VuveZirPoint& a = polygon[i];
        const VuveZirPoint& b = polygon[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5;
}

// Builds a new path on each call and leaves the inside test to GraphicsPath, so repeated queries
// pay for the whole ring each time.
bool contains(const Polygon& polygon, const VuveZirPoint& point) {
    if (polygon.empty()) return false;
    GraphicsPath path;
    path.moveTo({polygon.front().x, polygon.front().y});
    for (std::size_t i = 1; i < polygon.size(); ++i) path.lineTo({polygon[i].x, polygon[i].y});
    path.closeSubpath();
    return path.contains({point.x, point.y});
}

// One box around the points of all the polygons together. The first point seeds both corners;
// without points the constructor leaves the members alone.
InkBounds::InkBounds(const std::vector<Polygon>& polygons) {
    bool any = false;
    double maxX = 0, maxY = 0;
    for (const Polygon& polygon : polygons) {
        for (const VuveZirPoint& p : polygon) {
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
                continue;
            }
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!any) return;
    // The floor keeps both sides above zero for a shape that is a single point or a flat line.
    width = std::max(maxX - minX, 0.001);
    height = std::max(maxY - minY, 0.001);
}

// Douglas–Peucker needs two fixed ends, so the ring is cut at ring[0] and the point farthest from
// it, and both chains are reduced. A ring under seven points, or one that would shrink below
// three, comes back unchanged.
Polygon simplified(const Polygon& ring, double tolerance) {
    const std::size_t n = ring.size();
    if (n < 7) return ring;
    // A negative tolerance would keep splitting at a point of distance 0 without end.
    tolerance = std::max(tolerance, 0.0);
    std::size_t f = 0;
    double farthest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = distance(ring[0], ring[i]);
        if (d > farthest) {
            farthest = d;
            f = i;
        }
    }
    // A point inside a straight run along an axis is never the farthest from a chord: along the
    // run the distance peaks at the run's ends, and where it is level the run's first point is
    // found first. Only the other points go through the passes, which keep the same points.
    // Below the threshold, rounding in the level distances could decide what stays.
    const bool skipRuns = tolerance > 1e-9;
    // Needs i ≥ 1, which the loop ensures by testing i first. The comparison is strict, so a run
    // that doubles back, such as x = 0.1, 0.5, 0.3, keeps its turning point.
    const auto insideRun = [&](std::size_t i) {
        const VuveZirPoint &a = ring[i - 1], &p = ring[i], &b = ring[(i + 1) % n];
        const auto between = [](double u, double v, double w) {
            return (u < v && v < w) || (u > v && v > w);
        };
        return (a.y == p.y && p.y == b.y && between(a.x, p.x, b.x)) ||
               (a.x == p.x && p.x == b.x && between(a.y, p.y, b.y));
    };
    // The points' coordinates alone, packed, for the passes over them, and where each came from.
    std::vector<Plane> plane;
    std::vector<std::size_t> from;
    plane.reserve(n);
    from.reserve(n);
    std::size_t farthestAt = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // ring[0] and ring[f] are the ends of the two chains, so they enter plane even inside a
        // run.
        if (i != 0 && i != f && skipRuns && insideRun(i)) continue;
        if (i == f) farthestAt = plane.size();
        plane.push_back({ring[i].x, ring[i].y});
        from.push_back(i);
    }
    // The chain p(0) … p(m − 1), p(0): index m stands for p(0) again.
    const std::size_t m = plane.size();
    // The extra flag belongs to index m. The output loop stops before it, so the start point is
    // written once.
    std::vector<char> kept(m + 1, 0);
    kept[0] = kept[farthestAt] = kept[m] = 1;
    if (farthestAt > 0) reduce(plane, 0, farthestAt, tolerance, kept);
    reduce(plane, farthestAt, m, tolerance, kept);
    Polygon result;
    for (std::size_t j = 0; j < m; ++j) {
        if (kept[j]) result.push_back(ring[from[j]]);
    }
    if (result.size() < 3) return ring;
    return result;
}

// Accepts an empty list. Otherwise each ring needs real area and no crossing edges, each positive
// ring must start inside a negative one, and no two rings may cross. It expects the winding that
// flattened gives, and its cost grows with the square of the number of points.
bool validTopology(const std::vector<Polygon>& polygons) {
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const Polygon& polygon = polygons[p];
        const std::size_t n = polygon.size();
        if (n == 0) return false;
        const double signedArea = area(polygon);
        if (std::fabs(signedArea) <= 1e-6) return false;
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t k = j + 2; k < n; ++k) {
                // The first and last edges are neighbours too: they meet at polygon[0].
                if (j == 0 && k == n - 1) continue;
                if (crossProperly(polygon[j], polygon[(j + 1) % n], polygon[k], polygon[(k + 1) % n]))
                    return false;
            }
        }
        if (signedArea > 0) {
            bool enclosed = false;
            for (std::size_t q = 0; q < polygons.size() && !enclosed; ++q) {
                enclosed = q != p && area(polygons[q]) < 0 && contains(polygons[q], polygon.front());
            }
            if (!enclosed) return false;
        }
        // Starting after p tests each pair of rings once.
        for (std::size_t q = p + 1; q < polygons.size(); ++q) {
            const Polygon& other = polygons[q];
            const std::size_t m = other.size();
            for (std::size_t j = 0; j < n; ++j) {
                for (std::size_t k = 0; k < m; ++k) {
                    if (crossProperly(polygon[j], polygon[(j + 1) % n], other[k], other[(k + 1) % m]))
                        return false;
                }
            }
        }
    }
    return true;
}

}  // namespace glyphmere::VuveZirRemixEngine
