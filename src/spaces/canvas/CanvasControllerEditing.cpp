/*
 * Runs one text edit at a time: beginEditing stores the element and the text handler, and
 * finishEditing takes both out, closes the editor and hands over the text when committing. Whether
 * editing_ holds a value tells the methods if an edit is open. The hooks do the work in the view
 * and are skipped when unset. synchronizeInlineEditor moves the editor to its element's place in
 * the current plan, or ends the edit without the handler when no element matches.
 */
#include <algorithm>

#include "spaces/canvas/CanvasController.hpp"

namespace glyphmere {

CanvasRect CanvasController::editorFrame(const CanvasElement& element) const {
    const CanvasRect bounds{0, 0, viewSize().width, viewSize().height};
    const auto alignment = element.style ? element.style->alignment.value_or(TextAlignmentOption::left)
                                         : TextAlignmentOption::left;
    return CanvasInlineEditing::editorFrame(state_.plan.textBounds(element), alignment, state_.zoom, bounds);
}

CanvasInlineEditorSetup CanvasController::editorSetup(const CanvasElement& element) const {
    CanvasInlineEditorSetup setup;
    setup.frame = editorFrame(element);
    setup.text = element.style ? element.style->text : element.text ? element.text->string() : std::string();
    setup.style = element.style;
    setup.fontSize = CanvasInlineEditing::editorFontSize(element, state_.zoom);
    if (element.style && element.style->alignment) setup.alignment = *element.style->alignment;
    setup.paper = state_.plan.paper;
    setup.ink =
        element.text ? CanvasInlineEditing::editorTextColor(*element.text, state_.plan.ink) : state_.plan.ink;
    return setup;
}

bool CanvasController::beginEditing(const CanvasElement& element) {
    // An edit still open is committed first, even when the new element has no text and no editor
    // follows.
    finishEditing(true);
    if (!element.text) return false;
    const CanvasInlineEditorSetup setup = editorSetup(element);
    editing_ = element;
    // The handler is kept from the start, so a later change of state_.onTextEdit does not redirect
    // this edit.
    activeTextEdit_ = state_.onTextEdit;
    if (hooks.openEditor && !hooks.openEditor(setup)) {
        editing_.reset();
        activeTextEdit_ = nullptr;
        return false;
    }
    if (hooks.beginEditing) hooks.beginEditing(element);
    if (hooks.updateAccessibility) hooks.updateAccessibility();
    return true;
}

void CanvasController::finishEditing(bool commit, const std::function<void(std::function<void()>)>& post) {
    if (!editing_) return;
    // The members are emptied before closeEditor and the handler run, so a finishEditing called
    // from either returns at once and the text is delivered once.
    const CanvasElement element = std::move(*editing_);
    // The text has to be read before closeEditor; without the hook the element's own starting text
    // stands in.
    const std::string text = hooks.editorText ? hooks.editorText() : editorSetup(element).text;
    const auto handler = std::move(activeTextEdit_);
    editing_.reset();
    activeTextEdit_ = nullptr;
    if (hooks.closeEditor) hooks.closeEditor();
    if (hooks.updateAccessibility) hooks.updateAccessibility();
    if (!commit || !handler) return;
    if (post) {
        // The lambda holds its own copies, so it may run after this call has returned.
        post([handler, element, text] { handler(element, text); });
    } else {
        handler(element, text);
    }
}

void CanvasController::synchronizeInlineEditor() {
    if (!editing_) return;
    const CanvasElement* found = nullptr;
    for (const CanvasElement& element : state_.plan.elements) {
        // Without a text ID, the first element with text in the same section counts as the edited
        // one.
        const bool same = editing_->textID ? element.textID == editing_->textID
                                           : element.sectionID == editing_->sectionID && element.text;
        if (same) {
            found = &element;
            break;
        }
    }
    if (!found) {
        finishEditing(false);
        return;
    }
    if (hooks.moveEditor) hooks.moveEditor(editorFrame(*found));
}

}  // namespace glyphmere
