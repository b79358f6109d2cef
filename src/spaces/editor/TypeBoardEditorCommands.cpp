/*
 * Translates menu command strings into calls on the board editor. A notification passes the
 * workspace test, then run() looks its string up in a table and calls the matching action; find()
 * is the one action with a step that can be put off to a later turn.
 */
#include "spaces/editor/TypeBoardEditorCommands.hpp"

#include <utility>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"

namespace glyphmere {

TypeBoardEditorCommands::TypeBoardEditorCommands(TypeBoardEditorModel& editor,
                                                 std::function<bool()> spacesActive, NextTurn nextTurn)
    : editor_(editor), spacesActive_(std::move(spacesActive)), nextTurn_(std::move(nextTurn)) {}

void TypeBoardEditorCommands::menuNotification(const std::any& object) {
    if (!spacesActive_ || !spacesActive_()) return;
    // The pointer form of any_cast gives null for another type instead of throwing. The object
    // must hold a std::string; a plain character pointer is ignored.
    if (const auto* command = std::any_cast<std::string>(&object)) run(*command);
}

void TypeBoardEditorCommands::find() {
    // The tab is set directly: a slim inspector's rail pop-over stays as it is.
    editor_.editorSession().setInspectorTab(StudioEditorSession::typographyTab);
    // Only a hidden inspector is opened; expanded, slim and floating ones stay in their mode.
    if (editor_.inspectorMode() == StudioInspectorMode::hidden)
        editor_.setInspectorMode(StudioInspectorMode::expanded);
    // The step captures the editor and not this object, so it does not depend on the commands
    // object still existing. The editor itself must live until the step has run.
    TypeBoardEditorModel* editor = &editor_;
    auto showPicker = [editor] { editor->editorSession().setShowFontPicker(true); };
    if (nextTurn_)
        nextTurn_(showPicker);
    else
        showPicker();
}

bool TypeBoardEditorCommands::run(const std::string& command) {
    using Mode = StudioInspectorMode;
    TypeBoardEditorModel& e = editor_;
    struct Entry {
        const char* command;
        std::function<void()> action;
    };
    const Entry table[] = {
        {"find", [this] { find(); }},
        {"studio.previousCanvas", [&e] { e.selectAdjacentCanvas(-1); }},
        {"studio.nextCanvas", [&e] { e.selectAdjacentCanvas(+1); }},
        {"studio.canvas.fit", [&e] { e.setZoom(0); }},
        {"studio.inspector.full", [&e] { e.setInspectorMode(Mode::expanded); }},
        {"studio.inspector.slim", [&e] { e.setInspectorMode(Mode::slim); }},
        {"studio.inspector.hidden", [&e] { e.setInspectorMode(Mode::hidden); }},
        {"studio.inspector.floating", [&e] { e.setInspectorMode(Mode::floating); }},
        {"studio.inspector.toggle", [&e] { e.toggleInspector(); }},
        {"studio.inspector.typography", [&e] { e.showInspectorTab(StudioEditorSession::typographyTab); }},
        {"studio.inspector.arrangement", [&e] { e.showInspectorTab(StudioEditorSession::arrangementTab); }},
        {"studio.canvasFocus",
         [&e] {
             // One command serves both directions; true brings back the inspector mode from before
             // focus.
             if (e.canvasFocus())
                 e.leaveCanvasFocus(true);
             else
                 e.enterCanvasFocus();
         }},
    };
    for (const Entry& entry : table) {
        // Names must match exactly, including case. The first match runs and ends the search.
        if (command != entry.command) continue;
        entry.action();
        return true;
    }
    return false;
}

}  // namespace glyphmere
