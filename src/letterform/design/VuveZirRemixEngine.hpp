#pragma once
#include <vector>

#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

// The remix engine's outline geometry: glyph outlines as closed polygons of points in
// drawing-box proportions (y upward), the first point not repeated at the end. In every
// polygon list the engine produces, outer contours have negative signed area and holes
// positive. Pure functions; any thread.
namespace glyphmere::VuveZirRemixEngine {

using Polygon = std::vector<VuveZirPoint>;

// The subpaths of a path as closed polygons in the orientation convention, in the order
// they were finished. Curves are halved until flat (12 levels at most); quadratic curves
// are raised to cubics first. Subpaths of fewer than 3 points or of area 1e-7 or less are
// left out; a subpath that is never closed counts as closed.
std::vector<Polygon> flattened(const GraphicsPath& path);

// Signed area: positive for counter-clockwise order (y upward), 0 for an empty polygon.
double area(const Polygon& polygon);

// Whether the point lies inside the closed polygon under the nonzero winding rule.
bool contains(const Polygon& polygon, const VuveZirPoint& point);

// The box around all points of a polygon list; width and height are at least 0.001.
struct InkBounds {
    double minX = 0;
    double minY = 0;
    double width = 0.001;
    double height = 0.001;

    explicit InkBounds(const std::vector<Polygon>& polygons);
    bool operator==(const InkBounds&) const = default;
};

// A closed ring thinned by Douglas–Peucker over its two halves, split at the point
// farthest from the first: a sub-sequence of the ring in its order that begins with the
// first point, in which every dropped point lies within tolerance of the kept outline (a
// point exactly at the tolerance is dropped). A ring of fewer than 7 points, or one that
// would thin to fewer than 3, comes back unchanged. A negative tolerance counts as 0.
Polygon simplified(const Polygon& ring, double tolerance);

// Whether a polygon list is an acceptable glyph outline: every polygon has an area above
// 1e-6 and does not cross itself, every hole lies inside some outer contour, and no two
// polygons cross.
bool validTopology(const std::vector<Polygon>& polygons);

}  // namespace glyphmere::VuveZirRemixEngine
