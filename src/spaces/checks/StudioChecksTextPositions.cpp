/*
 * Saves a position for one Display text of a new canvas and checks that it reaches the plan,
 * leaves the other elements alone, survives JSON, can be removed again and is invalid when not
 * finite. textPositionGroup edits one TypeDirection in place and compares the later plans with
 * frames taken before the first edit, so the order of its steps matters. The edited canvases are
 * planned through CanvasPlanCache, the baseline directly.
 */
#include <limits>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Gives nothing when the plan has no element with this id, which fails checks 1032 and 1037. The
// frame is a copy and outlives the plan.
std::optional<CanvasRect> frameOf(const CanvasPlan& plan, const std::string& textID) {
    const CanvasElement* element = elementWithTextID(plan.elements, textID);
    return element ? std::optional<CanvasRect>(element->rect) : std::nullopt;
}

// The frames of every element whose text id is not textID (no text id included), in order.
std::vector<CanvasRect> otherFrames(const CanvasPlan& plan, const std::string& textID) {
    // The lists of two plans are compared item by item, so a changed element order fails check
    // 1033 just as a moved frame does.
    std::vector<CanvasRect> frames;
    for (const CanvasElement& element : plan.elements)
        if (element.textID != textID) frames.push_back(element.rect);
    return frames;
}

}  // namespace

const Rows<TextPositionValues>& textPositionRows() {
    using V = TextPositionValues;
    static const Rows<V> rows(
        "text positions",
        {
            {1032, "Text position did not reach the canvas plan",
             [](const V& v) {
                 return v.positionedFrame && v.positionedFrame->x == 12 && v.positionedFrame->y == 34;
             }},
            {1033, "Aligning text moved unrelated frames or changed the artboard",
             [](const V& v) {
                 return v.positionedSize == v.templateSize && v.positionedOthers == v.templateOthers;
             }},
            {1035, "Text positioning did not persist",
             [](const V& v) { return v.decoded == v.positioned && v.decoded.isValid(); }},
            {1037, "Reset text position did not restore template layout",
             [](const V& v) { return v.resetFrame && *v.resetFrame == v.templateFrame; }},
            {1039, "Nonfinite canvas coordinates were accepted",
             [](const V& v) { return !v.nonfinite.isValid(); }},
        });
    return rows;
}

void textPositionGroup(Run&) {
    const Rows<TextPositionValues>& rows = textPositionRows();
    TextPositionValues values;

    TypeDirection canvas = TypeDirection::make();
    const CanvasPlan pt(canvas);
    const CanvasElement* e = firstIdentifiedText(pt.elements, TypeRole::display);
    if (!e) throw directFailure("The canvas \"" + canvas.name + "\" has no Display text with a text id.");
    // Copied because the id serves as the map key and the look-up for all later plans.
    const std::string textID = *e->textID;
    values.templateFrame = e->rect;
    values.templateSize = pt.size;
    values.templateOthers = otherFrames(pt, textID);

    canvas.textPositions = std::map<std::string, CanvasTextPosition>{{textID, {12, 34}}};
    const CanvasPlan pc = CanvasPlanCache::plan(canvas);
    values.positionedFrame = frameOf(pc, textID);
    rows.check(1032, values);

    values.positionedSize = pc.size;
    values.positionedOthers = otherFrames(pc, textID);
    rows.check(1033, values);

    values.positioned = canvas;
    // Goes through JSON text rather than just the Json value, so the writing and reading of the
    // numbers is covered as well.
    const Json encoded = canvas;
    values.decoded = Json::parse(encoded.dump()).get<TypeDirection>();
    rows.check(1035, values);

    // Removes the saved positions altogether instead of saving the old coordinates, so the frame
    // has to come from the template layout again.
    canvas.textPositions = std::nullopt;
    values.resetFrame = frameOf(CanvasPlanCache::plan(canvas), textID);
    rows.check(1037, values);

    canvas.textPositions =
        std::map<std::string, CanvasTextPosition>{{textID, {std::numeric_limits<double>::infinity(), 0}}};
    // Only asked whether it is valid; this canvas is neither planned nor written as JSON, which
    // has no notation for infinity.
    values.nonfinite = canvas;
    rows.check(1039, values);
}

}  // namespace glyphmere::StudioChecks
