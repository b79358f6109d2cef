#pragma once
#include <optional>
#include <set>
#include <string>

#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

class AppServices;
class UndoTarget;
class VuveZirEditMenuBridge;
struct MenuCommand;
struct MenuScope;

enum class KeyWindow { none, main, popOutEditor, floatingInspector, fontBrowser, other };
enum class FirstResponder { none, other, textView, fieldEditor };

// The window state menu validation reads, taken afresh for every validation and command.
struct MenuContext {
    bool applicationActive = false;
    KeyWindow keyWindow = KeyWindow::none;
    // The workspace of a pop-out editor window that is key.
    std::optional<WorkspaceMode> keyWindowWorkspace;
    bool keyWindowHasSheet = false;
    // The editor workspaces that are in their own windows.
    std::set<WorkspaceMode> detachedWorkspaces;
    bool mainWindowHasSheet = false;
    // The key window's, or the main window's when no window is key.
    bool keyOrMainWindowHasSheet = false;
    bool keyOrMainWindowFullScreen = false;
    // The key window's focus (the main window's when no window is key).
    FirstResponder firstResponder = FirstResponder::none;
    // The focused text view's own history, when it has one.
    UndoTarget* textUndo = nullptr;
};

struct MenuItemState {
    bool enabled = false;
    std::optional<std::string> title;
    std::optional<bool> checked;
    bool operator==(const MenuItemState&) const = default;
};

namespace MenuValidation {

// The workspace of the key window: a pop-out editor's own, Spaces for the floating
// inspector, the Library for a font browser, otherwise the main window's.
WorkspaceMode activeWorkspace(const MenuContext& context, WorkspaceMode mainWindowWorkspace);

// A command's gate and rules from the menu command table. Titles and check marks follow
// the state also while the gate keeps an item disabled.
MenuItemState validate(const MenuCommand& command, const MenuScope& scope);
MenuItemState validateUndo(bool redo, const MenuContext& context, AppServices& services,
                           const VuveZirEditMenuBridge& bridge);
MenuItemState validateFullScreen(const MenuContext& context);

// The history Undo and Redo work on: the focused text view's, else the Spaces store's in
// Spaces (a field editor never takes it from the store there).
UndoTarget* activeUndoManager(const MenuContext& context, AppServices& services);

}  // namespace MenuValidation
}  // namespace glyphmere
