// The Spaces workspace root under Xvfb, in the main window over a Library model on the
// temporary home with the fixture fonts: the no-space state with the editor controls first,
// "New space" with an empty shortlist (a typeboard at once) and with two compared families
// (the role sheet for the new space), deleting a space with its confirmation and restoring
// it with "Undo", an inline rename in the navigation column, and a read-blocked store that
// disables the creating buttons. Screenshots of both empty states, the root with an editor,
// the role sheet and the delete confirmation go to the screenshots folder.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtk/gtk.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "library/views/FontPreviewWidget.hpp"
#include "library/views/TypeboardRoleMapper.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/editor/StudioBoardExports.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/LibraryModelServices.hpp"
#include "ui/NestEditableName.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiMainWindow.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/Road.hpp"

namespace SpacesRootUiTests {

using namespace glyphmere;

namespace {

using uicheck::buttonLabelled;
using uicheck::windowTitled;

using uicheck::pass;
using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

// The button's own label, in quotes, goes along as the description of the press, so callers need
// not name the button. It does not settle afterwards; a caller that checks a delayed effect waits
// for it.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "\"" + std::string(button.get_label()) + "\"");
}

// The editable name among the widget's that shows the text.
NestEditableName* nameShowing(Gtk::Widget& widget, const std::string& text) {
    // An editable name ends the descent whether it matches or not: its own children are not
    // searched, and a name with another text gives null so that the caller's loop moves on to the
    // next sibling.
    if (auto* name = dynamic_cast<NestEditableName*>(&widget))
        return name->label().get_text() == Glib::ustring(text) ? name : nullptr;
    // Depth first in child order, so with two equal names the earlier one wins. Callers that look
    // up by name need names that differ.
    for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
        if (NestEditableName* found = nameShowing(*child, text)) return found;
    return nullptr;
}

// The editable name of the navigation row that shows the text.
NestEditableName* rowName(StudioView& studio, const std::string& text) {
    // Searching the navigation rows alone keeps the same name shown elsewhere, such as in the
    // editor, from being found. Rows can be made again after a store change, so look the name up
    // afresh instead of keeping the pointer.
    return nameShowing(studio.navigationRows(), text);
}

// Finds the sheet among all toplevel windows, since the view under test hands out no pointer to
// it. Null means that no role sheet is visible, which is how the callers notice that it has
// closed.
TypeboardRoleMapper* roleSheet() {
    // The toplevel list also holds windows that are not shown, hence the visibility test after the
    // cast.
    for (Gtk::Window* window : Gtk::Window::list_toplevels())
        if (auto* sheet = dynamic_cast<TypeboardRoleMapper*>(window); sheet && sheet->get_visible())
            return sheet;
    return nullptr;
}

// Mapped rather than visible: a widget can keep its visible flag while a parent is hidden, and
// then it is not on screen.
bool shows(Gtk::Widget& widget) {
    return widget.get_mapped();
}

// Goes through the prompt as a user does and returns once the prompt is gone. What follows, an
// editor or the role sheet, may not be there yet, so callers wait for it themselves.
void createSpace(StudioView& studio, const std::string& name) {
    // The button of the no-space state is mapped only while that state is shown; with a space
    // present the column's plus button opens the same prompt.
    click(studio.newSpaceButton().get_mapped() ? studio.newSpaceButton() : studio.navigationPlusButton());
    // The pointer is null until the prompt exists, so it is tested before the mapped state on
    // every poll.
    waitUntil([&] { return studio.newSpacePrompt() && studio.newSpacePrompt()->get_mapped(); },
              "the new-space prompt opens");
    // The field is fetched only now, after the wait, because it belongs to the open prompt.
    road::typeOver(GTK_WIDGET(studio.newSpaceField()->gobj()), name);
    auto* create = buttonLabelled(*studio.newSpacePrompt(), "Create");
    require(create != nullptr, "the prompt has \"Create\"");
    click(*create);
    waitUntil([&] { return studio.newSpacePrompt() == nullptr; }, "the prompt closes");
}

// The sections share one store and build on each other, so their order matters: "Client" must be
// back at index 0 for "Brand" to be at index 1, and the id and fonts of "Brand" serve the later
// sections. Only the row and read-blocked sections use stores of their own.
void run(AppDelegate& delegate, LibraryModelServices& services, const std::filesystem::path& shots) {
    // References to the live model, not copies: each store.state() below reads what the window has
    // just changed.
    Library& library = services.model();
    StudioStore& store = library.studio();
    services.setWorkspace(WorkspaceMode::spaces);
    settle();
    // A cast to a reference throws std::bad_cast when the host is of another type, so a wrong host
    // ends the check here instead of leaving a null pointer.
    auto& root = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *root.studioView();
    Gtk::Window& window = *delegate.window();

    // No spaces: the no-space state with the editor controls as its first item.
    require(store.state().spaces.empty(), "the store starts without spaces");
    waitUntil([&] { return shows(studio.noSpaceState()); }, "the no-space state shows");
    // The controls sit two levels down: the state's first child is a container, and that
    // container's first child carries the widget name.
    Gtk::Widget* first = studio.noSpaceState().get_first_child();
    require(first && first->get_first_child() &&
                first->get_first_child()->get_name() == "workspace-editor-controls",
            "the editor controls come first");
    require(shows(studio.navigation()) && studio.navigationRows().count() == 0 &&
                shows(studio.importMenu()) && shows(studio.navigationPlusButton()),
            "the column shows its heading, an empty list and the Import menu");
    require(studio.importSpaceButton().is_sensitive(), "\"Import space…\" is on");
    uicheck::writeWindowScreenshot(window, shots / "spaces-no-space.png");
    pass("no spaces: \"Create a space\" with the editor controls first");

    // "New space" with an empty shortlist: a typeboard at once.
    createSpace(studio, "  Client ");
    // Typed with two spaces before and one after, "  Client " has to be stored as "Client"; the
    // later window titles and status texts rely on that form.
    require(store.state().spaces.size() == 1 && store.state().spaces[0].name == "Client",
            "the space is created with the trimmed name");
    require(store.state().spaces[0].boards.size() == 1, "with one typeboard");
    // The editor is null until a typeboard is shown, so the pointer is tested first.
    waitUntil([&] { return studio.editor() && shows(*studio.editor()); }, "the board editor shows");
    // Compared by id, because a name would not prove that this very typeboard is open.
    require(studio.editor()->boardID() == store.state().spaces[0].boards[0].id, "for the new typeboard");
    // In GTK the argument of is_ancestor is the ancestor: this asks whether the menu lies inside
    // the editor, not the reverse.
    require(studio.spaceMenu() && studio.spaceMenu()->is_ancestor(*studio.editor()),
            "the space menu sits in the editor's row");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-root-editor.png");
    pass("\"New space\" with an empty shortlist shows a new typeboard at once");

    // Inline rename of the typeboard row, trimmed and undoable as "Rename Typeboard".
    const std::string boardName = store.state().spaces[0].boards[0].name;
    // The store already has the typeboard, while its row may come later. The name is read from the
    // store, so the check does not depend on the default naming.
    waitUntil([&] { return rowName(studio, boardName) != nullptr; }, "the typeboard's row shows");
    NestEditableName* name = rowName(studio, boardName);
    // Key presses go to the window with the focus, so the window needs it before the button inside
    // can receive F2.
    uicheck::focus(window, "the main window");
    name->labelButton().grab_focus();  // reached by Tab
    road::key(XK_F2);
    // Checked before typing: without an open field the text below would have nowhere to go.
    require(name->model().editing(), "F2 starts the inline rename");
    // Two spaces on each side, "  Launch  ", must come out as "Launch". The store is read straight
    // afterwards, with no wait, so the rename has to be stored by the time this call returns.
    road::enter(GTK_WIDGET(name->field()->gobj()), "  Launch  ");
    require(store.state().spaces[0].boards[0].name == "Launch", "the trimmed name is stored");
    require(store.undoManager().undoActionName() == "Rename Typeboard", "as \"Rename Typeboard\"");
    // The old row pointer is not used again; the row is searched by its new name.
    waitUntil([&] { return rowName(studio, "Launch") != nullptr; }, "the row shows the new name");
    pass("inline rename of a typeboard row");

    // Delete the space: the confirmation, the deleted message, "Undo".
    require(studio.spaceMenu() != nullptr, "the editor's row has the space menu");
    // The menu text has to match to the character, including the single ellipsis character in
    // place of three dots.
    road::chooseMenuItem(GTK_WIDGET(studio.spaceMenu()->gobj()), "Delete space\u2026");
    // The confirmation is a window of its own, found by its title, which must quote the space's
    // name in curly quotes.
    Gtk::Window& confirmation = windowTitled("Delete \u201cClient\u201d?");
    settle();
    uicheck::writeWindowScreenshot(confirmation, shots / "spaces-delete-confirmation.png");
    auto* remove = buttonLabelled(confirmation, "Delete");
    require(remove != nullptr, "the confirmation has \"Delete\"");
    click(*remove);
    waitUntil([&] { return store.state().spaces.empty(); }, "the space is deleted");
    settle();
    // The text is compared whole: the deletion line counts the one typeboard lost with the space
    // and ends with a full stop, while the restore line below has none.
    require(studio.statusText().get_text() == "Deleted \u201cClient\u201d and 1 typeboard." &&
                shows(studio.statusLine()) && shows(studio.undoButton()),
            "the status line tells it and offers Undo");
    click(studio.undoButton());
    settle();
    // The later sections need this result too: they expect the next space at index 1, behind the
    // restored one.
    require(store.state().spaces.size() == 1, "Undo restores the space");
    // The line itself stays while its button goes, so the button's own visible flag is tested.
    require(studio.statusText().get_text() == "Restored \u201cClient\u201d and 1 typeboard" &&
                !studio.undoButton().get_visible(),
            "the line tells the restore and drops Undo");
    pass("a deleted space is restored with Undo");

    // "New space" with two compared families: the role sheet for the new space.
    for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
        // The lookup gives a pointer that may be null; the requirement stops the check before it
        // is dereferenced and names the family that the fixture fonts lack.
        const Family* found = library.family(family);
        require(found != nullptr, std::string("the fixture family ") + family + " is listed");
        // The shortlist belongs to the shared library, so filling it here is what sends the next
        // "New space" to the role sheet instead of directly to a typeboard.
        library.compare(*found);
    }
    createSpace(studio, "Brand");
    // The space exists before the sheet is confirmed; its typeboard is made only when the sheet's
    // create button is pressed.
    require(store.state().spaces.size() == 2 && store.state().spaces[1].boards.empty(),
            "no typeboard is created with the space");
    // A copy of the id, because references into the store's state may not outlive the changes
    // below. It is used until the highlight section ends.
    const std::string brand = store.state().spaces[1].id;
    waitUntil([&] { return shows(studio.noBoardState()); }, "the no-typeboard state shows");
    require(studio.createBoardButton().is_sensitive(), "\"Create typeboard\" can be pressed");
    uicheck::writeWindowScreenshot(window, shots / "spaces-no-typeboard.png");
    TypeboardRoleMapper* sheet = nullptr;
    // The poll itself assigns the pointer, so when the wait ends it holds the sheet that passed
    // the test. Mapped is asked on top of visible because sizes and a screenshot follow.
    waitUntil([&] { return (sheet = roleSheet()) != nullptr && sheet->get_mapped(); },
              "the role sheet opens");
    require(sheet->draft().spaceID == brand && sheet->draft().source == "Shortlist", "for the new space");
    require(sheet->draft().fonts.size() == 2, "with the two shown faces");
    require(sheet->countLabel().get_text() == "2 fonts in \u201cBrand\u201d",
            "the sheet names the destination");
    require(sheet->get_width() >= 860, "the sheet is 860 wide");
    // Both names are copied out of the draft, since they are still needed after the sheet has
    // closed: for the stored styles and for the draft with the generated name.
    const std::string second = sheet->draft().fonts[1];
    const std::string firstFont = sheet->draft().fonts[0];
    // With fonts [first, second] Display starts on the first and Body on the second. Body is
    // changed below, so the stored typeboard can show a choice apart from a suggestion.
    require(sheet->choice(TypeRole::display) == firstFont && sheet->choice(TypeRole::body) == second,
            "the suggestions follow the seeded order");
    {
        Gtk::DropDown& body = sheet->dropdown(TypeRole::body).popup();
        // The label is taken from the drop-down's own model, so the check needs no knowledge of
        // how a font is written there. The cast requires that model to be a GtkStringList.
        GtkStringList* labels = GTK_STRING_LIST(gtk_drop_down_get_model(body.gobj()));
        road::chooseInDropDown(GTK_WIDGET(body.gobj()), gtk_string_list_get_string(labels, 0));
    }
    // Entry 0 of the list has to stand for the first font of the draft; this ties the label's
    // position to the font behind it.
    require(sheet->choice(TypeRole::body) == firstFont, "choosing a font for Body");
    settle();
    uicheck::writeWindowScreenshot(*sheet, shots / "spaces-role-sheet.png");
    click(sheet->createButton());
    waitUntil([&] { return roleSheet() == nullptr; }, "the sheet closes");
    require(store.state().spaces[1].boards.size() == 1, "the typeboard is created in the new space");
    // A reference into the store's state, good only until the next change to the store. The
    // highlight section takes a copy of the typeboard for that reason.
    const TypeDirection& canvas = store.state().spaces[1].boards[0].directions.front();
    // Body moved from the second font to the first, Display kept the first and Monospace kept the
    // second. A sheet that stored only its suggestions would fail on Body, and one that spread the
    // choice to all roles would fail on Monospace.
    require(canvas.styles.at("Body").fontName == firstFont &&
                canvas.styles.at("Display").fontName == firstFont &&
                canvas.styles.at("Monospace").fontName == second,
            "with the chosen fonts");
    require(library.workspace() == WorkspaceMode::spaces, "Spaces stays shown");
    pass("\"New space\" with two compared families opens the role sheet and creates the typeboard");

