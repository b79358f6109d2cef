#pragma once
#include <cairo.h>

namespace glyphmere {

// Adds a closed sub-path of the rectangle with quarter-circle corners of the radius, clockwise
// from the top edge's right end (in y-down coordinates). The radius is used as given: callers
// that may pass more than half a side limit it first.
void roundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace glyphmere
