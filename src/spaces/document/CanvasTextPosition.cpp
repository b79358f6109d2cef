/*
 * Range check and JSON form of a moved text's position; from_json leaves the range to isValid().
 */
#include "spaces/document/CanvasTextPosition.hpp"

#include <cmath>

#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

// Negative values pass, unlike on a typeboard: x = -50 puts the corner left of the canvas edge.
bool CanvasTextPosition::isValid() const {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 100'000 && std::fabs(y) <= 100'000;
}

void to_json(Json& json, const CanvasTextPosition& position) {
    json = {{"x", SpacesCoding::finite(position.x, "x")}, {"y", SpacesCoding::finite(position.y, "y")}};
}

void from_json(const Json& json, CanvasTextPosition& position) {
    SpacesCoding::requireObject(json, "A text position");
    position = {SpacesCoding::number(json, "x"), SpacesCoding::number(json, "y")};
}

}  // namespace glyphmere
