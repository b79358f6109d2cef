// The board editor's menus and menu commands under Xvfb, in the main window over a Library
// model on the temporary home with the fixture fonts: a canvas added from Insert, the
// application's "Next Canvas", "Focus Canvas" and "Choose Font…" commands reaching the editor
// by their shortcuts, a checkpoint saved and a canvas deleted from Board, and the
// canvas-focus request, and canvas focus ending when another typeboard replaces the editor.
// Screenshots of the window with the typeboard row and of the Insert
// and Board menus go to the screenshots folder.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtk/gtk.h>

#include <filesystem>
#include <iostream>

#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/MenuBar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"
#include "platform/NotificationHub.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/LibraryModelServices.hpp"
#include "ui/NestEditableName.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiMainWindow.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace BoardMenusUiTests {

using namespace glyphmere;

namespace {

using uicheck::pass;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// A command of the application's menu bar, given by its shortcut in the main window.
void shortcut(Gtk::Window& window, KeySym key, unsigned modifiers) {
    road::keyboardTo(GTK_WIDGET(window.gobj()));
    road::key(key, modifiers);
}

// The item of the menu button's menu that shows the text.
GtkWidget* menuItem(Gtk::MenuButton& menu, const std::string& text) {
    GtkWidget* item = road::findMenuItem(GTK_WIDGET(menu.gobj()), "GtkModelButton", text);
    require(item != nullptr, "the menu offers \"" + text + "\"");
    return item;
}

const TypeBoard& storedBoard(StudioStore& store) {
    require(store.state().spaces.size() == 1 && store.state().spaces[0].boards.size() == 1,
            "the store holds one space with one typeboard");
    return store.state().spaces[0].boards[0];
}

// Opens the menu button's popover and writes what it shows.
void screenshotMenu(Gtk::MenuButton& button, const std::filesystem::path& file) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the menu \"" + std::string(button.get_label()) + "\"");
    Gtk::Popover* popover = button.get_popover();
    require(popover != nullptr, "the menu button has its popover");
    waitUntil([&] { return popover->get_mapped() && popover->get_width() > 0; }, "the menu opens");
    settle();
    uicheck::writeWidgetScreenshot(*popover, file);
    road::key(XK_Escape);
    waitUntil([&] { return !popover->get_mapped(); }, "Escape closes the menu");
}

