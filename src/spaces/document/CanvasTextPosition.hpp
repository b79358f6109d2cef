#pragma once
#include "platform/Json.hpp"

namespace glyphmere {

// A user-moved text frame's top-left corner on its canvas, in unscaled canvas points.
struct CanvasTextPosition {
    double x = 0;
    double y = 0;

    // Both coordinates finite and within -100,000...100,000.
    bool isValid() const;

    bool operator==(const CanvasTextPosition&) const = default;
};

void to_json(Json& json, const CanvasTextPosition& position);
void from_json(const Json& json, CanvasTextPosition& position);

}  // namespace glyphmere
