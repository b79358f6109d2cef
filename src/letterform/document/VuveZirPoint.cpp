/*
 * Checks a pen position and moves it to and from JSON; reading does not apply the ranges, so
 * isValid() is a separate step.
 */
#include "letterform/document/VuveZirPoint.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {

bool VuveZirPoint::isValid() const {
    // Both ends are included, so points on the edge of the box, such as (0, 1), pass.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 1 || y < 0 || y > 1) return false;
    // An absent pressure or tilt is valid. A present one must be finite, because NaN would slip
    // through the range comparisons.
    if (pressure && (!std::isfinite(*pressure) || *pressure < 0 || *pressure > 1)) return false;
    if (tiltX && (!std::isfinite(*tiltX) || std::fabs(*tiltX) > 1)) return false;
    if (tiltY && (!std::isfinite(*tiltY) || std::fabs(*tiltY) > 1)) return false;
    return true;
}

// Starting from an empty object drops whatever the target held before, so no old optional member
// is left behind.
void to_json(Json& json, const VuveZirPoint& point) {
    json = Json::object();
    json["x"] = point.x;
    json["y"] = point.y;
    VuveZirCoding::setOptional(json, "pressure", point.pressure);
    VuveZirCoding::setOptional(json, "tiltX", point.tiltX);
    VuveZirCoding::setOptional(json, "tiltY", point.tiltY);
}

void from_json(const Json& json, VuveZirPoint& point) {
    using namespace VuveZirCoding;
    requireObject(json, "a point");
    point.x = requiredNumber(json, "x");
    point.y = requiredNumber(json, "y");
    point.pressure = optionalNumber(json, "pressure");
    point.tiltX = optionalNumber(json, "tiltX");
    point.tiltY = optionalNumber(json, "tiltY");
}

}  // namespace glyphmere
