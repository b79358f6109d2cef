/*
 * Range check and JSON form of a board position; from_json does not apply the range, so a caller
 * that needs it asks isValid() afterwards.
 */
#include "spaces/document/CanvasBoardPosition.hpp"

#include <cmath>

#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

// The corner cannot be negative: x = -1 fails, 100,000 passes.
bool CanvasBoardPosition::isValid() const {
    return std::isfinite(x) && std::isfinite(y) && x >= 0 && x <= 100'000 && y >= 0 && y <= 100'000;
}

void to_json(Json& json, const CanvasBoardPosition& position) {
    json = {{"x", SpacesCoding::finite(position.x, "x")}, {"y", SpacesCoding::finite(position.y, "y")}};
}

void from_json(const Json& json, CanvasBoardPosition& position) {
    SpacesCoding::requireObject(json, "A board position");
    position = {SpacesCoding::number(json, "x"), SpacesCoding::number(json, "y")};
}

}  // namespace glyphmere
