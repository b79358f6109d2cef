// The Dizivadevu Vodazi workspace in the main window with the real Library under Xvfb: the
// empty state, projects created, selected, renamed, deleted and restored from the project
// sidebar, an artwork import through its sheet's slot and its project-level undo, the
// clear alert, the responsive working area, the sidebar flag and focus mode, the four
// window-wide keys and the rules that let keys pass, the character browser (filter, jump,
// multi-selection, the width handle), the proof strip (text, height handle, collapsing), the
// "Export" menu with its review alert and the exports it runs, the read-blocked state, and
// screenshots (workspace light and dark, characters light and dark, selection mode, narrow
// window, strip expanded and collapsed, review alert light and dark, empty state,
// read-blocked state). Prints "PASS: " lines; exits
// non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "letterform/views/VuveZirView.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceExports.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace LetterformRootUiTests {

using namespace glyphmere;

namespace {

using uicheck::focus;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// The label only goes into the text that names the target for road::clickButton(). Settling is
// part of the click, because callers read the store and the widgets straight after it returns.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
    settle();
}

// A shown window keeps its size: it is hidden, given the new size and shown again.
void resize(Gtk::Window& window, int width, int height) {
    window.set_visible(false);
    window.set_default_size(width, height);
    window.present();
    // The default size is only a request, so the wait holds until the window reports exactly this
    // size. A size below the window's own minimum would never be reached.
    waitUntil([&] { return window.get_width() == width && window.get_height() == height; },
              "the window " + std::to_string(width) + " by " + std::to_string(height));
    settle();
}

// Builds the smallest artwork the checks need: one stroke with one contour of three points, a
// triangle from (0.2, 0.2) over (0.6, 0.2) to (0.4, 0.7). That is enough for a glyph to count as
// drawn, as the completion count shows after the import.
VuveZirGlyph drawnGlyph(const std::string& character) {
    VuveZirGlyph glyph;
    glyph.character = character;
    VuveZirStroke stroke;
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{{VuveZirPoint{0.2, 0.2, {}, {}, {}},
                                                              VuveZirPoint{0.6, 0.2, {}, {}, {}},
                                                              VuveZirPoint{0.4, 0.7, {}, {}, {}}}};
    glyph.strokes.push_back(stroke);
    return glyph;
}

// A key pressed with modifiers held, the window holding the keyboard.
void press(Gtk::Window& window, KeySym key, unsigned modifiers) {
    // The key goes to whatever has the focus inside this window, and that is left to the caller.
    // run() clears the focus before it tries the shortcuts, and puts it in the name field to show
    // that a text field gets the key instead.
    road::keyboardTo(GTK_WIDGET(window.gobj()));
    road::key(key, modifiers);
    settle();
}

// Clicks the alert's button for the response.
void respond(Gtk::MessageDialog& alert, Gtk::ResponseType response, const std::string& what) {
    // A dialog returns null for a response that none of its buttons carries, so this is checked
    // before the pointer is used. After the answer the view lets go of the alert and its accessor
    // returns null; callers must ask the view again instead of reusing the reference.
    Gtk::Widget* button = alert.get_widget_for_response(response);
    require(button != nullptr, "the alert offers " + what);
    road::clickButton(GTK_WIDGET(button->gobj()), what);
    settle();
}

// Chooses "Delete project…" from the row's menu, opened with a secondary click.
void deleteFromMenu(Gtk::Widget& row) {
    // Button 3 is the secondary mouse button, which opens the row's menu.
    road::click(GTK_WIDGET(row.gobj()), -1, -1, 3);
    // The condition below stores what it finds here, so that once the wait is over the label is at
    // hand for the click.
    GtkWidget* label = nullptr;
    waitUntil(
        [&] { return (label = road::shownLabel(GTK_WIDGET(row.gobj()), "Delete project\u2026")) != nullptr; },
        "the row's menu offers \"Delete project\u2026\"");
    // The text found is a label inside the menu entry; the entry itself is the nearest button
    // above it, and that is what gets clicked.
    road::clickButton(gtk_widget_get_ancestor(label, GTK_TYPE_BUTTON), "\"Delete project\u2026\"");
    settle();
}

// The stand-in import sheet: "Import" hands one traced glyph of the selected character
// into the current project, as the real sheet would.
std::unique_ptr<Gtk::Window> importSheet(const std::optional<VuveZirProject>& current,
                                         const std::string& character,
                                         VuveZirSheetFactories::ImportHandler onImport) {
    auto window = std::make_unique<Gtk::Window>();
    window->set_title("Import artwork");
    auto* button = Gtk::make_managed<Gtk::Button>("Import");
    // The click handler needs the window but cannot own it, as the caller receives the unique_ptr.
    // A plain pointer is enough because the button, and the handler with it, lives inside that
    // window.
    Gtk::Window* raw = window.get();
    // The project, the character and the handler are captured by value: they arrive as parameters
    // of a call that has long returned when the button is clicked.
    button->signal_clicked().connect([raw, current, character, onImport] {
        // Without a current project the click does nothing and the sheet stays open.
        if (!current) return;
        // The change is made on a copy, so the import handler receives both the new project and
        // the one it started from. Assigning through the map index replaces a glyph already stored
        // for the character or adds a new entry.
        VuveZirProject result = *current;
        result.glyphs[character] = drawnGlyph(character);
        // Only an accepted import hides the window; after a refusal the sheet stays up. Hiding is
        // also what run() relies on to see the view drop the sheet.
        if (onImport(result, current)) raw->set_visible(false);
    });
    window->set_child(*button);
    return window;
}

