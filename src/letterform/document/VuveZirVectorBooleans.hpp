#pragma once
#include <vector>

#include "letterform/document/VuveZirVectorPath.hpp"

namespace glyphmere {

enum class VuveZirVectorBoolean { unite, subtract, intersect };

// Region booleans of closed contours (nonzero rule) that keep their curves: the contours are
// sampled into polygons for clipping, and every stretch of a result that runs along one source
// segment becomes that segment's own piece again (straight where the source was straight).
// New nodes stand where edges cross. unite combines all contours; subtract takes the later ones
// from the first; intersect keeps what all share. Throws Error when the shapes reach too far.
std::vector<VuveZirVectorPath> combinedContours(const std::vector<VuveZirVectorPath>& contours,
                                                VuveZirVectorBoolean operation);

}  // namespace glyphmere
