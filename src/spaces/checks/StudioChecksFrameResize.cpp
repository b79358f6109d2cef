/*
 * Decodes a canvas from JSON, then resizes it by its corners and sides and compares the results
 * with sums worked out by hand. The resizes of the carried canvas all start from the same canvas,
 * artboard size and position, so no result feeds the next and a failing row points to its own
 * drag. The last two use a taller copy with its own artboard. Rows that compare two handles are
 * checked after both have been recorded. The parsed JSON object is also left in the carried
 * fixtures.
 */
#include "spaces/checks/StudioChecksFrameResize.hpp"

#include <cmath>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Scaled sizes and positions are fractions that may differ in the last digits, so a difference
// below 0.001 counts as equal. Values that must come through untouched are compared exactly in the
// rows.
bool near(double a, double b) {
    return std::fabs(a - b) < 0.001;
}

}  // namespace

const Rows<FrameResizeValues>& frameResizeRows() {
    using V = FrameResizeValues;
    // The rows work out expected places from 1000, so resizeStart has to have that value for both
    // coordinates.
    static const Rows<V> rows(
        "legacy canvas decoding and frame resize",
        {
            {818, "Older canvases without placement or scale must retain their original layout",
             [](const V& v) { return !v.legacyBoardPosition && !v.legacyScale && v.legacyValid; }},
            {820, "Older canvases without an artboard height must retain generated content bounds",
             [](const V& v) { return !v.legacyCanvasHeight; }},
            {825, "Corner resize must keep the opposite corner anchored while scaling proportionally",
             [](const V& v) {
                 // An artboard 800 wide, dragged out by half, becomes 1,200 wide and starts at
                 // 600. Its right edge stays at 1,800, which is where 1000 plus 800 had it.
                 const auto& r = v.topLeftHalf;
                 return r && near(r->scale, 1.5) && near(r->position.x, 1000 - v.artboard.width / 2) &&
                        near(r->position.y, 1000 - v.artboard.height / 2);
             }},
            {831, "Corner resize must respect export-safe scale bounds",
             [](const V& v) {
                 // The drag of 100'000 asks for far more than is allowed, so the scale must land
                 // exactly on the canvas's maximum, and the top left corner must not move.
                 const auto& r = v.bottomRightFar;
                 return r && r->scale == v.maximumScale && r->position == resizeStart;
             }},
            {835,
             "Right edge resize must change width in zoom-adjusted units while retaining rendered height and "
             "left/top anchoring",
             [](const V& v) {
                 // 120 on screen at zoom 0.5 is 240 on the canvas. A missing height is read as 0
                 // and so fails against the artboard's height.
                 const auto& r = v.rightAtHalfZoom;
                 return r && near(r->width, v.width + 240) &&
                        near(r->height.value_or(0), v.artboard.height) && r->position == resizeStart;
             }},
            {843, "All side handles must change one dimension and keep text-fit minimums",
             [](const V& v) {
                 // Growth may exceed the drag when the text needs more room, hence the lower
                 // limits. The left edge must move by the growth actually given: 40 wider puts x
                 // at 960, and 50 wider at 950, so the right edge stays in place.
                 const auto& l = v.left40;
                 const auto& b = v.bottom60;
                 return l && b && l->width >= v.width + 40 &&
                        near(l->position.x, 1000 - (l->width - v.width)) &&
                        near(l->height.value_or(0), v.artboard.height) && b->height &&
                        *b->height >= v.artboard.height + 60 && b->width == v.width &&
                        b->position == resizeStart;
             }},
            {851, "Top edge resize must change only artboard height while anchoring the opposite edge",
             [](const V& v) {
                 // Dragging up by 80 at zoom 0.5 adds 160 to the height and moves y from 1000 to
                 // 840, so the bottom edge keeps its place.
                 const auto& r = v.topAtHalfZoom;
                 return r && near(r->height.value_or(0), v.artboard.height + 160) &&
                        near(r->position.y, 1000 - 160) && r->width == v.width;
             }},
            {864,
             "Horizontal edge drags must preserve a 1,316pt height while vertical drags preserve the 960pt "
             "width",
             [](const V& v) {
                 // 960 less 63 gives the width of 897. The height may grow as text wraps in the
                 // narrower canvas, but it must not fall below 1316.
                 const auto& r = v.tallRight;
                 const auto& b = v.tallBottom;
                 return r && b && near(r->width, 897) && r->height && *r->height >= 1316 &&
                        r->position == resizeStart && b->width == 960 && b->position == resizeStart;
             }},
        });
    return rows;
}

void frameResizeGroup(Run& run) {
    const Rows<FrameResizeValues>& rows = frameResizeRows();
    CarriedFixtures& carried = run.carried();
    const TypeDirection& canvas = required(carried.placementCanvas1, "placement canvas \"Canvas 1\"");
    FrameResizeValues values;

    Json object = JsonCoding::parse(Json(canvas).dump(), "the canvas \"Canvas 1\"");
    if (!object.is_object()) throw directFailure("The canvas \"Canvas 1\" was not written as a JSON object.");
    carried.legacyCanvasObject = object;
    // The object is written out and parsed again, so the canvas is decoded from text as it would
    // be from a file.
    TypeDirection legacy = JsonCoding::parse(object.dump(), "the older canvas JSON").get<TypeDirection>();
    values.legacyBoardPosition = legacy.boardPosition;
    values.legacyScale = legacy.canvasScale;
    values.legacyValid = legacy.isValid();
    rows.check(818, values);
    values.legacyCanvasHeight = legacy.canvasHeight;
    rows.check(820, values);

    using CanvasBoardLayout::resized;
    values.width = canvas.width;
    // The size comes from the plan, since the canvas itself may have no stored height.
    values.artboard = CanvasPlan(canvas).artboardSize;
    values.maximumScale = canvas.maximumCanvasScale();
    const CanvasSize wh = values.artboard;
    values.topLeftHalf =
        resized(canvas, wh, resizeStart, CanvasFrameCorner::topLeft, -wh.width / 2, -wh.height / 2, 1);
    rows.check(825, values);
    values.bottomRightFar =
        resized(canvas, wh, resizeStart, CanvasFrameCorner::bottomRight, 100'000, 100'000, 1);
    rows.check(831, values);
    values.rightAtHalfZoom = resized(canvas, wh, resizeStart, CanvasFrameEdge::right, 120, 0, 0.5);
    rows.check(835, values);
    values.left40 = resized(canvas, wh, resizeStart, CanvasFrameEdge::left, -40, 0, 1);
    values.bottom60 = resized(canvas, wh, resizeStart, CanvasFrameEdge::bottom, 0, 60, 1);
    rows.check(843, values);
    // Up is negative here, so a drag of -80 on the top edge enlarges the artboard, just as -40 on
    // the left edge does above.
    values.topAtHalfZoom = resized(canvas, wh, resizeStart, CanvasFrameEdge::top, 0, -80, 0.5);
    rows.check(851, values);

    // The carried canvas is const and shared, so the fixed width and height are set on a copy.
    TypeDirection tall = canvas;
    tall.width = 960;
    tall.canvasHeight = 1316;
    // The copy is planned again because its artboard differs from the first one, and a resize must
    // start from the size that belongs to its canvas.
    const CanvasSize tallArtboard = CanvasPlan(tall).artboardSize;
    values.tallRight = resized(tall, tallArtboard, resizeStart, CanvasFrameEdge::right, -63, 0, 1);
    values.tallBottom = resized(tall, tallArtboard, resizeStart, CanvasFrameEdge::bottom, 0, -63, 1);
    rows.check(864, values);
}

}  // namespace glyphmere::StudioChecks
