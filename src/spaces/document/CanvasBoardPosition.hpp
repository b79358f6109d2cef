#pragma once
#include "platform/Json.hpp"

namespace glyphmere {

// The top-left corner of a canvas on its typeboard, in board points.
struct CanvasBoardPosition {
    double x = 0;
    double y = 0;

    // Both coordinates finite and within 0...100,000.
    bool isValid() const;

    bool operator==(const CanvasBoardPosition&) const = default;
};

void to_json(Json& json, const CanvasBoardPosition& position);
void from_json(const Json& json, CanvasBoardPosition& position);

}  // namespace glyphmere
