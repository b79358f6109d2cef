#pragma once
#include <string>
#include <variant>

#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasFrameEdge.hpp"
#include "spaces/document/CanvasBoardPosition.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// A canvas frame drag under way: which canvas, what the drag does and how far it went (view
// points).
struct CanvasFrameInteraction {
    struct Move {
        bool operator==(const Move&) const = default;
    };
    using Mode = std::variant<CanvasFrameCorner, CanvasFrameEdge, Move>;
    std::string id;
    Mode mode = Move{};
    double width = 0;
    double height = 0;
    bool operator==(const CanvasFrameInteraction&) const = default;
};

// The board offset at which the only visible canvas is shown.
struct CanvasSoloViewport {
    std::string id;
    double width = 0;
    double height = 0;
    bool operator==(const CanvasSoloViewport&) const = default;
};

// A canvas with the board position it is drawn at.
struct CanvasFrameDisplay {
    TypeDirection direction;
    CanvasBoardPosition position;
    bool operator==(const CanvasFrameDisplay&) const = default;
};

// What "Create font collection" gathers the fonts of.
enum class CollectionScope { canvas, typeboard, project };

}  // namespace glyphmere
