#pragma once
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "letterform/artwork/VuveZirInkMask.hpp"

namespace glyphmere {

// The result of scanning one source.
// source and mask are not changed after the scan.
struct VuveZirArtworkScan {
    VuveZirArtworkSource source;
    // The ink mask after speck removal.
    VuveZirInkMask mask;
    // Reading order (automatic layout), cell order (grid) or the one letter (single).
    std::vector<VuveZirArtworkRegion> regions;
    // The source's notices followed by the scan's own.
    std::vector<std::string> notices;
};

}  // namespace glyphmere
