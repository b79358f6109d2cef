#pragma once
#include "letterform/artwork/VuveZirArtworkLayout.hpp"

namespace glyphmere {

// The scan settings. The record does not check itself; the scan refuses values outside
// threshold 0.05 … 0.95, columns and rows 1 … 32 and minimumArea 1 … 200.
struct VuveZirArtworkOptions {
    VuveZirArtworkLayout layout = VuveZirArtworkLayout::automatic;
    // Brightness limit between ink and paper, a fraction of full brightness.
    double threshold = 0.55;
    // False: dark ink on a light ground; true: light ink on a dark ground.
    bool lightInk = false;
    int columns = 8;
    int rows = 4;
    // Marks of fewer pixels are removed as specks.
    int minimumArea = 5;

    bool operator==(const VuveZirArtworkOptions&) const = default;
};

}  // namespace glyphmere
