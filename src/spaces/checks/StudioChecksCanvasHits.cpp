/*
 * Asks canvas plans which text lies at a point and compares the answers with the text ids of known
 * elements. The default canvas gives the label for the hit, accessibility and edge tests, and a
 * copy with an indented label gives the indent tests. A small plan built by hand serves the line
 * count and contrast tests; it is changed in place between samples, so those steps must keep their
 * order. Each result goes into CanvasHitValues before its row is checked, and the unchanged
 * default canvas is carried on at the end.
 */
#include "spaces/checks/StudioChecksCanvasHits.hpp"

#include <cmath>

#include "platform/TextEngine.hpp"
#include "platform/Uuid.hpp"
#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksLookups.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

namespace {

CanvasPoint middle(const CanvasRect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A point without text and an element without a text id both give an empty result, so callers
// compare ids only.
std::optional<std::string> hit(const CanvasPlan& plan, CanvasPoint point) {
    const CanvasElement* found = plan.text(point);
    return found ? found->textID : std::nullopt;
}

// The reference points into the plan's elements, so the plan must outlive it and keep its elements
// unchanged. The id is verified here, which lets canvasHitGroup dereference it later without a
// test.
const CanvasElement& labelOf(const CanvasPlan& plan) {
    const CanvasElement* label = firstElement(plan.elements, TypeRole::label);
    if (!label) throw directFailure("The default canvas's plan has no UI label element.");
    if (!label->textID) throw directFailure("The default canvas's UI label element has no text id.");
    return *label;
}

// A proof text element: the frame (0, 0, width, 100) in the section "proof", nothing else.
CanvasElement proofElement(const AttributedText& text, double width) {
    CanvasElement element;
    element.rect = {0, 0, width, 100};
    element.text = text;
    element.sectionID = "proof";
    return element;
}

bool near(double value, double expected) {
    return std::abs(value - expected) <= 0.01;
}

}  // namespace

const Rows<CanvasHitValues>& canvasHitRows() {
    using V = CanvasHitValues;
    static const Rows<V> rows(
        "canvas hit-testing",
        {
            {254, "Exact text hit-test must select the clicked text element",
             [](const V& v) { return v.labelTextID && v.hitAtLabelCentre == v.labelTextID; }},
            {259, "Proofing must count actual wrapped line fragments in the rendered text frame",
             [](const V& v) {
                 // The same text is laid out 70 and 400 wide, so the wide frame must give fewer
                 // lines and a longer longest line.
                 return v.narrowLines && v.wideLines && v.wideLines->count < v.narrowLines->count &&
                        v.narrowLines->longestCharacters < v.wideLines->longestCharacters;
             }},
            {266,
             "Proofing must sample overlapping fills behind the selected text instead of canvas paper alone",
             [](const V& v) {
                 // By the usual WCAG ratio, black text has a contrast of about 18.8 on the 0.95
                 // grey fill and 1 on the black one. Sampling the white paper alone would give 21
                 // both times and fail the second limit.
                 return v.lightFillContrast && v.lightFillContrast->minimum > 4.5 && v.blackFillContrast &&
                        v.blackFillContrast->minimum < 1.1;
             }},
            {268, "Proofing must disclose artwork painted over the text frame",
             [](const V& v) { return v.coveredContrast && v.coveredContrast->overlaid; }},
            {276,
             "Each drawn text object must be a navigable accessibility child that selects its matching "
             "object",
             [](const V& v) {
                 return v.accessibilityItemFound && v.pressed && v.labelTextID &&
                        v.selectedTextID == v.labelTextID;
             }},
            {278, "Text hit-testing must not treat the full section-width layout box as glyph content",
             [](const V& v) { return v.edgeInsideLabelBounds || v.hitAtEdge != v.labelTextID; }},
            {283, "Text hit-testing must follow the rendered first-line indent",
             [](const V& v) {
                 // The indent is 80, so 70 leaves 10 units of slack for where the measured glyph
                 // bounds begin.
                 return v.indentedBounds.x >= v.indentedFrame.x + 70 && v.indentedTextID &&
                        v.hitAtIndentedCentre == v.indentedTextID;
             }},
            {284, "Blank space before an indented line must not select its text",
             [](const V& v) { return v.hitBeforeIndent != v.indentedTextID; }},
            {287, "Minimum-size inline editors must preserve centered and right-aligned text anchors",
             [](const V& v) {
                 // The centred text frame runs from 140 to 160, so its middle is 150. The
                 // right-aligned one ends at 270 + 20 = 290, and the editor's right edge is
                 // expected 3 units beyond that, still inside the 300 wide bounds.
                 return near(v.centredEditor.x + v.centredEditor.width / 2, 150) &&
                        near(v.rightEditor.maxX(), 293);
             }},
        });
    return rows;
}

void canvasHitGroup(Run& run) {
    const Rows<CanvasHitValues>& rows = canvasHitRows();
    CanvasHitValues values;

    const TypeDirection canvas = TypeDirection::make();
    const CanvasPlan plan(canvas);
    const CanvasElement& label = labelOf(plan);
    // The measured bounds of the text, not its frame; the centre and edge tests below rely on the
    // difference.
    const CanvasRect labelBounds = plan.textBounds(label);
    values.labelTextID = label.textID;

    // The monospaced system font at 12 points, black.
    TextAttributes proofAttributes;
    proofAttributes.font = TextEngine::font("Menlo-Regular", 12);
    proofAttributes.color = Color{0, 0, 0, 1};
    const AttributedText proofText("abcdefghij klmnopqrst", proofAttributes);
    const CanvasElement narrow = proofElement(proofText, 70);
    const CanvasElement wide = proofElement(proofText, 400);
    CanvasPlan proof({}, 120);
    proof.paper = Color{1, 1, 1, 1};
    CanvasElement fill;
    fill.rect = {0, 0, 120, 100};
    fill.color = Color{0.95, 0.95, 0.95, 1};
    // The fill stands before the text and the cover is appended after it later. That order makes
    // the one a background in row 266 and the other an overlay in row 268.
    proof.elements = {fill, narrow};

    values.hitAtLabelCentre = hit(plan, middle(labelBounds));
    rows.check(254, values);

    values.narrowLines = CanvasProofing::renderedLines(narrow);
    values.wideLines = CanvasProofing::renderedLines(wide);
    if (!values.narrowLines || !values.wideLines) throw directFailure("Proofing gave no rendered lines.");
    rows.check(259, values);

    values.lightFillContrast = CanvasProofing::contrast(narrow, proof);
    // Index 0 is the fill. Only its colour changes between the two samples, so a difference in
    // contrast must come from it.
    proof.elements[0].color = Color{0, 0, 0, 1};
    values.blackFillContrast = CanvasProofing::contrast(narrow, proof);
    if (!values.lightFillContrast || !values.blackFillContrast)
        throw directFailure("Proofing gave no contrast for the proof text.");
    rows.check(266, values);

    CanvasElement cover;
    cover.rect = narrow.rect;
    cover.color = Color{0.5, 0.5, 0.5, 1};
    // Has the same rectangle as the text and therefore lies over all of it. The fill is still
    // black, which does not matter because row 268 reads only the overlaid flag.
    proof.elements.push_back(cover);
    values.coveredContrast = CanvasProofing::contrast(narrow, proof);
    if (!values.coveredContrast) throw directFailure("Proofing gave no contrast for the covered proof text.");
    rows.check(268, values);

    CanvasController view(plan);
    CanvasPreview preview;
    preview.plan = plan;
    preview.directionID = makeUuid();
    // Captures values by reference, which holds because values is declared before the controller
    // and so outlives it. Row 276 thus tests the whole path from the pressed item to the selected
    // element.
    preview.onTextSelect = [&values](const CanvasElement& element) {
        values.selectedTextID = element.textID;
    };
    // Must come before activate, since it hands the controller the callback. The preview is moved
    // from and not used again.
    view.update(std::move(preview));
    const std::string identifier = "spaces-text-" + *label.textID;
    for (const auto& item : view.updateAccessibilityItems()) {
        // Null items are skipped. If no identifier matches, found and pressed both stay false and
        // row 276 fails.
        if (!item || item->identifier != identifier) continue;
        values.accessibilityItemFound = true;
        values.pressed = view.activate(item->target);
        break;
    }
    rows.check(276, values);

    // One unit inside the right side of the label's frame, at half its height: within the layout
    // box but normally beyond the glyphs.
    const CanvasPoint edge{label.rect.maxX() - 1, label.rect.y + label.rect.height / 2};
    values.edgeInsideLabelBounds = labelBounds.contains(edge.x, edge.y);
    // If the glyphs do reach this point, a hit would be correct, so none is asked for and row 278
    // passes on its first condition.
    if (!values.edgeInsideLabelBounds) values.hitAtEdge = hit(plan, edge);
    rows.check(278, values);

    // A copy, so the canvas carried on at the end keeps its original label.
    TypeDirection indented = canvas;
    auto entry = indented.styles.find(rawName(TypeRole::label));
    if (entry == indented.styles.end()) throw directFailure("The default canvas has no \"UI label\" style.");
    entry->second.indent = 80;
    entry->second.text = "Indented label";
    const CanvasPlan indentedPlan(indented);
    const CanvasElement* indentedLabel = firstElement(indentedPlan.elements, TypeRole::label);
    if (!indentedLabel) throw directFailure("The indented canvas's plan has no UI label element.");
    values.indentedTextID = indentedLabel->textID;
    values.indentedFrame = indentedLabel->rect;
    values.indentedBounds = indentedPlan.textBounds(*indentedLabel);
    values.hitAtIndentedCentre = hit(indentedPlan, middle(values.indentedBounds));
    rows.check(283, values);

    // Lies 5 units into the 80 unit indent at the height of the text's middle, so only its
    // horizontal position can make it miss. Finding nothing passes row 284 as well, because row
    // 283 has already required the label's id to be present.
    values.hitBeforeIndent = hit(indentedPlan, {values.indentedFrame.x + 5, middle(values.indentedBounds).y});
    rows.check(284, values);

    const CanvasRect bounds{0, 0, 300, 100};
    values.centredEditor =
        CanvasInlineEditing::editorFrame({140, 10, 20, 20}, TextAlignmentOption::center, 1, bounds);
    values.rightEditor =
        CanvasInlineEditing::editorFrame({270, 10, 20, 20}, TextAlignmentOption::right, 1, bounds);
    rows.check(287, values);

    run.carried().defaultCanvas = canvas;
}

}  // namespace glyphmere::StudioChecks
