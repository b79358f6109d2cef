/*
 * Checks direct text edits, canvas visibility and a very tall import. The first part finds the
 * label of the carried default canvas, overrides its text twice and looks at the result in the
 * plan; the later parts use canvases and ids made here. All parts record into one set of values,
 * and a row is checked right after its inputs are recorded, because some values, such as the set
 * of shown canvases, change again afterwards. A missing label id or an unreadable PDF throws,
 * since the rows that follow would have nothing to look at.
 */
#include "spaces/checks/StudioChecksCanvasText.hpp"

#include <limits>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasVisibility.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Used for both ways the PDF step can fail: it is handed to readPdf and thrown here when the page
// list is empty.
constexpr const char* tallPdfUnreadable = "Tall legacy imported canvas PDF could not be read";

// Looks the element up by text id, so the result does not depend on its position in the plan. A
// missing element and an element without text both give nothing.
std::optional<std::string> textWithID(const CanvasPlan& plan, const std::string& textID) {
    const CanvasElement* element = elementWithTextID(plan.elements, textID);
    if (!element || !element->text) return std::nullopt;
    return element->text->string();
}

// Sets only what these checks need; opacity, radius, leading and tracking keep the defaults of
// their types.
ImportedLayer textLayer(std::string name, CanvasRect frame, double size, std::string text) {
    ImportedLayer layer;
    layer.name = std::move(name);
    layer.x = frame.x;
    layer.y = frame.y;
    layer.width = frame.width;
    layer.height = frame.height;
    layer.color = "222222";
    TypeStyle style;
    style.fontName = "Helvetica";
    style.size = size;
    style.text = std::move(text);
    layer.style = style;
    return layer;
}

// The layout is always 320 wide and holds exactly one layer, which is why callers may use
// layers[0] without a test. The canvas's own width is not set here; the tall import sets it
// itself.
TypeDirection importedCanvas(std::string name, double height, ImportedLayer layer) {
    TypeDirection canvas = TypeDirection::make(std::move(name));
    canvas.canvas = CanvasKind::imported;
    canvas.importedLayout = ImportedLayout{320, height, {std::move(layer)}};
    return canvas;
}

}  // namespace

const Rows<CanvasTextValues>& canvasTextRows() {
    using V = CanvasTextValues;
    static const Rows<V> rows(
        "canvas text and visibility",
        {
            {292, "Selected text override must persist and render",
             [](const V& v) { return v.decodedLabelText == "Explore the studio"; }},
            {295,
             "An explicit edit matching the shared role sample must not revert to a template-specific "
             "default",
             [](const V& v) {
                 // The override map may be absent or empty, so both are ruled out before the
                 // lookup. Matching text in the plan is not enough: the entry itself must be kept
                 // under the label's id even though it equals the sample.
                 if (!v.overrides || v.overrides->empty()) return false;
                 auto entry = v.overrides->find(v.labelTextID);
                 return entry != v.overrides->end() && entry->second == v.labelSample &&
                        v.sampleLabelText == v.labelSample;
             }},
            {297, "Empty canvas text must use a safe editor color instead of reading outside the string",
             [](const V& v) { return v.emptyEditorColor == v.systemOrange; }},
            {298, "Direct canvas edits must enforce the persisted workspace text limit",
             [](const V& v) { return v.acceptsLimit && !v.acceptsPastLimit; }},
            {302, "Imported canvas text must support direct edits by layer",
             [](const V& v) { return v.importedEdited && v.firstImportedText == "Edited directly"; }},
            {307, "Selecting another canvas must preserve the visible comparison set",
             [](const V& v) {
                 return v.shown == std::set<std::string>{v.a, v.b, v.c};
             }},
            {308,
             "Normal canvas selection must show resize handles, and explicit frame selection must remain "
             "active",
             [](const V& v) { return v.selectedHasControls && !v.otherHasControls && v.framedHasControls; }},
            {313, "Canvas hide, prune and solo state",
             [](const V& v) {
                 return v.pruned == std::set<std::string>{v.c} && v.soloB == std::set<std::string>{v.b};
             }},
            {321,
             "Untouched legacy imported text below 10k must retain its full preview and export artboard "
             "bounds",
             [](const V& v) {
                 return v.tallSize.height >= 20'000 && v.tallArtboard.height >= 20'000 &&
                        v.tallSize == v.tallArtboard && v.tallTextFrame && v.tallTextFrame->y >= 15'000;
             }},
            {333, "Legacy imported lower text must remain within the full-height PDF media box",
             [](const V& v) {
                 // A missing text frame counts as the largest double, so the comparison below
                 // fails. The layer built for this check starts at 15,000 and is 500 high, so it
                 // ends at 15,500, inside a page of 20,000.
                 const double textBottom =
                     v.tallTextFrame ? v.tallTextFrame->maxY() : std::numeric_limits<double>::max();
                 return v.tallPage.height >= 20'000 && textBottom <= v.tallPage.height;
             }},
        });
    return rows;
}

