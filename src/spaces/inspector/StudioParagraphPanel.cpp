/*
 * Applies the paragraph, list and canvas-alignment controls to the style or board being edited.
 * Style edits change a copy of the style, hand it back with setStyle and then save under an action
 * name; frame moves do the same with a copy of the whole board and setBoard. For a frame move,
 * alignmentElement picks the frame, canvasExtent measures the area it is aligned in, and
 * alignElement writes the new origin into the imported layer or the text's stored position. The
 * numeric fields save nothing here; they wrap bindings to optional style values.
 */
#include "spaces/inspector/StudioParagraphPanel.hpp"

#include <algorithm>

#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {
namespace {

// Shifts only the ASCII letters A to Z, so the result does not depend on the locale and the bytes
// of multibyte characters pass through unchanged.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

}  // namespace

std::string StudioParagraphPanel::alignmentTitle(TextAlignmentOption option) {
    return std::string(rawName(option)) + " align paragraphs";
}

std::string StudioParagraphPanel::alignmentIcon(TextAlignmentOption option) {
    // Justified has to leave first because its icon name does not follow the "text.align" plus
    // name pattern used below.
    if (option == TextAlignmentOption::justified) return "text.justify";
    return "text.align" + lowered(rawName(option));
}

// The left default is only for display; nothing is written to the style until align runs.
TextAlignmentOption StudioParagraphPanel::shownAlignment(const TypeStyle& style) {
    return style.alignment.value_or(TextAlignmentOption::left);
}

// There is no comparison with the old value, so choosing left on a style without an alignment
// turns the implied left into a stored one.
void StudioParagraphPanel::align(TypeBoardEditorModel& editor, TextAlignmentOption option) {
    TypeStyle style = editor.style();
    style.alignment = option;
    editor.setStyle(style);
    editor.save("Align Paragraphs");
}

StudioTypeNumber StudioParagraphPanel::spaceAfterNumber(TypeBoardEditorModel& editor) {
    return StudioTypeNumber("Space after", "paragraphsign",
                            editor.optionalStyleBinding(&TypeStyle::paragraphSpacing, 0.0), 0, 200,
                            editor.direction().canvasUnitLabel(), 1, {0, 4, 8, 12, 16, 24, 32});
}

StudioTypeNumber StudioParagraphPanel::firstIndentNumber(TypeBoardEditorModel& editor) {
    return StudioTypeNumber("First indent", "increase.indent",
                            editor.optionalStyleBinding(&TypeStyle::indent, 0.0), 0, 200,
                            editor.direction().canvasUnitLabel(), 1, {0, 8, 16, 24, 32, 48});
}

// Unlike the two numbers above, this one reaches below zero, from -3 to 40, with 0.5 where they
// have 1 and no list of ready values.
StudioTypeNumber StudioParagraphPanel::wordSpacingNumber(TypeBoardEditorModel& editor) {
    return StudioTypeNumber("Additional word spacing", "text.word.spacing",
                            editor.optionalStyleBinding(&TypeStyle::wordSpacing, 0.0), -3, 40,
                            editor.direction().canvasUnitLabel(), 0.5, {});
}

bool StudioParagraphPanel::applyListFormat(TypeBoardEditorModel& editor, StudioListFormat format) {
    TypeStyle style = editor.style();
    std::string text = ListFormat::applying(format, style.text);
    // Both tests come before the style is touched, so a refused or unchanged text leaves the
    // editor as it was and adds no save.
    if (!TypeDirection::acceptsCanvasText(text) || text == style.text) return false;
    style.text = std::move(text);
    editor.setStyle(style);
    editor.save("Format List");
    return true;
}

// Canvas alignment.

std::string StudioCanvasAlignmentPanel::buttonTitle(StudioCanvasAlignment alignment) {
    return std::string(rawName(alignment)) + " to canvas";
}

std::optional<CanvasElement> StudioCanvasAlignmentPanel::alignmentElement(
    const TypeBoardEditorModel& editor) {
    const TypeDirection& direction = editor.direction();
    // A template canvas has no fallback: without a selected text there is no frame to align.
    if (direction.canvas != CanvasKind::imported) return editor.selectedText();
    std::optional<std::string> target = editor.selectedSection();
    // A selected section wins; the edited text layer is used only when no section is selected. The
    // layout is tested first because the index points into its layers.
    if (!target && direction.importedLayout)
        if (const std::optional<std::size_t> index = editor.importedLayerIndex())
            target = direction.importedLayout->layers[*index].id;
    if (!target) return std::nullopt;
    // The id is looked up in the plan because the caller needs the laid-out rect, not the stored
    // layer. The first element of the section is returned as a copy, and an id without an element
    // in the plan gives none.
    for (const CanvasElement& element : CanvasPlanCache::plan(direction).elements)
        if (element.sectionID == *target) return element;
    return std::nullopt;
}

