#pragma once
#include <optional>

#include "platform/Json.hpp"

namespace glyphmere {

// One sampled pen position, also the point type of polygons and Bézier nodes. x and y are
// proportions of the glyph's drawing box (y upward).
struct VuveZirPoint {
    double x = 0;
    double y = 0;
    std::optional<double> pressure;  // 0…1
    std::optional<double> tiltX;     // −1…1
    std::optional<double> tiltY;     // −1…1

    bool isValid() const;
    bool operator==(const VuveZirPoint&) const = default;
};

void to_json(Json& json, const VuveZirPoint& point);
void from_json(const Json& json, VuveZirPoint& point);

}  // namespace glyphmere
