/*
 * Pairs each edge with its name in one table that rawName and fromRawName both read, so the two
 * directions agree.
 */
#include "spaces/canvas/CanvasFrameEdge.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<CanvasFrameEdge, 4> frameEdgeNames{{
    {CanvasFrameEdge::left, "left"},
    {CanvasFrameEdge::right, "right"},
    {CanvasFrameEdge::top, "top"},
    {CanvasFrameEdge::bottom, "bottom"},
}};
static_assert(coversCasesInOrder(frameEdgeNames));

}  // namespace

const char* rawName(CanvasFrameEdge value) {
    // The caller gets a pointer without a length, so the names have to end in a null character, as
    // string literals do.
    return rawNameIn(frameEdgeNames, value).data();
}

template <>
std::optional<CanvasFrameEdge> fromRawName<CanvasFrameEdge>(std::string_view name) {
    return fromRawNameIn(frameEdgeNames, name);
}

}  // namespace glyphmere
