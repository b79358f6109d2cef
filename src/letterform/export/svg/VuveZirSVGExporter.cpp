#include "letterform/export/svg/VuveZirSVGExporter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "letterform/geometry/VuveZirVectorPath.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"

namespace glyphmere::VuveZirSVGExporter {
namespace {

constexpr const char* ink = "#111111";

std::string F(double value) {
    return vuveZirFixed(value, 3);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string esc(const std::string& text) {
    std::string result = replaceAll(text, "&", "&amp;");
    result = replaceAll(result, "<", "&lt;");
    result = replaceAll(result, ">", "&gt;");
    result = replaceAll(result, "\"", "&quot;");
    return replaceAll(result, "'", "&apos;");
}

using Attributes = std::vector<std::pair<const char*, std::string>>;

std::string element(const char* name, const Attributes& attributes) {
    std::string line = std::string("  <") + name;
    for (const auto& [attribute, value] : attributes)
        line += std::string(" ") + attribute + "=\"" + value + "\"";
    return line + "/>";
}

struct Space {
    double xScale;
    double X(const VuveZirPoint& p) const { return p.x * xScale * 1000; }
    double Y(const VuveZirPoint& p) const { return (1 - p.y) * 1000; }
};

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string vectorElements(const VuveZirStroke& stroke, double xScale) {
    std::vector<std::string> lines;
    std::vector<std::string> closed;
    for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
        if (path.closed) closed.push_back(path.svg(xScale));
    }
    std::string filled = joined(closed, " ");
    if (!filled.empty())
        lines.push_back(element("path", {{"d", filled}, {"fill", ink}, {"fill-rule", "nonzero"}}));
    for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
        if (path.closed) continue;
        lines.push_back(element(
            "path", {{"d", path.svg(xScale)}, {"fill", "none"}, {"stroke", ink}, {"stroke-width", "1"}}));
    }
    return joined(lines, "\n");
}

std::string polygonElement(const VuveZirStroke& stroke, const Space& space) {
    std::vector<std::string> runs;
    for (const auto& polygon : *stroke.contours) {
        std::vector<std::string> points;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            points.push_back(std::string(i == 0 ? "M" : "L") + F(space.X(polygon[i])) + "," +
                             F(space.Y(polygon[i])));
        }
        runs.push_back(joined(points, " ") + " Z");
    }
    return element("path", {{"d", joined(runs, " ")}, {"fill", ink}, {"fill-rule", "nonzero"}});
}

std::string dot(const VuveZirStroke& stroke, const Space& space, double sizeScale) {
    const VuveZirPoint& p = stroke.points.front();
    const double s = sizeScale * stroke.width * VuveZirDrawingOperations::pressureScale(p) * 1000;
    const double x = space.X(p), y = space.Y(p);
    switch (stroke.resolvedNibStyle()) {
        case VuveZirNibStyle::marker:
            return element("rect", {{"x", F(x - (s * 1.28) * 0.5)},
                                    {"y", F(y - s * 0.32)},
                                    {"width", F(s * 1.28)},
                                    {"height", F(s * 0.64)},
                                    {"rx", F(s * 0.08)},
                                    {"fill", ink}});
        case VuveZirNibStyle::outline:
            return element("circle", {{"cx", F(x)},
                                      {"cy", F(y)},
                                      {"r", F(s * 0.5)},
                                      {"fill", "none"},
                                      {"stroke", ink},
                                      {"stroke-width", F(std::max(s * 0.14, 2.0))}});
        case VuveZirNibStyle::round:
            break;
    }
    return element("circle", {{"cx", F(x)}, {"cy", F(y)}, {"r", F(s * 0.5)}, {"fill", ink}});
}

