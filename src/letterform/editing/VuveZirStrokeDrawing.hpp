#pragma once
#include <vector>

#include "letterform/document/VuveZirStroke.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

typedef struct _cairo cairo_t;

namespace glyphmere {

// Paints a glyph's strokes, in order, into the rectangle that stands for the drawing box:
// Bézier contours and polygon contours filled (non-zero rule), pen strokes by nib and pen
// pressure. A point (x, y) lands at (minX + x·width, minY + y·height), so callers that
// want y to grow upward flip their own transform. The glyph is composited once at the
// colour's alpha, so overlaps do not darken. The context's state is left as it was; a
// null context draws nothing.
void vuveZirDrawStrokes(const std::vector<VuveZirStroke>& strokes, cairo_t* cr, const GraphicsRect& rect,
                        VuveZirVectorMath::Color color);

}  // namespace glyphmere