    // A font exported by the letter tool has a generated family name of up to 63 characters:
    // the role pickers keep their width and each preview its room.
    {
        // The name has 61 characters and not one space, so a label cannot be shortened by wrapping
        // between words.
        const std::string generated = "SketchbookStudiesForTheLongWeekendXY1A2B3C4D-0123456789ABCDEF";
        TypeboardSeedDraft draft({firstFont, generated}, "Letter tool", brand);
        // Every role gets the long name, so each row is tested at its widest; the short first font
        // only fills the list.
        for (TypeRole role : allTypeRoles) draft.suggested[rawName(role)] = generated;
        // Built directly from the draft, without going through "New space", so the only sheet
        // involved is this local one.
        TypeboardRoleMapper wide(library, draft, nullptr, &window);
        wide.present();
        // A mapped window may not have laid out its content yet; the preview's width above zero
        // shows that the sizes measured below are real.
        waitUntil([&] { return wide.get_mapped() && wide.preview(TypeRole::body).get_width() > 0; },
                  "the role sheet of the generated name opens");
        settle();
        uicheck::writeWindowScreenshot(wide, shots / "spaces-role-sheet-generated-name.png");
        // The sheet opened earlier had to be at least 860 wide; the bound of 900 leaves 40 pixels,
        // so a picker that grew with its text would push the sheet over it.
        require(wide.get_width() <= 900,
                "the sheet keeps its width (" + std::to_string(wide.get_width()) + ")");
        for (TypeRole role : allTypeRoles)
            require(wide.preview(role).get_width() >= 200 && wide.dropdown(role).get_width() <= 420,
                    std::string("the ") + rawName(role) + " picker keeps its width (" +
                        std::to_string(wide.dropdown(role).get_width()) + " px) and its preview its room (" +
                        std::to_string(wide.preview(role).get_width()) + " px)");
        // Cancelled before the local sheet is destroyed, so it leaves without creating a typeboard
        // and the counts below still hold.
        wide.cancel();
    }
    pass("a generated family name leaves every role preview its room");

