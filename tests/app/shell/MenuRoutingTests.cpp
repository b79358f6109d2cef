#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/shell/KeyboardShortcuts.hpp"
#include "app/shell/MenuBarLayout.hpp"
#include "app/shell/MenuRouter.hpp"
#include "app/shell/ShellWindows.hpp"
#include "app/shell/UndoTarget.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "platform/NotificationHub.hpp"
#include "support/StandInServices.hpp"
#include "support/TemporaryHome.hpp"

namespace MenuRoutingTests {

using namespace glyphmere;

namespace {

// A history that only counts calls. undo() and redo() leave the two flags alone, so the same
// target stays available until the test flips a flag itself.
struct FakeUndo : UndoTarget {
    explicit FakeUndo(std::string name) : name(std::move(name)) {}
    bool canUndo() const override { return undoable; }
    bool canRedo() const override { return redoable; }
    std::string undoMenuTitle() const override { return "Undo " + name; }
    std::string redoMenuTitle() const override { return "Redo " + name; }
    void undo() override { ++undone; }
    void redo() override { ++redone; }
    std::string name;
    bool undoable = true;
    bool redoable = false;
    int undone = 0;
    int redone = 0;
};

// Hands the router answers set by the test and keeps what it was asked to do; everything not
// overridden here comes from StandInServices.
struct Services : StandInServices {
    UndoTarget* studioUndoManager() override { return studioUndo; }
    // Answers are used up from the front, one per save: {true, false} lets the first save succeed
    // and the second fail. Once the list is empty, saving succeeds again.
    bool save() override {
        if (saveResults.empty()) return true;
        bool result = saveResults.front();
        saveResults.erase(saveResults.begin());
        return result;
    }
    void pairSelection(const std::vector<std::string>& fonts, const std::string& source) override {
        paired = {fonts, source};
    }
    // A fixed seed that can't be mistaken for one built from the selection, since the catalogue of
    // the tests has no such family.
    TypeboardSeed contextualTypeboardSeed() const override { return {{"Favourite-Regular"}, "Favorites"}; }
    std::string chosenFaceName(const std::string& family) const override { return family + "-Regular"; }
    std::optional<std::string> exportSelectedFonts() override { return exportResult; }
    void openTools(const std::string& tab) override { tools.push_back(tab); }
    // Any call fails the running test, so the refresh command has to arrive at refreshFonts(),
    // where it is counted.
    void reload(bool) override { ADD_FAILURE() << "Refresh Fonts reloads without its report"; }
    void refreshFonts() override { ++refreshes; }

