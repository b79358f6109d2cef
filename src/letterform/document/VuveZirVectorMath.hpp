#pragma once
#include <array>
#include <utility>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

typedef struct _cairo cairo_t;

// Contour geometry of letterform glyphs, in box proportions unless said otherwise.
namespace glyphmere::VuveZirVectorMath {

// Cubic circle constant 4(√2 − 1)/3.
inline constexpr double circleHandle = 0.5522847498307936;

// a + t·(b − a), without pressure or tilt.
VuveZirPoint mix(const VuveZirPoint& a, const VuveZirPoint& b, double t);
// De Casteljau split of a cubic (only the first four controls are used; p0 and p3 pass
// through unchanged).
std::pair<std::array<VuveZirPoint, 4>, std::array<VuveZirPoint, 4>> split(
    const std::array<VuveZirPoint, 4>& controls, double t);
std::pair<std::array<VuveZirPoint, 4>, std::array<VuveZirPoint, 4>> split(
    const std::vector<VuveZirPoint>& controls, double t);
VuveZirPoint evaluate(const std::array<VuveZirPoint, 4>& controls, double t);

// The glyph seen as contours: vector strokes as stored, polygons as closed corner
// contours with ids derived from the stroke's id; pen trails contribute nothing.
std::vector<VuveZirVectorPath> paths(const VuveZirGlyph& glyph);
// The glyph with its polygon and vector strokes replaced by one stroke holding the
// contours (after the pen strokes); nothing is validated.
VuveZirGlyph replacingPaths(const VuveZirGlyph& glyph, const std::vector<VuveZirVectorPath>& contours);
// A closed counter-clockwise rectangle or ellipse contour filling the rectangle.
VuveZirVectorPath rectangle(const GraphicsRect& rect, bool ellipse);
GraphicsRect bounds(const std::vector<VuveZirPoint>& points);

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};
// Fills the closed contours (nonzero rule) mapped into the view rectangle and, with
// showOpen, strokes the open ones 1.5 units wide.
void draw(const std::vector<VuveZirVectorPath>& contours, cairo_t* cr, const GraphicsRect& rect, Color color,
          bool showOpen = true);

}  // namespace glyphmere::VuveZirVectorMath
