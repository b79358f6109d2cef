#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere::test {

// A drawn letter of closed rectangle contours, given in box proportions.
inline VuveZirGlyph boxLetter(const std::string& character, double designWidth,
                              const std::vector<GraphicsRect>& rects, double left = 0.08,
                              double right = 0.08) {
    VuveZirStroke stroke;
    stroke.vectorPaths.emplace();
    for (const GraphicsRect& rect : rects)
        stroke.vectorPaths->push_back(VuveZirVectorMath::rectangle(rect, false));
    VuveZirGlyph glyph;
    glyph.character = character;
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = designWidth;
    glyph.leftSideBearing = left;
    glyph.rightSideBearing = right;
    return glyph;
}

// The contours of a glyph as one path in path units.
inline GraphicsPath inkOf(const VuveZirGlyph& glyph) {
    GraphicsPath path;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) path.addPath(contour.cgPath());
    return path;
}

// The on-curve points of every contour, contour by contour.
inline std::vector<VuveZirPoint> anchorsOf(const VuveZirGlyph& glyph) {
    std::vector<VuveZirPoint> points;
    for (const VuveZirVectorPath& contour : VuveZirVectorMath::paths(glyph)) {
        for (const VuveZirVectorNode& node : contour.nodes) points.push_back(node.point);
    }
    return points;
}

// The drawn letters of the starter fixtures: H, O, P, n, o, p in closed rectangles and
// ellipses (a ring is an ellipse with a reversed inner ellipse as its counter).
inline VuveZirGlyph referenceLetter(const std::string& letter) {
    auto shapes = [&](double designWidth, std::vector<std::pair<GraphicsRect, bool>> parts) {
        VuveZirStroke stroke;
        stroke.vectorPaths.emplace();
        for (const auto& [rect, ellipse] : parts)
            stroke.vectorPaths->push_back(VuveZirVectorMath::rectangle(rect, ellipse));
        VuveZirGlyph glyph;
        glyph.character = letter;
        glyph.strokes = {stroke};
        glyph.contourDesignWidth = designWidth;
        return glyph;
    };
    auto ring = [&](double top, double designWidth) {
        VuveZirGlyph glyph = shapes(
            designWidth, {{{0.13, 0.18, 0.74, top - 0.18}, true}, {{0.27, 0.28, 0.46, top - 0.38}, true}});
        (*glyph.strokes[0].vectorPaths)[1].reverse();
        return glyph;
    };
    if (letter == "H")
        return shapes(0.65, {{{0.15, 0.18, 0.095, 0.6}, false},
                             {{0.75, 0.18, 0.095, 0.6}, false},
                             {{0.21, 0.44, 0.59, 0.09}, false}});
    if (letter == "O") return ring(0.78, 0.65);
    if (letter == "P")
        return shapes(0.65, {{{0.17, 0.18, 0.11, 0.6}, false}, {{0.22, 0.45, 0.66, 0.33}, true}});
    if (letter == "n")
        return shapes(0.57, {{{0.17, 0.18, 0.11, 0.38}, false},
                             {{0.73, 0.18, 0.11, 0.3}, false},
                             {{0.24, 0.47, 0.55, 0.09}, false}});
    if (letter == "o") return ring(0.56, 0.57);
    if (letter == "p")
        return shapes(0.57, {{{0.16, 0.03, 0.11, 0.53}, false}, {{0.22, 0.18, 0.66, 0.38}, true}});
    return {};
}

// A project of the default character set with the listed reference letters drawn.
inline VuveZirProject referenceProject(const std::vector<std::string>& letters) {
    VuveZirProject project = VuveZirProject::make(std::nullopt, "Disposable starter specimen");
    for (const std::string& letter : letters) project.glyphs[letter] = referenceLetter(letter);
    return project;
}

}  // namespace glyphmere::test
