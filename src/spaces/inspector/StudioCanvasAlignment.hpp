#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

// The six ways of aligning a text frame to its canvas; each stored name is also the undo
// action name of the alignment.
enum class StudioCanvasAlignment { left, center, right, top, middle, bottom };

inline constexpr std::array<StudioCanvasAlignment, 6> allCanvasAlignments = {
    StudioCanvasAlignment::left, StudioCanvasAlignment::center, StudioCanvasAlignment::right,
    StudioCanvasAlignment::top,  StudioCanvasAlignment::middle, StudioCanvasAlignment::bottom};

const char* rawName(StudioCanvasAlignment value);
template <>
std::optional<StudioCanvasAlignment> fromRawName<StudioCanvasAlignment>(std::string_view name);

namespace CanvasAlignment {

// The symbol image name of the alignment ("align.horizontal.left" …).
const char* icon(StudioCanvasAlignment alignment);
// Whether the alignment moves the frame along x (else along y).
bool movesX(StudioCanvasAlignment alignment);
// Where the frame's origin goes in a canvas of the size; the other coordinate is kept and
// nothing is clamped. Width and height count as absolute values.
CanvasPoint origin(StudioCanvasAlignment alignment, const CanvasRect& frame, const CanvasSize& canvas);
// The same point divided by the canvas scale, as a stored text position holds it; frame and
// canvas are in scaled points.
CanvasPoint savedOrigin(StudioCanvasAlignment alignment, const CanvasRect& frame, const CanvasSize& canvas,
                        double scale);

}  // namespace CanvasAlignment

}  // namespace glyphmere