    // The column highlights the shown typeboard's row, through edits of it and selections within
    // a space.
    auto highlighted = [&](const std::string& board) {
        // Starts at the name and climbs to the row that carries the class, however deep the name
        // sits. Without a row the result is false, so a row not built yet counts as not
        // highlighted.
        Gtk::Widget* row = rowName(studio, board);
        while (row && !row->has_css_class("studio-board-row")) row = row->get_parent();
        return row && row->has_css_class("selected");
    };
    auto highlightOn = [&](const std::string& on, const std::string& off, const std::string& what) {
        // Both halves are tested in the same poll: a moment with two highlighted rows, or with
        // none, does not end the wait.
        waitUntil([&] { return highlighted(on) && !highlighted(off); }, what);
    };
    // A copy on purpose: adding a typeboard can move the stored ones, and the copy is later the
    // base for the edit.
    const TypeBoard brandBoard = store.state().spaces[1].boards[0];
    const std::optional<std::string> added = store.addBoard(brand, {}, {});
    require(added && store.state().spaces[1].boards.size() == 2, "a second typeboard in the space");
    const std::string addedName = store.state().spaces[1].boards[1].name;
    // The rows are told apart by name alone, so equal names would make every highlight test below
    // look at the first of them.
    require(addedName != brandBoard.name, "the two typeboards have names of their own");
    highlightOn(addedName, brandBoard.name, "the added typeboard's row highlighted");
    // Selected through the store and not by a click, so the highlight has to follow the store's
    // state.
    require(store.select(brand, brandBoard.id), "the first typeboard selected");
    highlightOn(brandBoard.name, addedName, "the selected typeboard's row highlighted");
    TypeBoard changed = brandBoard;
    // Only the notes change; id and name stay, so the same row can be looked for after the edit.
    changed.directions.front().notes = "edited";
    // As the inspector stores an edit.
    require(store.update(brand, changed, "Edit Typeboard"), "an edit of the shown typeboard");
    // The highlight was right before the edit, so the next wait would succeed at once on the old
    // rows. Letting the column finish its work first makes it look at the result of the edit.
    uicheck::waitForIdle("the column after the edit");
    highlightOn(brandBoard.name, addedName, "the edited typeboard's row still highlighted");
    // Leaves "Brand" with its first typeboard only.
    require(store.removeBoard(brand, *added), "the added typeboard removed");
    waitUntil([&] { return rowName(studio, addedName) == nullptr; }, "the removed typeboard's row gone");
    pass("the column highlights the shown typeboard");

