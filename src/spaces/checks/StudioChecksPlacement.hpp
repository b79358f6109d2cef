#pragma once
#include <cstddef>
#include <optional>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere::StudioChecks {

// What the alignment and board placement group records.
struct PlacementValues {
    // Check 797 runs once per alignment: the index into allCanvasAlignments and its origin.
    std::size_t alignment = 0;
    CanvasPoint alignedOrigin;
    CanvasPoint savedOrigin;  // right, scale 2
    // Board positions of placement canvases 1 and 2, and the offset of canvas 2 shown alone.
    std::optional<CanvasBoardPosition> canvas1Position;
    std::optional<CanvasBoardPosition> canvas2Position;
    CanvasBoardLayout::Offset soloOffset;
    CanvasBoardPosition dragResult;
    // Canvas 2 with the drag result, through JSON.
    std::optional<CanvasBoardPosition> decodedPosition;
    bool decodedValid = false;
};

// The expected origins of the alignment frame, in the order of allCanvasAlignments.
CanvasPoint expectedAlignedOrigin(std::size_t alignment);

const Rows<PlacementValues>& placementRows();

// Checks 797 to 815; keeps placement canvas 1 for the frame resize group.
void placementGroup(Run& run);

}  // namespace glyphmere::StudioChecks
