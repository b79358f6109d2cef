// Region booleans of GraphicsPath through Clipper: curves are flattened, coordinates scaled
// to integers, and the result read back as closed line polygons.
#include <cmath>

#include <polyclipping/clipper.hpp>

#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/Error.hpp"

namespace glyphmere {
namespace {

// Path units per integer unit: 1/10,000, far finer than any outline needs, while valid
// contours (path space −2,000…3,000) stay inside Clipper's fast 62-bit range.
constexpr double scale = 10000;
// Beyond this magnitude the scaled values would leave Clipper's range.
constexpr double largestCoordinate = 1e8;

// Throws instead of clamping, so one bad point in either operand aborts the whole boolean.
ClipperLib::Paths clipperPaths(const GraphicsPath& path, double tolerance) {
    ClipperLib::Paths result;
    for (const auto& polygon : path.polygons(tolerance)) {
        ClipperLib::Path converted;
        converted.reserve(polygon.size());
        for (const GraphicsPath::Point& p : polygon) {
            // The finite test is needed on its own: NaN compares false with the limit and would
            // otherwise reach llround, whose result for it is unspecified.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > largestCoordinate ||
                std::fabs(p.y) > largestCoordinate) {
                throw Error("Glyphmere.Geometry",
                            "The shapes reach too far outside the drawing to be combined.");
            }
            // Rounds to the nearest unit rather than truncating: x = 12.34567 scales to 123456.7,
            // is stored as 123457 and reads back as 12.3457.
            converted.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                                   static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
        }
        result.push_back(std::move(converted));
    }
    return result;
}

GraphicsPath pathOf(const ClipperLib::Paths& polygons) {
    GraphicsPath path;
    for (const ClipperLib::Path& polygon : polygons) {
        // Fewer than three points enclose no area.
        if (polygon.size() < 3) continue;
        bool first = true;
        for (const ClipperLib::IntPoint& p : polygon) {
            const GraphicsPath::Point point{static_cast<double>(p.X) / scale,
                                            static_cast<double>(p.Y) / scale};
            // Clipper does not repeat the start point at the end of a polygon, so closeSubpath
            // supplies the last edge.
            if (first) {
                path.moveTo(point);
                first = false;
            } else {
                path.lineTo(point);
            }
        }
        path.closeSubpath();
    }
    return path;
}

// A null clip leaves the subject alone in the operation, which is how normalized merges a path
// with itself.
GraphicsPath execute(ClipperLib::ClipType type, const GraphicsPath& subject, const GraphicsPath* clip,
                     double tolerance) {
    ClipperLib::Clipper clipper;
    const ClipperLib::Paths subjectPaths = clipperPaths(subject, tolerance);
    clipper.AddPaths(subjectPaths, ClipperLib::ptSubject, true);
    if (clip) {
        const ClipperLib::Paths clipPaths = clipperPaths(*clip, tolerance);
        clipper.AddPaths(clipPaths, ClipperLib::ptClip, true);
    }
    ClipperLib::Paths solution;
    // The two fill rules are for subject and clip. Under nonzero, two overlapping contours turning
    // the same way sum to 2 and stay filled, while opposite ones sum to 0 and leave a hole, so
    // contour direction matters in both operands.
    if (!clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) {
        throw Error("Glyphmere.Geometry", "The shapes could not be combined.");
    }
    return pathOf(solution);
}

}  // namespace

GraphicsPath GraphicsPath::normalized(double tolerance) const {
    return execute(ClipperLib::ctUnion, *this, nullptr, tolerance);
}

// Operand order matters here: only area of this path can remain.
GraphicsPath GraphicsPath::subtracting(const GraphicsPath& other, double tolerance) const {
    return execute(ClipperLib::ctDifference, *this, &other, tolerance);
}

// Shapes that do not overlap give an empty path, not an error.
GraphicsPath GraphicsPath::intersection(const GraphicsPath& other, double tolerance) const {
    return execute(ClipperLib::ctIntersection, *this, &other, tolerance);
}

}  // namespace glyphmere
