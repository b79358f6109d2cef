/*
 * Turns menu choices into actions after checking that the given window context allows them. A
 * command string is looked up in the command table, validated against a scope built from the
 * services, defaults and bridge, and then run with the active workspace and selection. Undo and
 * redo take another path: history() picks a text or Spaces history first and falls back to the
 * bridge, following the conditions that validateUndo() uses for the menu item.
 */
#include "app/shell/MenuRouter.hpp"

#include "app/shell/AppServices.hpp"
#include "app/shell/MenuCommands.hpp"
#include "app/shell/ShellWindows.hpp"
#include "app/shell/UndoTarget.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"

namespace glyphmere {

namespace {

bool isText(FirstResponder responder) {
    return responder == FirstResponder::textView || responder == FirstResponder::fieldEditor;
}

}  // namespace

MenuRouter::MenuRouter(AppServices& services, ShellWindows& windows, Defaults& defaults,
                       VuveZirEditMenuBridge& bridge)
    : services_(services), windows_(windows), defaults_(defaults), bridge_(bridge) {}

MenuItemState MenuRouter::validate(const std::string& command, const MenuContext& context) const {
    const MenuCommand* found = MenuCommands::find(command);
    return found ? validate(*found, context) : MenuItemState{};
}

MenuItemState MenuRouter::validate(const MenuCommand& command, const MenuContext& context) const {
    const MenuScope scope{context, MenuValidation::activeWorkspace(context, services_.workspace()), services_,
                          defaults_, bridge_};
    return MenuValidation::validate(command, scope);
}

MenuItemState MenuRouter::validateUndo(bool redo, const MenuContext& context) const {
    return MenuValidation::validateUndo(redo, context, services_, bridge_);
}

bool MenuRouter::runMenuCommand(const std::string& command, const MenuContext& context) {
    const MenuCommand* found = MenuCommands::find(command);
    // The state may have changed since the menu was drawn, so the command is validated again. An
    // unknown string, an entry without an action and a disabled command all answer false with
    // nothing done.
    if (!found || !found->run || !validate(*found, context).enabled) return false;
    const WorkspaceMode workspace = MenuValidation::activeWorkspace(context, services_.workspace());
    // MenuRun refers to this local list, so an action must not keep the MenuRun or its references
    // after it returns.
    const std::vector<std::string> selected = services_.selectedFamilies();
    found->run({command, context, workspace, services_, windows_, selected});
    return true;
}

void MenuRouter::history(bool redo, const MenuContext& context) {
    if (UndoTarget* manager = MenuValidation::activeUndoManager(context, services_)) {
        // Losing the focus commits a pending field edit before the store steps back. A text view's
        // own history skips this, since its text has to stay focused.
        if (manager == services_.studioUndoManager()) windows_.endTextEditing();
        redo ? manager->redo() : manager->undo();
        return;
    }
    const WorkspaceMode workspace = MenuValidation::activeWorkspace(context, services_.workspace());
    if (workspace != WorkspaceMode::vuveZir) return;
    // With no key window, nothing is asked of the bridge, even when the main window shows vuveZir.
    if (context.keyWindow != KeyWindow::main && context.keyWindow != KeyWindow::popOutEditor) return;
    if (context.keyOrMainWindowHasSheet || isText(context.firstResponder)) return;
    redo ? bridge_.requestRedo() : bridge_.requestUndo();
}

}  // namespace glyphmere
