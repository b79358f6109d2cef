#include "app/shell/MenuRouter.hpp"

#include <map>

#include "app/shell/AppServices.hpp"
#include "app/shell/ShellWindows.hpp"
#include "app/shell/UndoTarget.hpp"
#include "app/shell/VuveZirEditMenuBridge.hpp"
#include "library/tools/FontExporter.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

namespace {

bool isText(FirstResponder responder) {
    return responder == FirstResponder::textView || responder == FirstResponder::fieldEditor;
}

void post(const std::string& command) {
    NotificationHub::shared().post(MenuRouter::menuNotification, command);
}

}  // namespace

MenuRouter::MenuRouter(AppServices& services, ShellWindows& windows, Defaults& defaults,
                       VuveZirEditMenuBridge& bridge)
    : services_(services), windows_(windows), defaults_(defaults), bridge_(bridge) {}

MenuItemState MenuRouter::validate(const std::string& command, const MenuContext& context) const {
    return MenuValidation::validateCommand(command, context, services_, defaults_);
}

MenuItemState MenuRouter::validateUndo(bool redo, const MenuContext& context) const {
    return MenuValidation::validateUndo(redo, context, services_, bridge_);
}

bool MenuRouter::runMenuCommand(const std::string& command, const MenuContext& context) {
    if (!validate(command, context).enabled) return false;
    const WorkspaceMode workspace = MenuValidation::activeWorkspace(context, services_.workspace());
    const std::vector<std::string> selected = services_.selectedFamilies();

    static const std::map<std::string, GlyphmereSettingsPage> pages = {
        {"about", GlyphmereSettingsPage::about},
        {"privacy", GlyphmereSettingsPage::privacy},
        {"shortcuts", GlyphmereSettingsPage::shortcuts},
        {"Folders", GlyphmereSettingsPage::folders},
    };

    if (command == "newWindow") {
        windows_.openBrowser("All Fonts");
    } else if (command == "popSpaces") {
        windows_.detach(WorkspaceMode::spaces);
    } else if (command == "popVuveZir") {
        windows_.detach(WorkspaceMode::vuveZir);
    } else if (command == "dockEditor") {
        if (context.keyWindow == KeyWindow::popOutEditor && context.keyWindowWorkspace) {
            windows_.dock(*context.keyWindowWorkspace);
        }
    } else if (command == "folder") {
        services_.addFolder();
    } else if (command == "library") {
        services_.setWorkspace(WorkspaceMode::library);
        windows_.bringMainWindowForward();
    } else if (command == "spaces" || command == "vuveZir") {
        WorkspaceMode mode = command == "spaces" ? WorkspaceMode::spaces : WorkspaceMode::vuveZir;
        services_.setWorkspace(mode);
        if (windows_.isDetached(mode)) {
            windows_.detach(mode);
        } else {
            windows_.bringMainWindowForward();
        }
    } else if (command == "dockInspector") {
        post("studio.inspector.full");
        if (windows_.isDetached(WorkspaceMode::spaces)) {
            windows_.detach(WorkspaceMode::spaces);
        } else {
            windows_.bringMainWindowForward();
        }
    } else if (command == "settings") {
        windows_.showSettings(std::nullopt);
    } else if (auto page = pages.find(command); page != pages.end()) {
        windows_.showSettings(page->second);
    } else if (command == "feedback") {
        windows_.openLink(GlyphmereSupportLinks::feedback);
    } else if (command == "bugReport") {
        windows_.openLink(GlyphmereSupportLinks::bugReport);
    } else if (command == "tour") {
        windows_.bringMainWindowForward();
        post("tour");
    } else if (command == "pair") {
        newTypeboard(workspace, selected);
    } else if (command == "backup") {
        services_.exportBackup();
    } else if (command == "restoreBackup") {
        services_.restoreBackup();
    } else if (command == "Google Fonts" || command == "Font Health" || command == "Duplicates" ||
               command == "Families" || command == "Tags" || command == "Activation") {
        services_.openTools(command);
    } else if (command == "tagSelected") {
        services_.openTools("Tags");
    } else if (command == "familySelected") {
        services_.openTools("Families");
    } else if (command == "export") {
        exportSelectedFonts();
    } else if (command == "select") {
        services_.selectVisibleFamilies();
    } else if (command == "deselect") {
        services_.deselectFamilies();
    } else if (command == "inspect") {
        services_.inspect(selected.empty() ? std::nullopt : std::optional<std::string>(selected.front()));
    } else if (command == "favorite") {
        toggleFavorites(selected);
    } else if (command == "compareSelected") {
        services_.setComparison(selected);
        services_.setShowCompare(true);
    } else if (command == "comparison") {
        services_.setShowCompare(true);
    } else if (command == "copyNames") {
        std::string names;
        for (const std::string& family : selected) names += (names.empty() ? "" : "\n") + family;
        windows_.copyText(names);
    } else if (command == "filters") {
        services_.toggleShowAdvanced();
    } else if (command == "clearFilters") {
        services_.clearFiltersPreservingSection();
    } else if (command == "refresh") {
        services_.reload(true);
    } else {
        post(command);
    }
    return true;
}

void MenuRouter::newTypeboard(WorkspaceMode workspace, const std::vector<std::string>& selected) {
    if (workspace != WorkspaceMode::library) {
        services_.pairSelection({}, "Blank typeboard");
        return;
    }
    TypeboardSeed seed = services_.contextualTypeboardSeed();
    if (!selected.empty()) {
        seed.fonts.clear();
        for (const std::string& family : selected) seed.fonts.push_back(services_.chosenFaceName(family));
        seed.source = "Selected Library fonts";
    }
    services_.pairSelection(seed.fonts, seed.source);
}

void MenuRouter::toggleFavorites(const std::vector<std::string>& families) {
    // Each family on its own: a save that fails puts back only that family's change.
    for (const std::string& family : families) {
        const std::set<std::string> kept = services_.favorites();
        std::set<std::string> changed = kept;
        if (!changed.erase(family)) changed.insert(family);
        services_.setFavorites(changed);
        if (!services_.save()) services_.setFavorites(kept);
    }
}

void MenuRouter::exportSelectedFonts() {
    std::optional<std::string> result = services_.exportSelectedFonts();
    if (!result) return;
    if (FontExporter::isFailureReport(*result)) {
        services_.setMessage(*result);
    } else {
        services_.setResultNotice(FontExporter::noticeText(*result));
    }
}

void MenuRouter::history(bool redo, const MenuContext& context) {
    if (UndoTarget* manager = MenuValidation::activeUndoManager(context, services_)) {
        if (manager == services_.studioUndoManager()) windows_.endTextEditing();
        redo ? manager->redo() : manager->undo();
        return;
    }
    const WorkspaceMode workspace = MenuValidation::activeWorkspace(context, services_.workspace());
    if (workspace != WorkspaceMode::vuveZir) return;
    if (context.keyWindow != KeyWindow::main && context.keyWindow != KeyWindow::popOutEditor) return;
    if (context.keyOrMainWindowHasSheet || isText(context.firstResponder)) return;
    redo ? bridge_.requestRedo() : bridge_.requestUndo();
}

}  // namespace glyphmere
