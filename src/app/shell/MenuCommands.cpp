/*
 * Holds the table of menu commands and standard items, together with the rules, titles and actions
 * its entries refer to. An entry's enabled, checked and currentTitle functions read a MenuScope;
 * its run function acts on a MenuRun, either directly through the services and windows or by
 * posting the command string to the notification hub for a view to carry out. The table is built
 * on first use and then searched by kind and id. The id therefore ties an entry to its place in
 * the menus and to the receivers of a posted command, and has to change in all of them together.
 */
#include "app/shell/MenuCommands.hpp"

#include "app/shell/AppServices.hpp"
#include "app/shell/MenuRouter.hpp"
#include "app/shell/ShellWindows.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "library/tools/FontExporter.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere::MenuCommands {

namespace {

using M = KeyModifiers;
using G = MenuGate;

// Rules.

bool isText(FirstResponder responder) {
    // A field editor counts as text too, so typing in a single-line field is treated like typing
    // in a text view.
    return responder == FirstResponder::textView || responder == FirstResponder::fieldEditor;
}

// Serves both as a building block of the other rules and directly, as the enabled rule of the
// preview commands and the check mark of the Library item.
bool inLibrary(const MenuScope& scope) {
    return scope.workspace == WorkspaceMode::library;
}

// The Library window has no advanced filter form yet: the command stays off until it does.
constexpr bool advancedFilterFormShown = false;

bool advancedFilters(const MenuScope& scope) {
    // While the constant is false the result is false in every workspace, so "filters" stays in
    // the menu but cannot be chosen. Setting the constant to true leaves the workspace as the
    // remaining condition.
    return advancedFilterFormShown && inLibrary(scope);
}

bool oneFamily(const MenuScope& scope) {
    // The selection is asked for after the workspace test has passed. Two selected families turn
    // the command off just as none do, because inspecting takes a single family.
    return inLibrary(scope) && scope.services.selectedFamilies().size() == 1;
}

bool someFamilies(const MenuScope& scope) {
    // Shared by the commands that work through the whole selection, such as export, tags,
    // favorites and copying names, so these need no message of their own for an empty one.
    return inLibrary(scope) && !scope.services.selectedFamilies().empty();
}

bool twoToSixFamilies(const MenuScope& scope) {
    const std::size_t count = scope.services.selectedFamilies().size();
    // Both bounds are included: a selection of 2 or 6 families enables the comparison, 1 or 7 does
    // not.
    return inLibrary(scope) && count >= 2 && count <= 6;
}

bool visibleFamilies(const MenuScope& scope) {
    // Asks about the families shown, not the selected ones, because "select" replaces the
    // selection with what is visible.
    return inLibrary(scope) && scope.services.hasVisibleFamilies();
}

bool notLoading(const MenuScope& scope) {
    // Keeps a second refresh from being started from the menu while the fonts are still loading.
    return inLibrary(scope) && !scope.services.loading();
}

bool findsFonts(const MenuScope& scope) {
    // The two workspaces listed here are the ones in which "find" is enabled; findTitle has to
    // name the action fittingly for both.
    return inLibrary(scope) || scope.workspace == WorkspaceMode::spaces;
}

std::string findTitle(const MenuScope& scope) {
    // The command string stays "find" in both workspaces; just the wording changes. Outside Spaces
    // the title equals the entry's fixed one.
    return scope.workspace == WorkspaceMode::spaces ? "Choose Font…" : "Find Fonts…";
}

// The Spaces commands leave a focused text view or field its own keys.
bool spacesWithoutText(const MenuScope& scope) {
    return scope.workspace == WorkspaceMode::spaces && !isText(scope.context.firstResponder);
}

bool gridShown(const MenuScope& scope) {
    // The "list" entry uses the negation of this for its check mark, so exactly one of List and
    // Grid is ticked for a given preference value.
    return scope.defaults.boolValue("adaptiveGridView", true);
}

std::string sidebarTitle(const MenuScope& scope) {
    // The title names what the command will do next: a collapsed sidebar offers "Show Sidebar". It
    // reads the same preference that MainWindowRules flips for "toggleSidebar".
    return WorkspaceSidebarPreference::collapsed(scope.defaults) ? "Show Sidebar" : "Hide Sidebar";
}

bool poppedOutKey(const MenuScope& scope) {
    // A sheet on the pop-out blocks docking, which would otherwise take the window away from under
    // an open dialog.
    return scope.context.keyWindow == KeyWindow::popOutEditor && !scope.context.keyWindowHasSheet;
}

// Docking needs a workspace out of the main window: the key pop-out's, or any other.
bool dockable(const MenuScope& scope) {
    // With a pop-out as key window the answer is final here, so a sheet on it turns docking off
    // even if other workspaces are detached. From any other key window at least one detached
    // workspace is needed.
    if (scope.context.keyWindow == KeyWindow::popOutEditor) return poppedOutKey(scope);
    return !scope.context.detachedWorkspaces.empty() && !scope.context.keyWindowHasSheet;
}

bool floatingInspectorKey(const MenuScope& scope) {
    // All four conditions have to hold: the floating inspector has the keyboard, Spaces is the
    // current workspace, the application is active and the main window, which is to receive the
    // inspector, has no sheet open.
    return scope.context.keyWindow == KeyWindow::floatingInspector &&
           scope.workspace == WorkspaceMode::spaces && scope.context.applicationActive &&
           !scope.context.mainWindowHasSheet;
}

MenuItemState history(const MenuScope& scope, bool redo) {
    // Undo and Redo take both their enabled state and their title from this one validation, so the
    // two cannot follow different rules. The entries dereference the title directly, which
    // requires validateUndo to supply one even when the item is disabled.
    return MenuValidation::validateUndo(redo, scope.context, scope.services, scope.bridge);
}

// Actions.

void postCommand(const std::string& command) {
    // The command string is the whole message; receivers tell commands apart by it alone.
    NotificationHub::shared().post(MenuRouter::menuNotification, command);
}

// The commands a workspace's own views carry out.
void postToViews(const MenuRun& run) {
    // run.command is the string of the command being run, which is why one function can serve all
    // the entries that leave their work to a view.
    postCommand(run.command);
}

// A popped-out workspace's window comes forward, otherwise the main window.
void raise(const MenuRun& run, WorkspaceMode mode) {
    // detach is called here for a workspace that is already out, in order to bring its existing
    // window forward. The main window would be the wrong one to raise, as the workspace is not
    // shown there.
    if (run.windows.isDetached(mode)) {
        run.windows.detach(mode);
    } else {
        run.windows.bringMainWindowForward();
    }
}

void showEditorWorkspace(const MenuRun& run, WorkspaceMode mode) {
    // The workspace is switched before a window is raised, so the window that comes forward is
    // asked to show the new workspace and not the previous one.
    run.services.setWorkspace(mode);
    raise(run, mode);
}

void openTool(const MenuRun& run) {
    // The command string doubles as the name of the tool: "Font Health" opens the tool of that
    // name. Renaming such an id therefore changes which tool is asked for.
    run.services.openTools(run.command);
}

void newTypeboard(const MenuRun& run) {
    // Outside the Library the selection is ignored, even if families are still selected there, and
    // the typeboard starts without fonts.
    if (run.workspace != WorkspaceMode::library) {
        run.services.pairSelection({}, "Blank typeboard");
        return;
    }
    // The contextual seed is used as it is when nothing is selected. A selection replaces its
    // fonts and its source text but keeps whatever else the seed carries.
    TypeboardSeed seed = run.services.contextualTypeboardSeed();
    if (!run.selected.empty()) {
        // Cleared first, so the contextual fonts do not mix with the selected ones. Each family
        // then adds one face name, in selection order.
        seed.fonts.clear();
        for (const std::string& family : run.selected)
            seed.fonts.push_back(run.services.chosenFaceName(family));
        seed.source = "Selected Library fonts";
    }
    run.services.pairSelection(seed.fonts, seed.source);
}

void toggleFavorites(const MenuRun& run) {
    // Each family on its own: a save that fails puts back only that family's change.
    for (const std::string& family : run.selected) {
        // A copy of the favorites as they stand now, including the changes already saved for
        // earlier families of this loop; a copy taken before the loop would undo those as well
        // when a later save fails.
        const std::set<std::string> kept = run.services.favorites();
        std::set<std::string> changed = kept;
        // erase returns 0 when the family was not a favorite, and it is then added. With A as the
        // favorite and A and B selected, the first pass removes A and the second adds B, leaving
        // just B.
        if (!changed.erase(family)) changed.insert(family);
        run.services.setFavorites(changed);
        if (!run.services.save()) run.services.setFavorites(kept);
    }
}

void exportSelectedFonts(const MenuRun& run) {
    std::optional<std::string> result = run.services.exportSelectedFonts();
    // No result means there is nothing to report, so neither the message nor the notice is
    // touched.
    if (!result) return;
    // The exporter returns failures and successes as the same kind of string, so the text has to
    // be classified before it is shown. A failure goes out unchanged as a message, a success is
    // reworded as a notice.
    if (FontExporter::isFailureReport(*result)) {
        run.services.setMessage(*result);
    } else {
        run.services.setResultNotice(FontExporter::noticeText(*result));
    }
}

void copyFamilyNames(const MenuRun& run) {
    std::string names;
    // The line break goes in front of every name but the first, so A and B give two lines without
    // an empty one at the end.
    for (const std::string& family : run.selected) names += (names.empty() ? "" : "\n") + family;
    run.windows.copyText(names);
}

// Builds an entry that has an action value in place of a run function. Undo, Redo and full screen
// are written out in the table instead, because they also need enabled and currentTitle functions.
MenuCommand standard(std::string id, std::string title, MenuShortcut shortcut, StandardAction action) {
    return {.kind = MenuItemKind::standard,
            .id = std::move(id),
            .title = std::move(title),
            .shortcut = std::move(shortcut),
            .gate = G::none,
            .standard = action};
}

// Marks the shortcut as handled by the text itself, which sets the four editing keys apart from
// the other standard items. The modifiers are left at the shortcut's default.
MenuCommand textStandard(std::string id, std::string title, std::string key, StandardAction action) {
    return standard(std::move(id), std::move(title), {.key = std::move(key), .handledByText = true}, action);
}

std::vector<MenuCommand> build() {
    // Private-use code points that stand for the arrow keys, since these have no printable
    // character; MenuItemSpec uses the same two for its key.
    const std::string leftArrow = "\uF702", rightArrow = "\uF703";
    using S = StandardAction;
    // Fields left out of an entry keep the defaults of MenuCommand, and those given have to follow
    // its declaration order, as designated initializers require. Within one kind an id should
    // occur once, because the lookup stops at the first match. The order of entries does not
    // affect the menus, which MenuBarLayout arranges.
    return {
        // Glyphmere
        {.id = "about",
         .title = "About Glyphmere",
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.showSettings(GlyphmereSettingsPage::about); }},
        {.id = "privacy",
         .title = "Privacy & Permissions…",
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.showSettings(GlyphmereSettingsPage::privacy); }},
        {.id = "settings",
         .title = "Settings…",
         .shortcut = {","},
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.showSettings(std::nullopt); }},
        standard("hide", "Hide Glyphmere", {"h"}, S::hide),
        standard("quit", "Quit Glyphmere", {"q"}, S::quit),
        // File
        {.id = "folder",
         .title = "Add Font Folder…",
         .shortcut = {"o"},
         .run = [](const MenuRun& run) { run.services.addFolder(); }},
        {.id = "newWindow",
         .title = "New Font Browser Window",
         .shortcut = {"n"},
         .gate = G::keyWindow,
         .run = [](const MenuRun& run) { run.windows.openBrowser("All Fonts"); }},
        {.id = "collection",
         .title = "New Collection…",
         .shortcut = {"n", M::commandShift},
         .run = postToViews},
        {.id = "pair", .title = "New Typeboard", .shortcut = {"k"}, .run = newTypeboard},
        {.id = "backup",
         .title = "Export Library Backup…",
         .run = [](const MenuRun& run) { run.services.exportBackup(); }},
        {.id = "restoreBackup",
         .title = "Import Library Backup…",
         .run = [](const MenuRun& run) { run.services.restoreBackup(); }},
        {.id = "export",
         .title = "Export Selected Fonts…",
         .enabled = someFamilies,
         .run = exportSelectedFonts},
        standard("close", "Close", {"w"}, S::close),
        // Edit
        {.kind = MenuItemKind::standard,
         .id = "undo",
         .title = "Undo",
         .shortcut = {"z"},
         .gate = G::none,
         .enabled = [](const MenuScope& scope) { return history(scope, false).enabled; },
         .currentTitle = [](const MenuScope& scope) { return *history(scope, false).title; },
         .standard = S::undo},
        {.kind = MenuItemKind::standard,
         .id = "redo",
         .title = "Redo",
         .shortcut = {"z", M::commandShift},
         .gate = G::none,
         .enabled = [](const MenuScope& scope) { return history(scope, true).enabled; },
         .currentTitle = [](const MenuScope& scope) { return *history(scope, true).title; },
         .standard = S::redo},
        textStandard("cut", "Cut", "x", S::cut),
        textStandard("copy", "Copy", "c", S::copy),
        textStandard("paste", "Paste", "v", S::paste),
        textStandard("selectAll", "Select All", "a", S::selectAll),
        {.id = "find",
         .title = "Find Fonts…",
         .shortcut = {"f"},
         .enabled = findsFonts,
         .currentTitle = findTitle,
         .run = postToViews},
        {.id = "select",
         .title = "Replace Selection with Visible",
         .enabled = visibleFamilies,
         .run = [](const MenuRun& run) { run.services.selectVisibleFamilies(); }},
        {.id = "deselect",
         .title = "Deselect Families",
         .enabled = someFamilies,
         .run = [](const MenuRun& run) { run.services.deselectFamilies(); }},
        // Font
        {.id = "inspect",
         .title = "Inspect Selected Family…",
         .shortcut = {"i"},
         .enabled = oneFamily,
         .run =
             [](const MenuRun& run) {
                 // The enabled rule asks for one selected family, but an empty selection is still
                 // handled: inspect then receives no name, and front() is not called on an empty
                 // list.
                 run.services.inspect(
                     run.selected.empty() ? std::nullopt : std::optional<std::string>(run.selected.front()));
             }},
        {.id = "tagSelected",
         .title = "Edit Tags…",
         .shortcut = {"t"},
         .enabled = someFamilies,
         .run = [](const MenuRun& run) { run.services.openTools("Tags"); }},
        {.id = "familySelected",
         .title = "Edit Selected Families…",
         .enabled = someFamilies,
         .run = [](const MenuRun& run) { run.services.openTools("Families"); }},
        {.id = "favorite", .title = "Toggle Favorites", .enabled = someFamilies, .run = toggleFavorites},
        {.id = "compareSelected",
         .title = "Compare Selected Families…",
         .enabled = twoToSixFamilies,
         .run =
             [](const MenuRun& run) {
                 // The families are set before the comparison is shown, so it does not open with
                 // the previous ones. "comparison" takes the second step alone and shows whatever
                 // was set before.
                 run.services.setComparison(run.selected);
                 run.services.setShowCompare(true);
             }},
        {.id = "copyNames", .title = "Copy Family Names", .enabled = someFamilies, .run = copyFamilyNames},
        {.id = "Google Fonts", .title = "Browse Google Fonts…", .run = openTool},
        {.id = "Folders",
         .title = "Watched Folders…",
         .run = [](const MenuRun& run) { run.windows.showSettings(GlyphmereSettingsPage::folders); }},
        {.id = "Font Health", .title = "Inspect Font Files…", .run = openTool},
        {.id = "Duplicates", .title = "Find Duplicates…", .run = openTool},
        {.id = "Families", .title = "Manage Families…", .run = openTool},
        {.id = "Tags", .title = "Tag Backups…", .run = openTool},
        {.id = "Activation", .title = "Temporary Activations…", .run = openTool},
        // View
        {.id = "library",
         .title = "Library",
         .shortcut = {"1"},
         .checked = inLibrary,
         .run =
             [](const MenuRun& run) {
                 // Does not go through showEditorWorkspace: the Library goes straight to the main
                 // window, without a test for a popped-out one.
                 run.services.setWorkspace(WorkspaceMode::library);
                 run.windows.bringMainWindowForward();
             }},
        {.id = "spaces",
         .title = "Spaces",
         .shortcut = {"2"},
         .checked = [](const MenuScope& scope) { return scope.workspace == WorkspaceMode::spaces; },
         .run = [](const MenuRun& run) { showEditorWorkspace(run, WorkspaceMode::spaces); }},
        {.id = "vuveZir",
         .title = "Dizivadevu Vodazi",
         .shortcut = {"3"},
         .checked = [](const MenuScope& scope) { return scope.workspace == WorkspaceMode::vuveZir; },
         .run = [](const MenuRun& run) { showEditorWorkspace(run, WorkspaceMode::vuveZir); }},
        {.id = "toggleSidebar",
         .title = "Hide Sidebar",
         .shortcut = {"s", M::commandControl},
         .currentTitle = sidebarTitle,
         .run = postToViews},
        {.id = "studio.inspector.toggle",
         .title = "Toggle Inspector",
         .shortcut = {"i", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.typography",
         .title = "Typography",
         .shortcut = {"t",
                      M::commandOption,
                      {"<Control><Alt><Shift>t"},
                      "Ctrl+Alt+T opens a terminal on many desktops."},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.arrangement",
         .title = "Arrangement",
         .shortcut = {"a", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.full",
         .title = "Full",
         .shortcut = {"1", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.slim",
         .title = "Slim",
         .shortcut = {"2", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.hidden",
         .title = "Hidden",
         .shortcut = {"3", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.inspector.floating",
         .title = "Floating",
         .shortcut = {"4", M::commandOption},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.canvasFocus",
         .title = "Focus Canvas",
         .shortcut = {"."},
         .enabled = spacesWithoutText,
         .run = postToViews},
        // ⌘0 is Reset Preview Size in the Library as well; the workspaces keep them apart.
        {.id = "studio.canvas.fit",
         .title = "Fit Canvas Width",
         .shortcut = {"0"},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.previousCanvas",
         .title = "Previous Canvas",
         .shortcut = {leftArrow,
                      M::commandOption,
                      {"<Control><Alt>Page_Up"},
                      "Ctrl+Alt+Left switches workspaces on many desktops."},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "studio.nextCanvas",
         .title = "Next Canvas",
         .shortcut = {rightArrow,
                      M::commandOption,
                      {"<Control><Alt>Page_Down"},
                      "Ctrl+Alt+Right switches workspaces on many desktops."},
         .enabled = spacesWithoutText,
         .run = postToViews},
        {.id = "list",
         .title = "List",
         .shortcut = {"l", M::commandShift},
         .enabled = inLibrary,
         .checked = [](const MenuScope& scope) { return !gridShown(scope); },
         .run = postToViews},
        {.id = "grid",
         .title = "Grid",
         .shortcut = {"g", M::commandShift},
         .enabled = inLibrary,
         .checked = gridShown,
         .run = postToViews},
        {.id = "larger",
         .title = "Larger Preview",
         .shortcut = {"+",
                      M::command,
                      {"<Control>plus", "<Control>equal"},
                      "Ctrl+= also works, as + needs Shift on many layouts."},
         .enabled = inLibrary,
         .run = postToViews},
        {.id = "smaller",
         .title = "Smaller Preview",
         .shortcut = {"-"},
         .enabled = inLibrary,
         .run = postToViews},
        {.id = "resetSize",
         .title = "Reset Preview Size",
         .shortcut = {"0"},
         .enabled = inLibrary,
         .run = postToViews},
        {.id = "colors", .title = "Preview Colors…", .enabled = inLibrary, .run = postToViews},
        {.id = "filters",
         .title = "Advanced Filters…",
         .enabled = advancedFilters,
         .run = [](const MenuRun& run) { run.services.toggleShowAdvanced(); }},
        {.id = "clearFilters",
         .title = "Clear Filters",
         .enabled = inLibrary,
         .run = [](const MenuRun& run) { run.services.clearFiltersPreservingSection(); }},
        {.id = "comparison",
         .title = "Show Shortlist…",
         .enabled = inLibrary,
         .run = [](const MenuRun& run) { run.services.setShowCompare(true); }},
        {.id = "refresh",
         .title = "Refresh Fonts",
         .shortcut = {"r"},
         .enabled = notLoading,
         .run = [](const MenuRun& run) { run.services.refreshFonts(); }},
        // Window
        {.id = "popSpaces",
         .title = "Pop Out Spaces",
         .gate = G::keyWindow,
         .enabled =
             [](const MenuScope& scope) {
                 // Turns itself off once Spaces has its own window; "dockEditor" is the way back.
                 return !scope.context.detachedWorkspaces.contains(WorkspaceMode::spaces);
             },
         .run = [](const MenuRun& run) { run.windows.detach(WorkspaceMode::spaces); }},
        {.id = "popVuveZir",
         .title = "Pop Out Dizivadevu Vodazi",
         .gate = G::keyWindow,
         .enabled =
             [](const MenuScope& scope) {
                 // Tests its own workspace alone, so both workspaces can be popped out at the same
                 // time.
                 return !scope.context.detachedWorkspaces.contains(WorkspaceMode::vuveZir);
             },
         .run = [](const MenuRun& run) { run.windows.detach(WorkspaceMode::vuveZir); }},
        {.id = "dockEditor",
         .title = "Dock Editor Window",
         .gate = G::none,
         .enabled = dockable,
         .run =
             [](const MenuRun& run) {
                 // Picks one workspace to dock in a fixed order: that of the key pop-out, then the
                 // current one if it is detached, then the first detached one. With the Library
                 // current and just Spaces popped out, the first two tests fail and Spaces is
                 // docked. With nothing detached and no key pop-out, nothing happens.
                 const auto& detached = run.context.detachedWorkspaces;
                 if (run.context.keyWindow == KeyWindow::popOutEditor && run.context.keyWindowWorkspace)
                     run.windows.dock(*run.context.keyWindowWorkspace);
                 else if (detached.contains(run.workspace))
                     run.windows.dock(run.workspace);
                 else if (!detached.empty())
                     run.windows.dock(*detached.begin());
             }},
        standard("minimize", "Minimize", {"m"}, S::minimize),
        standard("zoom", "Zoom", {}, S::zoom),
        {.kind = MenuItemKind::standard,
         .id = "toggleMainFullScreen",
         .title = "Enter Full Screen",
         .shortcut = {"f", M::commandControl},
         .gate = G::none,
         .enabled =
             [](const MenuScope& scope) { return MenuValidation::validateFullScreen(scope.context).enabled; },
         .currentTitle =
             [](const MenuScope& scope) { return *MenuValidation::validateFullScreen(scope.context).title; },
         .standard = S::toggleFullScreen},
        {.id = "dockInspector",
         .title = "Dock Inspector to Main Window",
         .gate = G::none,
         .enabled = floatingInspectorKey,
         .run =
             [](const MenuRun& run) {
                 // Sends the same string as the "Full" item, but directly, so the rule that leaves
                 // keys to a focused text field is not applied here. The window showing Spaces,
                 // popped out or main, then comes forward.
                 postCommand("studio.inspector.full");
                 raise(run, WorkspaceMode::spaces);
             }},
        // Help
        {.id = "tour",
         .title = "Getting Started Tour…",
         .run =
             [](const MenuRun& run) {
                 // The tour is shown by the main window's content, so that window is brought
                 // forward before the command is posted; otherwise the tour could open behind
                 // another window.
                 run.windows.bringMainWindowForward();
                 postCommand("tour");
             }},
        {.id = "shortcuts",
         .title = "Keyboard Shortcuts…",
         .shortcut = {"/",
                      M::command,
                      {"<Control>question"},
                      "Ctrl+/ selects all text in text fields; Ctrl+? is the desktop's shortcuts key."},
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.showSettings(GlyphmereSettingsPage::shortcuts); }},
        {.id = "feedback",
         .title = "Send Feedback…",
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.openLink(GlyphmereSupportLinks::feedback); }},
        {.id = "bugReport",
         .title = "Report a Bug…",
         .gate = G::none,
         .run = [](const MenuRun& run) { run.windows.openLink(GlyphmereSupportLinks::bugReport); }},
    };
}

// Compares kind as well as id, so a command and a standard item may share a string without being
// confused. Returns null for an unknown id. The pointer refers to an element of the constant table
// and stays valid while the program runs.
const MenuCommand* lookUp(MenuItemKind kind, const std::string& id) {
    for (const MenuCommand& command : table()) {
        if (command.kind == kind && command.id == id) return &command;
    }
    return nullptr;
}

}  // namespace

const std::vector<MenuCommand>& table() {
    // Filled on the first call and not changed afterwards. build() must not call table() or the
    // lookups while it runs, as re-entering the initialization of a local static is undefined; the
    // functions stored in the entries may, since they run later.
    static const std::vector<MenuCommand> commands = build();
    return commands;
}

const MenuCommand* find(const std::string& command) {
    // Finds commands only: "undo" gives null here and has to be asked for through findStandard.
    return lookUp(MenuItemKind::command, command);
}

const MenuCommand* findStandard(const std::string& action) {
    // The action is compared with the entry's id, the string used in the menu arrangement, and not
    // with the StandardAction value.
    return lookUp(MenuItemKind::standard, action);
}

}  // namespace glyphmere::MenuCommands
