/*
 * Checks that text stays drawable when it is pushed towards the artboard's edges or cannot be
 * broken, and that the exporters follow the widened frame. It first plans a canvas with a saved
 * text position. It then plans one whose Display text is a single long token, and reuses that
 * canvas and its plan for two resizes, a Figma payload and an Adobe script. The plan's token frame
 * is the reference that the export rows compare with, so it must be measured before they run.
 * Lookups that find nothing leave their fields absent, which makes the rows fail instead of
 * crashing.
 */
#include <cmath>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

// The same margin goes into the text bounds and into row 969: a token frame ending at 988 needs an
// artboard at least 1,000 wide.
constexpr double padding = 12;
const CanvasBoardPosition boardPosition{1'000, 1'000};

// Touching the right or bottom edge still counts as inside.
bool insideArtboard(const CanvasRect& frame, CanvasSize artboard) {
    return frame.x >= 0 && frame.maxX() <= artboard.width && frame.maxY() <= artboard.height;
}

// The first element of the first frame whose "text" is the given text (an element without
// a string "text" matches only an absent text), or nothing.
const Json* figmaElement(const Json& payload, const std::optional<std::string>& text) {
    // Any unexpected shape of the payload gives null instead of an exception. The pointer returned
    // leads into the payload, which must outlive it.
    auto frames = payload.find("frames");
    if (frames == payload.end() || !frames->is_array() || frames->empty()) return nullptr;
    const Json& frame = frames->front();
    if (!frame.is_object()) return nullptr;
    auto elements = frame.find("elements");
    if (elements == frame.end() || !elements->is_array()) return nullptr;
    for (const Json& element : *elements) {
        if (!element.is_object()) continue;
        auto member = element.find("text");
        std::optional<std::string> own;
        if (member != element.end() && member->is_string()) own = member->get<std::string>();
        if (own == text) return &element;
    }
    return nullptr;
}

}  // namespace

const Rows<EdgeTokenValues>& edgeTokenRows() {
    using V = EdgeTokenValues;
    static const Rows<V> rows(
        "edge text positions and unbreakable token",
        {
            {948, "Saved custom text positions near the right and bottom edges must remain inside the board",
             [](const V& v) {
                 // Without this test, a canvas with no identified element would be judged on text
                 // that was never moved.
                 if (!v.positionSaved) return false;
                 if (v.positionedBounds.width > v.positionedArtboard.width ||
                     v.positionedBounds.height > v.positionedArtboard.height)
                     return false;
                 for (const CanvasRect& frame : v.positionedTextFrames)
                     if (!insideArtboard(frame, v.positionedArtboard)) return false;
                 return true;
             }},
            {969,
             "Indented right-aligned unbreakable text must get a drawable frame wide enough for the complete "
             "token and remain inside the artboard",
             [](const V& v) {
                 // The 200 is the indent set on the Display style below, and 0.5 allows for
                 // rounding: a token 900 wide needs a frame of at least 1,099.5.
                 return v.tokenWidth && v.tokenFrame && *v.tokenWidth + 200 <= v.tokenFrame->width + 0.5 &&
                        v.tokenArtboard.width >= v.tokenFrame->maxX() + padding &&
                        v.tokenBounds.height <= v.tokenArtboard.height;
             }},
            {977, "Vertical resize must preserve a content-expanded generated width for an unbreakable token",
             [](const V& v) {
                 // The drag adds 20 to the height. The width must equal the stored one exactly, so
                 // the wider size worked out for the token must not be written back as the
                 // canvas's own width.
                 return !v.bottomResize.warning && v.bottomResize.width == v.storedWidth &&
                        v.bottomResize.height && *v.bottomResize.height >= v.tokenArtboard.height + 20;
             }},
            {984, "Figma export must use the expanded drawable text frame",
             [](const V& v) {
                 return v.tokenFrame && v.figmaWidth && v.figmaWidth->is_number() &&
                        v.figmaWidth->get<double>() == v.tokenFrame->width;
             }},
            {987, "Adobe export must use the expanded drawable text frame",
             [](const V& v) {
                 if (!v.tokenFrame) return false;
                 // The script is searched for the rounded width with no space after the colon: a
                 // frame 1234.6 wide gives "width":1235.
                 const std::string needle = "\"width\":" + std::to_string(std::llround(v.tokenFrame->width));
                 return v.adobeScript.find(needle) != std::string::npos;
             }},
            {991, "An over-cap unbreakable token must cancel resize with an explanatory warning",
             [](const V& v) { return v.rightResize.warning && v.rightResize.width == v.storedWidth; }},
        });
    return rows;
}