    // Not owned. The undo test points it at a local object, which must live as long as the router
    // is used with it.
    UndoTarget* studioUndo = nullptr;
    std::vector<bool> saveResults;
    TypeboardSeed paired;
    std::optional<std::string> exportResult;
    std::vector<std::string> tools;
    int refreshes = 0;
};

// Writes the calls of all kinds into one list, so the order between, say, a detach and a copy can
// be checked too. detach() and dock() don't touch the detached set: a test that needs a workspace
// to be out has to put it there itself.
struct Windows : ShellWindows {
    void openBrowser(const std::string& scope) override { calls.push_back("browser " + scope); }
    void detach(WorkspaceMode mode) override { calls.push_back("detach " + std::string(rawName(mode))); }
    void dock(WorkspaceMode mode) override { calls.push_back("dock " + std::string(rawName(mode))); }
    bool isDetached(WorkspaceMode mode) const override { return detached.count(mode) > 0; }
    void showSettings(std::optional<GlyphmereSettingsPage> page) override {
        // A request without a page is recorded as "settings -", which tells it from a request for
        // a named page.
        calls.push_back("settings " + std::string(page ? rawName(*page) : "-"));
    }
    void openLink(std::string_view link) override { calls.push_back("link " + std::string(link)); }
    void bringMainWindowForward() override { calls.push_back("main"); }
    void copyText(const std::string& text) override { calls.push_back("copy " + text); }
    void endTextEditing() override { calls.push_back("end editing"); }
    std::vector<std::string> calls;
    std::set<WorkspaceMode> detached;
};

// The starting point that tests vary field by field. The focus is on something other than text,
// because a focused text view or field changes what the Spaces and undo commands do.
MenuContext mainWindowKey() {
    MenuContext context;
    context.applicationActive = true;
    context.keyWindow = KeyWindow::main;
    context.firstResponder = FirstResponder::other;
    return context;
}

class MenuRouting : public testing::Test {
protected:
    // Fills the catalogue with seven families and selects none; the second list of setFamilies()
    // is the selection. Seven is one more than the comparison accepts, so both sides of that limit
    // can be tested.
    void SetUp() override {
        services.setFamilies({"Cantarell", "DejaVu Sans", "Inter", "Lato", "Noto", "Roboto", "Ubuntu"}, {});
        // Collects the command names that the router posts. The any_cast relies on the
        // notification carrying a std::string and throws std::bad_any_cast for any other type.
        observation = NotificationHub::shared().observe(
            MenuRouter::menuNotification,
            [this](const Notification& n) { posted.push_back(std::any_cast<std::string>(n.object)); });
    }
    // Replaces the whole selection. setFamilies() takes catalogue and selection together, so the
    // catalogue is passed again unchanged.
    void select(std::vector<std::string> families) {
        services.setFamilies({"Cantarell", "DejaVu Sans", "Inter", "Lato", "Noto", "Roboto", "Ubuntu"},
                             std::move(families));
    }
    // Looks at the enabled flag only; tests that care about the title or the check mark call
    // router.validate() directly.
    bool enabled(const std::string& command, const MenuContext& context = mainWindowKey()) {
        return router.validate(command, context).enabled;
    }

