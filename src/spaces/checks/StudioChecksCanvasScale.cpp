/*
 * Checks how canvases behave when they are resized or scaled. One import whose text lies past the
 * artboard edge must refuse a resize, and a canvas at scale 2 is compared with the same canvas
 * unscaled, in its plan, its line count and its Figma and Adobe exports. The group fills one set
 * of values step by step and calls a row by its id as soon as that row's values are recorded. The
 * order matters: the Figma row compares the payload with the artboard and text sizes recorded for
 * the proportional scale row.
 */
#include <charconv>
#include <string>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasProofing.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksTextFrames.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Where the canvas sits on the board for the resize call. The row reads only the warning and the
// imported width that come back.
const CanvasBoardPosition boardPosition{1'000, 1'000};

std::string sizeText(CanvasSize size) {
    return "(" + roundTripNumber(size.width) + ", " + roundTripNumber(size.height) + ")";
}

// Member is a pointer to a data member, so one function prints fields of both Text and Shape. An
// empty optional becomes "absent" and is not dereferenced, which lets a failure message show which
// measurement was missing.
template <class T, class Member>
std::string memberText(const std::optional<T>& value, Member member) {
    return value ? roundTripNumber((*value).*member) : std::string("absent");
}

// The first Display text's frame width and style size; nothing without one or its style.
std::optional<CanvasScaleValues::Text> displayText(const CanvasPlan& plan) {
    const CanvasElement* element = firstText(plan.elements, TypeRole::display);
    if (!element || !element->style) return std::nullopt;
    return CanvasScaleValues::Text{element->rect.width, element->style->size};
}

// Frame width and radius of the first rounded fill. Without one the result is empty, and the
// proportional scale row then fails on its presence test.
std::optional<CanvasScaleValues::Shape> roundedShape(const CanvasPlan& plan) {
    const CanvasElement* element = firstRoundedFill(plan.elements);
    if (!element) return std::nullopt;
    return CanvasScaleValues::Shape{element->rect.width, element->radius};
}

// Counts the lines as rendered, not the line breaks in the text, so a change in wrapping changes
// the result.
std::optional<std::size_t> renderedLineCount(const CanvasPlan& plan) {
    const CanvasElement* element = firstText(plan.elements, TypeRole::display);
    if (!element) return std::nullopt;
    std::optional<CanvasProofing::RenderedLines> lines = CanvasProofing::renderedLines(*element);
    if (!lines) return std::nullopt;
    return lines->count;
}

// An imported canvas whose only layer crosses both the left and the top edge: from x -20 to 160
// and from y -10 to 70 inside a 320 by 200 layout.
TypeDirection negativeImportCanvas() {
    TypeDirection canvas = TypeDirection::make("Negative import text");
    canvas.canvas = CanvasKind::imported;
    canvas.width = 320;
    ImportedLayer layer;
    layer.name = "Outside";
    layer.x = -20;
    layer.y = -10;
    layer.width = 180;
    layer.height = 80;
    layer.color = "222222";
    layer.opacity = 1;
    layer.radius = 0;
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = 24;
    style.leading = 1.35;
    style.tracking = 0;
    style.text = "Outside";
    layer.style = style;
    canvas.importedLayout = ImportedLayout{320, 200, {layer}};
    return canvas;
}

}  // namespace

// With no format given, to_chars writes the shortest text that reads back as the same double,
// which fits easily in 64 characters. It adds no terminating zero, so the string is built from the
// returned end pointer. Whole numbers gain ".0", so 960 gives "960.0"; a text with a point or
// exponent stays as it is, and so do "inf" and "nan", which the "n" in the search set catches.
std::string roundTripNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

