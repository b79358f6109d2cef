#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirNibStyle.hpp"
#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// One mark of a glyph. Its form follows from which lists are present: vectorPaths makes
// Bézier contours, else contours makes filled polygons, else the pen trail points is
// drawn with the nib.
struct VuveZirStroke {
    static constexpr double defaultWidth = 0.026;

    std::string id = makeUuid();
    std::vector<VuveZirPoint> points;
    double width = defaultWidth;  // proportion of the drawing box's shorter side
    std::optional<VuveZirNibStyle> nibStyle;
    std::optional<std::vector<std::vector<VuveZirPoint>>> contours;  // closed polygons
    std::optional<std::vector<VuveZirVectorPath>> vectorPaths;

    bool isVector() const { return vectorPaths.has_value(); }
    bool isPolygon() const { return !vectorPaths && contours.has_value(); }
    bool isPenTrail() const { return !vectorPaths && !contours; }

    VuveZirNibStyle resolvedNibStyle() const { return nibStyle.value_or(VuveZirNibStyle::round); }
    bool isValid() const;
    bool operator==(const VuveZirStroke&) const = default;
};

void to_json(Json& json, const VuveZirStroke& stroke);
void from_json(const Json& json, VuveZirStroke& stroke);

}  // namespace glyphmere
