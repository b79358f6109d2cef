/*
 * Names the canvas tools and smoothing levels for storage and display, and does the geometry of
 * drawing and erasing. A new sample goes through smoothed(), which moves from the previous
 * smoothed point towards it by the fraction response() gives for the level. erasing() asks
 * strokeIntersects() about each stroke and copies the untouched ones into a new list. Nothing is
 * kept between calls, so the caller has to hold on to the last smoothed point and the current
 * strokes.
 */
#include "letterform/store/VuveZirDrawingOperations.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<VuveZirDrawingTool, 3> drawingToolNames{{
    {VuveZirDrawingTool::pen, "pen"},
    {VuveZirDrawingTool::eraser, "eraser"},
    {VuveZirDrawingTool::reshape, "reshape"},
}};
// Both directions of the name lookup read this one table, so a case added to the enum without a
// row here has to stop the build.
static_assert(coversCasesInOrder(drawingToolNames));

constexpr RawNames<VuveZirSmoothingLevel, 3> smoothingLevelNames{{
    {VuveZirSmoothingLevel::off, "off"},
    {VuveZirSmoothingLevel::gentle, "gentle"},
    {VuveZirSmoothingLevel::strong, "strong"},
}};
static_assert(coversCasesInOrder(smoothingLevelNames));

}  // namespace

std::string_view rawName(VuveZirDrawingTool tool) {
    return rawNameIn(drawingToolNames, tool);
}

std::string_view title(VuveZirDrawingTool tool) {
    switch (tool) {
        case VuveZirDrawingTool::pen:
            return "Pen";
        case VuveZirDrawingTool::eraser:
            return "Eraser";
        case VuveZirDrawingTool::reshape:
            return "Reshape";
    }
    // Reached only by a value outside the enumerators; leaving default out of the switch lets the
    // compiler warn about an unhandled new case.
    return "Pen";
}

std::string_view systemImage(VuveZirDrawingTool tool) {
    switch (tool) {
        case VuveZirDrawingTool::pen:
            return "pencil.tip";
        case VuveZirDrawingTool::eraser:
            return "eraser";
        case VuveZirDrawingTool::reshape:
            return "point.topleft.down.to.point.bottomright.curvepath";
    }
    return "pencil.tip";
}

template <>
std::optional<VuveZirDrawingTool> fromRawName<VuveZirDrawingTool>(std::string_view text) {
    return fromRawNameIn(drawingToolNames, text);
}

std::string_view rawName(VuveZirSmoothingLevel level) {
    return rawNameIn(smoothingLevelNames, level);
}

std::string_view title(VuveZirSmoothingLevel level) {
    switch (level) {
        case VuveZirSmoothingLevel::off:
            return "Off";
        case VuveZirSmoothingLevel::gentle:
            return "Gentle";
        case VuveZirSmoothingLevel::strong:
            return "Strong";
    }
    return "Off";
}

double response(VuveZirSmoothingLevel level) {
    switch (level) {
        case VuveZirSmoothingLevel::off:
            return 1.0;
        case VuveZirSmoothingLevel::gentle:
            return 0.72;
        case VuveZirSmoothingLevel::strong:
            return 0.46;
    }
    return 1.0;
}

template <>
std::optional<VuveZirSmoothingLevel> fromRawName<VuveZirSmoothingLevel>(std::string_view text) {
    return fromRawNameIn(smoothingLevelNames, text);
}