// Uses the same lookup as alignElement, so the note asks for a selection exactly when the buttons
// would find no frame.
std::string StudioCanvasAlignmentPanel::note(const TypeBoardEditorModel& editor) {
    return alignmentElement(editor) ? movesNote : selectNote;
}

CanvasSize StudioCanvasAlignmentPanel::canvasExtent(const TypeDirection& direction,
                                                    const CanvasElement& element) {
    // Stored widths and heights are multiplied by this scale to reach plan points; a scale of 0.5
    // with a canvasWidth of 1200 and a canvasHeight of 800 gives 600 by 400. Heights taken from a
    // plan are used as they are.
    const double s = direction.canvasScale.value_or(1);
    if (direction.canvas == CanvasKind::imported) {
        const double width = direction.canvasWidth.value_or(direction.width);
        if (direction.canvasHeight) return {s * width, s * *direction.canvasHeight};
        if (direction.importedLayout) return {s * width, s * direction.importedLayout->height};
        return {s * width, CanvasPlanCache::plan(direction).size.height};
    }
    if (element.textID && direction.textPositions && direction.textPositions->contains(*element.textID)) {
        // The position is erased from a copy, so the board keeps it while the plan is laid out as
        // if the text had never been moved.
        TypeDirection unmoved = direction;
        unmoved.textPositions->erase(*element.textID);
        return CanvasPlanCache::plan(unmoved).size;
    }
    return CanvasPlanCache::plan(direction).size;
}

bool StudioCanvasAlignmentPanel::alignElement(TypeBoardEditorModel& editor, StudioCanvasAlignment alignment) {
    const std::optional<CanvasElement> element = alignmentElement(editor);
    if (!element) return false;
    const TypeDirection& direction = editor.direction();
    const double s = direction.canvasScale.value_or(1);
    // Rect and extent are both in plan points, while the result is written unchanged into the
    // stored position below, which is why the scale is passed along.
    const CanvasPoint origin =
        CanvasAlignment::savedOrigin(alignment, element->rect, canvasExtent(direction, *element), s);
    // All changes go to this copy, so each early return below leaves the editor's board untouched.
    TypeBoard edited = editor.board();
    TypeDirection& canvas = edited.directions.at(editor.directionIndex());
    if (canvas.canvas == CanvasKind::imported) {
        if (!canvas.importedLayout) return false;
        auto& layers = canvas.importedLayout->layers;
        auto layer = std::find_if(layers.begin(), layers.end(),
                                  [&](const ImportedLayer& l) { return l.id == element->sectionID; });
        if (layer == layers.end()) return false;
        layer->x = origin.x;
        layer->y = origin.y;
    } else {
        if (!element->textID) return false;
        // The map of positions does not exist until a text on this canvas is first moved.
        if (!canvas.textPositions) canvas.textPositions.emplace();
        (*canvas.textPositions)[*element->textID] = CanvasTextPosition{origin.x, origin.y};
    }
    editor.setBoard(std::move(edited));
    editor.save(rawName(alignment));
    // True means that the position was stored, also when the frame already stood there.
    return true;
}

bool StudioCanvasAlignmentPanel::showsReset(const TypeBoardEditorModel& editor) {
    const TypeDirection& direction = editor.direction();
    const std::optional<std::string>& text = editor.selectedTextID();
    return direction.canvas != CanvasKind::imported && text && direction.textPositions &&
           direction.textPositions->contains(*text);
}

void StudioCanvasAlignmentPanel::resetFramePosition(TypeBoardEditorModel& editor) {
    // This check also guarantees that the selected text id and the map of positions exist, which
    // the dereferences below rely on.
    if (!showsReset(editor)) return;
    TypeBoard edited = editor.board();
    edited.directions.at(editor.directionIndex()).textPositions->erase(*editor.selectedTextID());
    editor.setBoard(std::move(edited));
    editor.save("Reset Text Position");
}

}  // namespace glyphmere
