#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

typedef struct _cairo cairo_t;

namespace glyphmere {

// One node of a Bézier contour. Handles are absolute positions in box proportions.
struct VuveZirVectorNode {
    std::string id = makeUuid();
    VuveZirPoint point;
    std::optional<VuveZirPoint> incoming;  // control point of the segment ending here
    std::optional<VuveZirPoint> outgoing;  // control point of the segment starting here
    bool smooth = false;

    bool isValid() const;
    bool operator==(const VuveZirVectorNode&) const = default;
};

// One cubic Bézier contour. Segment i runs from node i to node i + 1; a closed contour
// has one more segment, from the last node back to node 0.
struct VuveZirVectorPath {
    std::string id = makeUuid();
    std::vector<VuveZirVectorNode> nodes;
    bool closed = false;

    static constexpr double defaultFlatteningTolerance = 0.00015;

    bool isValid() const;
    int segmentCount() const;
    // [p0, p1, p2, p3] of segment i (0 ≤ i < node count); a missing handle coincides
    // with its anchor.
    std::array<VuveZirPoint, 4> controls(int segment) const;
    bool isCurve(int segment) const;

    // Polyline approximation; a closed contour does not repeat node 0 at the end.
    std::vector<VuveZirPoint> flattened(double tolerance = defaultFlatteningTolerance) const;
    // Splits one segment at t (a curve keeps its shape; t is clamped to 0.001…0.999).
    void insertNode(int segment, double t);
    void reverse();
    // Marks node k smooth or corner; a smooth node gets aligned handles.
    void setSmooth(int k, bool smooth);

    // SVG path data: x × xScale × 1000, (1 − y) × 1000 with four decimals.
    std::string svg(double xScale) const;
    // The contour in path space (box × 1000, y upward).
    GraphicsPath cgPath() const;
    // Reads a path in path space back into contours (new ids, corner nodes).
    static std::vector<VuveZirVectorPath> from(const GraphicsPath& path);
    // Appends the contour, mapped into the view rectangle (box y = 0 at its minimum y),
    // to the current Cairo path.
    void bezier(cairo_t* cr, const GraphicsRect& rect) const;

    bool operator==(const VuveZirVectorPath&) const = default;
};

void to_json(Json& json, const VuveZirVectorNode& node);
void from_json(const Json& json, VuveZirVectorNode& node);
void to_json(Json& json, const VuveZirVectorPath& path);
void from_json(const Json& json, VuveZirVectorPath& path);

// "%.Nf" as the en_US_POSIX locale writes it, whatever the process locale.
std::string vuveZirFixed(double value, int fractionDigits);

}  // namespace glyphmere
