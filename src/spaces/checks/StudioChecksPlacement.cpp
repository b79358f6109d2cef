/*
 * Checks canvas alignment, board layout, dragging and the saving of a dragged position. One values
 * record is filled step by step, and each row is checked as soon as its fields are set. Later
 * steps build on earlier ones: the layout gives canvas 2 its position, the drag moves it, and the
 * JSON round trip carries the moved position. Canvas 1 stays unmoved and is handed on through the
 * carried fixtures.
 */
#include "spaces/checks/StudioChecksPlacement.hpp"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/inspector/StudioCanvasAlignment.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Worked out for the 100 × 40 frame at (20, 30) in the 400 × 300 area. The first three change x
// alone: 0, (400 - 100) / 2 = 150 and 400 - 100 = 300. The others change y alone: 0, (300 - 40) /
// 2 = 130 and 300 - 40 = 260. A change to the frame, the area or the order of allCanvasAlignments
// needs a matching change here.
constexpr std::array<CanvasPoint, 6> expectedOrigins = {
    CanvasPoint{0, 30}, CanvasPoint{150, 30}, CanvasPoint{300, 30},
    CanvasPoint{20, 0}, CanvasPoint{20, 130}, CanvasPoint{20, 260},
};

}  // namespace

CanvasPoint expectedAlignedOrigin(std::size_t alignment) {
    // An index past the table gives (-1, -1), which equals none of the expected origins.
    return alignment < expectedOrigins.size() ? expectedOrigins[alignment] : CanvasPoint{-1, -1};
}

const Rows<PlacementValues>& placementRows() {
    using V = PlacementValues;
    static const Rows<V> rows(
        "alignment and board placement",
        {
            {797, "Canvas alignment moved the wrong axis",
             [](const V& v) {
                 // The bounds test makes an alignment without an expected origin fail the check
                 // instead of reading past the array.
                 return v.alignment < expectedOrigins.size() &&
                        v.alignedOrigin == expectedOrigins[v.alignment];
             }},
            {802, "Alignment must save unscaled coordinates after proportional canvas resize",
             [](const V& v) {
                 // In the 800-wide area the 200-wide frame ends up at x 600, which is 300 at scale
                 // 2; its y of 60 becomes 30.
                 return v.savedOrigin == CanvasPoint{300, 30};
             }},
            {807, "Solo Canvas 2 must begin at the board margin and fit without Canvas 1's hidden gap",
             [](const V& v) {
                 // A missing position counts as 0, so with both missing the comparison 0 > 0 fails
                 // the check.
                 double x2 = v.canvas2Position ? v.canvas2Position->x : 0;
                 double x1 = v.canvas1Position ? v.canvas1Position->x : 0;
                 // The offset must bring canvas 2 to x 24: at x2 = 500 it would have to be -476.
                 return x2 > x1 && std::fabs(v.soloOffset.width + x2 - 24) < 0.001;
             }},
            {812, "Canvas movement must convert screen drag distance into board coordinates",
             [](const V& v) {
                 // The drag of 80 by 50 at zoom 0.5 is 160 by 100 on the board. The comparison is
                 // exact, and canvas2Position still holds the place before the drag.
                 return v.canvas2Position && v.dragResult.x == v.canvas2Position->x + 160 &&
                        v.dragResult.y == v.canvas2Position->y + 100;
             }},
            {815, "Free canvas placement must persist",
             [](const V& v) { return v.decodedPosition == v.dragResult && v.decodedValid; }},
        });
    return rows;
}

void placementGroup(Run& run) {
    const Rows<PlacementValues>& rows = placementRows();
    PlacementValues values;

    const CanvasRect frame{20, 30, 100, 40};
    const CanvasSize area{400, 300};
    for (std::size_t i = 0; i < allCanvasAlignments.size(); ++i) {
        values.alignment = i;
        values.alignedOrigin = CanvasAlignment::origin(allCanvasAlignments[i], frame, area);
        rows.check(797, values);
    }
    values.savedOrigin = CanvasAlignment::savedOrigin(StudioCanvasAlignment::right,
                                                      CanvasRect{40, 60, 200, 80}, {800, 600}, 2);
    rows.check(802, values);

    TypeDirection canvas1 = TypeDirection::make("Canvas 1");
    TypeDirection canvas2 = TypeDirection::make("Canvas 2");
    std::map<std::string, CanvasBoardPosition> positions = CanvasBoardLayout::positions({canvas1, canvas2});
    auto positionOf = [&](const TypeDirection& canvas) -> std::optional<CanvasBoardPosition> {
        // Positions are keyed by canvas id, not by name.
        auto it = positions.find(canvas.id);
        if (it == positions.end()) return std::nullopt;
        return it->second;
    };
    values.canvas1Position = positionOf(canvas1);
    values.canvas2Position = positionOf(canvas2);
    // Canvas 1 is left out of the visible list but stays in the positions, which is the case that
    // could leave a gap.
    values.soloOffset = CanvasBoardLayout::visibleOffset({canvas2}, positions);
    rows.check(807, values);

    // The drag below dereferences this position.
    if (!values.canvas2Position) throw directFailure("The board layout gave \"Canvas 2\" no position.");
    values.dragResult = CanvasBoardLayout::moved(*values.canvas2Position, 80, 50, 0.5);
    // Set before the canvas is serialised, so that the JSON holds the dragged position.
    canvas2.boardPosition = values.dragResult;
    rows.check(812, values);

    TypeDirection decoded =
        JsonCoding::parse(Json(canvas2).dump(), "the placed canvas \"Canvas 2\"").get<TypeDirection>();
    values.decodedPosition = decoded.boardPosition;
    values.decodedValid = decoded.isValid();
    rows.check(815, values);

    run.carried().placementCanvas1 = canvas1;
}

}  // namespace glyphmere::StudioChecks
