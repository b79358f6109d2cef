/*
 * Paints a glyph's strokes into a rectangle with Cairo. vuveZirDrawStrokes prepares the context
 * once and picks a route for each stroke: Bézier contours, polygon contours or pen points. drawPen
 * maps the pen points into the rectangle and hands them to the dot, rail or trail painter; the
 * last two end in fillTrail, which builds the ink from polygons and discs. fillTrail counts on the
 * non-zero fill rule, which is set before the strokes are walked.
 */
#include "letterform/editing/VuveZirStrokeDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

#include "letterform/store/VuveZirDrawingOperations.hpp"
#include "platform/CairoPaths.hpp"

namespace glyphmere {

namespace {

using VuveZirDrawingOperations::pressureScale;

struct Mapped {
    double x = 0;
    double y = 0;
};

void circle(cairo_t* cr, Mapped centre, double diameter) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, diameter / 2, 0, 2 * std::numbers::pi);
}

// One point of a trail with the half-width of the ink there.
struct TrailPoint {
    double x = 0;
    double y = 0;
    double radius = 0;
};

void fillPolygon(cairo_t* cr, const std::vector<Mapped>& corners) {
    cairo_new_path(cr);
    cairo_move_to(cr, corners.front().x, corners.front().y);
    for (std::size_t i = 1; i < corners.size(); ++i) cairo_line_to(cr, corners[i].x, corners[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void fillDisc(cairo_t* cr, const TrailPoint& point) {
    cairo_new_path(cr);
    circle(cr, {point.x, point.y}, 2 * point.radius);
    cairo_fill(cr);
}

// Shapes added to one path share a turning direction, so the non-zero fill of the path is
// their union.
void addPolygon(cairo_t* cr, std::vector<Mapped> corners) {
    // Twice the signed area, by the shoelace sum. The square (0,0), (1,0), (1,1), (0,1) gives +2
    // and is reversed, so that it turns the same way as the falling angles of addDisc. With mixed
    // directions, overlaps could cancel to a winding number of zero and leave holes.
    double area = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Mapped& a = corners[i];
        const Mapped& b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area > 0) std::reverse(corners.begin(), corners.end());
    cairo_move_to(cr, corners.front().x, corners.front().y);
    for (std::size_t i = 1; i < corners.size(); ++i) cairo_line_to(cr, corners[i].x, corners[i].y);
    cairo_close_path(cr);
}

void addDisc(cairo_t* cr, const TrailPoint& point) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, point.x, point.y, point.radius, 0, -2 * std::numbers::pi);
    cairo_close_path(cr);
}