namespace VuveZirDrawingOperations {
namespace {

// Pressure and tilt can be absent on either side. With one value there is nothing to mix, so it is
// taken whole, and the result is empty only when both are.
std::optional<double> blended(const std::optional<double>& sample, const std::optional<double>& previous,
                              double r) {
    if (!sample) return previous;
    if (!previous) return sample;
    return *previous + (*sample - *previous) * r;
}

double squaredDistance(double ax, double ay, double bx, double by) {
    double dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}

// Tests the most exact outline the stroke has: vector paths, then polygon contours, then the
// centre line. The first two are plain point-in-shape tests that ignore squaredRadius; only the
// centre line uses it.
bool strokeIntersects(const VuveZirStroke& stroke, const VuveZirPoint& point, double squaredRadius) {
    if (stroke.vectorPaths) {
        GraphicsPath path;
        for (const VuveZirVectorPath& contour : *stroke.vectorPaths) {
            if (contour.closed) path.addPath(contour.cgPath());
        }
        // Vector contours use units a thousand times those of pen points, so (0.5, 0.2) is tested
        // as (500, 200).
        return path.contains({point.x * 1000, point.y * 1000});
    }
    if (stroke.contours) {
        GraphicsPath path;
        for (const auto& polygon : *stroke.contours) {
            if (polygon.empty()) continue;
            path.moveTo({polygon.front().x, polygon.front().y});
            for (std::size_t i = 1; i < polygon.size(); ++i) path.lineTo({polygon[i].x, polygon[i].y});
            path.closeSubpath();
        }
        return path.contains({point.x, point.y});
    }
    const auto& points = stroke.points;
    if (points.empty()) return false;
    // The loop below needs two points, so this check is what lets a single dot be erased.
    if (squaredDistance(point.x, point.y, points.front().x, points.front().y) <= squaredRadius) return true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const VuveZirPoint& a = points[i - 1];
        const VuveZirPoint& b = points[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        // This is the squared length. Zero means two equal neighbouring points, which would make
        // the division for t divide by zero.
        const double length = dx * dx + dy * dy;
        double distance;
        if (length <= 0) {
            distance = squaredDistance(point.x, point.y, a.x, a.y);
        } else {
            double t = ((point.x - a.x) * dx + (point.y - a.y) * dy) / length;
            // Clamping t keeps the nearest point on the segment. From (0, 0) to (0.4, 0) with the
            // eraser at (0.5, 0.03), t is 1.25 and becomes 1, so the squared distance is measured
            // to the end point: 0.0109.
            if (t > 1) t = 1;
            if (t <= 0) t = 0;
            distance = squaredDistance(point.x, point.y, a.x + dx * t, a.y + dy * t);
        }
        if (distance <= squaredRadius) return true;
    }
    return false;
}

}  // namespace

VuveZirPoint smoothed(const VuveZirPoint& sample, const VuveZirPoint& previous, VuveZirSmoothingLevel level) {
    if (level == VuveZirSmoothingLevel::off) return sample;
    // With gentle, a previous x of 0.2 and a sample at 0.3 give 0.272. Pass the previous smoothed
    // point, not the raw one, or the smoothing does not accumulate along the stroke.
    const double r = response(level);
    VuveZirPoint result;
    result.x = previous.x + (sample.x - previous.x) * r;
    result.y = previous.y + (sample.y - previous.y) * r;
    result.pressure = blended(sample.pressure, previous.pressure, r);
    result.tiltX = blended(sample.tiltX, previous.tiltX, r);
    result.tiltY = blended(sample.tiltY, previous.tiltY, r);
    return result;
}

std::vector<VuveZirStroke> erasing(const std::vector<VuveZirStroke>& strokes, const VuveZirPoint& position,
                                   double radius) {
    std::vector<VuveZirStroke> kept;
    if (strokes.empty()) return kept;
    // Written so that a NaN radius fails both comparisons and ends at the minimum, 0.002.
    double clamped = radius > 0.25 ? 0.25 : (radius >= 0.002 ? radius : 0.002);
    for (const VuveZirStroke& stroke : strokes) {
        // Half the nominal width is added so that touching the edge of the ink counts: radius 0.01
        // and width 0.08 reach 0.05 from the centre line. It is passed squared, which saves a
        // square root per segment.
        const double hit = clamped + stroke.width * 0.5;
        if (!strokeIntersects(stroke, position, hit * hit)) kept.push_back(stroke);
    }
    return kept;
}

// Without pressure the nominal width stays. Otherwise the factor rises linearly from 0.34 at zero
// to 1.52 at full pressure, with 0.5 giving 0.93; values above 1 count as 1.
double pressureScale(const VuveZirPoint& point) {
    if (!point.pressure) return 1.0;
    if (*point.pressure <= 0) return 0.34;
    return std::min(*point.pressure, 1.0) * 1.18 + 0.34;
}

}  // namespace VuveZirDrawingOperations
}  // namespace glyphmere