    // The order of these members matters, because they are built from top to bottom: the temporary
    // home comes before the defaults that ask for the config folder, and the router comes after
    // the four objects it is given.
    test::TemporaryHome home;
    Defaults defaults{Locations::configFolder() / "defaults.json"};
    Services services;
    Windows windows;
    VuveZirEditMenuBridge bridge;
    MenuRouter router{services, windows, defaults, bridge};
    std::vector<std::string> posted;
    // Declared last and so destroyed first, before the vector that its callback writes to.
    NotificationHub::Observation observation;
};

}  // namespace

TEST_F(MenuRouting, SelectionCommandsFollowTheNumberOfSelectedFamilies) {
    // These six are enabled from one selected family upwards, with no upper limit in the cases
    // below.
    const std::vector<std::string> needOne{"tagSelected", "favorite", "copyNames",
                                           "export",      "deselect", "familySelected"};
    struct Case {
        std::vector<std::string> selected;
        bool inspect, others, compare;
    };
    // The rows sit on the borders, with 0, 1, 2, 6 and 7 families. Inspecting needs exactly one;
    // comparing is off at 1, on at 2 and 6, and off again at 7.
    const Case cases[] = {
        {{}, false, false, false},
        {{"Inter"}, true, true, false},
        {{"Inter", "Lato"}, false, true, true},
        {{"Cantarell", "DejaVu Sans", "Inter", "Lato", "Noto", "Roboto"}, false, true, true},
        {{"Cantarell", "DejaVu Sans", "Inter", "Lato", "Noto", "Roboto", "Ubuntu"}, false, true, false},
    };
    for (const Case& test : cases) {
        select(test.selected);
        EXPECT_EQ(enabled("inspect"), test.inspect) << test.selected.size();
        EXPECT_EQ(enabled("compareSelected"), test.compare) << test.selected.size();
        for (const std::string& command : needOne) EXPECT_EQ(enabled(command), test.others) << command;
    }
    // Outside the Library every one of them is off.
    select({"Inter"});
    services.setWorkspace(WorkspaceMode::spaces);
    EXPECT_FALSE(enabled("inspect"));
    EXPECT_FALSE(enabled("favorite"));
}

TEST_F(MenuRouting, TitlesChecksAndWorkspaceRules) {
    MenuContext context = mainWindowKey();
    EXPECT_EQ(router.validate("find", context).title, "Find Fonts…");
    EXPECT_EQ(router.validate("library", context).checked, true);
    EXPECT_EQ(router.validate("spaces", context).checked, false);
    // ⌘0 reaches exactly one of its two items.
    EXPECT_TRUE(enabled("resetSize"));
    EXPECT_FALSE(enabled("studio.canvas.fit"));

    services.setWorkspace(WorkspaceMode::spaces);
    // The last field is empty for a command without a check mark. That differs from "spaces"
    // above, which can be checked and reported false.
    EXPECT_EQ(router.validate("find", context), (MenuItemState{true, "Choose Font…", std::nullopt}));
    EXPECT_FALSE(enabled("resetSize"));
    EXPECT_TRUE(enabled("studio.canvas.fit"));
    EXPECT_FALSE(enabled("refresh"));
    // A focused text view or field takes the Spaces commands away.
    for (FirstResponder text : {FirstResponder::textView, FirstResponder::fieldEditor}) {
        context.firstResponder = text;
        EXPECT_FALSE(enabled("studio.nextCanvas", context));
    }
    // A font browser window makes the Library the active workspace.
    context = mainWindowKey();
    context.keyWindow = KeyWindow::fontBrowser;
    // The services are in Spaces here and the answer is still the Library; two lines on, the
    // Library is passed in and the answer is Spaces. The key window outranks the stored workspace
    // in both directions.
    EXPECT_EQ(MenuValidation::activeWorkspace(context, services.workspace()), WorkspaceMode::library);
    context.keyWindow = KeyWindow::floatingInspector;
    EXPECT_EQ(MenuValidation::activeWorkspace(context, WorkspaceMode::library), WorkspaceMode::spaces);

    services.setWorkspace(WorkspaceMode::vuveZir);
    EXPECT_FALSE(enabled("find"));
    EXPECT_EQ(router.validate("vuveZir", mainWindowKey()).checked, true);

    // List and grid follow the stored flag; unset or not a Boolean reads as grid.
    services.setWorkspace(WorkspaceMode::library);
    EXPECT_EQ(router.validate("grid", mainWindowKey()).checked, true);
    defaults.set("adaptiveGridView", "yes");
    EXPECT_EQ(router.validate("grid", mainWindowKey()).checked, true);
    defaults.set("adaptiveGridView", false);
    EXPECT_EQ(router.validate("list", mainWindowKey()).checked, true);
    EXPECT_EQ(router.validate("grid", mainWindowKey()).checked, false);

    EXPECT_EQ(router.validate("toggleSidebar", mainWindowKey()).title, "Hide Sidebar");
    // Writes to the same defaults the router was built with, so the title changes at the next
    // validation without a new router.
    WorkspaceSidebarPreference::setCollapsed(true, defaults);
    EXPECT_EQ(router.validate("toggleSidebar", mainWindowKey()).title, "Show Sidebar");
}

TEST_F(MenuRouting, TheGateAndTheAlwaysEnabledCommands) {
    MenuContext inactive;  // no key window, application not active
    MenuContext sheet = mainWindowKey();
    // One sheet on a window that is both key and main sets all three flags, so they are switched
    // on together.
    sheet.keyOrMainWindowHasSheet = sheet.keyWindowHasSheet = sheet.mainWindowHasSheet = true;
    MenuContext otherWindow = mainWindowKey();
    otherWindow.keyWindow = KeyWindow::other;
    for (const MenuContext& context : {inactive, sheet, otherWindow}) {
        EXPECT_FALSE(enabled("library", context));
        EXPECT_FALSE(enabled("folder", context));
        for (const char* always : {"settings", "about", "privacy", "shortcuts", "feedback", "bugReport"}) {
            EXPECT_TRUE(enabled(always, context)) << always;
        }
    }
    // An unrelated key window closes the gate for "library" and "folder" but not for a new window;
    // a sheet stops that as well.
    EXPECT_TRUE(enabled("newWindow", otherWindow));
    EXPECT_FALSE(enabled("newWindow", sheet));
    // With the main window key and nothing detached there is no editor to dock. The pop-out
    // context below differs in its key window and the workspace that window shows.
    EXPECT_FALSE(enabled("dockEditor"));
    MenuContext popOut = mainWindowKey();
    popOut.keyWindow = KeyWindow::popOutEditor;
    popOut.keyWindowWorkspace = WorkspaceMode::vuveZir;
    EXPECT_TRUE(enabled("dockEditor", popOut));
    EXPECT_TRUE(enabled("folder", popOut));
    EXPECT_FALSE(enabled("dockInspector", popOut));
    MenuContext inspector = mainWindowKey();
    inspector.keyWindow = KeyWindow::floatingInspector;
    EXPECT_TRUE(enabled("dockInspector", inspector));

    // A disabled command does nothing, also when its key is pressed.
    EXPECT_FALSE(router.runMenuCommand("library", inactive));
    EXPECT_TRUE(windows.calls.empty());
}

TEST_F(MenuRouting, TheWindowMenuFollowsWhereEachWorkspaceIs) {
    struct Case {
        const char* what;
        std::set<WorkspaceMode> detached;
        KeyWindow key;
        bool popSpaces, popVuveZir, dock;
        const char* docked;  // what Dock Editor Window docks, or nothing
    };
    // With the main window key, the docked workspace is taken from the detached ones, and Spaces
    // comes first when both are out. With a pop-out editor key, it is that window's own workspace.
    // The words after "dock" are what rawName() gives for the mode.
    const Case cases[] = {
        {"everything docked", {}, KeyWindow::main, true, true, false, nullptr},
        {"Spaces out, main key", {WorkspaceMode::spaces}, KeyWindow::main, false, true, true, "dock Spaces"},
        {"both out, main key",
         {WorkspaceMode::spaces, WorkspaceMode::vuveZir},
         KeyWindow::main,
         false,
         false,
         true,
         "dock Spaces"},
        {"letters out, its window key",
         {WorkspaceMode::vuveZir},
         KeyWindow::popOutEditor,
         true,
         false,
         true,
         "dock Dizivadevu Vodazi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuContext context = mainWindowKey();
        context.keyWindow = c.key;
        // The pop-out row has exactly one detached workspace, so the first element of the set is
        // the one its key window shows. A new pop-out row with an empty set would dereference
        // end() here.
        if (c.key == KeyWindow::popOutEditor) context.keyWindowWorkspace = *c.detached.begin();
        context.detachedWorkspaces = c.detached;
        windows.detached = c.detached;
        EXPECT_EQ(enabled("popSpaces", context), c.popSpaces);
        EXPECT_EQ(enabled("popVuveZir", context), c.popVuveZir);
        EXPECT_EQ(enabled("dockEditor", context), c.dock);
        windows.calls.clear();
        // Runs in every row, also where the command is disabled: the first row then expects an
        // empty list of calls.
        router.runMenuCommand("dockEditor", context);
        EXPECT_EQ(windows.calls, c.docked ? std::vector<std::string>{c.docked} : std::vector<std::string>{});
    }
    // A sheet on the key window holds the workspace where it is.
    MenuContext sheet = mainWindowKey();
    // Without the sheet flags this would be the "Spaces out, main key" row above, where docking is
    // enabled, so the sheet alone turns it off.
    sheet.detachedWorkspaces = {WorkspaceMode::spaces};
    sheet.keyWindowHasSheet = sheet.keyOrMainWindowHasSheet = sheet.mainWindowHasSheet = true;
    EXPECT_FALSE(enabled("dockEditor", sheet));
}

TEST_F(MenuRouting, TheDelegatesOwnCommandsAndTheNotifications) {
    const MenuContext context = mainWindowKey();
    // "copyNames" and "tagSelected" are off without a selection, so the loop needs one; two
    // families also show that copied names are joined by a line break.
    select({"Inter", "Lato"});
    for (const char* command :
         {"newWindow", "popSpaces", "about", "Folders", "settings", "bugReport", "copyNames", "collection",
          "toggleSidebar", "larger", "tour", "Google Fonts", "tagSelected", "refresh"}) {
        EXPECT_TRUE(router.runMenuCommand(command, context)) << command;
    }
    // The first seven entries follow the order of the commands: "newWindow" opens a browser,
    // "popSpaces" detaches, "about", "Folders" and "settings" open settings pages, "bugReport"
    // opens a link and "copyNames" copies.
    EXPECT_EQ(
        windows.calls,
        (std::vector<std::string>{
            "browser All Fonts", "detach Spaces", "settings About Glyphmere", "settings Live Folders",
            "settings -", "link https://glyphmere.app/feedback/?category=bug", "copy Inter\nLato", "main"}));
    // These four are not carried out by the router itself but posted under their own names;
    // MainWindowRules::runMenuCommand() accepts the same names.
    EXPECT_EQ(posted, (std::vector<std::string>{"collection", "toggleSidebar", "larger", "tour"}));
    // "Google Fonts" opens the tools at the tab of its own name, while "tagSelected" is translated
    // to "Tags".
    EXPECT_EQ(services.tools, (std::vector<std::string>{"Google Fonts", "Tags"}));
    EXPECT_EQ(services.refreshes, 1);

    // Choosing Spaces while it is popped out raises its window; the main window stays.
    windows.calls.clear();
    windows.detached = {WorkspaceMode::spaces};
    router.runMenuCommand("spaces", context);
    EXPECT_EQ(services.workspace(), WorkspaceMode::spaces);
    // Raising an already detached window goes through detach() as well, hence this entry although
    // Spaces is out before the command runs.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"detach Spaces"});
    router.runMenuCommand("vuveZir", context);
    EXPECT_EQ(windows.calls.back(), "main");

    // Docking the inspector shows it full and brings the Spaces window forward.
    posted.clear();
    MenuContext inspector = mainWindowKey();
    inspector.keyWindow = KeyWindow::floatingInspector;
    // What is posted is not the command's own name. Spaces is still in the detached set from the
    // step above, so its window is brought forward by a detach call.
    router.runMenuCommand("dockInspector", inspector);
    EXPECT_EQ(posted, std::vector<std::string>{"studio.inspector.full"});
    EXPECT_EQ(windows.calls.back(), "detach Spaces");
}

TEST_F(MenuRouting, NewTypeboardExportAndFavourites) {
    const MenuContext context = mainWindowKey();
    // "pair" has three sources for its seed: the contextual seed when nothing is selected in the
    // Library, the chosen faces of the selected families when there is a selection, and a blank
    // seed in the letterform workspace even though families are still selected.
    router.runMenuCommand("pair", context);
    EXPECT_EQ(services.paired, (TypeboardSeed{{"Favourite-Regular"}, "Favorites"}));
    select({"Lato", "Inter"});  // catalogue order decides
    services.setFamilies({"Cantarell", "Inter", "Lato"}, {"Inter", "Lato"});
    router.runMenuCommand("pair", context);
    EXPECT_EQ(services.paired, (TypeboardSeed{{"Inter-Regular", "Lato-Regular"}, "Selected Library fonts"}));
    services.setWorkspace(WorkspaceMode::vuveZir);
    router.runMenuCommand("pair", context);
    EXPECT_EQ(services.paired, (TypeboardSeed{{}, "Blank typeboard"}));
    services.setWorkspace(WorkspaceMode::library);

    // A plain success goes to the result notice, with a sentence about the export folder appended.
    // Text that reports skipped fonts or a failure goes to the message instead, word for word.
    services.exportResult = "Exported 2 fonts.";
    router.runMenuCommand("export", context);
    EXPECT_EQ(services.resultNotice(), "Exported 2 fonts. See the export folder in your file manager.");
    services.exportResult = "Exported 1 font.\nSkipped 1 font without a file.";
    router.runMenuCommand("export", context);
    EXPECT_EQ(services.message(), "Exported 1 font.\nSkipped 1 font without a file.");
    services.exportResult = "Export failed: the folder is read-only.";
    router.runMenuCommand("export", context);
    EXPECT_EQ(services.message(), "Export failed: the folder is read-only.");

    // The second family's save fails: only its change is put back.
    services.setFavorites({"Lato"});
    // Each family is changed and saved on its own. "Inter" is added and its save succeeds; "Lato"
    // is taken out, its save fails and it is put back, so both are favourites at the end.
    services.saveResults = {true, false};
    router.runMenuCommand("favorite", context);
    EXPECT_EQ(services.favorites(), std::set<std::string>({"Inter", "Lato"}));
}

TEST_F(MenuRouting, UndoGoesToTextTheSpacesStoreOrTheLetterformBridge) {
    // The two histories have different names, so the title alone tells which one the router has
    // picked.
    FakeUndo store("Move Canvas"), text("Typing");
    services.studioUndo = &store;
    MenuContext context = mainWindowKey();

    // The Library has no history of its own.
    EXPECT_EQ(router.validateUndo(false, context), (MenuItemState{false, "Undo", std::nullopt}));

    // In Spaces a field editor never takes Undo from the store; text editing ends first.
    services.setWorkspace(WorkspaceMode::spaces);
    context.firstResponder = FirstResponder::fieldEditor;
    // The text history is there and could undo, yet the store is chosen, because the focus is in a
    // field editor and not in a text view.
    context.textUndo = &text;
    EXPECT_EQ(router.validateUndo(false, context).title, "Undo Move Canvas");
    router.undo(context);
    EXPECT_EQ(store.undone, 1);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"end editing"});
    // The canvas's inline editor (a text view) with a history of its own takes it.
    context.firstResponder = FirstResponder::textView;
    EXPECT_EQ(router.validateUndo(false, context).title, "Undo Typing");
    router.undo(context);
    EXPECT_EQ(text.undone, 1);
    // redoable is false from the start, so this leaves the text history with nothing to offer in
    // either direction.
    text.undoable = false;  // nothing to undo or redo: the store again
    EXPECT_EQ(router.validateUndo(false, context).title, "Undo Move Canvas");