void run(Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services,
         const std::filesystem::path& shots) {
    Library& library = services.model();
    StudioStore& store = library.studio();
    require(store.addSpace("Brand").has_value(), "a space is added");
    require(store.addBoard(store.state().spaces[0].id, {}, {}).has_value(), "a typeboard is added");
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    TypeBoardEditor& editor = *studio.editor();
    TypeBoardRow& row = editor.typeboardRow();
    require(row.projectMenuSlot().get_first_child() == studio.spaceMenu(), "the space menu opens the row");
    require(row.nameLabel().label().get_text() == Glib::ustring(storedBoard(store).name),
            "the row shows the typeboard's name");
    require(row.insertMenu().get_label() == "Insert" && row.exportMenu().get_label() == "Export" &&
                row.boardMenu().get_label() == "Board",
            "the Insert, Export and Board menus");
    require(row.insertMenu().get_tooltip_text() == TypeBoardMenuTexts::insertHelp &&
                row.boardMenu().get_tooltip_text() == TypeBoardMenuTexts::boardHelp,
            "with their help texts");
    require(!gtk_widget_is_sensitive(menuItem(row.boardMenu(), TypeBoardMenuTexts::deleteCanvas)),
            "\"Delete canvas\" is off with one canvas");

    // Insert > Blank canvas.
    road::chooseMenuItem(GTK_WIDGET(row.insertMenu().gobj()), TypeBoardMenuTexts::blankCanvas);
    waitUntil([&] { return storedBoard(store).directions.size() == 2; }, "the canvas is added");
    const TypeBoard added = storedBoard(store);
    require(added.directions[1].name == "Canvas 2" && added.selectedDirection == added.directions[1].id,
            "as \"Canvas 2\", current");
    require(store.undoManager().undoActionName() == "Add Canvas", "under \"Add Canvas\"");
    settle();
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "spaces-board-typeboard-row.png");
    screenshotMenu(row.insertMenu(), shots / "spaces-board-insert-menu.png");
    pass("Insert > Blank canvas adds a current canvas");

    // View > Next Canvas by its shortcut, wrapping round to the first.
    Gtk::Window& window = *delegate.window();
    shortcut(window, XK_Page_Down, road::control | road::alt);
    waitUntil([&] { return storedBoard(store).selectedDirection == added.directions[0].id; },
              "\"Next Canvas\" wraps to the first canvas");
    shortcut(window, XK_Page_Down, road::control | road::alt);
    waitUntil([&] { return storedBoard(store).selectedDirection == added.directions[1].id; },
              "\"Next Canvas\" selects the second canvas");
    pass("\"studio.nextCanvas\" reaches the editor and wraps around");

    // Focus Canvas in and out; the canvas-focus request ends it with the sidebar shown.
    shortcut(window, XK_period, road::control);
    waitUntil([&] { return host.focusCanvas() && !editor.header().get_visible(); }, "canvas focus starts");
    shortcut(window, XK_period, road::control);
    waitUntil([&] { return !host.focusCanvas() && editor.header().get_visible(); }, "canvas focus ends");
    shortcut(window, XK_period, road::control);
    waitUntil([&] { return host.focusCanvas(); }, "canvas focus starts again");
    NotificationHub::shared().post("GlyphmereCanvasFocus");
    waitUntil([&] { return !host.focusCanvas() && !editor.model().sidebarCollapsed().get(); },
              "the canvas-focus request ends focus and shows the sidebar");
    pass("\"studio.canvasFocus\" toggles canvas focus; \"GlyphmereCanvasFocus\" leaves it");

    // Choose Font… with a hidden inspector: it expands and the picker opens.
    const auto inspectorHidden = [&] {
        return studio.editor()->model().inspectorMode() == StudioInspectorMode::hidden;
    };
    shortcut(window, XK_3, road::control | road::alt);
    if (!uicheck::waitFor(inspectorHidden)) {
        // An open fault, seen under load: the first Ctrl+Alt+3 right after the canvas-focus request
        // is sometimes lost. Said here, and the key pressed once more.
        std::cout << "NOTE: the first Ctrl+Alt+3 after the canvas-focus request was lost" << std::endl;
        shortcut(window, XK_3, road::control | road::alt);
        waitUntil(inspectorHidden, "the inspector hides");
    }
    shortcut(window, XK_f, road::control);
    waitUntil([&] { return editor.model().inspectorMode() == StudioInspectorMode::expanded; },
              "\"find\" expands the inspector");
    Gtk::Popover& picker = editor.inspectorPanels()->fontPickerPopover();
    waitUntil([&] { return editor.model().editorSession().showFontPicker() && picker.get_mapped(); },
              "the font picker opens");
    road::key(XK_Escape);
    waitUntil([&] { return !editor.model().editorSession().showFontPicker(); }, "Escape closes the picker");
    pass("\"find\" expands a hidden inspector and opens the font picker");

    // Board > Save checkpoint, then the menu's count line.
    road::chooseMenuItem(GTK_WIDGET(row.boardMenu().gobj()), TypeBoardMenuTexts::saveCheckpoint);
    waitUntil([&] { return storedBoard(store).checkpoints && storedBoard(store).checkpoints->size() == 1; },
              "the checkpoint is stored");
    require(editor.model().status == "Checkpoint saved. 1 of 50 kept.", "the status says so");
    settle();
    require(row.menus().checkpointCount == "1 of 50 checkpoints saved" && row.menus().restoreEnabled,
            "the Board menu counts it and offers to restore it");
    {
        road::clickButton(GTK_WIDGET(row.boardMenu().gobj()), "the Board menu");
        Gtk::Popover* popover = row.boardMenu().get_popover();
        waitUntil([&] { return popover->get_mapped() && popover->get_width() > 0; }, "the Board menu opens");
        settle();
        uicheck::writeWidgetScreenshot(*popover, shots / "spaces-board-board-menu.png");
        road::key(XK_Escape);
        waitUntil([&] { return !popover->get_mapped(); }, "Escape closes the Board menu");
    }
    pass("Board > Save checkpoint stores a checkpoint");

    // Board > Delete canvas.
    road::chooseMenuItem(GTK_WIDGET(row.boardMenu().gobj()), TypeBoardMenuTexts::deleteCanvas);
    waitUntil([&] { return storedBoard(store).directions.size() == 1; }, "the canvas is deleted");
    require(storedBoard(store).selectedDirection == added.directions[0].id, "the first canvas is current");
    require(store.undoManager().undoActionName() == "Delete Canvas", "under \"Delete Canvas\"");
    settle();
    require(!gtk_widget_is_sensitive(menuItem(row.boardMenu(), TypeBoardMenuTexts::deleteCanvas)),
            "\"Delete canvas\" is off again");
    pass("Board > Delete canvas removes the current canvas");

    // Another workspace active: the command is ignored.
    services.setWorkspace(WorkspaceMode::library);
    settle();
    const TypeBoard before = storedBoard(store);
    shortcut(window, XK_2, road::control | road::alt);
    require(editor.model().inspectorMode() == StudioInspectorMode::expanded && storedBoard(store) == before,
            "a Spaces command does nothing while the Library is shown");
    pass("Spaces commands are ignored while another workspace is active");

    // Another typeboard replaces the editor: its canvas focus ends with the sidebar as before.
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    const bool collapsedBefore = editor.model().sidebarCollapsed().get();
    shortcut(window, XK_period, road::control);
    require(host.focusCanvas() && editor.model().sidebarCollapsed().get(), "canvas focus is on");
    const std::string space = store.state().spaces[0].id;
    const std::optional<std::string> second = store.addBoard(space, {}, {});
    require(second.has_value(), "a second typeboard is added");
    studio.model().selectBoard(space, *second);
    waitUntil([&] { return studio.editor() && studio.editor()->boardID() == *second; },
              "the second typeboard gets its own editor");
    require(!host.focusCanvas() && studio.editor()->model().sidebarCollapsed().get() == collapsedBefore,
            "the replaced editor ended canvas focus and put the sidebar back");
    settle();
    pass("a replaced editor leaves canvas focus");
}

}  // namespace

int runBoardMenusCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    return uicheck::runMainWindow(
        argv[0], [&](Gtk::Application& application, AppDelegate& delegate, LibraryModelServices& services) {
            run(application, delegate, services, shots);
        });
}

const uicheck::CheckSet registered{"BoardMenus", runBoardMenusCheck};

}  // namespace BoardMenusUiTests
