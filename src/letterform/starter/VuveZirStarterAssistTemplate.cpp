// Letters constructed from template skeletons.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"
#include "letterform/starter/VuveZirStarterSkeleton.hpp"

namespace glyphmere::VuveZirStarterAssist {
namespace {

double baseWidth(const std::string& letter, bool capital) {
    if (letter == "M" || letter == "W") return 0.84;
    if (letter == "I") return 0.34;
    if (letter == "J") return 0.5;
    if (letter == "m" || letter == "w") return 0.82;
    if (letter == "i" || letter == "l") return 0.29;
    if (letter == "j") return 0.4;
    if (letter == "f" || letter == "r" || letter == "t") return 0.43;
    return capital ? 0.65 : 0.57;
}

GraphicsRect boundsOf(const std::vector<VuveZirVectorPath>& contours) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : contours) path.addPath(contour.cgPath());
    return path.boundingBox();
}

// The counters of a stroked skeleton (x as a fraction of `width`): the contours turning against
// the largest one, each by how far across it is (four times its area over its perimeter: a
// circle's diameter, twice a slit's width), in drawing-box units.
std::vector<double> counterSides(const std::vector<VuveZirVectorPath>& contours, double width) {
    std::vector<double> areas, perimeters;
    for (const VuveZirVectorPath& contour : contours) {
        double area = 0, perimeter = 0;
        const std::size_t n = contour.nodes.size();
        for (std::size_t i = 0; i < n; ++i) {
            const VuveZirPoint& a = contour.nodes[i].point;
            const VuveZirPoint& b = contour.nodes[(i + 1) % n].point;
            area += (a.x * b.y - b.x * a.y) * width / 2;
            perimeter += std::hypot((b.x - a.x) * width, b.y - a.y);
        }
        areas.push_back(area);
        perimeters.push_back(perimeter);
    }
    std::size_t outer = 0;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (std::fabs(areas[i]) > std::fabs(areas[outer])) outer = i;
    std::vector<double> sides;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        if (areas[i] == 0 || (areas[i] > 0) == (areas[outer] > 0)) continue;
        sides.push_back(4 * std::fabs(areas[i]) / perimeters[i]);
    }
    return sides;
}

// Whether a stroke left as many counters open as a hairline skeleton of the letter has (those
// 0.08 across or more, not the slivers where strokes meet), each at least half the stroke
// across and at least a third of the hairline's smallest such counter, so that it shows in
// print and on screen; and no more holes 0.02 across or more (an aperture the stroke closed,
// pinholes left between strokes).
bool countersOpen(const std::vector<double>& sides, const std::vector<double>& hairline, double weight) {
    const auto open = [](const std::vector<double>& all, double least) {
        return std::count_if(all.begin(), all.end(), [&](double side) { return side >= least; });
    };
    const auto wanted = open(hairline, 0.08);
    double smallest = 1;
    for (const double side : hairline)
        if (side >= 0.08) smallest = std::min(smallest, side);
    const double least = wanted > 0 ? std::max(weight / 2, smallest / 3) : weight / 2;
    return open(sides, least) >= wanted && open(sides, 0.02) <= wanted;
}

// The share of the contours' box that they fill (nodes taken as a polygon, x as a fraction of
// `width`; counters turn the other way and take their area off).
double filledShare(const std::vector<VuveZirVectorPath>& contours, double width) {
    double area = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const VuveZirVectorPath& contour : contours) {
        const std::size_t n = contour.nodes.size();
        for (std::size_t i = 0; i < n; ++i) {
            const VuveZirPoint& a = contour.nodes[i].point;
            const VuveZirPoint& b = contour.nodes[(i + 1) % n].point;
            area += (a.x * b.y - b.x * a.y) * width / 2;
            minX = std::min(minX, a.x * width), maxX = std::max(maxX, a.x * width);
            minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
        }
    }
    const double box = (maxX - minX) * (maxY - minY);
    return box > 0 ? std::fabs(area) / box : 0;
}

// Strokes so heavy that they fill more of the letter's box than this run together: an s or z
// becomes a blob with notches.
constexpr double filledLimit = 0.72;

}  // namespace