// Plays one long session from top to bottom on one store, one editor session and one window, so
// the sections cannot be reordered freely. The name "Ink" given early on turns up in the import
// report and in the exported file names, and the three glyphs drawn for the character browser are
// the ones counted by the export review. A section that changes a flag, a width or the appearance
// puts it back when later ones depend on it.
void run(AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
    Gtk::ApplicationWindow& window = *delegate.window();
    Library& library = *services.library();
    VuveZirStore& store = library.vuveZir();
    Defaults& defaults = Defaults::standard();
    WorkspaceWindows& windows = delegate.workspaceWindows();
    VuveZirEditorSession& session = windows.vuveZirSession();
    auto& factories = VuveZirSheetFactories::shared();

    // The workspace is switched and settled before the view is looked up, so that the host has its
    // letterform root in place and mapped.
    services.setWorkspace(WorkspaceMode::vuveZir);
    settle();
    // The cast is to a reference, so a host of another type ends in std::bad_cast here instead of
    // a null pointer further down.
    auto& host = dynamic_cast<EditorHost&>(windows.host(WorkspaceMode::vuveZir));
    VuveZirView* found = host.vuveZirView();
    require(found != nullptr && found->get_mapped(), "the letterform root shows in the main window");
    VuveZirView& view = *found;
    // The shell fills the import slot with the real sheet; this check brings its own.
    require(static_cast<bool>(factories.artworkImport), "the shell fills the import slot");
    // The slot has to be tested before this line, because clearing it discards the shell's own
    // factory. The refresh after each change of the slot makes the view work out anew whether the
    // import entry shows.
    factories.artworkImport = nullptr;
    view.refresh();
    settle();
    require(view.get_name() == "vuve-zir-workspace", "the root is named \"vuve-zir-workspace\"");
    // is_ancestor() reads from the inside out: it is true when the widget it is called on lies
    // within its argument. The list belongs to the view but is placed in the host's sidebar,
    // outside the view's own widget tree.
    require(view.projectSidebar().is_ancestor(host.sidebar()),
            "the project list sits in the workspace sidebar");

    // Empty state: the toolbar above it, the invitation and two buttons (the import entry
    // only once its sheet exists).
    require(store.state().projects.empty(), "the fresh store has no projects");
    // The two pages exclude each other, so each check of one also asks that the other is not
    // mapped. The same pair is tested the other way round once a project exists.
    require(view.emptyState().get_mapped() && !view.projectWorkspace().get_mapped(), "the empty state shows");
    require(view.emptyTitle().get_text() == "Start a Dizivadevu Vodazi project", "the empty state's title");
    require(std::string(view.emptyText().get_text()).rfind("Draw from scratch", 0) == 0, "the invitation");
    // The second half matters: the toolbar must be in the view but not yet in the project
    // workspace, whose header takes it over once a project is created.
    require(host.viewMenu().is_ancestor(view) && !host.viewMenu().is_ancestor(view.projectWorkspace()),
            "the host toolbar sits above the empty state");
    require(!view.importButton().get_visible(), "no import entry while its sheet is not built");
    require(view.projectSidebar().examplesButton().get_visible(),
            "the examples entry shows: the view builds its sheet");
    uicheck::writeWindowScreenshot(window, shots / "letterform-empty.png");
    factories.artworkImport = importSheet;
    view.refresh();
    settle();
    require(view.importButton().get_visible(), "the import entry shows once its slot is filled");
    std::cout << "PASS: empty state" << std::endl;

    // Creating and selecting projects.
    click(view.blankButton());
    // The number of projects is compared first, so the selected project is only looked at when one
    // has been made.
    require(store.state().projects.size() == 1 && store.selectedProject()->name == "Font experiment 1",
            "\"Blank project\" makes \"Font experiment 1\"");
    require(view.projectWorkspace().get_mapped() && !view.emptyState().get_mapped(), "the workspace shows");
    require(host.viewMenu().is_ancestor(view.projectWorkspace().header()),
            "the host toolbar moves into the header");
    require(view.projectWorkspace().nameField().get_text() == "Font experiment 1", "the name field");
    // The count is drawn glyphs over the whole character set. The same 76 comes back as the
    // unfiltered count in the browser and as 3 drawn plus 73 omitted in the export review.
    require(view.projectWorkspace().completion().get_text() == "0/76 glyphs", "the completion count");
    click(view.projectSidebar().newProjectButton());
    require(store.state().projects.size() == 2 && store.selectedProject()->name == "Font experiment 2",
            "the plus button appends and selects a new project");
    require(view.projectSidebar().rows().size() == 2, "two project rows");
    // New projects are appended, so the new row has index 1. The rows are asked for again at each
    // use rather than kept across changes of the list.
    require(view.projectSidebar().rows()[1]->has_css_class("vuve-zir-project-selected"),
            "the new row is selected");
    click(*view.projectSidebar().rows()[0]);
    // This is a copy of the id, not a reference into the list, so it stays valid while projects
    // are added, deleted and restored below.
    const std::string firstID = store.state().projects[0].id;
    require(store.selectedProject()->id == firstID, "a row selects its project");
    require(view.projectSidebar().rows()[0]->has_css_class("vuve-zir-project-selected"),
            "its row is highlighted");
    require(view.projectWorkspace().nameField().get_text() == "Font experiment 1", "the header follows");
    std::cout << "PASS: projects listed, created and selected" << std::endl;

    // Name editing: trimmed, saved on Return.
    focus(window);
    // The typed text has two spaces on each side. The store keeps "Ink" while the field is left as
    // typed, so an edit in progress is not rewritten under the cursor.
    road::typeOver(GTK_WIDGET(view.projectWorkspace().nameField().gobj()), "  Ink  ");
    settle();
    require(store.selectedProject()->name == "Ink", "the typed name is stored trimmed");
    require(view.projectWorkspace().nameField().get_text() == "  Ink  ", "the field keeps what was typed");
    // This has to be read soon after typing: it sees the delayed save still waiting, and a pause
    // longer than the store's delay would find it already done.
    require(store.pendingSave(), "a rename saves shortly after");
    road::key(XK_Return);
    require(!store.saveOutstanding(), "Return saves at once");
    // The field still shows the padded text, so it is typed again without spaces to bring the
    // field and the stored name into line.
    road::typeOver(GTK_WIDGET(view.projectWorkspace().nameField().gobj()), "Ink");
    settle();
    std::cout << "PASS: project name editing" << std::endl;

    // An import through its sheet, and its undo from the "Project" menu.
    Gtk::Button* importEntry = view.projectWorkspace().projectEntry("Import artwork");
    // projectEntry() returns null for an entry that is not offered, so the same call tests both
    // presence and absence. The label must match to the letter, including the ellipsis character.
    require(importEntry != nullptr, "the \"Project\" menu offers \"Import artwork\"");
    require(view.projectWorkspace().projectEntry("Components & masters\u2026") != nullptr,
            "the design entry shows: its sheet is built");
    require(view.projectWorkspace().projectEntry("Undo project import") == nullptr, "nothing to undo yet");
    // The selected character decides where the import puts its glyph. It also makes the shortcut
    // check below meaningful: if Ctrl+] acted, the selection would move on from "B".
    session.setSelectedCharacter("B");
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().projectMenu().gobj()),
                         GTK_WIDGET(importEntry->gobj()), "\"Import artwork\"");
    settle();
    Gtk::Window* sheet = view.sheet(VuveZirPresentation::artworkImporter);
    require(sheet != nullptr && sheet->get_modal() && sheet->get_transient_for() == &window,
            "the import sheet is a modal window of the main window");
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the import sheet");
    // No shortcut acts while the sheet is up.
    press(window, XK_bracketright, road::control);
    require(session.selectedCharacter() == "B", "keys pass while a sheet is attached");
    // press() has just given the keyboard to the main window, so it is handed back to the sheet
    // before the sheet is used.
    road::keyboardTo(GTK_WIDGET(sheet->gobj()));
    // This relies on importSheet() making the button the window's direct child.
    click(*dynamic_cast<Gtk::Button*>(sheet->get_child()));
    // The sheet pointer must not be used after this wait, since the view no longer holds the
    // window.
    waitUntil([&] { return view.sheet(VuveZirPresentation::artworkImporter) == nullptr; },
              "the sheet closes");
    require(!view.root().presented(VuveZirPresentation::artworkImporter),
            "closing the sheet resets its flag");
    require(store.status() ==
                "Imported 1 traced glyph into Ink. Review the editable outlines in Vector; the source file "
                "was not "
                "changed.",
            "the import reports its count");
    require(view.projectWorkspace().statusLine().get_mapped() &&
                view.projectWorkspace().statusLine().get_text().raw() == store.status(),
            "the status line shows the report");
    // One glyph came in and the project had none, so the count goes from 0 to 1 of 76.
    require(view.projectWorkspace().completion().get_text() == "1/76 glyphs", "the completion count follows");
    // The entry is looked up now because it was not there before the import. The undo below
    // removes it again, so this pointer serves for one click only.
    Gtk::Button* undoImport = view.projectWorkspace().projectEntry("Undo project import");
    require(undoImport != nullptr, "\"Undo project import\" is offered");
    // The appearance is set before the picture is taken, as otherwise the image would depend on
    // whatever setting happened to apply.
    defaults.set("appearance", "Light");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "letterform-workspace-light.png");
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().projectMenu().gobj()),
                         GTK_WIDGET(undoImport->gobj()), "\"Undo project import\"");
    settle();
    // Both halves are needed: the count shows that the glyph is gone from the project, and the
    // text shows that the restore was reported.
    require(store.selectedProject()->completedCount() == 0 &&
                store.status() == "Restored the project before import. Per-glyph edit history was cleared.",
            "the import is undone");
    require(view.projectWorkspace().projectEntry("Undo project import") == nullptr, "and no longer offered");
    std::cout << "PASS: import sheet through its slot and project history" << std::endl;

    // The clear alert.
    store.setGlyph(drawnGlyph("A"), firstID, true);
    // "Clear" works on the selected character, so "A" must be current before the menu is opened.
    session.setSelectedCharacter("A");
    VuveZirGlyphEditorView& glyphEditor = view.projectWorkspace().workingArea().glyphEditor();
    road::clickMenuEntry(GTK_WIDGET(glyphEditor.glyphMenu().gobj()),
                         GTK_WIDGET(glyphEditor.menuClear().gobj()), "the glyph menu's \"Clear\"");
    settle();
    Gtk::MessageDialog* alert = view.clearAlert();
    require(alert != nullptr && alert->get_visible() && alert->get_transient_for() == &window,
            "\"Clear glyph artwork?\" is presented on the main window");
    respond(*alert, Gtk::ResponseType::ACCEPT, "\"Clear\"");
    // The request is held in two places, the alert in the view and the pending request in the
    // root, and both must be gone before another clear can be asked for.
    require(view.clearAlert() == nullptr && !view.root().clearRequest(), "the alert closes");
    // Clearing leaves the entry for "A" in the map with no strokes in it; at() would throw if the
    // entry were missing. Whether a glyph is drawn is therefore told by hasArtwork(), not by the
    // key being present.
    require(!store.selectedProject()->glyphs.at("A").hasArtwork(), "\"Clear\" removes the strokes");
    // The glyph was drawn by a direct call on the store, and the single undo step here belongs to
    // the clear.
    require(view.controller().glyphUndo().size() == 1, "and can be undone");
    std::cout << "PASS: clear alert" << std::endl;

    // The four keys, with the focus outside text.
    focus(window);
    require(view.monitoredWindow() == &window, "the key monitor sits on the main window");
    // With the focus in a text field the shortcuts would go to that field, so the focus is cleared
    // first.
    window.unset_focus();
    press(window, XK_bracketright, road::control);
    require(session.selectedCharacter() == "B", "Ctrl+] selects the next character");
    press(window, XK_bracketleft, road::control);
    require(session.selectedCharacter() == "A", "Ctrl+[ selects the previous character");
    // "A" is already the first character. The selection stays there and does not wrap round to the
    // last one.
    press(window, XK_bracketleft, road::control);
    require(session.selectedCharacter() == "A",
            "Ctrl+[ on the first character is consumed and changes nothing");
    // Sketch comes first, so that the switch back to Vector is a visible change and not a state
    // that was already there.
    press(window, XK_2, road::control | road::shift);
    require(!session.vectorEditing(), "Ctrl+Shift+2 switches to Sketch");
    press(window, XK_1, road::control | road::shift);
    require(session.vectorEditing(),
            "Ctrl+Shift+1 switches to Vector by the key, whatever Shift makes of it");
    // An extra modifier has to rule the shortcut out, or combinations meant for something else
    // would move the selection.
    press(window, XK_bracketright, road::control | road::alt);
    require(session.selectedCharacter() == "A", "Ctrl+Alt+] is not a shortcut");
    // The click puts the focus into the name field. The same Ctrl+] that moved the selection above
    // must now leave it at "A".
    road::click(GTK_WIDGET(view.projectWorkspace().nameField().gobj()));
    press(window, XK_bracketright, road::control);
    require(session.selectedCharacter() == "A", "keys reach a focused text field");
    window.unset_focus();
    std::cout << "PASS: editor keys and the rules that let keys pass" << std::endl;

    // Deleting and restoring from the sidebar.
    deleteFromMenu(*view.projectSidebar().rows()[1]);
    Gtk::MessageDialog* confirm = view.deleteAlert();
    require(confirm != nullptr && confirm->get_visible(),
            "\"Delete Dizivadevu Vodazi project?\" is presented");
    respond(*confirm, Gtk::ResponseType::CANCEL, "\"Cancel\"");
    // The alert must be gone and both projects still there; cancelling may not touch the store.
    require(view.deleteAlert() == nullptr && store.state().projects.size() == 2,
            "\"Cancel\" keeps the project");
    // The list is unchanged after the cancel, so index 1 is still "Font experiment 2". The
    // selected project is the other one.
    deleteFromMenu(*view.projectSidebar().rows()[1]);
    require(view.deleteAlert() != nullptr, "the alert again");
    respond(*view.deleteAlert(), Gtk::ResponseType::ACCEPT, "\"Delete project\"");
    require(store.state().projects.size() == 1 && store.state().deletedProjects->size() == 1,
            "\"Delete project\" moves it to the deleted projects");
    require(view.projectSidebar().deletedMenu().get_visible() &&
                view.projectSidebar().restoreEntries().size() == 1,
            "the deleted projects menu lists it");
    require(view.projectSidebar().rows().size() == 1, "one row is left");
    // Taking the front entry is sound because exactly one restore entry was required just above.
    road::clickMenuEntry(GTK_WIDGET(view.projectSidebar().deletedMenu().gobj()),
                         GTK_WIDGET(view.projectSidebar().restoreEntries().front()->gobj()),
                         "the deleted project");
    settle();
    require(store.state().projects.size() == 2 && store.selectedProject()->name == "Font experiment 2",
            "a deleted project is restored and selected");
    require(!view.projectSidebar().deletedMenu().get_visible(),
            "the menu goes with the last deleted project");
    // Restoring has selected the second project. The rest of the run works on "Ink", so it is
    // selected again, by its id and not by its place in the list.
    store.selectProject(firstID);
    settle();
    std::cout << "PASS: delete and restore" << std::endl;

    // The working area follows the width; the sidebar flag shifts the header; focus mode
    // hides the sidebar and the facts.
    VuveZirWorkingArea& area = view.projectWorkspace().workingArea();
    resize(window, 1100, 860);
    // This is the width of the working area, not of the window: the workspace sidebar takes its
    // share first.
    const double width = area.get_width();
    require(area.layout().compact && width < 1200, "below 1200 points the arrangement is compact");
    // Examples: a width of 860 gives 216, a width of 780 gives 136 and is raised to 152, and a
    // width of 1000 gives 356 and is cut to the stored 270.
    require(area.layout().browserWidth == std::min(std::max(width - 644, 152.0), 270.0),
            "the browser is max(W - 644, 152) wide, at most the stored width");
    require(area.browser().get_mapped(), "the browser shows");
    // The allowance of one point covers the difference between a layout width that may be
    // fractional and a widget width in whole pixels.
    require(area.browser().get_width() <= area.layout().browserWidth + 1,
            "the browser keeps its width (" + std::to_string(area.browser().get_width()) + " in " +
                std::to_string(area.layout().browserWidth) + ")");
    defaults.set("appearance", "Dark");
    // The sidebar may take up to 360 of the 1560 before the working area falls below the 1200 that
    // the wide arrangement needs.
    resize(window, 1560, 900);
    require(!area.layout().compact && area.get_width() >= 1200, "from 1200 points the arrangement is wide");
    uicheck::writeWindowScreenshot(window, shots / "letterform-workspace-dark.png");
    defaults.set("appearance", "Light");
    // The flag is written to the defaults and not to the view, so the header's margin also proves
    // that the view follows the stored setting.
    WorkspaceSidebarPreference::setCollapsed(true, defaults);
    settle();
    require(view.projectWorkspace().header().get_margin_start() == 80,
            "a collapsed sidebar shifts the header");
    WorkspaceSidebarPreference::setCollapsed(false, defaults);
    settle();
    require(view.projectWorkspace().header().get_margin_start() == 20, "and back");
    session.setFocusEditor(true);
    settle();
    // The window is still 1560 wide here, so the compact arrangement comes from focus mode and not
    // from the width.
    require(!host.sidebar().get_mapped() && !view.projectWorkspace().facts().get_mapped() &&
                area.layout().compact && !area.proofStrip().get_child_visible(),
            "focus mode hides the sidebar, the facts and the proof strip");
    // The characters have a flag of their own, apart from focus mode. Both are set back below,
    // since the following sections need the browser and the sidebar.
    session.setShowCharacters(false);
    settle();
    require(!area.browser().get_mapped(), "focus mode without characters hides the browser");
    session.setShowCharacters(true);
    session.setFocusEditor(false);
    settle();
    require(host.sidebar().get_mapped() && view.projectSidebar().get_mapped(), "the sidebar is back");
    std::cout << "PASS: responsive layout, sidebar flag and focus mode" << std::endl;

    // The character browser.
    VuveZirCharacterBrowserView& browser = area.characterBrowser();
    for (const char* c : {"A", "B", "C"}) store.setGlyph(drawnGlyph(c), firstID, true);
    // "A" was emptied by the clear check, and the loop above has drawn it again together with "B"
    // and "C". These three are the drawn set for the rest of the run.
    session.setSelectedCharacter("A");
    settle();
    require(browser.get_mapped() && browser.columns() == 6, "a 270-point column has 6 columns");
    require(browser.count().get_text() == "76", "the count of shown characters");
    require(browser.cell("A") != nullptr && browser.cell("A")->has_css_class("vuve-zir-cell-current"),
            "the current glyph's cell is highlighted");
    // Index 1 of the list is "Drawn", as the next check confirms through the session.
    road::chooseInDropDown(GTK_WIDGET(browser.filter().gobj()), 1, "the character filter");
    settle();
    require(session.characterFilter() == VuveZirCharacterFilter::drawn && browser.count().get_text() == "3",
            "the \"Drawn\" filter shows the three drawn characters");
    // "Z" has no artwork, so the filter hides its cell while it remains the character being
    // edited. The note exists for this case.
    session.setSelectedCharacter("Z");
    settle();
    require(browser.hiddenNote().get_mapped() &&
                browser.hiddenNote().get_text() == "Editing Z; hidden by drawn filter.",
            "the hidden-selection note names the filter");
    focus(window);
    // The spaces around the letter are ignored. Since "Z" is hidden by the filter, the jump must
    // reset the filter as well as select the character, and it empties its field afterwards.
    road::enter(GTK_WIDGET(browser.jumpField().gobj()), " Z ");
    settle();
    require(session.characterFilter() == VuveZirCharacterFilter::all && session.selectedCharacter() == "Z" &&
                browser.jumpField().get_text().empty() && !browser.hiddenNote().get_mapped(),
            "a jump to a hidden character shows all and selects it");
    // The jump field is now empty and still has the keyboard, so a second Return is a jump without
    // a character.
    road::key(XK_Return);
    settle();
    require(browser.jumpMessage().get_mapped() && browser.jumpMessage().get_text() == "Enter one character.",
            "an empty jump asks for one character");
    road::type("x");
    settle();
    require(!browser.jumpMessage().get_mapped(), "typing removes the message");
    // The "x" is taken out again so that no half-typed jump is left in the field.
    road::key(XK_BackSpace);
    session.setSelectedCharacter("A");
    settle();
    require(browser.selectionButton().get_label() == "Select", "the selection button");
    click(browser.selectionButton());
    // "Clear" is disabled because nothing is selected yet: the current glyph does not count as
    // selected when the mode is entered.
    require(browser.selectionButton().get_label() == "Done" && browser.selectionBar().get_mapped() &&
                !browser.clearButton().get_sensitive(),
            "selection mode shows its bar with \"Clear\" disabled");
    road::click(GTK_WIDGET(browser.cell("A")->gobj()));
    // cell() returns null for a character whose cell is not built, hence the check before the
    // click.
    require(browser.cell("B") != nullptr, "the cell of B is built");
    road::click(GTK_WIDGET(browser.cell("B")->gobj()));
    settle();
    // Clicks toggle, so "A" could not be in the set now if it had been selected beforehand. The
    // current character follows the last click, which was on "B".
    require(
        session.selectedCharacters() == std::set<std::string>{"A", "B"} && session.selectedCharacter() == "B",
        "clicks in selection mode toggle cells and make them current");
    require(browser.cell("A") && browser.cell("A")->has_css_class("vuve-zir-cell-selected"),
            "a selected cell is marked");
    uicheck::writeWindowScreenshot(window, shots / "letterform-selection-mode.png");
    click(browser.selectDrawnButton());
    require(session.selectedCharacters().size() == 3, "\"Select drawn\" selects every drawn character");
    click(browser.selectionButton());
    // Leaving the mode hides the bar but keeps the set, and the button shows its size: "A", "B"
    // and "C" make 3.
    require(browser.selectionButton().get_label() == "Selected 3" && !browser.selectionBar().get_mapped(),
            "\"Done\" keeps the selection");
    uicheck::writeWindowScreenshot(window, shots / "letterform-characters-light.png");
    defaults.set("appearance", "Dark");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "letterform-characters-dark.png");
    defaults.set("appearance", "Light");
    std::cout << "PASS: character browser" << std::endl;

    // The character panel's handle.
    VuveZirResizeHandle& handle = area.browserHandle();
    // The handle and the plain separator stand in for each other: the narrow window below shows
    // the separator instead.
    require(handle.get_mapped() && !area.browserSeparator().get_mapped(), "the width handle shows");
    GtkWidget* panelHandle = GTK_WIDGET(handle.gobj());
    const double middle = handle.get_height() / 2.0;
    // The button is held through both moves and released only after the second, so each limit is
    // read in the middle of a drag and the drag must be able to turn back from one limit to the
    // other.
    road::pressAt(panelHandle, 7, middle);
    road::moveHeld(panelHandle, 7, middle, -500, middle, 4);
    // The panel starts at 270, so a pull of about 500 to the left would take it below zero; the
    // width is held at 184.
    require(view.root().characterBrowserWidth() == 184,
            "dragging far left stops at 184 (" + std::to_string(view.root().characterBrowserWidth()) + ")");
    road::moveHeld(panelHandle, 7, middle, 1000, middle, 4);
    require(view.root().characterBrowserWidth() == 420,
            "dragging far right stops at 420 (" + std::to_string(view.root().characterBrowserWidth()) + ")");
    road::releaseButton();
    settle();
    require(browser.columns() == 9, "a 420-point column has 9 columns");
    // GTK counts presses that follow closely as one sequence, so the press of the drag must be
    // over before the double-click begins.
    road::clickSequenceEnded();
    // The last two arguments are the primary button and two clicks.
    road::click(panelHandle, -1, -1, 1, 2);
    require(view.root().characterBrowserWidth() == 270,
            "a double-click restores 270 (" + std::to_string(view.root().characterBrowserWidth()) + ")");
    // The handle takes the keyboard by Tab as well; given here, where Tab would pass through
    // the grid's cells first.
    handle.grab_focus();
    road::key(XK_Right);
    require(view.root().characterBrowserWidth() == 294, "Right adds 24");
    // Down narrows the panel as Right widens it: 294 less 24 is 270 again.
    road::key(XK_Down);
    require(view.root().characterBrowserWidth() == 270, "Down takes 24");
    // The width is written straight to the defaults, which shows that the panel follows the stored
    // value and not only the handle.
    defaults.set(VuveZirWorkspaceRoot::browserWidthKey, 184.0);
    settle();
    require(browser.columns() == 3, "a 184-point column has 3 columns");
    // The stored width is put back before the window is narrowed, because the next check compares
    // the layout with 270.
    defaults.set(VuveZirWorkspaceRoot::browserWidthKey, 270.0);
    resize(window, 1000, 800);
    // By the rule of the width less 644, the panel falls under 270 once the working area is
    // narrower than 914. The handle then gives way to the separator, although the stored width is
    // unchanged.
    require(area.layout().browserWidth < 270 && !handle.get_mapped() && area.browserSeparator().get_mapped(),
            "a narrow window narrows the panel and shows a plain line");
    uicheck::writeWindowScreenshot(window, shots / "letterform-narrow.png");
    resize(window, 1560, 900);
    require(handle.get_mapped(), "the handle comes back");
    std::cout << "PASS: character panel width and its handle" << std::endl;

    // The proof strip.
    VuveZirProofStripView& strip = area.proofStrip();
    focus(window);
    // The field has to be in view before it is clicked and typed into.
    road::scrollIntoView(GTK_WIDGET(strip.field().gobj()));
    // The text starts with "C", one of the drawn characters, and the click on the first letter
    // further down depends on that.
    road::typeOver(GTK_WIDGET(strip.field().gobj()), "Cab");
    settle();
    require(store.selectedProject()->previewText == "Cab" && store.pendingSave(), "the proof text is stored");
    road::key(XK_Return);
    require(!store.pendingSave(), "Return saves at once");
    settle();
    // The strip's allocation holds its 10-point margins above and below.
    auto stripHeight = [&] { return strip.get_height() + 20; };
    // A strip widget 146 high plus its 20 points of margin makes 166.
    require(area.layout().proofStripHeight == 166 && stripHeight() == 166,
            "the strip is 166 points high (" + std::to_string(stripHeight()) + ")");
    require(area.proofHandle().get_mapped(), "the strip's handle shows");
    GtkWidget* proofHandle = GTK_WIDGET(area.proofHandle().gobj());
    const double centre = area.proofHandle().get_width() / 2.0;
    // The pointer moves down by 494, which on top of 166 would give 660; the height stops at 340.
    road::drag(proofHandle, centre, 6, centre, 500, 4);
    settle();
    require(view.root().proofStripHeight() == 340 && stripHeight() == 340,
            "dragging down stops at 340 (" + std::to_string(view.root().proofStripHeight()) + ")");
    road::clickSequenceEnded();
    road::click(proofHandle, -1, -1, 1, 2);
    settle();
    require(stripHeight() == 166, "a double-click restores 166");
    // The letter regions are read after the strip is back at 166, the height at which the click is
    // made.
    const auto regions = strip.canvas().hitRegions();
    require(!regions.empty(), "the preview has letters to click");
    // "A" is selected first so that the change to "C" can only come from the click.
    session.setSelectedCharacter("A");
    const GraphicsRect first = regions.front().rect;
    // The regions count their height from the bottom edge, while a click counts from the top, so
    // the vertical position is turned over. With a canvas 100 high and a letter at 20 that is 40
    // high, the middle lies at 40 from the bottom and the click goes to 60.
    road::click(GTK_WIDGET(strip.canvas().gobj()), first.x + first.width / 2,
                strip.canvas().get_height() - (first.y + first.height / 2));
    settle();
    require(session.selectedCharacter() == "C", "clicking a letter selects it");
    uicheck::writeWindowScreenshot(window, shots / "letterform-proof-expanded.png");
    click(strip.toggle());
    require(!view.root().proofStripExpanded() && stripHeight() == 44 && !strip.field().get_mapped() &&
                !area.proofHandle().get_mapped(),
            "a collapsed strip is 44 points of header");
    uicheck::writeWindowScreenshot(window, shots / "letterform-proof-collapsed.png");
    // Collapsing does not lose the height: the strip opens again at the 166 it had before.
    click(strip.toggle());
    require(stripHeight() == 166, "and expands again");
    std::cout << "PASS: proof strip" << std::endl;

    // The "Export" menu, its review alert and the exports.
    const auto exportFolder = std::filesystem::path(Glib::get_user_data_dir()) / "exports";
    std::filesystem::create_directories(exportFolder);
    // These three locals are shared with the callbacks below by reference. One records each panel
    // asked for, one records each item shown, and the third is the reply, so assigning it anew
    // steers the next export without installing the panels again.
    std::vector<VuveZirExportPanel> panels;
    std::vector<std::filesystem::path> revealed;
    std::optional<std::filesystem::path> answer = exportFolder;
    view.root().exports().setPanels({[&](const VuveZirExportPanel& panel, VuveZirExportPanels::Reply reply) {
                                         panels.push_back(panel);
                                         // The reply is given at once, inside the request, so no
                                         // file dialog opens and the export goes on during the
                                         // same click.
                                         reply(answer);
                                     },
                                     [&](const std::filesystem::path& item) { revealed.push_back(item); }});
    const auto& exportEntries = view.projectWorkspace().exportEntries();
    require(exportEntries.size() == 5 && view.projectWorkspace().exportMenu().get_sensitive(),
            "the \"Export\" menu has five entries");
    // "Z" has no artwork, so entry 0 is disabled, while entry 2 covers all drawn glyphs and stays
    // enabled with three of them.
    session.setSelectedCharacter("Z");
    settle();
    require(!exportEntries[0]->get_sensitive() && exportEntries[2]->get_sensitive() &&
                !exportEntries[4]->get_sensitive(),
            "entries follow the drawn glyphs and the masters");
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().exportMenu().gobj()),
                         GTK_WIDGET(exportEntries[2]->gobj()), "an export entry");
    settle();
    // Choosing an entry exports nothing by itself; it puts up this review first, and only its
    // accepting answer leads on to the save panel.
    Gtk::MessageDialog* review = view.exportAlert();
    require(review != nullptr && review->get_visible() && review->get_transient_for() == &window,
            "\"Review export\" is presented on the main window");
    require(
        review->property_secondary_text().get_value() ==
            "Export all 3 drawn glyphs as separate SVG outlines. 73 undrawn characters are omitted. Kerning "
            "pairs are not part of SVG glyph files.",
        "the review states the scope");
    uicheck::writeWindowScreenshot(*review, shots / "letterform-review-export-light.png");
    defaults.set("appearance", "Dark");
    settle();
    uicheck::writeWindowScreenshot(*review, shots / "letterform-review-export-dark.png");
    defaults.set("appearance", "Light");
    respond(*review, Gtk::ResponseType::CANCEL, "\"Cancel\"");
    // No panel was asked for, so the cancel takes effect before the choice of a destination, and
    // the pending request is dropped with the alert.
    require(view.exportAlert() == nullptr && !view.root().exports().request() && panels.empty(),
            "\"Cancel\" exports nothing");
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().exportMenu().gobj()),
                         GTK_WIDGET(exportEntries[2]->gobj()), "an export entry");
    settle();
    require(view.exportAlert() != nullptr, "\"Review export\" is presented");
    respond(*view.exportAlert(), Gtk::ResponseType::ACCEPT, "\"Continue to save\u2026\"");
    // The new folder is named after the project with "-SVG" added and lies inside the chosen one.
    // The set is already on disk when respond() returns, so no wait is needed here, unlike for the
    // font below.
    require(panels.size() == 1 && panels[0].chooseFolder &&
                std::filesystem::is_directory(exportFolder / "Ink-SVG"),
            "\"Continue to save…\" asks for a folder and writes the set into a new one");
    require(store.status() == "Exported 3 SVG glyphs to Ink-SVG. Kerning stays in the project." &&
                revealed.size() == 1,
            "the set is reported and shown");
    // The font export asks for a file and not a folder, so the reply is changed before the alert
    // is accepted.
    answer = exportFolder / "Ink.ttf";
    road::clickMenuEntry(GTK_WIDGET(view.projectWorkspace().exportMenu().gobj()),
                         GTK_WIDGET(exportEntries[3]->gobj()), "an export entry");
    settle();
    require(view.exportAlert() != nullptr, "\"Review export\" is presented");
    respond(*view.exportAlert(), Gtk::ResponseType::ACCEPT, "\"Continue to save\u2026\"");
    // A quick build may be finished by the time respond() has settled. Either the flag is still
    // up, or a second item has already been shown; asking for the flag alone would fail now and
    // then.
    require(view.root().presented(VuveZirPresentation::exportingFont) || revealed.size() == 2,
            "the font builds in the background");
    waitUntil([&] { return !view.root().presented(VuveZirPresentation::exportingFont); }, "the font build");
    settle();
    // Only the start of the report is compared, as more text follows the semicolon. The status and
    // the error are added to the message so that a failure tells its cause.
    require(store.error().empty() && std::filesystem::exists(*answer) &&
                store.status().rfind("Exported 3 outlined characters plus a blank space as Ink.ttf;", 0) == 0,
            "the font is written and reported: " + store.status() + store.error());
    std::cout << "PASS: export menu, review alert and exports" << std::endl;

    // The read-blocked state, on a store of its own over an unreadable file.
    const auto broken = std::filesystem::path(Glib::get_user_data_dir()) / "broken" / "vuve-zir.json";
    std::filesystem::create_directories(broken.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is completely
    // written before the store opens the file.
    std::ofstream(broken) << "{ not json";
    {
        // Locals are destroyed in reverse order, so the view goes before the window and before the
        // store, session, toolbar and defaults it was given. They must stay declared ahead of it.
        VuveZirStore blocked(broken);
        require(blocked.readBlocked(), "the unreadable file blocks the store");
        VuveZirEditorSession blockedSession;
        Gtk::Box toolbar;
        // A defaults file of its own keeps this second view from reading or changing the settings
        // of the main window.
        Defaults blockedDefaults(broken.parent_path() / "defaults.json");
        Gtk::Window blockedWindow;
        blockedWindow.set_title("Read-blocked letterform");
        blockedWindow.set_default_size(900, 600);
        VuveZirView blockedView(
            blocked, blockedSession, toolbar, [] { return false; }, [] { return std::size_t(0); },
            blockedDefaults);
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
        // The view does not contain its project sidebar, so whoever hosts the view has to place
        // both. This box does here what the editor host does in the main window.
        row->append(blockedView.projectSidebar());
        blockedView.projectSidebar().set_size_request(232, -1);
        row->append(blockedView);
        blockedWindow.set_child(*row);
        blockedWindow.present();
        settle();
        require(blockedView.emptyTitle().get_text() == "Dizivadevu Vodazi data needs attention",
                "the read-blocked title");
        // The error is also required to be non-empty, as two empty texts would match as well.
        require(blockedView.emptyText().get_text().raw() == blocked.error() && !blocked.error().empty(),
                "the store's error shows verbatim");
        require(!blockedView.blankButton().get_mapped() && !blockedView.importButton().get_mapped(),
                "no buttons while read-blocked");
        require(!blockedView.projectSidebar().newProjectButton().get_sensitive(),
                "no new project while read-blocked");
        uicheck::writeWindowScreenshot(blockedWindow, shots / "letterform-read-blocked.png");
        // The view and its sidebar are not owned by the row, so both are taken out while the row
        // still exists and before the view is destroyed at the end of this block.
        row->remove(blockedView.projectSidebar());
        row->remove(blockedView);
        blockedWindow.set_visible(false);
    }
    std::cout << "PASS: read-blocked state" << std::endl;
    factories.artworkImport = nullptr;
}

}  // namespace

