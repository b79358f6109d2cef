// The board's menus as the board changes: checkpoints restored as canvases, Quick A/B, and a
// font collection made from the project.
#include "road/SpacesRoadSupport.hpp"

using namespace glyphmere;
using namespace glyphmere::road::spaces;

namespace {

// Opens the submenu titled `title` of the open menu of `menu` with a click, and answers the
// item `item` once the submenu has slid in.
GtkWidget* submenuItem(Gtk::MenuButton& menu, const std::string& title, const std::string& item) {
    // The menu must already be open when this runs, so both callers click the menu button first.
    road::click(road::shownMenuItem(GTK_WIDGET(menu.gobj()), title));
    GtkWidget* shown = road::shownMenuItem(GTK_WIDGET(menu.gobj()), item);
    // GTK slides between a menu and its submenus in a stack. With no stack above the item, pages
    // is null and the wait below ends at once.
    GtkWidget* pages = gtk_widget_get_ancestor(shown, GTK_TYPE_STACK);
    waitUntil([&] { return !pages || !gtk_stack_get_transition_running(GTK_STACK(pages)); },
              "the submenu has slid in");
    uicheck::settle();
    // The item is handed back unclicked, so a caller can take its screenshot or look for sibling
    // items while the submenu is still open.
    return shown;
}

// Checkpoints saved through the Board menu, a canvas added between them: "Restore checkpoint
// as canvas" lists the newest, and choosing it adds its canvas; Quick A/B in the canvases menu
// then lists the canvases added. Both menus are made anew as the board changes.
void menusFollowTheBoard(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    const Board board = openBoard(delegate, services);
    TypeBoardEditor& editor = *board.editor;
    Gtk::MenuButton& boardMenu = editor.typeboardRow().boardMenu();
    // Answers 0 while the file holds no board or no checkpoints yet, so the waits below keep
    // polling instead of failing on a missing key.
    const auto checkpoints = [](const nlohmann::json& stored) -> std::size_t {
        const nlohmann::json* firstBoard = storedFirstBoard(stored);
        return firstBoard ? firstBoard->value("checkpoints", nlohmann::json::array()).size() : 0;
    };
    choose(boardMenu, TypeBoardMenuTexts::saveCheckpoint);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return checkpoints(stored) == 1; },
        "a checkpoint saved from the Board menu");
    // The canvas goes in between the two checkpoints so that they differ: the label check below
    // tells from "Canvas 2" that the newest one comes first.
    choose(editor.typeboardRow().insertMenu(), TypeBoardMenuTexts::blankCanvas);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return storedCanvases(stored).size() == 2; },
        "a blank canvas inserted from the Insert menu");
    choose(boardMenu, TypeBoardMenuTexts::saveCheckpoint);
    road::waitForStored(
        board.file, [&](const nlohmann::json& stored) { return checkpoints(stored) == 2; },
        "a second checkpoint, of the new canvas");
    uicheck::settle();

    // The menu texts are worked out from the model only to learn the newest checkpoint's label,
    // which goes on after the canvas name. The item itself is then looked up in the real menu by
    // that label.
    const TypeBoardMenus menus = TypeBoardMenus::of(editor.model());
    require(menus.restore.size() == 2, "two checkpoints to restore");
    const std::string newest = menus.restore.front().label;
    // A match at position 0 makes this a prefix test: "Canvas 2, " followed by anything passes,
    // while a label starting with "Canvas 1, " or "Canvas 2 restored, " does not.
    require(newest.rfind("Canvas 2, ", 0) == 0, "the newest checkpoint is of Canvas 2 (" + newest + ")");
    road::click(GTK_WIDGET(boardMenu.gobj()));
    GtkWidget* restore = submenuItem(boardMenu, TypeBoardMenuTexts::restoreCheckpoint, newest);
    uicheck::writeWidgetScreenshot(*boardMenu.get_popover(), shots / "road-spaces-restore-checkpoint.png");
    road::click(restore);
    road::waitForStored(
        board.file,
        [&](const nlohmann::json& stored) {
            // The whole list is compared in order, so the restored canvas has to come last and the
            // two before it have to keep their names.
            return storedCanvases(stored) ==
                   std::vector<std::string>{"Canvas 1", "Canvas 2", "Canvas 2 restored"};
        },
        "the newest checkpoint restored as a canvas");
    uicheck::settle();
    const std::string footer = editor.workspace().statusLabel().get_text();
    require(
        footer.find("Checkpoint saved") == std::string::npos,
        "after the restore the footer no longer says the checkpoint was saved (it reads \"" + footer + "\")");
    pass("\"Restore checkpoint as canvas\" lists the checkpoint saved last and restores it");

    uicheck::settle();
    Gtk::MenuButton& canvasesMenu = editor.toolbarRow().canvasesMenu();
    road::click(GTK_WIDGET(canvasesMenu.gobj()));
    GtkWidget* partner = submenuItem(canvasesMenu, "Quick A/B", "Canvas 2");
    // Looked up before the click on the partner below, while the submenu that lists both canvases
    // is still open.
    require(road::shownMenuItem(GTK_WIDGET(canvasesMenu.gobj()), "Canvas 1") != nullptr,
            "Quick A/B lists Canvas 1 too");
    uicheck::writeWidgetScreenshot(*canvasesMenu.get_popover(), shots / "road-spaces-quick-ab.png");
    road::click(partner);
    waitUntil(
        [&] {
            // The button and the footer are tested in one wait, so it ends only when both show the
            // comparison, whichever changes first.
            return editor.toolbarRow().swapButton().get_visible() &&
                   editor.workspace().abLabel().get_text() == "A/B: Canvas 2";
        },
        "Swap A/B and the footer's \"A/B: Canvas 2\"");
    pass("Quick A/B lists the canvases added since the menu was first made");
}