std::string trail(const VuveZirStroke& stroke, const Space& space, double sizeScale) {
    const VuveZirNibStyle nib = stroke.resolvedNibStyle();
    const bool marker = nib == VuveZirNibStyle::marker;
    const double f = marker ? 1.28 : 1.0;
    const char* cap = marker ? "square" : "round";
    const char* join = marker ? "bevel" : "round";
    const double w = stroke.width;
    const auto& points = stroke.points;
    const bool hasPressure = std::any_of(points.begin(), points.end(),
                                         [](const VuveZirPoint& p) { return p.pressure.has_value(); });
    if (hasPressure) {
        std::vector<std::string> lines;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const VuveZirPoint& a = points[i - 1];
            const VuveZirPoint& b = points[i];
            const double qa = VuveZirDrawingOperations::pressureScale(a);
            const double qb = VuveZirDrawingOperations::pressureScale(b);
            lines.push_back(
                element("line", {{"x1", F(space.X(a))},
                                 {"y1", F(space.Y(a))},
                                 {"x2", F(space.X(b))},
                                 {"y2", F(space.Y(b))},
                                 {"stroke", ink},
                                 {"stroke-width", F(sizeScale * f * ((qa + qb) * 0.5 * w) * 1000)},
                                 {"stroke-linecap", cap}}));
        }
        return joined(lines, "\n");
    }
    std::vector<std::string> coordinates;
    for (const VuveZirPoint& p : points) coordinates.push_back(F(space.X(p)) + "," + F(space.Y(p)));
    return element("polyline", {{"points", joined(coordinates, " ")},
                                {"fill", "none"},
                                {"stroke", ink},
                                {"stroke-width", F(sizeScale * w * f * 1000)},
                                {"stroke-linecap", cap},
                                {"stroke-linejoin", join}});
}

}  // namespace

std::string outlineElements(const VuveZirStroke& stroke, double xScale) {
    const auto& points = stroke.points;
    const std::size_t n = points.size();
    if (n < 2) return {};
    const Space space{xScale};
    const double sizeScale = std::min(xScale, 1.0);
    std::vector<std::pair<double, double>> samples;
    for (const VuveZirPoint& p : points) samples.emplace_back(space.X(p), space.Y(p));
    std::vector<std::string> leftRail, rightRail;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& previous = samples[k == 0 ? 0 : k - 1];
        const auto& next = samples[std::min(k + 1, n - 1)];
        const double dx = next.first - previous.first, dy = next.second - previous.second;
        const double length = std::max(std::sqrt(dx * dx + dy * dy), 0.001);
        const double h = VuveZirDrawingOperations::pressureScale(points[k]) * sizeScale * stroke.width * 500;
        const auto [x, y] = samples[k];
        leftRail.push_back(F(x - dy / length * h) + "," + F(y + dx / length * h));
        rightRail.push_back(F(x + dy / length * h) + "," + F(y - dx / length * h));
    }
    const std::string width = F(std::max(sizeScale * stroke.width * 140, 2.0));
    auto rail = [&](const std::vector<std::string>& railPoints) {
        return element("polyline", {{"points", joined(railPoints, " ")},
                                    {"fill", "none"},
                                    {"stroke", ink},
                                    {"stroke-width", width},
                                    {"stroke-linecap", "round"},
                                    {"stroke-linejoin", "round"}});
    };
    return rail(leftRail) + "\n" + rail(rightRail);
}

std::string string(const std::string& projectName, const VuveZirGlyph& glyph, const VuveZirMetrics& metrics) {
    const double xScale = glyph.contourDesignWidth.value_or(1.0);
    const double sizeScale = std::min(xScale, 1.0);
    const double W = glyph.contourDesignWidth ? *glyph.contourDesignWidth * 1000 : 1000;
    const Space space{xScale};

    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + F(W) +
            " 1000\" role=\"img\" aria-label=\"" + esc(projectName) + " glyph " + esc(glyph.character) +
            "\">\n";
    text += "  <metadata>Glyphmere Dizivadevu Vodazi; character=" + esc(glyph.character) +
            "; baseline=" + F(metrics.baseline) + "; x-height=" + F(metrics.xHeight) +
            "; cap-height=" + F(metrics.capHeight) + "; left-side-bearing=" + F(glyph.leftSideBearing) +
            "; right-side-bearing=" + F(glyph.rightSideBearing) + "</metadata>\n";

    std::vector<std::string> pieces;
    for (const VuveZirStroke& stroke : glyph.strokes) {
        if (stroke.vectorPaths) {
            pieces.push_back(vectorElements(stroke, xScale));
        } else if (stroke.contours) {
            pieces.push_back(polygonElement(stroke, space));
        } else if (stroke.points.size() == 1) {
            pieces.push_back(dot(stroke, space, sizeScale));
        } else if (stroke.points.size() >= 2) {
            pieces.push_back(stroke.resolvedNibStyle() == VuveZirNibStyle::outline
                                 ? outlineElements(stroke, xScale)
                                 : trail(stroke, space, sizeScale));
        }
    }
    text += joined(pieces, "\n");
    text += "\n</svg>";
    return text;
}

std::vector<std::uint8_t> data(const std::string& projectName, const VuveZirGlyph& glyph,
                               const VuveZirMetrics& metrics) {
    std::string text = string(projectName, glyph, metrics);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace glyphmere::VuveZirSVGExporter
