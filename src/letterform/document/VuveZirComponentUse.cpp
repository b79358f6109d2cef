/*
 * Checks the limits of a placed component and converts it to and from JSON.
 */
#include "letterform/document/VuveZirComponentUse.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

// The finite tests are needed for x and y: a NaN compares false with 2 and would pass the range
// test. The limits themselves are allowed.
bool VuveZirComponentUse::isValid() const {
    if (!VuveZirText::isOneCharacter(source)) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 2 || std::fabs(y) > 2) return false;
    return std::isfinite(scale) && scale >= 0.05 && scale <= 4;
}

void to_json(Json& json, const VuveZirComponentUse& use) {
    json = Json{{"id", use.id}, {"source", use.source}, {"x", use.x}, {"y", use.y}, {"scale", use.scale}};
}

// Checks presence and types but not ranges: x = 5 decodes, and isValid() then refuses it.
void from_json(const Json& json, VuveZirComponentUse& use) {
    using namespace VuveZirCoding;
    requireObject(json, "a component use");
    use.id = requiredUuid(json, "id");
    use.source = requiredText(json, "source");
    use.x = requiredNumber(json, "x");
    use.y = requiredNumber(json, "y");
    use.scale = requiredNumber(json, "scale");
}

}  // namespace glyphmere
