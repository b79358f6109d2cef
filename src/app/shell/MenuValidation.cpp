#include "app/shell/MenuValidation.hpp"

#include "app/shell/AppServices.hpp"
#include "app/shell/UndoTarget.hpp"
#include "app/shell/VuveZirEditMenuBridge.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "platform/Defaults.hpp"

namespace glyphmere::MenuValidation {

namespace {

bool isText(FirstResponder responder) {
    return responder == FirstResponder::textView || responder == FirstResponder::fieldEditor;
}

bool contains(std::initializer_list<const char*> commands, const std::string& command) {
    for (const char* candidate : commands) {
        if (command == candidate) return true;
    }
    return false;
}

WorkspaceMode workspaceForCommand(const std::string& command) {
    if (command == "spaces") return WorkspaceMode::spaces;
    if (command == "vuveZir") return WorkspaceMode::vuveZir;
    return WorkspaceMode::library;
}

MenuItemState enabledIf(bool enabled) {
    return {enabled, std::nullopt, std::nullopt};
}

}  // namespace

WorkspaceMode activeWorkspace(const MenuContext& context, WorkspaceMode mainWindowWorkspace) {
    switch (context.keyWindow) {
        case KeyWindow::popOutEditor:
            return context.keyWindowWorkspace.value_or(mainWindowWorkspace);
        case KeyWindow::floatingInspector:
            return WorkspaceMode::spaces;
        case KeyWindow::fontBrowser:
            return WorkspaceMode::library;
        default:
            return mainWindowWorkspace;
    }
}

MenuItemState validateCommand(const std::string& command, const MenuContext& context,
                              const AppServices& services, const Defaults& defaults) {
    const WorkspaceMode workspace = activeWorkspace(context, services.workspace());
    if (contains({"settings", "about", "privacy", "shortcuts", "feedback", "bugReport"}, command)) {
        return enabledIf(true);
    }
    if (command == "dockInspector") {
        return enabledIf(context.keyWindow == KeyWindow::floatingInspector &&
                         workspace == WorkspaceMode::spaces && context.applicationActive &&
                         !context.mainWindowHasSheet);
    }
    if (contains({"newWindow", "popSpaces", "popVuveZir"}, command)) {
        return enabledIf(context.applicationActive && !context.keyWindowHasSheet);
    }
    if (command == "dockEditor") {
        return enabledIf(context.keyWindow == KeyWindow::popOutEditor && !context.keyWindowHasSheet);
    }

    MenuItemState state;
    const bool mainOrEditorKey = context.keyWindow == KeyWindow::main ||
                                 context.keyWindow == KeyWindow::popOutEditor ||
                                 context.keyWindow == KeyWindow::floatingInspector;
    const bool gateOpen = context.applicationActive && !context.keyOrMainWindowHasSheet && mainOrEditorKey;
    const bool library = workspace == WorkspaceMode::library;

    // Titles and check marks follow the state also while the gate keeps an item disabled.
    bool enabled = true;
    if (command == "library" || command == "spaces" || command == "vuveZir") {
        state.checked = workspace == workspaceForCommand(command);
    } else if (command == "inspect") {
        enabled = library && services.selectedFamilies().size() == 1;
    } else if (contains({"export", "tagSelected", "familySelected", "favorite", "copyNames", "deselect"},
                        command)) {
        enabled = library && !services.selectedFamilies().empty();
    } else if (command == "compareSelected") {
        std::size_t count = services.selectedFamilies().size();
        enabled = library && count >= 2 && count <= 6;
    } else if (command == "select") {
        enabled = library && services.hasVisibleFamilies();
    } else if (command == "find") {
        enabled = library || workspace == WorkspaceMode::spaces;
        state.title = workspace == WorkspaceMode::spaces ? "Choose Font…" : "Find Fonts…";
    } else if (command == "list" || command == "grid") {
        enabled = library;
        bool grid = defaults.boolValue("adaptiveGridView", true);
        state.checked = command == "grid" ? grid : !grid;
    } else if (contains({"larger", "smaller", "resetSize", "colors", "filters", "clearFilters", "comparison"},
                        command)) {
        enabled = library;
    } else if (command.rfind("studio.", 0) == 0) {
        enabled = workspace == WorkspaceMode::spaces && !isText(context.firstResponder);
    } else if (command == "refresh") {
        enabled = library && !services.loading();
    } else if (command == "toggleSidebar") {
        state.title = WorkspaceSidebarPreference::collapsed(defaults) ? "Show Sidebar" : "Hide Sidebar";
    }
    state.enabled = gateOpen && enabled;
    return state;
}

UndoTarget* activeUndoManager(const MenuContext& context, AppServices& services) {
    const WorkspaceMode workspace = activeWorkspace(context, services.workspace());
    if (isText(context.firstResponder) &&
        (workspace != WorkspaceMode::spaces || context.firstResponder != FirstResponder::fieldEditor) &&
        context.textUndo && (context.textUndo->canUndo() || context.textUndo->canRedo())) {
        return context.textUndo;
    }
    if (context.keyWindow == KeyWindow::main || context.keyWindow == KeyWindow::none ||
        context.keyWindow == KeyWindow::popOutEditor || context.keyWindow == KeyWindow::floatingInspector) {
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
