/*
 * Gives the six frame alignments their names, icons and geometry. rawName and fromRawName read the
 * same table, so a name is spelled in one place only. origin works in the scaled points of its
 * arguments, and savedOrigin divides its result to get the stored position.
 */
#include "spaces/inspector/StudioCanvasAlignment.hpp"

#include <cmath>

namespace glyphmere {
namespace {

constexpr RawNames<StudioCanvasAlignment, 6> alignmentNames{{
    {StudioCanvasAlignment::left, "Align left"},
    {StudioCanvasAlignment::center, "Align horizontal centers"},
    {StudioCanvasAlignment::right, "Align right"},
    {StudioCanvasAlignment::top, "Align top"},
    {StudioCanvasAlignment::middle, "Align vertical centers"},
    {StudioCanvasAlignment::bottom, "Align bottom"},
}};
// Evaluated at compile time, so a table that fails the check stops the build.
static_assert(coversCasesInOrder(alignmentNames));

constexpr RawNames<StudioCanvasAlignment, 6> alignmentIcons{{
    {StudioCanvasAlignment::left, "align.horizontal.left"},
    {StudioCanvasAlignment::center, "align.horizontal.center"},
    {StudioCanvasAlignment::right, "align.horizontal.right"},
    {StudioCanvasAlignment::top, "align.vertical.top"},
    {StudioCanvasAlignment::middle, "align.vertical.center"},
    {StudioCanvasAlignment::bottom, "align.vertical.bottom"},
}};
static_assert(coversCasesInOrder(alignmentIcons));

}  // namespace

const char* rawName(StudioCanvasAlignment value) {
    // data() serves as a C string because the entries are whole literals, which end in a null and
    // last as long as the program.
    return rawNameIn(alignmentNames, value).data();
}

template <>
std::optional<StudioCanvasAlignment> fromRawName<StudioCanvasAlignment>(std::string_view name) {
    return fromRawNameIn(alignmentNames, name);
}

const char* CanvasAlignment::icon(StudioCanvasAlignment alignment) {
    return rawNameIn(alignmentIcons, alignment).data();
}

bool CanvasAlignment::movesX(StudioCanvasAlignment alignment) {
    return alignment == StudioCanvasAlignment::left || alignment == StudioCanvasAlignment::center ||
           alignment == StudioCanvasAlignment::right;
}

CanvasPoint CanvasAlignment::origin(StudioCanvasAlignment alignment, const CanvasRect& frame,
                                    const CanvasSize& canvas) {
    // A frame with negative width aligns by its size: -200 in a canvas 1000 wide gives x = 800 for
    // right and 400 for center.
    const double width = std::fabs(frame.width);
    const double height = std::fabs(frame.height);
    switch (alignment) {
        case StudioCanvasAlignment::left:
            return {0, frame.y};
        case StudioCanvasAlignment::center:
            // Negative when the frame is wider than the canvas: 1200 in 1000 gives -100, an equal
            // overhang on both sides.
            return {(canvas.width - width) / 2, frame.y};
        case StudioCanvasAlignment::right:
            return {canvas.width - width, frame.y};
        case StudioCanvasAlignment::top:
            return {frame.x, 0};
        case StudioCanvasAlignment::middle:
            return {frame.x, (canvas.height - height) / 2};
        case StudioCanvasAlignment::bottom:
            return {frame.x, canvas.height - height};
    }
    return {frame.x, frame.y};
}

CanvasPoint CanvasAlignment::savedOrigin(StudioCanvasAlignment alignment, const CanvasRect& frame,
                                         const CanvasSize& canvas, double scale) {
    const CanvasPoint point = origin(alignment, frame, canvas);
    // The kept coordinate is divided too, since the frame is scaled as a whole. At scale 2, x =
    // 800 is stored as 400; scale must not be 0.
    return {point.x / scale, point.y / scale};
}

}  // namespace glyphmere