// The first argument may name the folder for the pictures; without it the path set at build time
// is used. Everything declared here must live until the application's run() returns, because the
// callbacks hold references to it.
int runLetterformRootCheck(int argc, char** argv) {
    const std::filesystem::path shots = argc > 1 ? argv[1] : GLYPHMERE_LETTERFORM_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    // This is stored before the application is created, so that the shell finds onboarding
    // completed when it opens the window.
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    auto application = GlyphmereApplication::create();
    // The library gets a folder of its own under the user data directory. The first check in run()
    // expects no projects, so the file must not hold any from an earlier run.
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) /
                                    "letterform-root-checks" / "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    application->signal_activate().connect(
        [&] {
            // The checks wait for an idle moment, after the activation has returned and the main
            // loop is turning. They run the loop themselves while settling and waiting, and
            // quitting at the end lets the application's run() return.
            Glib::signal_idle().connect_once([&] {
                run(delegate, *services, shots);
                application->quit();
            });
        },
        true);
    // Only the program name is passed on. GApplication handles command-line arguments itself, and
    // the picture folder in argv[1] would be taken for a file to open.
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

// The constructor of this constant runs during static initialisation, so the check is registered
// under its name before main() starts.
const uicheck::CheckSet registered{"LetterformRoot", runLetterformRootCheck};

}  // namespace LetterformRootUiTests
