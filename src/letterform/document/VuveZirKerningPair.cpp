/*
 * Checks a single kerning pair and moves it to and from JSON.
 */
#include "letterform/document/VuveZirKerningPair.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {

// Both limits are included: -500 and 500 pass, 500.5 fails, and 0 is accepted. The sides need only
// be non-empty; whether they name a glyph or group is not checked here.
bool VuveZirKerningPair::isValid() const {
    return std::isfinite(value) && std::fabs(value) <= 500 && !left.empty() && !right.empty();
}

void to_json(Json& json, const VuveZirKerningPair& pair) {
    json = Json{{"id", pair.id}, {"left", pair.left}, {"right", pair.right}, {"value", pair.value}};
}

void from_json(const Json& json, VuveZirKerningPair& pair) {
    using namespace VuveZirCoding;
    requireObject(json, "a kerning pair");
    pair.id = requiredUuid(json, "id");
    pair.left = requiredText(json, "left");
    pair.right = requiredText(json, "right");
    pair.value = requiredNumber(json, "value");
}

}  // namespace glyphmere