    // The Dizivadevu Vodazi goes through its bridge, not while text is focused.
    services.setWorkspace(WorkspaceMode::vuveZir);
    // A fresh context drops the text focus and the text history left over from the Spaces steps.
    context = mainWindowKey();
    // The second argument ends up in the menu title, and the two flags say whether undo and redo
    // are available.
    bridge.update("project", "a", true, false);
    EXPECT_EQ(router.validateUndo(false, context), (MenuItemState{true, "Undo a edit", std::nullopt}));
    // The first argument of validateUndo() chooses the direction: true asks about redo, false
    // about undo.
    EXPECT_EQ(router.validateUndo(true, context), (MenuItemState{false, "Redo a edit", std::nullopt}));
    std::vector<std::string> history;
    auto observation = NotificationHub::shared().observe(
        VuveZirEditMenuBridge::commandNotification,
        [&](const Notification& n) { history.push_back(std::any_cast<std::string>(n.object)); });
    router.undo(context);
    router.redo(context);  // cannot redo: nothing posted
    context.firstResponder = FirstResponder::fieldEditor;
    router.undo(context);
    // Three calls leave one entry: redo is unavailable, and the last undo is held back by the
    // focused field editor.
    EXPECT_EQ(history, std::vector<std::string>{"undo"});
}

