// The inspector's typography panels under Xvfb against the real Library on the fixture fonts
// and its Spaces store: the family button opens the font picker in its popover with the search
// field focused, a typed search narrows the lazily built face list, picking a face changes the
// canvas's font (and keeps the picker open while the pane rebuilds), Escape and "Done" close it
// with the search kept; the style pop-up, the paragraph and alignment panels, the pairing sheet
// applying a pairing, and a selected shape's appearance. Writes screenshots of the picker and
// the panels to test/screenshots. Prints "PASS: " lines; exits non-zero on the first failure.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>

#include "app/shell/LibraryStudioEditorLibrary.hpp"
#include "app/shell/LibraryStudioViews.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/views/FontPairingSuggestionsSheet.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioFontPicker.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioCanvasAlignmentPanelView.hpp"
#include "spaces/views/StudioCharacterPanelView.hpp"
#include "spaces/views/StudioFontPickerView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/StudioNumericRow.hpp"
#include "spaces/views/StudioShapeAppearanceView.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/TypeBoardEditorInspector.hpp"
#include "support/SpacesFixtures.hpp"
#include "ui/Appearance.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "UiWidgets.hpp"
#include "support/HandedStores.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace TypeBoardPanelsUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::buttonLabelled;

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

using uicheck::named;

// The label goes only into the description passed along with the click. An icon button without a
// label gives an empty name there, and the click itself is the same.
void click(Gtk::Button& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_label()) + "\"");
}