// The ink of a polyline whose segments have round (or square) caps and round (or bevel)
// joins, each point with its own half-width: filled as the outline the two offset rails
// make, split where the line turns so sharply that a rail would fold back, with the
// caps and joins added to the same path and filled once. Cairo's own stroker is far
// slower on dense pen trails with a width per segment, and the picture is the same.
void fillTrail(cairo_t* cr, const std::vector<TrailPoint>& input, bool squareEnds, bool roundJoins) {
    // Points closer than 1e-9 to the last kept one are merged under the larger radius, because a
    // zero-length segment would make the division for its direction yield NaN. The input must hold
    // at least one point: count - 1 below would wrap around for none.
    std::vector<TrailPoint> points;
    points.reserve(input.size());
    for (const TrailPoint& point : input) {
        if (!points.empty() && std::hypot(point.x - points.back().x, point.y - points.back().y) < 1e-9) {
            points.back().radius = std::max(points.back().radius, point.radius);
        } else {
            points.push_back(point);
        }
    }
    if (points.size() == 1) {
        const TrailPoint& dot = points.front();
        if (squareEnds) {
            fillPolygon(cr, {{dot.x - dot.radius, dot.y - dot.radius},
                             {dot.x + dot.radius, dot.y - dot.radius},
                             {dot.x + dot.radius, dot.y + dot.radius},
                             {dot.x - dot.radius, dot.y + dot.radius}});
        } else {
            fillDisc(cr, dot);
        }
        return;
    }
    const std::size_t count = points.size();
    std::vector<Mapped> direction(count - 1);
    std::vector<double> length(count - 1);
    for (std::size_t j = 0; j + 1 < count; ++j) {
        const double dx = points[j + 1].x - points[j].x, dy = points[j + 1].y - points[j].y;
        length[j] = std::hypot(dx, dy);
        direction[j] = {dx / length[j], dy / length[j]};
    }
    auto normal = [](Mapped d) { return Mapped{-d.y, d.x}; };

    cairo_new_path(cr);
    std::size_t first = 0;
    // Adds the outline of points first to last, both included: along the left rail and back down
    // the right one. It reads first by reference, so each call covers the stretch since the
    // previous split.
    auto addPiece = [&](std::size_t last) {
        std::vector<Mapped> left, right;
        left.reserve(last - first + 1);
        right.reserve(last - first + 1);
        for (std::size_t i = first; i <= last; ++i) {
            // Inside a piece the rails are offset across the mean of the two neighbouring
            // directions; at its ends just the one segment within the piece counts, so the piece
            // ends square to that segment.
            Mapped d = i == first ? direction[i]
                       : i == last
                           ? direction[i - 1]
                           : Mapped{direction[i - 1].x + direction[i].x, direction[i - 1].y + direction[i].y};
            const double size = std::hypot(d.x, d.y);
            d = size > 1e-12 ? Mapped{d.x / size, d.y / size} : direction[i == last ? i - 1 : i];
            Mapped centre{points[i].x, points[i].y};
            // Square caps push the trail's true ends out by their radius: a first point at x = 10
            // with radius 3, heading right, starts at x = 7. Split points in between stay put.
            if (squareEnds && i == 0)
                centre = {centre.x - d.x * points[i].radius, centre.y - d.y * points[i].radius};
            if (squareEnds && i == count - 1)
                centre = {centre.x + d.x * points[i].radius, centre.y + d.y * points[i].radius};
            const Mapped n = normal(d);
            left.push_back({centre.x + n.x * points[i].radius, centre.y + n.y * points[i].radius});
            right.push_back({centre.x - n.x * points[i].radius, centre.y - n.y * points[i].radius});
        }
        left.insert(left.end(), right.rbegin(), right.rend());
        addPolygon(cr, std::move(left));
    };
    for (std::size_t i = 1; i + 1 < count; ++i) {
        // Rounding can carry the product of two unit vectors just past 1, where acos returns NaN.
        const double dot =
            std::clamp(direction[i - 1].x * direction[i].x + direction[i - 1].y * direction[i].y, -1.0, 1.0);
        const double turn = std::acos(dot);
        // A bend stays within the piece up to 0.35 radians, about 20 degrees, and if radius times
        // turn is at most half the shorter neighbour. With radius 10 and a turn of 0.3 that
        // product is 3, so both segments must be at least 6 long.
        if (turn <= 0.35 && points[i].radius * turn <= 0.5 * std::min(length[i - 1], length[i])) continue;
        addPiece(i);
        if (roundJoins) {
            addDisc(cr, points[i]);
        } else {
            // The bevel is a triangle between the point and the ends of the two normals. Both
            // sides get one, so the side of the turn need not be worked out; the union absorbs the
            // overlap.
            const Mapped a = normal(direction[i - 1]), b = normal(direction[i]);
            const double r = points[i].radius;
            for (double side : {1.0, -1.0})
                addPolygon(cr, {{points[i].x, points[i].y},
                                {points[i].x + side * a.x * r, points[i].y + side * a.y * r},
                                {points[i].x + side * b.x * r, points[i].y + side * b.y * r}});
        }
        first = i;
    }
    // Covers the stretch after the last split; a two-point trail skips the loop and gets its whole
    // body from this call.
    addPiece(count - 1);
    if (!squareEnds) {
        addDisc(cr, points.front());
        addDisc(cr, points.back());
    }
    cairo_fill(cr);
}

void drawDot(cairo_t* cr, const VuveZirPoint& point, Mapped at, double baseWidth, VuveZirNibStyle nib) {
    const double diameter = baseWidth * pressureScale(point);
    cairo_new_path(cr);
    switch (nib) {
        case VuveZirNibStyle::round:
            circle(cr, at, diameter);
            cairo_fill(cr);
            break;
        case VuveZirNibStyle::marker:
            // With a diameter of 10 the marker leaves a box 12.8 wide and 6.4 high, centred on the
            // point; the factor 1.28 matches the widening in drawTrail.
            roundedRectanglePath(cr, at.x - 0.64 * diameter, at.y - 0.32 * diameter, 1.28 * diameter,
                                 0.64 * diameter, 0.08 * diameter);
            cairo_fill(cr);
            break;
        case VuveZirNibStyle::outline:
            circle(cr, at, diameter);
            cairo_set_line_width(cr, std::max(0.14 * diameter, 1.0));
            cairo_stroke(cr);
            break;
    }
}

// Draws two thin trails, offset to either side of the pen line by half the pressure-scaled width.
// The arrays points and stroke.points run in parallel and need at least two entries.
void drawRails(cairo_t* cr, const VuveZirStroke& stroke, const std::vector<Mapped>& points,
               double baseWidth) {
    // The rail's own thickness comes from the base width alone, so pressure moves the rails apart
    // without thickening them.
    const double railRadius = std::max(0.14 * baseWidth, 1.0) / 2;
    std::vector<TrailPoint> railA(points.size()), railB(points.size());
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Mapped& previous = points[i == 0 ? i : i - 1];
        const Mapped& next = points[i == last ? i : i + 1];
        const double dx = next.x - previous.x, dy = next.y - previous.y;
        // If both neighbours coincide, dx and dy are 0 and the floor avoids 0/0; the offset is
        // then 0 and both rails pass through the point.
        const double length = std::max(std::hypot(dx, dy), 0.001);
        const double half = baseWidth * pressureScale(stroke.points[i]) * 0.5;
        const double ox = -dy / length * half, oy = dx / length * half;
        railA[i] = {points[i].x + ox, points[i].y + oy, railRadius};
        railB[i] = {points[i].x - ox, points[i].y - oy, railRadius};
    }
    fillTrail(cr, railA, false, true);
    fillTrail(cr, railB, false, true);
}

