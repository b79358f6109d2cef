/*
 * Builds the outline from four corner arcs; cairo_arc itself draws the straight edges between
 * them.
 */
#include "platform/CairoPaths.hpp"

#include <numbers>

namespace glyphmere {

void roundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    constexpr double quarter = std::numbers::pi / 2;
    // Drops the current point, which the first arc would otherwise join with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

}  // namespace glyphmere