    // Space JSON out and back in, with the file panels answered in a temporary folder.
    const std::filesystem::path transfers = Locations::makeTemporaryFolder("spaces-root-transfers-");
    // Shared by the export and the import: the presenter writes it, and the checks read the name
    // from it.
    std::string suggested;
    StudioPanels::setFilePresenter(
        [&](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
            // Only a save request sets the name. A request to open is answered with the path of
            // the last save, so the import reads back exactly the file that was exported.
            if (request.kind == StudioPanels::FileRequest::Kind::save) suggested = request.suggestedName;
            answer(transfers / suggested);
        });
    // The shown space, whose menu exports it.
    require(studio.spaceMenu() != nullptr, "the space menu shows");
    // The menu shows the display name, while the file is named after the stored name; the two are
    // checked separately.
    auto exportEntry = [](const DesignSpace& space) {
        return "Export \u201C" + space.displayName() + "\u201D as Space JSON\u2026";
    };
    // The view is not asked which space it shows. Each stored space's export entry is looked for
    // in the menu, and the one found there is the shown space.
    std::optional<DesignSpace> shown;
    for (const DesignSpace& space : store.state().spaces)
        if (road::findMenuItem(GTK_WIDGET(studio.spaceMenu()->gobj()), "GtkModelButton", exportEntry(space)))
            shown = space;
    require(shown.has_value(), "the space menu exports the shown space");
    // A copy, since the import below adds to the list the original sits in.
    const DesignSpace exported = *shown;
    road::chooseMenuItem(GTK_WIDGET(studio.spaceMenu()->gobj()), exportEntry(exported));
    Gtk::Window& exportAlert = windowTitled("Export Space JSON?");
    uicheck::writeWindowScreenshot(exportAlert, shots / "spaces-export-confirmation.png");
    click(*buttonLabelled(exportAlert, "Continue to Export"));
    waitUntil([&] { return std::filesystem::exists(transfers / suggested); }, "the Space JSON is written");
    require(suggested == exported.name + ".glyphmere.json", "under the space's stored name");
    waitUntil(
        [&] {
            return std::string(studio.statusText().get_text()) ==
                   "Exported \u201C" + exported.displayName() + "\u201D Space JSON";
        },
        "the status line reports the export");
    // Taken just before the import, so the check does not depend on how many spaces the earlier
    // sections left.
    const std::size_t spacesBefore = store.state().spaces.size();
    road::chooseMenuItem(GTK_WIDGET(studio.importMenu().gobj()), "Space\u2026");
    // The space is still there, so its copy comes in under a name of its own.
    Gtk::Window& summary = windowTitled("Imported \u201C" + exported.displayName() + " copy\u201D");
    uicheck::writeWindowScreenshot(summary, shots / "spaces-import-summary.png");
    // The new space is expected last and with another id: an import that replaced the original
    // would fail on the count, one that reused its id on the comparison.
    require(store.state().spaces.size() == spacesBefore + 1 && store.state().spaces.back().id != exported.id,
            "the import adds a new space");
    // The flag is set from the signal, so the wait does not have to touch the window after "Done"
    // has closed it.
    bool closed = false;
    summary.signal_hide().connect([&] { closed = true; });
    click(*buttonLabelled(summary, "Done"));
    waitUntil([&] { return closed; }, "the summary closes");
    require(std::string(studio.statusText().get_text()).starts_with("Imported \u201C"),
            "the status line reports the import");
    // A later export of the board's own is the newest report: the import's line goes.
    waitUntil([&] { return studio.editor() && shows(*studio.editor()); },
              "the imported board's editor shows");
    // Called on the editor's model directly; the confirmation it raises is still answered like a
    // user's.
    StudioBoardExports::exportFontSummary(studio.editor()->model(), false);
    click(*buttonLabelled(windowTitled("Export Typography summary?"), "Continue to Export"));
    // The end of the export is seen from the model's own status becoming non-empty; its wording is
    // not part of the check.
    waitUntil([&] { return !studio.editor()->model().status.empty(); }, "the board reports its export");
    // Two outcomes are fine: the line is gone from the screen, or it shows some other text. The
    // message carries the text found, to explain a failure.
    require(!studio.statusText().get_mapped() ||
                !std::string(studio.statusText().get_text()).starts_with("Imported"),
            "after a later export the status line no longer reports the import (it reads \"" +
                std::string(studio.statusText().get_text()) + "\")");
    // The presenter refers to local variables and to the folder, so it is taken out before the
    // folder is removed.
    StudioPanels::setFilePresenter(nullptr);
    std::filesystem::remove_all(transfers);
    pass("a space goes out as Space JSON and comes back as a new space");

