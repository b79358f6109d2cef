/*
 * Lists the frame edges and sorts them by axis and by side, which together identify an edge: left
 * is horizontal and leading, bottom is neither.
 */
#pragma once
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The dragged edge of a canvas frame.
enum class CanvasFrameEdge { left, right, top, bottom };

const char* rawName(CanvasFrameEdge value);
template <>
std::optional<CanvasFrameEdge> fromRawName<CanvasFrameEdge>(std::string_view name);
// Horizontal refers to the direction across the edge, along x.
inline bool isHorizontal(CanvasFrameEdge edge) {
    return edge == CanvasFrameEdge::left || edge == CanvasFrameEdge::right;
}
inline bool isLeading(CanvasFrameEdge edge) {
    return edge == CanvasFrameEdge::left || edge == CanvasFrameEdge::top;
}

}  // namespace glyphmere