TEST(MenuBarLayout, HoldsEveryCommandOfTheVocabulary) {
    std::vector<std::string> commands = MenuBarLayout::commands();
    // A command added to the layout or taken out of it changes this count, so the number has to be
    // kept in step.
    EXPECT_EQ(commands.size(), 59u);
    EXPECT_EQ(commands.front(), "about");
    EXPECT_EQ(commands.back(), "bugReport");
    int newWindow = 0;
    // The comparison adds 1 for each matching item. "newWindow" has two places in the menu bar,
    // while the table test below allows it a single record.
    for (const MenuItemSpec& item : MenuBarLayout::commandItems()) newWindow += item.command == "newWindow";
    EXPECT_EQ(newWindow, 2);
    EXPECT_EQ(MenuBarLayout::menus().size(), 7u);
}

namespace {

// Walks the tree depth first, which gives the order a reader meets the items in. Items of other
// kinds are not collected, but their children are still visited. The result points into the given
// vectors, so those must outlive it.
void places(const std::vector<MenuItemSpec>& items, std::vector<const MenuItemSpec*>& into) {
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemKind::command || item.kind == MenuItemKind::standard) into.push_back(&item);
        places(item.items, into);
    }
}

}  // namespace

TEST(MenuCommands, EveryItemOfTheMenuBarHasOneRecordThatCarriesItOut) {
    std::set<std::string> ids;
    // insert() reports false in its second part when the id is already in the set, which is how a
    // duplicate record shows up.
    for (const MenuCommand& command : MenuCommands::table())
        EXPECT_TRUE(ids.insert(command.itemId()).second) << command.itemId() << " is in the table twice";

    std::vector<const MenuItemSpec*> shown;
    for (const MenuSpec& menu : MenuBarLayout::menus()) places(menu.items, shown);
    std::vector<std::string> firstPlaces;
    for (const MenuItemSpec* item : shown) {
        const bool isCommand = item->kind == MenuItemKind::command;
        const std::string id = isCommand ? item->command : item->action;
        // The two kinds are found by different keys: a command item by its command, a standard
        // item by its action.
        const MenuCommand* record = isCommand ? MenuCommands::find(id) : MenuCommands::findStandard(id);
        // Has to stop the test rather than only record a failure, because the following lines
        // dereference the record.
        ASSERT_NE(record, nullptr) << id << " is shown but not in the table";
        EXPECT_EQ(item->title, record->title) << id;
        EXPECT_TRUE(isCommand ? record->run != nullptr : record->standard != StandardAction::none)
            << id << " does nothing";
        // Keeps the first place of each record only. Without this, "newWindow" would be listed
        // twice and could not match the table, where it stands once.
        if (std::find(firstPlaces.begin(), firstPlaces.end(), record->itemId()) == firstPlaces.end())
            firstPlaces.push_back(record->itemId());
    }
    // No record without a place, and the keyboard-shortcut reference lists them in menu order.
    std::vector<std::string> tableOrder;
    for (const MenuCommand& command : MenuCommands::table()) tableOrder.push_back(command.itemId());
    // Comparing the full lists catches a record without a place as well as one standing at the
    // wrong position.
    EXPECT_EQ(firstPlaces, tableOrder);
}