std::optional<VuveZirGlyph> templateGlyph(const std::string& letter, const VuveZirStarterStyle& style,
                                          bool preserveWeight, bool useWidthPrior) {
    const bool capital = vuveZirStarterIsCapital(letter);
    const VuveZirMetrics& metrics = style.metrics;

    std::optional<double> priorWidth;
    if (useWidthPrior && style.widthPrior) {
        const auto found = style.widthPrior->widths.find(letter);
        if (found != style.widthPrior->widths.end()) priorWidth = found->second;
    }
    const double candidateBearing =
        style.bearing(letter, true) + (style.widthPrior ? style.widthPrior->origin(letter) : 0.0);
    const bool priorUsed = priorWidth && candidateBearing >= 0 && candidateBearing <= 0.4;
    const double designWidth =
        priorUsed ? *priorWidth
                  : std::clamp(style.anatomicalWidth(baseWidth(letter, capital), letter), 0.02, 2.5);

    double weightCap = std::min(style.weight, 0.65 * (metrics.xHeight - metrics.baseline));
    if (letter == "S" || letter == "s") weightCap *= 0.78;
    // A's strokes stop at a quarter of its width however heavy the style.
    if (letter == "A") weightCap = std::min(weightCap, 0.24 * designWidth);
    const int passes = preserveWeight ? 3 : 1;
    const std::pair<double, double> insets =
        priorUsed ? std::pair{0.0, 0.0} : (capital ? style.upperInsets : style.lowerInsets);
    const bool upright = std::fabs(style.slant) < 0.12;
    const double targetInk = upright ? designWidth * (1 - insets.first - insets.second) : designWidth;
    const double left = upright ? insets.first : 0, right = upright ? insets.second : 0;

    std::vector<GraphicsLineCap> caps = {GraphicsLineCap::round};
    if (style.terminalCap != GraphicsLineCap::round) caps = {GraphicsLineCap::square, GraphicsLineCap::round};

    for (const GraphicsLineCap cap : caps) {
        const auto skeletonOf = [&](double width, double weight) {
            VuveZirStarterSkeleton skeleton;
            skeleton.width = width;
            skeleton.metrics = metrics;
            skeleton.weight = weight;
            skeleton.terminalCap = cap;
            skeleton.descenderDepth = style.descenderDepth;
            skeleton.plainStem = style.plainStem && !style.fixedAdvance;
            skeleton.draw(letter);
            return skeleton;
        };
        // The counters of the letter at a width and weight; an arch on stems stands on a bar
        // along the baseline, which closes the counter it opens below.
        const bool arch = letter == "h" || letter == "m" || letter == "n";
        const auto counters = [&](double width, double weight) {
            VuveZirStarterSkeleton skeleton = skeletonOf(width, weight);
            if (arch) skeleton.stroke({{-0.2, 0}, {1.2, 0}});
            const auto contours = skeleton.outlines();
            return contours ? counterSides(*contours, width) : std::vector<double>{};
        };
        const std::vector<double> hairline = counters(designWidth, 0.008);
        for (const double factor : {1.0, 0.9, 0.8, 0.68, 0.55, 0.42, 0.3}) {
            const double weight = std::max(weightCap * factor, 0.008);
            double nominal = designWidth;
            std::optional<std::vector<VuveZirVectorPath>> contours;
            for (int pass = 0; pass < passes; ++pass) {
                contours = skeletonOf(nominal, weight).outlines();
                if (!contours || contours->empty()) break;
                const double ink = nominal * boundsOf(*contours).width / 1000;
                if (!(ink > 0) || pass == passes - 1) break;
                nominal *= targetInk / ink;
            }
            if (!contours || contours->empty()) continue;
            // A heavier stroke would fill a counter: try a lighter one.
            if (!countersOpen(counters(nominal, weight), hairline, weight)) continue;
            // So would one that fills the box; the lightest try stays whatever it fills.
            if (factor > 0.3 && filledShare(*contours, nominal) > filledLimit) continue;

            auto slanted = [&](VuveZirPoint& p) {
                p.x += style.slant * (p.y - metrics.baseline) / designWidth;
            };
            for (VuveZirVectorPath& contour : *contours) {
                for (VuveZirVectorNode& node : contour.nodes) {
                    slanted(node.point);
                    if (node.incoming) slanted(*node.incoming);
                    if (node.outgoing) slanted(*node.outgoing);
                }
            }
            const GraphicsRect box = boundsOf(*contours);
            if (box.isNull() || !(box.width > 0)) continue;
            auto fitted = [&](double x) {
                return left + (1 - left - right) * (x * 1000 - box.minX()) / box.width;
            };
            for (VuveZirVectorPath& contour : *contours) {
                for (VuveZirVectorNode& node : contour.nodes) {
                    node.point.x = std::clamp(fitted(node.point.x), 0.0, 1.0);
                    if (node.incoming) node.incoming->x = fitted(node.incoming->x);
                    if (node.outgoing) node.outgoing->x = fitted(node.outgoing->x);
                }
            }

            VuveZirStroke stroke;
            stroke.vectorPaths = std::move(*contours);
            VuveZirGlyph glyph;
            glyph.character = letter;
            glyph.strokes = {std::move(stroke)};
            glyph.leftSideBearing = priorUsed ? candidateBearing : style.bearing(letter, true);
            glyph.rightSideBearing = style.bearing(letter, false);
            glyph.contourDesignWidth = designWidth;
            if (glyph.isValid() && glyph.hasArtwork()) return glyph;
        }
    }
    if (priorUsed) return templateGlyph(letter, style, preserveWeight, false);
    return std::nullopt;
}

}  // namespace glyphmere::VuveZirStarterAssist
