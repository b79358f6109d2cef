#pragma once
// Path helpers shared by the starter's outline transforms, derivation rules and driver.
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/geometry/GraphicsPathStroking.hpp"

namespace glyphmere::starter {

// Curve flattening of the booleans, the same criterion the stroking uses.
inline constexpr double flattening = 0.3;

// The region either path fills; each operand is normalised on its own first, so a contour
// turning the other way does not cancel the other operand's ink.
GraphicsPath united(const GraphicsPath& a, const GraphicsPath& b);
// The path with every point mapped by x → sx·x + tx, y → sy·y + ty.
GraphicsPath mapped(const GraphicsPath& path, double sx, double sy, double tx = 0, double ty = 0);
// A rectangle (x, y, width, height), already in path units.
GraphicsPath box(double x, double y, double width, double height);
// The polyline through the points (path units) stroked into an outline.
GraphicsPath strokedPolyline(const std::vector<GraphicsPath::Point>& points, double width,
                             GraphicsLineCap cap, GraphicsLineJoin join);

// A new stroke holding the contours as its Bézier contours.
VuveZirStroke newStroke(std::vector<VuveZirVectorPath> contours);
// A new glyph of one stroke with the contours; nothing when it is not valid with artwork.
std::optional<VuveZirGlyph> outlineGlyph(const std::string& character,
                                         std::vector<VuveZirVectorPath> contours, double left, double right,
                                         double designWidth);

// A run of inside samples: the index of its first one and of the first outside sample after.
struct SampleRun {
    int start = 0;
    int end = 0;
};
// Runs along samples 0 … count − 1 where inside(i) holds; sample count is outside.
template <class Inside>
std::vector<SampleRun> sampleRuns(int count, Inside inside) {
    std::vector<SampleRun> runs;
    int start = -1;  // the first inside sample of the open run, −1 outside one
    for (int i = 0; i <= count; ++i) {
        const bool in = i < count && inside(i);
        if (in && start < 0) start = i;
        if (!in && start >= 0) {
            runs.push_back({start, i});
            start = -1;
        }
    }
    return runs;
}

}  // namespace glyphmere::starter
