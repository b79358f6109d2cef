/*
 * Decides which menu items can be chosen, what they are titled and which history Undo and Redo
 * address. The functions keep no state: each answer comes from the MenuContext and the services
 * passed in. The active workspace is worked out first, because the choice of history depends on
 * it. Routing relies on the same functions, so a change here affects both what the menu shows and
 * what a command does.
 */
#include "app/shell/MenuValidation.hpp"

#include "app/shell/AppServices.hpp"
#include "app/shell/MenuCommands.hpp"
#include "app/shell/UndoTarget.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"

namespace glyphmere::MenuValidation {

namespace {

bool isText(FirstResponder responder) {
    return responder == FirstResponder::textView || responder == FirstResponder::fieldEditor;
}

bool gateOpen(MenuGate gate, const MenuContext& context) {
    switch (gate) {
        case MenuGate::none:
            return true;
        case MenuGate::keyWindow:
            return context.applicationActive && !context.keyWindowHasSheet;
        // A key window of another kind, a font browser or no key window at all keeps this gate
        // shut, even without a sheet.
        case MenuGate::workspace:
            return context.applicationActive && !context.keyOrMainWindowHasSheet &&
                   (context.keyWindow == KeyWindow::main || context.keyWindow == KeyWindow::popOutEditor ||
                    context.keyWindow == KeyWindow::floatingInspector);
    }
    return false;
}

}  // namespace

WorkspaceMode activeWorkspace(const MenuContext& context, WorkspaceMode mainWindowWorkspace) {
    switch (context.keyWindow) {
        case KeyWindow::popOutEditor:
            // A pop-out that reports no workspace counts as showing the main window's.
            return context.keyWindowWorkspace.value_or(mainWindowWorkspace);
        case KeyWindow::floatingInspector:
            return WorkspaceMode::spaces;
        case KeyWindow::fontBrowser:
            return WorkspaceMode::library;
        default:
            return mainWindowWorkspace;
    }
}

MenuItemState validate(const MenuCommand& command, const MenuScope& scope) {
    MenuItemState state;
    // The command's rule runs even when the gate is shut, as do the title and check mark functions
    // below. They must therefore cope with any context, including one without a key window.
    const bool enabled = !command.enabled || command.enabled(scope);
    state.enabled = gateOpen(command.gate, scope.context) && enabled;
    if (command.currentTitle) state.title = command.currentTitle(scope);
    if (command.checked) state.checked = command.checked(scope);
    return state;
}

UndoTarget* activeUndoManager(const MenuContext& context, AppServices& services) {
    const WorkspaceMode workspace = activeWorkspace(context, services.workspace());
    // Text keeps the history as long as it can go either way. With only a redo left, Undo is
    // disabled rather than passed on to the Spaces store; with neither, the choice falls through
    // to the window. In Spaces a field editor is passed over even with steps of its own.
    if (isText(context.firstResponder) &&
        (workspace != WorkspaceMode::spaces || context.firstResponder != FirstResponder::fieldEditor) &&
        context.textUndo && (context.textUndo->canUndo() || context.textUndo->canRedo())) {
        return context.textUndo;
    }
    if (context.keyWindow == KeyWindow::main || context.keyWindow == KeyWindow::none ||
        context.keyWindow == KeyWindow::popOutEditor || context.keyWindow == KeyWindow::floatingInspector) {
        // Null outside Spaces tells the callers to try the bridge next.
        return workspace == WorkspaceMode::spaces ? services.studioUndoManager() : nullptr;
    }
    return nullptr;
}

MenuItemState validateUndo(bool redo, const MenuContext& context, AppServices& services,
                           const VuveZirEditMenuBridge& bridge) {
    if (UndoTarget* manager = activeUndoManager(context, services)) {
        return {redo ? manager->canRedo() : manager->canUndo(),
                redo ? manager->redoMenuTitle() : manager->undoMenuTitle(), std::nullopt};
    }
    const WorkspaceMode workspace = activeWorkspace(context, services.workspace());
    // The bridge is consulted only when no history was found above and no text has the focus.
    // These conditions have to match those in MenuRouter::history(), or an enabled item could do
    // nothing.
    if (workspace == WorkspaceMode::vuveZir &&
        (context.keyWindow == KeyWindow::main || context.keyWindow == KeyWindow::popOutEditor) &&
        !context.keyOrMainWindowHasSheet && !isText(context.firstResponder)) {
        return {redo ? bridge.canRedo() : bridge.canUndo(), redo ? bridge.redoTitle() : bridge.undoTitle(),
                std::nullopt};
    }
    return {false, std::string(redo ? "Redo" : "Undo"), std::nullopt};
}

MenuItemState validateFullScreen(const MenuContext& context) {
    return {context.applicationActive && !context.keyOrMainWindowHasSheet,
            std::string(context.keyOrMainWindowFullScreen ? "Exit Full Screen" : "Enter Full Screen"),
            std::nullopt};
}

}  // namespace glyphmere::MenuValidation