void edgeTokenGroup(Run&) {
    const Rows<EdgeTokenValues>& rows = edgeTokenRows();
    EdgeTokenValues values;

    TypeDirection positioned = TypeDirection::make("Positioned text");
    // Saved positions are keyed by text id, and the id comes from a planned element, so the canvas
    // is planned once before the position is set and again afterwards.
    const CanvasPlan unpositioned(positioned);
    if (const CanvasElement* e = firstIdentifiedElement(unpositioned.elements)) {
        positioned.textPositions = std::map<std::string, CanvasTextPosition>{{*e->textID, {900, 5'000}}};
        values.positionSaved = true;
    }
    const CanvasPlan q(positioned);
    values.positionedArtboard = q.artboardSize;
    values.positionedBounds = CanvasBoardLayout::textContentBounds(q, padding);
    for (const CanvasElement& element : q.elements)
        if (element.text) values.positionedTextFrames.push_back(element.rect);
    rows.check(948, values);

    TypeDirection token = TypeDirection::make("Long token");
    // Kept before anything is planned or resized, as the width that both resizes must hand back.
    values.storedWidth = token.width;
    const CanvasElement* et = nullptr;
    if (auto style = token.styles.find(rawName(TypeRole::display)); style != token.styles.end()) {
        style->second.size = 160;
        style->second.tracking = 12;
        style->second.indent = 200;
        style->second.alignment = TextAlignmentOption::right;
        // This plan serves to find the id of the Display text, which the override needs as its
        // key. The override is 32 letters without a space, so there is nowhere to break the line.
        const CanvasPlan untouched(token);
        if (const CanvasElement* e0 = firstIdentifiedText(untouched.elements, TypeRole::display))
            token.textOverrides = std::map<std::string, std::string>{{*e0->textID, std::string(32, 'W')}};
    }
    // The pointer to the token's element leads into this plan, so the plan has to live until the
    // last use of that pointer, in the Figma step.
    const CanvasPlan l(token);
    values.tokenArtboard = l.artboardSize;
    values.tokenBounds = CanvasBoardLayout::textContentBounds(l, padding);
    if (token.textOverrides) et = elementWithTextID(l.elements, token.textOverrides->begin()->first);
    if (et) {
        values.tokenFrame = et->rect;
        // Laying the text out in a width of 100'000 keeps the token from being squeezed, so the
        // result is its natural width rather than that of its frame.
        if (et->text) values.tokenWidth = et->text->usedRect(100'000).width;
    }
    rows.check(969, values);

    values.bottomResize =
        CanvasBoardLayout::resized(token, l.artboardSize, boardPosition, CanvasFrameEdge::bottom, 0, 20, 1);
    rows.check(977, values);

    TypeBoard board;
    board.name = "Long token export";
    board.directions = {token};
    const std::optional<std::string> tokenText =
        et && et->text ? std::optional<std::string>(et->text->string()) : std::nullopt;
    const Json payload = FigmaLayoutExporter::payload(board);
    // If there is no token text, the search can still find an element without text, but row 984
    // fails all the same because tokenFrame is absent.
    if (const Json* element = figmaElement(payload, tokenText)) {
        if (auto width = element->find("width"); width != element->end()) values.figmaWidth = *width;
    }
    rows.check(984, values);

    values.adobeScript =
        AdobeTypeSystemExporter::script({token}, "Long token", AdobeTypeSystemTarget::illustrator);
    rows.check(987, values);

    // The drag is zero, yet the resize must still report a warning and keep the stored width: the
    // token's needs cancel it, not the distance dragged.
    values.rightResize =
        CanvasBoardLayout::resized(token, l.artboardSize, boardPosition, CanvasFrameEdge::right, 0, 0, 1);
    rows.check(991, values);
}

}  // namespace glyphmere::StudioChecks
