/*
 * Checks that a canvas with its own artboard height keeps its text, edges and size through
 * resizing, JSON, Figma, Adobe and PDF output. Each group records results in a values object and
 * lets the matching row judge them right after each step, so the first row that fails stops the
 * later steps. The height group must run first, because it leaves the height-override canvas in
 * the run's carried fixtures. The export group starts from that canvas and adds a hand-built
 * imported frame whose layer overflows it. Rows see only recorded values, so a field must be
 * filled before its row is checked.
 */
#include "spaces/checks/StudioChecksArtboards.hpp"

#include <cmath>
#include <vector>

#include "platform/Font.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksFrameResize.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/AttributedText.hpp"
#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/export/AdobeTypeSystemExporter.hpp"
#include "spaces/export/FigmaLayoutExporter.hpp"

namespace glyphmere::StudioChecks {

namespace {

constexpr const char* unreadablePdf = "Resized canvas PDF could not be read";

// Goes through JSON text, not just the Json object, so writing and parsing are tested together.
TypeDirection roundTripped(const TypeDirection& canvas, const std::string& what) {
    return JsonCoding::parse(Json(canvas).dump(), what).get<TypeDirection>();
}

// A value left out of the payload arrives as null and gives false, so its row fails instead of get
// throwing.
bool numberEquals(const Json& json, double value) {
    return json.is_number() && json.get<double>() == value;
}

// Drops the fraction, so row 923 searches for a prefix: 812.6 becomes 812, which also matches a
// script that writes the full 812.6.
std::string wholeNumber(double value) {
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

std::optional<FontIdentity> fontAt(const AttributedText& text, std::size_t index) {
    const TextAttributes* attributes = text.attributesAt(index);
    if (!attributes || !attributes->font) return std::nullopt;
    const Font& font = *attributes->font;
    return FontIdentity{font.postScriptName(), font.size(), font.axes(), font.features()};
}

const Rows<ArtboardHeightValues>& artboardHeightRows() {
    using V = ArtboardHeightValues;
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. The conditions capture nothing and judge only the values passed in.
    static const Rows<V> rows(
        "independent artboard height",
        {
            {875,
             "Independent artboard height resize must retain all rendered text after an attempted shrink",
             [](const V& v) { return v.shrunk && v.shrunk->height && *v.shrunk->height >= v.contentHeight; }},
            {879, "Left edge resize must keep the opposite side fixed after width clamping",
             [](const V& v) {
                 // For a canvas 960 wide starting at x 1000, growing to 1600 must move x to 360,
                 // so the right edge stays at 1960. The tolerance absorbs rounding.
                 return v.leftFar && v.leftFar->width == 1600 &&
                        std::fabs(v.leftFar->position.x - (1000 - (1600 - v.width))) < 0.001;
             }},
            {883, "Legacy canvas JSON without canvasHeight must decode without migration",
             [](const V& v) { return v.legacyDecoded && !v.legacyCanvasHeight; }},
            {888,
             "An independent height override must preserve text geometry while keeping a safe text margin",
             [](const V& v) {
                 // Testing that overrideTextRect is set matters: two empty optionals compare equal
                 // and would pass when no text was found.
                 return v.artboardHeight == v.contentHeight && v.planHeight == v.contentHeight &&
                        v.overrideTextRect && v.overrideTextRect == v.generatedTextRect &&
                        v.overrideFont == v.generatedFont;
             }},
            {893, "Independent artboard height must persist and remain valid",
             [](const V& v) { return v.decodedCanvasHeight == v.contentHeight && v.decodedValid; }},
        });
    return rows;
}

void artboardHeightGroup(Run& run) {
    const Rows<ArtboardHeightValues>& rows = artboardHeightRows();
    CarriedFixtures& carried = run.carried();
    const TypeDirection& canvas = required(carried.placementCanvas1, "placement canvas \"Canvas 1\"");
    const Json& legacyObject = required(carried.legacyCanvasObject, "older JSON object of \"Canvas 1\"");
    ArtboardHeightValues values;
    values.width = canvas.width;

    const CanvasPlan p1(canvas);
    // The measured height serves as both the override and the expected result in the rows below.
    const double h = CanvasBoardLayout::textContentBounds(p1, 12).height;
    values.contentHeight = h;
    TypeDirection heightOverride = canvas;
    heightOverride.canvasHeight = h;

    using CanvasBoardLayout::resized;
    // Dragging the bottom edge up by 10,000 asks for far less than the text needs, so the result
    // must stop at h or above.
    values.shrunk = resized(heightOverride, {960, h}, resizeStart, CanvasFrameEdge::bottom, 0, -10'000, 1);
    rows.check(875, values);
    values.leftFar = resized(canvas, p1.artboardSize, resizeStart, CanvasFrameEdge::left, -100'000, 0, 1);
    rows.check(879, values);

    TypeDirection legacy =
        JsonCoding::parse(legacyObject.dump(), "the older canvas JSON").get<TypeDirection>();
    // Reached only if parsing and conversion did not throw, which is what makes this flag evidence
    // of a decode.
    values.legacyDecoded = true;
    values.legacyCanvasHeight = legacy.canvasHeight;
    rows.check(883, values);

    const CanvasPlan p2(heightOverride);
    values.planHeight = p2.size.height;
    values.artboardHeight = p2.artboardSize.height;
    if (const CanvasElement* t2 = firstTextElement(p2.elements)) {
        values.overrideTextRect = t2->rect;
        values.overrideFont = fontAt(*t2->text, 0);
        // The two plans are matched by text ID and not by position in the list, so the same text
        // is compared.
        if (const CanvasElement* t1 = elementMatchingTextID(p1.elements, *t2)) {
            values.generatedTextRect = t1->rect;
            values.generatedFont = t1->text ? fontAt(*t1->text, 0) : std::nullopt;
        }
    }
    rows.check(888, values);

    TypeDirection decoded = roundTripped(heightOverride, "the height-override canvas");
    values.decodedCanvasHeight = decoded.canvasHeight;
    values.decodedValid = decoded.isValid();
    rows.check(893, values);

    // Stored last, after the rows here have held; the export group takes this canvas as its
    // starting point.
    carried.heightOverrideCanvas = heightOverride;
}

const Rows<ArtboardExportValues>& artboardExportRows() {
    using V = ArtboardExportValues;
    static const Rows<V> rows(
        "imported overflow and resized artboard export",
        {
            {903,
             "Legacy imported overflow must remain visible until the user saves explicit artboard bounds",
             [](const V& v) {
                 // The 100 by 100 frame holds a 150 by 140 layer: without bounds the artboard
                 // grows to the layer, with explicit bounds of 100 by 90 it keeps to those.
                 return v.legacyImportedArtboard == CanvasSize{150, 140} &&
                        v.boundedImportedArtboard == CanvasSize{100, 90};
             }},
            {908, "The first imported edge gesture must start from the rendered legacy width without jumping",
             [](const V& v) { return v.importedRightZero && v.importedRightZero->importedWidth == 150.0; }},
            {913, "Vertical resize must retain an imported legacy canvas's already-expanded rendered width",
             [](const V& v) {
                 // The rendered 140 plus a drag of 20 gives 160, while the width stays at the
                 // rendered 150 and does not drop to the stored 100.
                 return v.importedBottom20 && v.importedBottom20->importedWidth == 150.0 &&
                        v.importedBottom20->height == 160.0;
             }},
            {916, "Independent imported artboard dimensions must survive JSON round-trip",
             [](const V& v) { return v.decodedCanvasWidth == 100.0 && v.decodedCanvasHeight == 90.0; }},
            {920, "Figma export must preserve independently resized artboard dimensions",
             [](const V& v) {
                 return numberEquals(v.figmaWidth, 960) && numberEquals(v.figmaHeight, v.contentHeight);
             }},
            {923, "Adobe export must preserve independently resized artboard dimensions",
             [](const V& v) {
                 return v.adobeScript.find("\"width\":960") != std::string::npos &&
                        v.adobeScript.find("\"height\":" + wholeNumber(v.contentHeight)) != std::string::npos;
             }},
            {932, "Preview PDF must use independently resized artboard dimensions",
             [](const V& v) {
                 // Both sides are truncated, so a page height of 812.4 still matches a content
                 // height of 812.6.
                 return v.previewPage && std::trunc(v.previewPage->width) == 960 &&
                        std::trunc(v.previewPage->height) == std::trunc(v.contentHeight);
             }},
            {936, "Corner scaling must continue to scale an independently sized artboard uniformly",
             [](const V& v) { return v.scaledArtboardHeight == v.contentHeight + v.contentHeight; }},
            {941,
             "The maximum corner scale must include an explicit artboard dimension in export safety bounds",
             [](const V& v) { return v.tallMaximumScale <= 1 && v.tallValid; }},
        });
    return rows;
}

void artboardExportGroup(Run& run) {
    const Rows<ArtboardExportValues>& rows = artboardExportRows();
    const TypeDirection& heightOverride =
        required(run.carried().heightOverrideCanvas, "height-override canvas");
    // Checked apart from the rows, because the read below would otherwise dereference an empty
    // optional.
    if (!heightOverride.canvasHeight)
        throw directFailure("The height-override canvas has no explicit height.");
    ArtboardExportValues values;
    values.contentHeight = *heightOverride.canvasHeight;

    TypeDirection imported = TypeDirection::make("Imported frame");
    imported.canvas = CanvasKind::imported;
    imported.width = 100;
    ImportedLayer overflow;
    overflow.name = "Overflow";
    overflow.width = 150;
    overflow.height = 140;
    overflow.color = "222222";
    imported.importedLayout = ImportedLayout{100, 100, {overflow}};
    const TypeDirection legacyImported = imported;
    // The copy above and this plan must both precede the explicit bounds, as they stand for a
    // frame saved without them.
    const CanvasPlan pa(imported);
    imported.canvasWidth = 100;
    imported.canvasHeight = 90;
    values.legacyImportedArtboard = pa.artboardSize;
    values.boundedImportedArtboard = CanvasPlan(imported).artboardSize;
    rows.check(903, values);

    using CanvasBoardLayout::resized;
    // Starting from the plan's 150 by 140, a drag of zero must record width 150, not the stored
    // 100.
    values.importedRightZero =
        resized(legacyImported, pa.artboardSize, resizeStart, CanvasFrameEdge::right, 0, 0, 1);
    rows.check(908, values);
    values.importedBottom20 =
        resized(legacyImported, pa.artboardSize, resizeStart, CanvasFrameEdge::bottom, 0, 20, 1);
    rows.check(913, values);

    TypeDirection decoded = roundTripped(imported, "the bounded imported frame");
    values.decodedCanvasWidth = decoded.canvasWidth;
    values.decodedCanvasHeight = decoded.canvasHeight;
    rows.check(916, values);

    TypeBoard exportBoard = TypeBoard::make();
    exportBoard.directions = {heightOverride};
    Json payload = FigmaLayoutExporter::payload(exportBoard);
    // The shape is tested step by step so that a malformed payload leaves both values null and row
    // 920 reports it.
    if (payload.is_object() && payload.contains("frames") && payload["frames"].is_array() &&
        !payload["frames"].empty() && payload["frames"][0].is_object()) {
        const Json& frame = payload["frames"][0];
        values.figmaWidth = frame.value("width", Json());
        values.figmaHeight = frame.value("height", Json());
    }
    rows.check(920, values);

    values.adobeScript =
        AdobeTypeSystemExporter::script({heightOverride}, "Bounded", AdobeTypeSystemTarget::illustrator);
    rows.check(923, values);

    const CanvasPlan p2(heightOverride);
    PdfInfo pdf = readPdf(CanvasDrawing::pdf(p2), unreadablePdf);
    if (pdf.pages.empty()) throw directFailure(unreadablePdf);
    values.previewPage = pdf.pages[0];
    rows.check(932, values);

    TypeDirection scaled = heightOverride;
    scaled.canvasScale = 2;
    // Scale 2 must exactly double the height, so 812 becomes 1624.
    values.scaledArtboardHeight = CanvasPlan(scaled).artboardSize.height;
    rows.check(936, values);

    TypeDirection tall = heightOverride;
    // With no explicit width, the height of 10,000 alone must hold the scale limit to 1 or less
    // while the canvas remains valid.
    tall.canvasWidth = std::nullopt;
    tall.canvasHeight = 10'000;
    values.tallMaximumScale = tall.maximumCanvasScale();
    values.tallValid = tall.isValid();
    rows.check(941, values);
}

}  // namespace glyphmere::StudioChecks