// Two typeboards in "Brand", the one not shown changed from outside (as another window
// does) once the other's editor shows: "Create font collection" › "From this project…" in the
// typeboard menu, then Return in the prompt, stores a collection of both typeboards' fonts as
// they are stored now.
void collectionFromProject(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    StudioStore& store = services.library()->studio();
    require(store.addSpace("Brand").has_value(), "a space is added");
    const std::string spaceID = store.state().spaces[0].id;
    // The order matters: the typeboard added last is the one expected to be shown, which is
    // checked below once the editor is up.
    const std::optional<std::string> otherID = store.addBoard(spaceID, {}, {});
    const std::optional<std::string> shownID = store.addBoard(spaceID, {}, {});
    require(otherID && shownID, "two typeboards are added");
    services.setWorkspace(WorkspaceMode::spaces);
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); }, "the board editor shows");
    TypeBoardEditor& editor = *studio.editor();
    require(editor.boardID() == *shownID, "the second typeboard is shown");
    std::set<std::string> fonts = StudioFontCollection::fontNames(editor.model().board());
    const StudioEditorLibrary& library = editor.model().library();
    // Guards the meaning of the final check: as the shown typeboard has no DejaVu Sans, that
    // family can reach the collection only through the other typeboard.
    require(!library.familyNames(fonts).empty() && !library.familyNames(fonts).contains("DejaVu Sans"),
            "the shown typeboard has fonts, none of them DejaVu Sans");
    // The expected result is the shown typeboard's fonts plus this one face, turned into family
    // names, for example "DejaVuSans" into "DejaVu Sans".
    fonts.insert("DejaVuSans");
    const std::set<std::string> families = library.familyNames(fonts);

    // The change is made on a copy and handed to the store, going past the open editor and its
    // model.
    TypeBoard other;
    for (const TypeBoard& board : store.state().spaces[0].boards)
        if (board.id == *otherID) other = board;
    // Every style of the first canvas gets the same face, so that canvas adds just one family to
    // the expected set.
    for (auto& [role, style] : other.directions.front().styles) style.fontName = "DejaVuSans";
    require(store.update(spaceID, other, "Change Font"), "the other typeboard is changed");
    uicheck::settle();
    // Comparing addresses proves the editor was not rebuilt. The references taken from it above
    // stay in use below, and the collection is asked for from an editor opened before the change.
    require(studio.editor() == &editor, "the shown typeboard keeps its editor");

    Gtk::MenuButton& menu = editor.typeboardRow().boardMenu();
    road::click(GTK_WIDGET(menu.gobj()));
    road::click(submenuItem(menu, TypeBoardMenuTexts::createCollection, TypeBoardMenuTexts::fromProject));
    Gtk::Window& prompt = uicheck::windowTitled("Create font collection");
    uicheck::waitForMapped(GTK_WIDGET(prompt.gobj()), "the collection prompt");
    uicheck::settle();
    uicheck::writeWindowScreenshot(prompt, shots / "road-spaces-collection-from-project.png");
    // Nothing is typed into the prompt, so "Brand fonts", awaited below, is the name it offers by
    // itself.
    road::key(XK_Return);

    // Collections are looked for in the library's own file, not in the file that holds the spaces.
    road::waitForStored(
        services.library()->saveURL(),
        [&](const nlohmann::json& stored) {
            // Both keys are tested first because reading a missing key from a const JSON object is
            // undefined.
            if (!stored.contains("collections") || !stored["collections"].contains("Brand fonts"))
                return false;
            // Read as a set, so the order in which the families are stored does not matter, but a
            // missing or an extra family keeps the wait going.
            return stored["collections"]["Brand fonts"].get<std::set<std::string>>() == families;
        },
        "the collection \"Brand fonts\" of both typeboards' fonts");
    waitUntil([&] { return editor.model().status.find("Created \u201CBrand fonts\u201D") == 0; },
              "the editor says the collection was created");
    pass("a collection from the project holds the fonts of every typeboard as stored");
}

}  // namespace

// The functions above have internal linkage, so a walk added to this file can be reached from
// outside only through an entry here.
const road::WalkSet menusWalks{
    {{"MenusFollowTheBoard", [](AppDelegate& delegate, AppServices& services,
                                const auto& shots) { menusFollowTheBoard(delegate, services, shots); }},
     {"CollectionFromProject", [](AppDelegate& delegate, AppServices& services, const auto& shots) {
          collectionFromProject(delegate, services, shots);
      }}}};
