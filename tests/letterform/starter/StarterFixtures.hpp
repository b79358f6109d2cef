#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/geometry/VuveZirVectorMath.hpp"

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

}  // namespace glyphmere::test
