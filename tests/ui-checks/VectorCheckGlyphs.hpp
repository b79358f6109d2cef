#pragma once
// A glyph the vector canvas and clipboard checks share.
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"

namespace glyphmere::uicheck {

// An "O": an outer rectangle and a reversed counter, as contours.
inline VuveZirGlyph ringGlyph() {
    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.28, 0.3, 0.44, 0.36}, true);
    counter.reverse();
    VuveZirStroke stroke;
    stroke.vectorPaths =
        std::vector<VuveZirVectorPath>{VuveZirVectorMath::rectangle({0.1, 0.18, 0.8, 0.6}, true), counter};
    VuveZirGlyph glyph;
    glyph.character = "O";
    glyph.strokes = {stroke};
    glyph.contourDesignWidth = 0.62;
    return glyph;
}

}  // namespace glyphmere::uicheck