    // A new typeboard after the highlighted last one makes its own navigation row and the one
    // that lost the highlight; the rows before keep their widgets, as they do when a typeboard
    // after them goes.
    {
        const std::filesystem::path rowsFolder = Locations::makeTemporaryFolder("spaces-root-rows-");
        // A fresh store makes the default names start at "Typeboard 1", independent of the spaces
        // made above.
        StudioStore rowsStore(rowsFolder / "spaces.json");
        const std::optional<std::string> space = rowsStore.addSpace("Rows");
        require(space.has_value(), "a space for the rows");
        for (int i = 0; i < 12; ++i) require(rowsStore.addBoard(*space, {}, {}).has_value(), "a typeboard");
        Gtk::Window host;
        Gtk::Box toolbar;
        StudioView view(rowsStore, nullptr, {}, {}, {}, toolbar);
        // The column beside the view, as the Spaces window's sidebar holds it.
        Gtk::Box both(Gtk::Orientation::HORIZONTAL, 0);
        // The column belongs to the view but is placed beside it, so it has to be taken out of the
        // box separately at the end.
        both.append(view.navigation());
        both.append(view);
        host.set_child(both);
        host.set_default_size(700, 900);
        host.present();
        settle();
        // The board row around the name carries "selected" while it is highlighted.
        auto highlighted = [&](const std::string& name) {
            // Shadows the earlier helper and looks at this local view. The row is exactly two
            // parents above the name here, so another container in between would break the test.
            NestEditableName* row = rowName(view, name);
            return row && row->get_parent() && row->get_parent()->get_parent() &&
                   row->get_parent()->get_parent()->has_css_class("selected");
        };
        auto watched = [&](const std::string& name, bool& gone) {
            NestEditableName* row = rowName(view, name);
            require(row != nullptr, "the row of " + name + " shows");
            // Destruction is recorded by a signal because comparing pointers would not do: a new
            // widget can get the address of the old one.
            row->signal_destroy().connect([&gone] { gone = true; });
        };
        require(highlighted("Typeboard 12"), "the last typeboard made is highlighted");
        bool firstGone = false, ninthGone = false, twelfthGone = false;
        // One row at the start, one near the end and the highlighted one: the first two must
        // survive the next addition, the third must not.
        watched("Typeboard 1", firstGone);
        watched("Typeboard 9", ninthGone);
        watched("Typeboard 12", twelfthGone);
        require(rowsStore.addBoard(*space, {}, {}).has_value(), "a thirteenth typeboard");
        settle();
        require(highlighted("Typeboard 13"), "the new typeboard's row shows, highlighted");
        // All three parts are needed: the old widget is destroyed, a row with the same name is
        // there again, and it has no highlight.
        require(twelfthGone && rowName(view, "Typeboard 12") && !highlighted("Typeboard 12"),
                "the row that lost the highlight is made again without it");
        require(!firstGone && !ninthGone, "the rows before keep their widgets");
        // Index 10 counts from zero, so this is "Typeboard 11", which lies behind both watched
        // rows.
        require(rowsStore.removeBoard(*space, rowsStore.state().spaces[0].boards[10].id),
                "the eleventh removed");
        settle();
        // Thirteen typeboards less one leave twelve, yet the count is 13: it includes one row that
        // is not a typeboard's.
        require(!rowName(view, "Typeboard 11") && rowName(view, "Typeboard 10") &&
                    rowName(view, "Typeboard 12") && rowName(view, "Typeboard 13") &&
                    view.navigationRows().count() == 13,
                "after a removal the rows show the remaining typeboards");
        // The flags are never reset, so they cover the addition and the removal together.
        require(!firstGone && !ninthGone, "the rows before the removed one keep their widgets");
        // The view and the box are local objects, so they are taken out of their parents before
        // the window closes and the scope destroys them.
        host.unset_child();
        both.remove(view.navigation());
        both.remove(view);
        host.close();
        std::filesystem::remove_all(rowsFolder);
    }
    pass("a new typeboard makes only the navigation rows that changed");