const Rows<CanvasScaleValues>& canvasScaleRows() {
    using V = CanvasScaleValues;
    static const Rows<V> rows(
        "blocked imported resize and proportional scale",
        {
            {1001, "Imported text beyond the left or top edge must block resize until repositioned",
             [](const V& v) {
                 // Both parts are needed: a warning must be given, and the imported width must
                 // still equal the canvas width from before the resize.
                 return v.negativeResize.warning && v.negativeResize.importedWidth == v.negativeCanvasWidth;
             }},
            {1008, "Canvas resize must scale the artboard, text, and artwork together: artboard ",
             [](const V& v) {
                 // The optionals are tested before the members behind them are read, so a missing
                 // text or shape fails the row without a bad access. Everything must double
                 // exactly except the text frame width, which may be off by 2 points: 400 to 801
                 // passes, 400 to 803 does not.
                 return v.scaledArtboard.width == 2 * v.unscaledArtboard.width &&
                        v.scaledArtboard.height == 2 * v.unscaledArtboard.height && v.scaledText &&
                        v.unscaledText &&
                        std::abs(v.scaledText->frameWidth - 2 * v.unscaledText->frameWidth) <= 2 &&
                        v.scaledText->size == 2 * v.unscaledText->size && v.scaledShape && v.unscaledShape &&
                        v.scaledShape->width == 2 * v.unscaledShape->width &&
                        v.scaledShape->radius == 2 * v.unscaledShape->radius;
             },
             [](const V& v) {
                 using Text = CanvasScaleValues::Text;
                 using Shape = CanvasScaleValues::Shape;
                 return sizeText(v.unscaledArtboard) + " -> " + sizeText(v.scaledArtboard) + ", text " +
                        memberText(v.unscaledText, &Text::frameWidth) + "/" +
                        memberText(v.unscaledText, &Text::size) + " -> " +
                        memberText(v.scaledText, &Text::frameWidth) + "/" +
                        memberText(v.scaledText, &Text::size) + ", shape " +
                        memberText(v.unscaledShape, &Shape::width) + "/" +
                        memberText(v.unscaledShape, &Shape::radius) + " -> " +
                        memberText(v.scaledShape, &Shape::width) + "/" +
                        memberText(v.scaledShape, &Shape::radius);
             }},
            {1015, "Proportional resize must preserve text wrapping",
             [](const V& v) { return v.scaledLines == v.unscaledLines; }},
            {1020, "Figma export must use the rendered artboard and typography dimensions",
             [](const V& v) {
                 // The font size must be stored as a JSON floating-point number, so an integer of
                 // equal value fails. The frame width may be either kind of number.
                 return v.figmaFrameWidth && v.figmaFrameWidth->is_number() &&
                        v.figmaFrameWidth->get<double>() == v.scaledArtboard.width && v.scaledText &&
                        v.figmaDisplayFontSize && v.figmaDisplayFontSize->is_number_float() &&
                        v.figmaDisplayFontSize->get<double>() == v.scaledText->size;
             }},
            {1024, "Adobe export must use proportionally scaled text and canvas dimensions",
             [](const V& v) {
                 // A plain text search, so it depends on the script having no space after the
                 // colon. The width 1920 is twice the default 960.
                 return v.adobeScript.find("\"fontSize\":128") != std::string::npos &&
                        v.adobeScript.find("\"width\":1920") != std::string::npos;
             }},
        });
    return rows;
}

void canvasScaleGroup(Run&) {
    const Rows<CanvasScaleValues>& rows = canvasScaleRows();
    CanvasScaleValues values;

    const TypeDirection negative = negativeImportCanvas();
    // The canvas is const and the resize result is kept apart from it, so the width recorded next
    // is still the one from before the resize.
    values.negativeResize = CanvasBoardLayout::resized(negative, CanvasPlan(negative).artboardSize,
                                                       boardPosition, CanvasFrameEdge::right, 20, 0, 1);
    values.negativeCanvasWidth = negative.canvasWidth;
    rows.check(1001, values);

    // "Canvas 1" as the earlier canvas groups leave it (the default Website canvas of 960
    // points), now at scale 2, against a new unscaled "Canvas 1".
    TypeDirection scaled = TypeDirection::make("Canvas 1");
    // The scale is the only setting that differs between the two canvases, so differences between
    // their plans come from it.
    scaled.canvasScale = 2;
    const TypeDirection unscaled = TypeDirection::make("Canvas 1");
    const CanvasPlan pa(scaled);
    const CanvasPlan pb(unscaled);
    values.scaledArtboard = pa.artboardSize;
    values.unscaledArtboard = pb.artboardSize;
    values.scaledText = displayText(pa);
    values.unscaledText = displayText(pb);
    values.scaledShape = roundedShape(pa);
    values.unscaledShape = roundedShape(pb);
    rows.check(1008, values);

    values.scaledLines = renderedLineCount(pa);
    values.unscaledLines = renderedLineCount(pb);
    rows.check(1015, values);

    TypeBoard board = TypeBoard::make();
    board.directions = {scaled};
    const Json payload = FigmaLayoutExporter::payload(board);
    // front() needs a non-empty array, so the key, the type and the emptiness are tested in that
    // order. A missing key further in just leaves its optional empty, and the row fails instead of
    // the run stopping.
    if (auto frames = payload.find("frames");
        frames != payload.end() && frames->is_array() && !frames->empty()) {
        const Json& frame = frames->front();
        if (auto width = frame.find("width"); width != frame.end()) values.figmaFrameWidth = *width;
        if (auto elements = frame.find("elements"); elements != frame.end() && elements->is_array()) {
            // This copy stays in scope for as long as the pointer returned by firstObject is used.
            const std::vector<Json> objects(elements->begin(), elements->end());
            if (const Json* display = firstObject(objects, TypeRole::display)) {
                if (auto size = display->find("fontSize"); size != display->end())
                    values.figmaDisplayFontSize = *size;
            }
        }
    }
    rows.check(1020, values);

    values.adobeScript =
        AdobeTypeSystemExporter::script({scaled}, "Scaled", AdobeTypeSystemTarget::illustrator);
    rows.check(1024, values);
}

}  // namespace glyphmere::StudioChecks
