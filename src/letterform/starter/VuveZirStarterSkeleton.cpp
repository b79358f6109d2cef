/*
 * Collects a letter's centerlines and solid dots in a unit space and turns them into closed
 * outlines. Drawing calls pass through map(), which places points at the letter's real
 * proportions; outlines() then strokes the result, merges it with the solids and divides the width
 * out again. The metrics, width and weight must therefore stay the same from the first drawing
 * call to outlines().
 */
#include "letterform/starter/VuveZirStarterSkeleton.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {

double VuveZirStarterSkeleton::xLevel() const {
    // The v at which a stroke's upper edge meets the x-height. With baseline 0.2, cap height 0.7,
    // x-height 0.5 and weight 0.1 this is 0.2 / 0.4 = 0.5; map() puts that center at 0.45, and
    // half the weight reaches 0.5.
    return (metrics.xHeight - metrics.baseline - weight) / (metrics.capHeight - metrics.baseline - weight);
}

double VuveZirStarterSkeleton::descent() const {
    // Limits the depth so that the stroke's lower edge stays at 0.012 or above: baseline 0.2 and a
    // span of 0.5 allow 0.376. The floor of 0.015 takes over when the baseline leaves almost no
    // room.
    return std::min(descenderDepth,
                    std::max((metrics.baseline - 0.012) / (metrics.capHeight - metrics.baseline), 0.015));
}

GraphicsPath::Point VuveZirStarterSkeleton::map(UV point) const {
    const double span = metrics.capHeight - metrics.baseline;
    // From 0 to 1 the center runs half a weight inside the baseline and cap height, so the
    // stroke's edges touch them. Below 0 the full span applies, and the lower edge lies exactly -v
    // spans under the baseline. Both forms agree at 0.
    const double y = point.v >= 0 ? metrics.baseline + weight / 2 + point.v * (span - weight)
                                  : metrics.baseline + weight / 2 + point.v * span;
    return {point.u * width * 1000, y * 1000};
}

void VuveZirStarterSkeleton::move(UV point) {
    centerlines.moveTo(map(point));
}

void VuveZirStarterSkeleton::line(UV point) {
    centerlines.lineTo(map(point));
}

void VuveZirStarterSkeleton::stroke(const std::vector<UV>& points) {
    if (points.empty()) return;
    move(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) line(points[i]);
}

void VuveZirStarterSkeleton::curve(UV control1, UV control2, UV end) {
    centerlines.curveTo(map(control1), map(control2), map(end));
}

void VuveZirStarterSkeleton::ellipse(double u0, double u1, double v0, double v1) {
    // Opposite corners may come in either order; the minimum and the absolute difference always
    // give a proper rectangle.
    const GraphicsPath::Point low = map({u0, v0}), high = map({u1, v1});
    centerlines.addPath(GraphicsPath::ellipse({std::min(low.x, high.x), std::min(low.y, high.y),
                                               std::fabs(high.x - low.x), std::fabs(high.y - low.y)}));
}

void VuveZirStarterSkeleton::dot(UV centre) {
    const GraphicsPath::Point c = map(centre);
    // The diameter is 1.2 times the stroke: weight 0.1 gives 120 units against 100.
    const double radius = 600 * weight;
    solids.addPath(GraphicsPath::ellipse({c.x - radius, c.y - radius, 2 * radius, 2 * radius}));
}

std::optional<std::vector<VuveZirVectorPath>> VuveZirStarterSkeleton::outlines() const {
    // Written as negated comparisons so that NaN fails too. A weight of zero passes.
    if (!(width > 0) || !std::isfinite(width) || !(weight >= 0)) return std::nullopt;
    const GraphicsStrokeStyle style{
        weight * 1000, terminalCap,
        terminalCap == GraphicsLineCap::square ? GraphicsLineJoin::miter : GraphicsLineJoin::round, 4};
    const GraphicsPath merged = strokedUnion(centerlines, style, solids);

    GraphicsPath scaled;
    // Stroking happens at real proportions so that the pen is equally thick in all directions;
    // only afterwards is x stretched back. With width 0.5, u 0.4 was mapped to 200 and returns to
    // 400.
    const double xScale = 1 / width;
    for (const GraphicsPath::Element& element : merged.elements()) {
        auto at = [&](int i) {
            return GraphicsPath::Point{element.points[i].x * xScale, element.points[i].y};
        };
        switch (element.kind) {
            case GraphicsPath::ElementKind::moveTo:
                scaled.moveTo(at(0));
                break;
            case GraphicsPath::ElementKind::lineTo:
                scaled.lineTo(at(0));
                break;
            case GraphicsPath::ElementKind::quadCurveTo:
                scaled.quadCurveTo(at(0), at(1));
                break;
            case GraphicsPath::ElementKind::curveTo:
                scaled.curveTo(at(0), at(1), at(2));
                break;
            case GraphicsPath::ElementKind::closeSubpath:
                scaled.closeSubpath();
                break;
        }
    }
    std::vector<VuveZirVectorPath> contours = VuveZirVectorPath::from(scaled);
    if (contours.empty()) return std::nullopt;
    std::size_t nodes = 0;
    auto finite = [](const std::optional<VuveZirPoint>& handle) {
        return !handle || (std::isfinite(handle->x) && std::isfinite(handle->y));
    };
    for (const VuveZirVectorPath& contour : contours) {
        // One open or too small contour rejects the whole letter, so callers get a complete set or
        // nothing.
        if (!contour.closed || contour.nodes.size() < 3) return std::nullopt;
        for (const VuveZirVectorNode& node : contour.nodes) {
            // Height is held to 0 to 1, while x and the handles need only be finite and may reach
            // further out.
            if (!std::isfinite(node.point.x) || !(node.point.y >= 0 && node.point.y <= 1))
                return std::nullopt;
            if (!finite(node.incoming) || !finite(node.outgoing)) return std::nullopt;
        }
        nodes += contour.nodes.size();
    }
    // The limit applies to the sum over all contours, not to each one.
    if (nodes > 30000) return std::nullopt;
    return contours;
}

}  // namespace glyphmere