    // A read-blocked store disables "New space", "Import space…" and "Create typeboard".
    const std::filesystem::path folder = Locations::makeTemporaryFolder("spaces-root-blocked-");
    StudioStore empty(folder / "spaces.json");
    empty.blockForBackupRecovery("Spaces could not be opened.");
    // A second store because the two states exclude each other: the first, without a space, shows
    // "New space"; this one, with a space but no typeboard, shows "Create typeboard".
    StudioStore spaced(folder / "other" / "spaces.json");
    // Added before the block, as the blocked store is meant to refuse new content.
    require(spaced.addSpace("Waiting").has_value(), "a space without typeboards");
    spaced.blockForBackupRecovery("Spaces could not be opened.");
    for (StudioStore* blocked : {&empty, &spaced}) {
        Gtk::Window host;
        Gtk::Box toolbar;
        // The view is built on a store that is already blocked, so this checks its first state and
        // not a change while it is shown.
        StudioView view(*blocked, nullptr, {}, {}, {}, toolbar);
        host.set_child(view);
        host.present();
        settle();
        // The line must show the very text handed to the store when it was blocked, without any
        // addition.
        require(
            view.errorLine().get_visible() && view.errorLine().get_text() == "Spaces could not be opened.",
            "the error line shows the store's message");
        require(!view.navigationPlusButton().is_sensitive(), "the column's plus button is off");
        // The buttons to test depend on the store, because each belongs to the state that its
        // store brings up.
        if (blocked == &empty)
            require(!view.newSpaceButton().is_sensitive() && !view.importSpaceButton().is_sensitive(),
                    "\"New space\" and \"Import space…\" are off");
        else
            require(shows(view.noBoardState()) && !view.createBoardButton().is_sensitive(),
                    "\"Create typeboard\" is off");
        host.unset_child();
        host.close();
    }
    std::filesystem::remove_all(folder);
    pass("a read-blocked store disables the creating buttons");
}

}  // namespace

// Only the program's name is passed on from the arguments; the main window, its delegate and the
// services come from the shared runner, whose result becomes the result of the check.
int runSpacesRootCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    return uicheck::runMainWindow(
        argv[0], [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices& services) {
            run(delegate, services, shots);
        });
}

// Ties the name "SpacesRoot" to the function. As an object at namespace scope it is constructed
// without a call from elsewhere.
const uicheck::CheckSet registered{"SpacesRoot", runSpacesRootCheck};

}  // namespace SpacesRootUiTests
