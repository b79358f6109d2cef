// Letters constructed from template skeletons.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
    const double aLimit = letter == "A" ? 0.24 * designWidth : std::numeric_limits<double>::infinity();
    const int passes = preserveWeight ? 3 : 1;
    const std::pair<double, double> insets =
        priorUsed ? std::pair{0.0, 0.0} : (capital ? style.upperInsets : style.lowerInsets);
    const bool upright = std::fabs(style.slant) < 0.12;
    const double targetInk = upright ? designWidth * (1 - insets.first - insets.second) : designWidth;
    const double left = upright ? insets.first : 0, right = upright ? insets.second : 0;

    std::vector<GraphicsLineCap> caps = {GraphicsLineCap::round};
    if (style.terminalCap != GraphicsLineCap::round) caps = {GraphicsLineCap::square, GraphicsLineCap::round};

    for (const GraphicsLineCap cap : caps) {
        for (const double factor : {1.0, 0.9, 0.8, 0.68, 0.55, 0.42}) {
            const double weight = std::max(std::min(aLimit, weightCap * factor), 0.008);
            double nominal = designWidth;
            std::optional<std::vector<VuveZirVectorPath>> contours;
            for (int pass = 0; pass < passes; ++pass) {
                VuveZirStarterSkeleton skeleton;
                skeleton.width = nominal;
                skeleton.metrics = metrics;
                skeleton.weight = weight;
                skeleton.terminalCap = cap;
                skeleton.descenderDepth = style.descenderDepth;
                skeleton.plainStem = style.plainStem && !style.fixedAdvance;
                skeleton.draw(letter);
                contours = skeleton.outlines();
                if (!contours || contours->empty()) break;
                const double ink = nominal * boundsOf(*contours).width / 1000;
                if (!(ink > 0) || pass == passes - 1) break;
                nominal *= targetInk / ink;
            }
            if (!contours || contours->empty()) continue;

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
