#pragma once
#include <string>
#include <vector>

#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {

// One letter found on an artwork.
struct VuveZirArtworkRegion {
    std::string id = makeUuid();
    // The letter's ink box in mask pixels (origin top left, y down): whole numbers, at least
    // 1 × 1, inside the mask.
    GraphicsRect rect;
    // The assigned letter; empty when none is.
    std::string character;
    // Recognition confidence of character, 0 … 1; 0 when nothing was recognised.
    float confidence = 0;
    bool included = true;
    // Closed outlines traced inside rect, each of at least 3 points without a repeated closing
    // point: x from 0 at rect's left to 1 at its right, y from 1 at its top to 0 at its bottom.
    std::vector<std::vector<VuveZirPoint>> contours;

    bool operator==(const VuveZirArtworkRegion&) const = default;
};

}  // namespace glyphmere
