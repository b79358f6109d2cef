#include "spaces/canvas/CanvasFrameEdge.hpp"

namespace glyphmere {

const char* rawName(CanvasFrameEdge value) {
    switch (value) {
        case CanvasFrameEdge::left:
            return "left";
        case CanvasFrameEdge::right:
            return "right";
        case CanvasFrameEdge::top:
            return "top";
        case CanvasFrameEdge::bottom:
            return "bottom";
    }
    return "";
}

template <>
std::optional<CanvasFrameEdge> fromRawName<CanvasFrameEdge>(std::string_view name) {
    if (name == "left") return CanvasFrameEdge::left;
    if (name == "right") return CanvasFrameEdge::right;
    if (name == "top") return CanvasFrameEdge::top;
    if (name == "bottom") return CanvasFrameEdge::bottom;
    return std::nullopt;
}

}  // namespace glyphmere