void canvasTextGroup(Run& run) {
    const Rows<CanvasTextValues>& rows = canvasTextRows();
    CanvasTextValues values;
    // A reference, not a copy: the edits below change the canvas in the run's carried values and
    // remain there after this group.
    TypeDirection& canvas = required(run.carried().defaultCanvas, "default canvas");
    {
        const CanvasPlan plan(canvas);
        const CanvasElement* label = firstElement(plan.elements, TypeRole::label);
        if (!label || !label->textID) throw directFailure("The default canvas has no UI label text id.");
        // Copied out because the plan that holds the label ends with this block, while the id is
        // needed for the edits and lookups below.
        values.labelTextID = *label->textID;
    }

    canvas.setCanvasText("Explore the studio", values.labelTextID);
    const Json encoded = canvas;
    // Goes through JSON text and back, so the row sees what survives saving and not just the
    // override in memory.
    const TypeDirection decoded =
        JsonCoding::parse(encoded.dump(), "the default canvas").get<TypeDirection>();
    values.decodedLabelText = textWithID(CanvasPlan(decoded), values.labelTextID);
    rows.check(292, values);

    values.labelSample = canvas.style(TypeRole::label).text;
    // Replaces the first override with a text equal to the role's sample, the case in which an
    // edit could be mistaken for no edit at all.
    canvas.setCanvasText(values.labelSample, values.labelTextID);
    values.overrides = canvas.textOverrides;
    values.sampleLabelText = textWithID(CanvasPlan(canvas), values.labelTextID);
    rows.check(295, values);

    values.systemOrange = CanvasInlineEditing::systemOrange;
    // The orange goes in as the second argument, and the row expects it back because an empty text
    // has no colour of its own to offer.
    values.emptyEditorColor = CanvasInlineEditing::editorTextColor(AttributedText(), values.systemOrange);
    rows.check(297, values);

    constexpr std::size_t limit = TypeDirection::maximumTextBytes;
    // Guards the limit + 1 below, which would otherwise wrap to 0 and test an empty string.
    static_assert(limit < std::numeric_limits<std::size_t>::max());
    // The limit is in bytes, and "a" takes one byte, so the string's length is its byte count.
    values.acceptsLimit = TypeDirection::acceptsCanvasText(std::string(limit, 'a'));
    values.acceptsPastLimit = TypeDirection::acceptsCanvasText(std::string(limit + 1, 'a'));
    rows.check(298, values);

    TypeDirection imported =
        importedCanvas("Canvas 1", 200, textLayer("Hero", {10, 10, 280, 80}, 24, "Original"));
    values.importedEdited =
        imported.setImportedText("Edited directly", imported.importedLayout->layers[0].id);
    {
        const CanvasPlan plan(imported);
        if (!plan.elements.empty() && plan.elements[0].text)
            values.firstImportedText = plan.elements[0].text->string();
    }
    rows.check(302, values);

    values.a = makeUuid();
    values.b = makeUuid();
    values.c = makeUuid();
    // Starts with one canvas shown, then selects the second and the third, passing the id from the
    // step before and the set built so far. The row expects all three ids in the end.
    values.shown = CanvasVisibility::solo(values.a);
    values.shown = CanvasVisibility::selecting(values.b, values.a, values.shown);
    values.shown = CanvasVisibility::selecting(values.c, values.b, values.shown);
    rows.check(307, values);

    // Three cases: the selected canvas itself, another canvas, and that other canvas when it is
    // named as the framed one. Only the second must have no controls.
    values.selectedHasControls = CanvasBoardLayout::frameControlsAreActive(values.c, values.c, std::nullopt);
    values.otherHasControls = CanvasBoardLayout::frameControlsAreActive(values.a, values.c, std::nullopt);
    values.framedHasControls = CanvasBoardLayout::frameControlsAreActive(values.a, values.c, values.a);
    rows.check(308, values);

    // Hides the first canvas by hand, leaving b and c. Pruning against a and c must then leave c
    // alone: b is not in the list, and a must not come back just because it is. This has to follow
    // the row that expects all three.
    values.shown.erase(values.a);
    values.pruned = CanvasVisibility::prune(values.shown, {values.a, values.c}, values.c);
    values.soloB = CanvasVisibility::solo(values.b);
    rows.check(313, values);

    TypeDirection tall =
        importedCanvas("Tall legacy import", 20'000,
                       textLayer("Lower text", {20, 15'000, 280, 500}, 28, "Legacy lower content"));
    // Matches the width of the imported layout, which importedCanvas fixes at 320.
    tall.width = 320;
    const CanvasPlan tallPlan(tall);
    values.tallSize = tallPlan.size;
    values.tallArtboard = tallPlan.artboardSize;
    if (const CanvasElement* text = firstTextElement(tallPlan.elements)) values.tallTextFrame = text->rect;
    rows.check(321, values);

    // The view's bounds as PDF: the plan drawn on one page of the plan's size.
    const std::string pdf = CanvasDrawing::pdf(tallPlan);
    const PdfInfo info = readPdf(pdf, tallPdfUnreadable);
    if (info.pages.empty()) throw directFailure(tallPdfUnreadable);
    values.tallPage = info.pages[0];
    rows.check(333, values);
}

}  // namespace glyphmere::StudioChecks