void drawTrail(cairo_t* cr, const VuveZirStroke& stroke, const std::vector<Mapped>& points, double baseWidth,
               VuveZirNibStyle nib) {
    const bool marker = nib == VuveZirNibStyle::marker;
    const double width = (marker ? 1.28 : 1.0) * baseWidth;
    const bool pressured = std::any_of(stroke.points.begin(), stroke.points.end(),
                                       [](const VuveZirPoint& point) { return point.pressure.has_value(); });
    // With pressure each segment is as wide as the mean of its ends; a point is covered by
    // the wider of its two segments.
    std::vector<double> segment(points.size() - 1, width);
    if (pressured) {
        for (std::size_t j = 0; j + 1 < points.size(); ++j)
            segment[j] = width * (pressureScale(stroke.points[j]) + pressureScale(stroke.points[j + 1])) / 2;
    }
    std::vector<TrailPoint> trail(points.size());
    // With width 10 and pressure scales 0.5, 1 and 1 the segments are 7.5 and 10 wide, and the
    // radii become 3.75, 5 and 5. The zeros stand for the missing neighbour at either end.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double before = i > 0 ? segment[i - 1] : 0;
        const double after = i < segment.size() ? segment[i] : 0;
        trail[i] = {points[i].x, points[i].y, std::max(before, after) / 2};
    }
    fillTrail(cr, trail, marker, !marker);
}

void drawPen(cairo_t* cr, const VuveZirStroke& stroke, const GraphicsRect& rect) {
    if (stroke.points.empty()) return;
    std::vector<Mapped> points;
    points.reserve(stroke.points.size());
    for (const VuveZirPoint& point : stroke.points)
        points.push_back({rect.minX() + point.x * rect.width, rect.minY() + point.y * rect.height});
    // The stroke width is a fraction of the rectangle's shorter side: 0.05 in 400 × 300 gives 15.
    // Results below 1 are raised to 1.
    const double baseWidth = std::max(stroke.width * std::min(rect.width, rect.height), 1.0);
    const VuveZirNibStyle nib = stroke.resolvedNibStyle();
    // A single point must go to drawDot, because the other two painters need a segment.
    if (points.size() == 1) {
        drawDot(cr, stroke.points.front(), points.front(), baseWidth, nib);
    } else if (nib == VuveZirNibStyle::outline) {
        drawRails(cr, stroke, points, baseWidth);
    } else {
        drawTrail(cr, stroke, points, baseWidth, nib);
    }
}

void drawPolygons(cairo_t* cr, const std::vector<std::vector<VuveZirPoint>>& contours,
                  const GraphicsRect& rect) {
    // All contours go into one path before the fill, so under the non-zero rule an inner contour
    // running the opposite way cuts a hole. Filled one by one, it would be painted over.
    cairo_new_path(cr);
    for (const auto& contour : contours) {
        if (contour.empty()) continue;
        cairo_move_to(cr, rect.minX() + contour.front().x * rect.width,
                      rect.minY() + contour.front().y * rect.height);
        for (std::size_t i = 1; i < contour.size(); ++i)
            cairo_line_to(cr, rect.minX() + contour[i].x * rect.width,
                          rect.minY() + contour[i].y * rect.height);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

}  // namespace

void vuveZirDrawStrokes(const std::vector<VuveZirStroke>& strokes, cairo_t* cr, const GraphicsRect& rect,
                        VuveZirVectorMath::Color color) {
    if (cr == nullptr) return;
    cairo_save(cr);
    // Drawn opaque into a group that is composited once at the colour's alpha. An opaque
    // colour needs no group: compositing over is associative, so the result is the same.
    const double alpha = std::clamp(color.alpha, 0.0, 1.0);
    const bool layered = alpha < 1;
    cairo_set_dash(cr, nullptr, 0, 0);
    if (layered) cairo_push_group(cr);
    VuveZirVectorMath::Color opaque = color;
    opaque.alpha = 1;
    cairo_set_source_rgba(cr, opaque.red, opaque.green, opaque.blue, 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const VuveZirStroke& stroke : strokes) {
        if (stroke.vectorPaths) {
            VuveZirVectorMath::draw(*stroke.vectorPaths, cr, rect, opaque, true);
        } else if (stroke.contours) {
            drawPolygons(cr, *stroke.contours, rect);
        } else {
            drawPen(cr, stroke, rect);
        }
    }
    if (layered) {
        // Two overlapping strokes at alpha 0.5 leave 0.5 where they cross; painted one by one they
        // would build up to 0.75.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace glyphmere
