#pragma once
#include <optional>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere::StudioChecks {

// The board position every frame resize of the catalogue starts from.
inline constexpr CanvasBoardPosition resizeStart{1000, 1000};

// What the legacy canvas decoding and frame resize group records.
struct FrameResizeValues {
    // "Canvas 1" written as an older version wrote it, decoded again.
    std::optional<CanvasBoardPosition> legacyBoardPosition;
    std::optional<double> legacyScale;
    std::optional<double> legacyCanvasHeight;
    bool legacyValid = false;
    // "Canvas 1": its stored width, rendered artboard and largest scale.
    double width = 0;
    CanvasSize artboard;
    double maximumScale = 0;
    using Result = std::optional<CanvasBoardLayout::ResizeResult>;
    Result topLeftHalf;      // corner topLeft by (−w/2, −h/2)
    Result bottomRightFar;   // corner bottomRight by (100,000, 100,000)
    Result rightAtHalfZoom;  // edge right by (120, 0) at zoom 0.5
    Result left40;           // edge left by (−40, 0)
    Result bottom60;         // edge bottom by (0, 60)
    Result topAtHalfZoom;    // edge top by (0, −80) at zoom 0.5
    // The 960 × 1,316 canvas.
    Result tallRight;   // edge right by (−63, 0)
    Result tallBottom;  // edge bottom by (0, −63)
};

const Rows<FrameResizeValues>& frameResizeRows();

// Checks 818 to 864 on placement canvas 1; keeps its older-style JSON object for the artboard
// height group.
void frameResizeGroup(Run& run);

}  // namespace glyphmere::StudioChecks