TEST_F(MenuRouting, ItemsThatShareAKeyAreNeverEnabledTogether) {
    // Maps the text of each key combination to the records it reaches, counting both the shortcut
    // in the table and the accelerators registered for the item.
    std::map<std::string, std::vector<const MenuCommand*>> owners;
    for (const MenuCommand& command : MenuCommands::table()) {
        if (command.shortcut.key.empty()) continue;
        owners[KeyboardShortcuts::originalText(command.shortcut.key, command.shortcut.modifiers)].push_back(
            &command);
        for (const std::string& accelerator : KeyboardShortcuts::acceleratorsFor(command.itemId()))
            owners[accelerator].push_back(&command);
    }
    // With one family selected, commands such as "inspect" and "favorite" are enabled too and can
    // show up as a clash; with no selection they would be off and hide it.
    select({"Inter"});
    // Items may share a key as long as the workspace separates them. "resetSize" and
    // "studio.canvas.fit" do so: the first is enabled in the Library, the second in Spaces.
    for (WorkspaceMode workspace : {WorkspaceMode::library, WorkspaceMode::spaces, WorkspaceMode::vuveZir}) {
        services.setWorkspace(workspace);
        for (const auto& [key, commands] : owners) {
            int enabledOwners = 0;
            for (const MenuCommand* command : commands)
                enabledOwners += router.validate(*command, mainWindowKey()).enabled;
            EXPECT_LE(enabledOwners, 1)
                << key << " reaches " << enabledOwners << " items in " << rawName(workspace);
        }
    }
}

}  // namespace MenuRoutingTests