// One long scenario over a single store, editor model and session. Each step starts from the state
// the one before it left (font, role, tab, selection), so moving or dropping a step changes what
// the later ones see. Checks read the board back through storedBoard(), which proves that an edit
// reached the store and not just the editor's own copy.
void run(const fs::path& shots) {
    // Declared first because the stores, editor library and views below are built on it; locals
    // are destroyed in reverse order, so the library outlives them.
    Library library(fs::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
    HandedStores libraryStores{library};
    // The scan has to come before any face lookup and before the picker is opened, since the
    // picker's unfiltered count is compared with library.allFaces().
    library.setFamilies(FontCatalog::scan());
    // Later steps pick these fonts by name, so a missing fixture stops the run here with a clear
    // message instead of as a timeout on a picker row.
    require(library.face("DejaVuSerif") && library.face("DejaVuSans-Bold"),
            "the fixture faces are installed");

    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    {
        // The display role starts on a sans face. The later check for "DejaVuSerif" can then pass
        // only through the pick, not because the face was there from the start. The style is
        // edited as a local value and written back under the "Display" key.
        TypeStyle display = board.directions[0].style(TypeRole::display);
        display.fontName = "DejaVuSans";
        board.directions[0].styles["Display"] = display;
    }
    // Appended after the board's first canvas and so found as directions[1] further down. Its
    // hidden-section list is cleared so that it cannot hide the "frame" layer selected near the
    // end.
    TypeDirection imported = test::fullImportedCanvas();
    imported.hiddenSections.reset();
    board.directions.push_back(imported);
    board.selectedDirection = board.directions[0].id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    space.boards = {board};
    StudioStore& store = library.studio();
    // Set before the first edit, because the checks below read undoActionName() straight after
    // single edits and expect the name of just that edit.
    store.undoManager().setGroupsByEvent(false);
    {
        // The state must be in the store before the editor is built, since the editor's starting
        // board is read back through storedBoard().
        StudioState state;
        state.spaces = {space};
        store.setState(state);
        require(store.save(), "the store saves its document");
    }
    // Returns a fresh copy from the store on each call, found by id. If the id is not there it
    // falls back to the board as first set up, so an edit lost that way shows as an old value in
    // the next check.
    auto storedBoard = [&]() -> TypeBoard {
        for (const DesignSpace& s : store.state().spaces)
            for (const TypeBoard& b : s.boards)
                if (b.id == board.id) return b;
        return board;
    };

    LibraryStudioEditorLibrary editorLibrary(library);
    LibraryStudioViews views(library);
    bool focus = false, collapsed = false;
    // The callbacks capture locals of this function by reference, so storedBoard, the two flags
    // and the store are declared ahead of the editor and outlive it.
    TypeBoardEditorModel editor(
        editorLibrary, storedBoard(), "Work", [&] { return std::vector<TypeBoard>{storedBoard()}; },
        {[&] { return focus; }, [&](bool v) { focus = v; }},
        {[&] { return collapsed; }, [&](bool v) { collapsed = v; }},
        [&](const TypeBoard& edited, const std::string& action) {
            // The store is updated first and then read again, so the editor continues with the
            // board as stored, not with the one it handed over.
            store.update(space.id, edited, action);
            return storedBoard();
        },
        [] {});
    StudioEditorSession& session = editor.editorSession();
    // Built before the inspector, whose constructor takes the panels it provides.
    StudioInspectorPanels panels(editor, &views);

    Gtk::Window window;
    window.set_title("Spaces Inspector Panels");
    window.set_default_size(1240, 900);
    Gtk::Box body(Gtk::Orientation::HORIZONTAL, 0);
    auto* inspector = Gtk::make_managed<TypeBoardEditorInspector>(editor, panels.panels());
    // The second half of a two-way link: the inspector needed the panels to be constructed, and
    // only now is there an inspector to attach them to.
    panels.attach(*inspector);
    inspector->set_hexpand(false);
    inspector->set_size_request(330, -1);
    body.append(*inspector);
    Gtk::ScrolledWindow canvasScroller;
    canvasScroller.set_hexpand(true);
    auto* canvas = Gtk::make_managed<CanvasNativeView>();
    canvasScroller.set_child(*canvas);
    body.append(canvasScroller);
    window.set_child(body);
    // Lays out the editor's current canvas afresh and hands the preview over by move. It serves
    // both for the first display and as the handler for session changes.
    auto showCanvas = [&] {
        CanvasPreview preview;
        preview.plan = CanvasPlanCache::plan(editor.direction());
        preview.zoom = 0.7;
        preview.directionID = editor.direction().id;
        preview.selectedSection = editor.selectedSection();
        canvas->update(std::move(preview));
    };
    // Called once by hand because the signal connected next reports only later changes; without
    // this the canvas would have no plan when the window opens.
    showCanvas();
    sigc::connection follows = session.signalDidChange().connect(showCanvas);
    uicheck::focus(window, "the inspector window");
    settle();

    // The family button opens the picker with the search field focused.
    Gtk::Button* family = panels.familyButton();
    // The pane's rebuilds replace this button, so later steps ask panels for it again and do not
    // reuse this pointer.
    require(family && family->get_mapped(), "the character panel shows the family button");
    click(*family);
    // Unlike the family button, the popover and the picker are held by reference across the pane's
    // rebuilds, and that is what lets the picker stay open while a choice is applied.
    Gtk::Popover& popover = panels.fontPickerPopover();
    StudioFontPickerView& picker = panels.fontPicker();
    waitUntil([&] { return popover.get_mapped(); }, "the font picker popover");
    require(session.showFontPicker(), "the family button sets showFontPicker");
    // Waited for separately from the mapping: the next step types without clicking the field, so
    // the keys would go elsewhere if the focus had not arrived.
    waitUntil([&] { return picker.searchFocused(); }, "the search field taking the focus");
    require(std::string(picker.headerLabel().get_text()) == "Choose font for Display",
            "the header names the role");
    // The unfiltered count is the baseline for two later checks: the search must give fewer faces,
    // and "Clear filters" must bring back exactly this number.
    const std::size_t all = picker.faces().size();
    require(all == library.allFaces().size(), "with no filter the picker lists every installed face");
    require(!picker.clearButton().get_visible(), "no filter, no \"Clear filters\"");
    waitUntil([&] { return picker.row("DejaVuSans") != nullptr || picker.faces().size() > 0; },
              "the first rows");
    uicheck::waitForFrame(GTK_WIDGET(popover.gobj()), "the picker");
    uicheck::writeWidgetScreenshot(picker, shots / "spaces-font-picker.png");
    pass("the family button opens the picker with its search focused");

    // Typing a search narrows the list; only rows near the screen exist.
    road::type("dejavu serif");
    // Compares the whole label with the unfiltered one. With 40 faces, for example, the wait lasts
    // while the label reads "40 styles" and ends once it reads anything else.
    waitUntil([&] { return std::string(picker.countLabel().get_text()) != std::to_string(all) + " styles"; },
              "the count following the search");
    require(session.fontSearch() == "dejavu serif", "the search field writes fontSearch");
    require(picker.faces().size() > 0 && picker.faces().size() < all, "the search narrows the faces");
    // find() == 0 tests for a prefix, so a family such as "DejaVu Serif Condensed" also counts as
    // a match, while "DejaVu Sans" fails.
    for (std::size_t i = 0; i < picker.faces().size(); ++i)
        require(picker.faces().face(i).originalFamily.find("DejaVu Serif") == 0,
                "every listed face is DejaVu Serif");
    require(picker.clearButton().get_visible(), "a search shows \"Clear filters\"");
    Gtk::Button* row = nullptr;
    // Rows are built lazily, so row() can return null at first. The pointer is assigned inside the
    // condition, and the row must also be mapped before it can be clicked.
    waitUntil([&] { return (row = picker.row("DejaVuSerif")) != nullptr && row->get_mapped(); },
              "the DejaVu Serif row");
    uicheck::waitForFrame(GTK_WIDGET(popover.gobj()), "the searched picker");
    uicheck::writeWidgetScreenshot(picker, shots / "spaces-font-picker-search.png");
    pass("a typed search narrows the face list");

    // Picking a face changes the canvas's font and leaves the picker open.
    click(*row);
    require(storedBoard().directions[0].style(TypeRole::display).fontName == "DejaVuSerif",
            "the chosen face is stored for the role");
    require(store.undoManager().undoActionName() == "Change Font", "as \"Change Font\"");
    // Being stored is not enough: the layout must use the face too. The plan is made from the
    // editor's direction, the same source showCanvas draws from.
    const CanvasPlan plan = CanvasPlanCache::plan(editor.direction());
    bool shown = false;
    // An element may have no style, so that is tested before the font name is read. One matching
    // display element is enough.
    for (const CanvasElement& element : plan.elements)
        if (element.role == TypeRole::display && element.style && element.style->fontName == "DejaVuSerif")
            shown = true;
    require(shown, "the canvas lays the role out in the chosen face");
    // The rebuild runs later, from the idle loop. Checking the popover before it had run would not
    // show that the picker survives it.
    uicheck::waitForIdle("the pane's rebuild");
    settle();
    require(popover.get_mapped() && session.showFontPicker(), "the picker stays open after a choice");
    waitUntil([&] { return panels.familyButton() && panels.familyButton()->get_mapped(); },
              "the rebuilt panel");
    // The row is looked up again because the one clicked may have been replaced when the list was
    // refreshed.
    require(picker.row("DejaVuSerif") && picker.row("DejaVuSerif")->has_css_class("current"),
            "the chosen face's row is marked current");
    uicheck::writeWindowScreenshot(window, shots / "spaces-font-picker-canvas.png");
    pass("picking a face shows it on the canvas and keeps the picker open");

    // Escape closes; the search is kept for the next opening. "Done" closes too.
    road::key(XK_Escape);
    // The wait is for the popover to be hidden; the session flag is then checked separately, since
    // a flag left set would disagree with what is on screen.
    waitUntil([&] { return !popover.get_visible(); }, "Escape closing the picker");
    require(!session.showFontPicker(), "Escape clears showFontPicker");
    click(*panels.familyButton());
    waitUntil([&] { return popover.get_mapped(); }, "the picker reopening");
    require(std::string(picker.searchField().get_text()) == "dejavu serif",
            "the search is kept between openings");
    click(picker.clearButton());
    // The search text was still in force after reopening, so returning to the full count shows
    // that the button cleared it.
    waitUntil([&] { return picker.faces().size() == all; }, "\"Clear filters\" listing every face again");
    click(picker.doneButton());
    waitUntil([&] { return !popover.get_visible(); }, "\"Done\" closing the picker");
    require(!session.showFontPicker(), "\"Done\" clears showFontPicker");
    pass("Escape and \"Done\" close the picker and keep its state");

    // A change made while the picker is closed shows as it opens again.
    editor.selectRole(TypeRole::heading);  // as a click on a heading on the canvas does
    uicheck::waitForIdle("the pane's rebuild for Heading");
    waitUntil([&] { return panels.familyButton() && panels.familyButton()->get_mapped(); },
              "the family button for Heading");
    click(*panels.familyButton());
    waitUntil([&] { return popover.get_mapped(); }, "the picker opening for Heading");
    // The header is waited for, not checked at once, because it may be brought up to date only
    // after the popover has mapped.
    waitUntil([&] { return std::string(picker.headerLabel().get_text()) == "Choose font for Heading"; },
              "the header naming the role chosen while the picker was closed");
    click(picker.doneButton());
    waitUntil([&] { return !popover.get_visible(); }, "\"Done\" closing the picker for Heading");
    // Back to the display role: the underline and weight steps below edit the current role and
    // check the display style.
    editor.selectRole(TypeRole::display);
    uicheck::waitForIdle("the pane's rebuild for Display");
    pass("the picker shows what changed while it was closed");

    // The character panel: the family's styles, and its spacing disclosure open.
    auto* character = dynamic_cast<StudioCharacterPanelView*>(named(*inspector, "spaces-character-panel"));
    require(character != nullptr, "the pane shows the character panel");
    require(character->stylePopup().get_sensitive(), "DejaVu Serif's styles can be chosen");
    // Opened before the underline click on purpose, so that the rebuild this click causes has an
    // open disclosure to preserve.
    character->spacing().set_expanded(true);
    click(character->underlineButton());
    waitUntil([&] { return storedBoard().directions[0].style(TypeRole::display).underline == true; },
              "Underline stored");
    uicheck::waitForIdle("the rebuild after Underline");
    // The rebuild may have destroyed the old panel, so the pointer is fetched again by name before
    // it is used.
    character = dynamic_cast<StudioCharacterPanelView*>(named(*inspector, "spaces-character-panel"));
    require(character && character->spacing().get_expanded(), "the disclosure stays open across rebuilds");
    require(character->underlineButton().selected(), "Underline shows selected");
    settle();
    uicheck::writeWidgetScreenshot(*character, shots / "spaces-character-panel.png");
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-typography-panels.png");
    pass("the character panel edits decoration and keeps its disclosure");

    // A variable face: its style pop-up names the instance the weight axis lands on, else "Custom".
    require(StudioFontPicker::chooseFont(editor, "Inter-Bold"), "Inter-Bold is chosen");
    // A style's axes are keyed by the integer form of the four-letter axis tag, not by the text.
    const std::int64_t weightTag = fourCharacterTag("wght");
    // 300 is the standard weight of a Light instance, so the pop-up can name it. 350 lies between
    // Light (300) and Regular (400), matches neither, and must read "Custom".
    for (const auto& [weight, shown] : {std::pair{300.0, "Light"}, std::pair{350.0, "Custom"}}) {
        // A copy is changed and set back, then saved. The axis is written directly, not through
        // the panel, so the pop-up has to follow the style and not its own last selection.
        TypeStyle style = editor.style();
        style.axes[weightTag] = weight;
        editor.setStyle(style);
        editor.save("Edit Typeboard");
        uicheck::waitForIdle("the rebuild after the weight");
        waitUntil(
            [&] {
                // Fetched anew on each poll, as the rebuild can replace the panel between two
                // polls. The pointer is left on the latest panel, which the screenshot after the
                // loop uses.
                character =
                    dynamic_cast<StudioCharacterPanelView*>(named(*inspector, "spaces-character-panel"));
                auto* item =
                    character
                        ? dynamic_cast<Gtk::StringObject*>(character->stylePopup().get_selected_item().get())
                        : nullptr;
                // No panel or no selected item gives null here, which keeps the wait going instead
                // of failing.
                return item && std::string(item->get_string()) == shown;
            },
            std::string("the style pop-up showing ") + shown);
    }
    settle();
    uicheck::writeWidgetScreenshot(*character, shots / "spaces-character-panel-custom.png");
    require(StudioFontPicker::chooseFont(editor, "DejaVuSerif"), "DejaVu Serif is chosen again");
    uicheck::waitForIdle("the rebuild for DejaVu Serif");
    pass("a variable face's style pop-up follows its weight axis");

    // The paragraph panel's alignment, and the alignment panel on the Arrangement tab.
    session.setSelectedTextID(std::nullopt);
    // Both the text and the section selection must be empty, otherwise the alignment buttons would
    // have something to act on and the disabled state could not be checked.
    session.setSelectedSection(std::nullopt);
    session.setInspectorTab(StudioEditorSession::arrangementTab);
    uicheck::waitForIdle("the Arrangement tab");
    auto* object = dynamic_cast<Gtk::Expander*>(named(*inspector, "spaces-inspector-group-Object"));
    require(object != nullptr, "the Arrangement tab has the Object group");
    object->set_expanded(true);  // kept open across rebuilds
    auto* alignment =
        dynamic_cast<StudioCanvasAlignmentPanelView*>(named(*inspector, "spaces-canvas-alignment"));
    // The row as a whole is disabled, so one sensitivity check covers the buttons inside it.
    require(alignment && !alignment->buttonRow().get_sensitive(),
            "without a selected text the buttons are off");
    editor.selectRole(TypeRole::display);
    // Set again after selectRole, so that the step does not depend on whether selecting a role
    // changes the tab.
    session.setInspectorTab(StudioEditorSession::arrangementTab);
    uicheck::waitForIdle("the selection");
    alignment = dynamic_cast<StudioCanvasAlignmentPanelView*>(named(*inspector, "spaces-canvas-alignment"));
    require(alignment && alignment->buttonRow().get_sensitive(), "a selected text enables the buttons");
    // Index 2 counts from zero, so this is the third button. The undo name checked next confirms
    // that it is the right-align one.
    click(*alignment->alignmentButtons()[2]);
    require(store.undoManager().undoActionName() == "Align right", "\"Align right\" moves the frame");
    uicheck::waitForIdle("the rebuild after aligning");
    alignment = dynamic_cast<StudioCanvasAlignmentPanelView*>(named(*inspector, "spaces-canvas-alignment"));
    // resetButton() is a pointer that may be null, so it is tested before the click below. It has
    // to be fetched after the move, from the rebuilt panel.
    require(alignment && alignment->resetButton(), "a moved frame offers \"Reset frame position\"");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-arrangement-alignment.png");
    click(*alignment->resetButton());
    require(store.undoManager().undoActionName() == "Reset Text Position", "the reset is saved");
    pass("the alignment panel moves and resets the selected frame");

    // The pairing entry: the "Pair a font" sheet for the role's face applies a pairing.
    session.setInspectorTab(StudioEditorSession::typographyTab);
    panels.requestPairing(TypeRole::body, &window);
    // The cast yields null both when no sheet is open and when another kind of sheet is, so the
    // next check covers the two cases.
    auto* sheet = dynamic_cast<FontPairingSuggestionsSheet*>(views.sheet());
    require(sheet != nullptr, "the pairing sheet is shown for an installed face");
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the pairing sheet");
    // The suggestions may be read only after this wait: front() on a list that is still empty
    // would be undefined behaviour.
    waitUntil([&] { return sheet->resultsShown() == "list"; }, "the ranked pairing cards");
    // Copied into a string before choosing, because the choice closes the sheet and its model goes
    // with it. front() and choose(0) refer to the same suggestion.
    const std::string partner = sheet->model().suggestions().front().face.name;
    sheet->choose(0);
    require(storedBoard().directions[0].style(TypeRole::body).fontName == partner,
            "the chosen partner is stored");
    require(store.undoManager().undoActionName() == "Apply Pairing Suggestion",
            "as \"Apply Pairing Suggestion\"");
    require(!editor.showPairingSuggestions, "closing the sheet clears showPairingSuggestions");
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // partner's name is left out because it depends on the ranking.
    require(editor.status.rfind("Paired DejaVu Serif with ", 0) == 0 && editor.role() == TypeRole::body,
            "the status names the pairing and the role becomes current");
    // The flag clears at once, but the sheet itself goes later, so its removal is waited for
    // before the next step.
    waitUntil([&] { return views.sheet() == nullptr; }, "the sheet going");
    pass("the pairing entry applies the chosen partner");

    // A selected imported shape: its appearance above the tab.
    TypeBoard withImport = editor.board();
    // Switching canvas is an edit of the board: a copy gets the new selection, and saving puts it
    // in the store too.
    withImport.selectedDirection = withImport.directions[1].id;
    editor.setBoard(withImport);
    editor.save("Edit Typeboard");
    session.setSelectedSection("frame");
    uicheck::waitForIdle("the imported canvas");
    auto* shape = dynamic_cast<StudioShapeAppearanceView*>(named(*inspector, "spaces-shape-appearance"));
    require(shape != nullptr, "a selected shape shows its appearance");
    require(shape->strokeOpacity() != nullptr, "a stroked shape shows its stroke opacity");
    // The field takes percent while the layer stores a fraction: 150 would be 1.5, which is above
    // the top of the range and is stored as 1.
    road::enter(GTK_WIDGET(shape->opacity().field().gobj()), "150");
    require(storedBoard().directions[1].importedLayout->layers[1].opacity == 1, "150 % stores opacity 1");
    require(store.undoManager().undoActionName() == "Change Shape Opacity", "as \"Change Shape Opacity\"");
    uicheck::waitForIdle("the rebuild after the opacity");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "spaces-inspector-shape-appearance.png");
    pass("the shape appearance clamps a typed opacity");

    // Disconnected before the window is hidden, since the editor is used once more below and its
    // changes should no longer redraw this canvas.
    follows.disconnect();
    window.hide();
    settle();

    // The real Spaces view: its board editor mounts the panels in the docked pane, where the
    // family button opens the picker and a pick changes the canvas.
    {
        // The previous step saved the imported canvas as the selected one. The Spaces view reads
        // the same store, so the first canvas is selected and saved again before the view is
        // built.
        TypeBoard shown = storedBoard();
        shown.selectedDirection = shown.directions[0].id;
        editor.setBoard(shown);
        editor.save("Edit Typeboard");
    }
    Gtk::Box toolbar;
    bool viewFocus = false, viewCollapsed = false;
    // The collapsed pair comes before the focus pair here, the reverse of the order
    // TypeBoardEditorModel takes above. Both are a bool getter with a bool setter, so a mix-up is
    // easy to miss.
    StudioView view(store, &editorLibrary, {},
                    {[&] { return viewCollapsed; }, [&](bool v) { viewCollapsed = v; }},
                    {[&] { return viewFocus; }, [&](bool v) { viewFocus = v; }}, toolbar);
    // Done before the view is put into a window, so that the library's views are available by the
    // time its editor is used.
    view.setLibraryViews(&views);
    Gtk::Window spaces;
    spaces.set_title("Spaces");
    spaces.set_default_size(1400, 900);
    spaces.set_child(view);
    uicheck::focus(spaces, "the Spaces window");
    settle();
    TypeBoardEditor* boardEditor = view.editor();
    require(boardEditor && boardEditor->inspectorPanels(), "the board editor has its inspector panels");
    // The view's board editor has a model and session of its own. The role and tab set on the
    // earlier editor do not carry over and are chosen again here.
    boardEditor->model().selectRole(TypeRole::display);
    boardEditor->model().editorSession().setInspectorTab(StudioEditorSession::typographyTab);
    // A second set of panels with its own picker and popover; the earlier ones belong to the
    // hidden window.
    StudioInspectorPanels& mounted = *boardEditor->inspectorPanels();
    waitUntil(
        [&] {
            // Tested in this order because the docked pane and its button may not exist yet, and
            // the mapped check needs a button.
            return boardEditor->dockedInspector() && mounted.familyButton() &&
                   mounted.familyButton()->get_mapped();
        },
        "the docked pane's family button");
    settle();
    click(*mounted.familyButton());
    waitUntil([&] { return mounted.fontPickerPopover().get_mapped(); }, "the picker in the Spaces view");
    require(mounted.fontPickerPopover().get_parent() == boardEditor->dockedInspector(),
            "the picker is anchored on the docked pane");
    // Typed over the field's content, so the result does not depend on a search left in it.
    road::typeOver(GTK_WIDGET(mounted.fontPicker().searchField().gobj()), "dejavu sans mono");
    Gtk::Button* mono = nullptr;
    waitUntil(
        [&] { return (mono = mounted.fontPicker().row("DejaVuSansMono")) != nullptr && mono->get_mapped(); },
        "the DejaVu Sans Mono row");
    click(*mono);
    // storedBoard() still applies because the view writes to the same store under the same board
    // id.
    require(storedBoard().directions[0].style(TypeRole::display).fontName == "DejaVuSansMono",
            "the pick is stored from the Spaces view");
    bool drawn = false;
    // The plan comes from the view's own model, so this checks that its canvas follows the pick,
    // apart from what was stored.
    for (const CanvasElement& element : CanvasPlanCache::plan(boardEditor->model().direction()).elements)
        if (element.role == TypeRole::display && element.style && element.style->fontName == "DejaVuSansMono")
            drawn = true;
    require(drawn, "the Spaces view's canvas lays the role out in the pick");
    uicheck::waitForIdle("the Spaces view's rebuild");
    settle();
    uicheck::writeWindowScreenshot(spaces, shots / "spaces-view-font-picker.png");
    click(mounted.fontPicker().doneButton());
    waitUntil([&] { return !mounted.fontPickerPopover().get_visible(); }, "\"Done\" in the Spaces view");
    pass("the Spaces view's docked pane opens the picker and a pick changes the canvas");
    // Hidden and settled while the view and toolbar still exist, so pending events are handled
    // before these locals are destroyed.
    spaces.hide();
    settle();
}

}  // namespace

int runTypeBoardPanelsCheck(int, char** argv) {
    const fs::path shots = GLYPHMERE_PANELS_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-panels-checks", [&] {
        // Written before Appearance is constructed from the same defaults, so the screenshots come
        // out light whatever was set before.
        Defaults::standard().set("appearance", "Light");
        // A local of the callback, so it stays alive for the whole run.
        Appearance appearance(Defaults::standard());
        appearance.install();
        run(shots);
    });
}

// Constructed during static initialisation. Nothing else here calls the check function; it is
// handed over by pointer together with its name.
const uicheck::CheckSet registered{"TypeBoardPanels", runTypeBoardPanelsCheck};

}  // namespace TypeBoardPanelsUiTests
