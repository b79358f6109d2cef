// The inspector's features, proofing, arrangement and artwork panels under Xvfb in a board
// editor over the real Library on the fixture fonts and its Spaces store: an axis and a feature
// of the variable Inter face changed, the pairing sheet reached from the features group, a
// section reordered by dragging its row in the arrangement strip, removed and restored, and the
// selected artwork resized. Writes screenshots of the features group, the Arrangement tab with
// the strip and the artwork appearance to test/screenshots. Prints "PASS: " lines; exits
// non-zero on the first failure.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>

#include "app/shell/LibraryStudioEditorLibrary.hpp"
#include "app/shell/LibraryStudioViews.hpp"
#include "library/Library.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "library/views/FontPairingSuggestionsSheet.hpp"
#include "platform/Defaults.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/inspector/StudioArtworkAppearance.hpp"
#include "spaces/inspector/StudioSectionList.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/StudioArtworkAppearanceView.hpp"
#include "spaces/views/StudioFeaturesPanelView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioInspectorPanels.hpp"
#include "spaces/views/StudioNumericRow.hpp"
#include "spaces/views/StudioSectionListView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/SpacesFixtures.hpp"
#include "ui/Appearance.hpp"

#include "UiBoardEditor.hpp"
#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"
#include "support/HandedStores.hpp"
#include "support/Road.hpp"
#include "support/WidgetSearch.hpp"

namespace TypeBoardArrangementUiTests {

using namespace glyphmere;
namespace fs = std::filesystem;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

using uicheck::named;

// Takes the widget's name into the description of the step, so the button concerned can be told
// from the text.
void click(Gtk::Widget& button) {
    road::clickButton(GTK_WIDGET(button.gobj()), "the button \"" + std::string(button.get_name()) + "\"");
}

// One long scenario whose steps build on each other: later ones rely on the board, selection and
// open groups the earlier ones left. Edits make the inspector rebuild its panels, so the lambdas
// below look widgets up by name at each call, and a widget pointer must not be kept across an
// edit. Undo names are checked straight after the edit they belong to, before another one replaces
// them.
void run(const fs::path& shots) {
    Library library(fs::path(Glib::get_user_data_dir()) / "Quillnest" / "library.json");
    HandedStores libraryStores{library};
    library.setFamilies(FontCatalog::scan());
    // The variable Inter face the catalogue keeps, with its features.
    const Face* inter = nullptr;
    // The loop runs through all faces, but the last condition keeps the first match.
    for (const Face& face : library.allFaces())
        if (face.facts.variable && face.originalFamily == "Inter" && !face.facts.italic && !inter)
            inter = &face;
    require(inter != nullptr, "the variable Inter fixture face is installed");
    const std::string interName = inter->name;
    std::string tag;
    // Takes the first feature that isn't kerning: from "kern", "calt", "ss01" in that order, the
    // tag becomes "calt".
    for (const std::string& feature : inter->facts.features)
        if (feature != "kern" && tag.empty()) tag = feature;
    require(!tag.empty(), "Inter lists a feature other than kerning");

    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    {
        // This is a copy of the role's style, so the changed font name counts only once it is
        // written back under "Display".
        TypeStyle display = board.directions[0].style(TypeRole::display);
        display.fontName = interName;
        board.directions[0].styles["Display"] = display;
    }
    TypeDirection imported = test::fullImportedCanvas();
    // The imported canvas starts with no removed sections. It becomes direction 1, while direction
    // 0 carries the Inter display style and is the selected one.
    imported.hiddenSections.reset();
    board.directions.push_back(imported);
    board.selectedDirection = board.directions[0].id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    space.boards = {board};
    StudioStore& store = library.studio();
    store.undoManager().setGroupsByEvent(false);
    {
        StudioState state;
        state.spaces = {space};
        store.setState(state);
        require(store.save(), "the store saves its document");
    }
    // Asks the store again at each call, so the checks below see what was really stored and not
    // the editor's working copy.
    auto storedBoard = [&] { return uicheck::storedBoard(store, board); };

    LibraryStudioEditorLibrary editorLibrary(library);
    LibraryStudioViews views(library);
    bool focus = false, collapsed = false;
    // The editor reaches the outside through these callbacks, which capture the store, the space
    // and the two flags by reference. Those locals are declared earlier and so outlive the editor.
    TypeBoardEditor boardEditor(
        editorLibrary, storedBoard(), "Work", [&] { return std::vector<TypeBoard>{storedBoard()}; },
        {[&] { return focus; }, [&](bool v) { focus = v; }},
        {[&] { return collapsed; }, [&](bool v) { collapsed = v; }},
        [&](const TypeBoard& edited, const std::string& action) {
            // The action name given here is what the undo checks below read back. The update has
            // to come before the return, which hands the editor the board as stored.
            store.update(space.id, edited, action);
            return storedBoard();
        },
        [] {});
    mountInspectorPanels(boardEditor, &views);
    TypeBoardEditorModel& editor = boardEditor.model();
    StudioEditorSession& session = editor.editorSession();
    editor.setInspectorMode(StudioInspectorMode::expanded);

    // Declared after the board editor, so the window is destroyed first and its child is still
    // alive at that moment.
    Gtk::Window window;
    window.set_title("Spaces Inspector Arrangement");
    window.set_default_size(1280, 920);
    window.set_child(boardEditor);
    uicheck::focus(window, "the board editor window");
    settle();
    editor.selectRole(TypeRole::display);
    session.setInspectorTab(StudioEditorSession::typographyTab);
    waitUntil([&] { return boardEditor.dockedInspector() && boardEditor.dockedInspector()->get_mapped(); },
              "the docked pane");
    // This reference is used to the end of the run, so the pane itself has to stay the same object
    // while the panels inside it are replaced.
    TypeBoardEditorInspector& pane = *boardEditor.dockedInspector();
    // The cast gives null for a group that isn't there, which the callers use as their test.
    auto group = [&](const std::string& title) {
        return dynamic_cast<Gtk::Expander*>(named(pane, "spaces-inspector-group-" + title));
    };
    auto features = [&] {
        return dynamic_cast<StudioFeaturesPanelView*>(named(pane, "spaces-features-panel"));
    };
    // A collapsed expander keeps its child out of the widget tree: open the group first.
    waitUntil([&] { return group("Font features & pairing") != nullptr; }, "the features group");
    settle();  // the pane built for the role and tab
    road::setExpanded(GTK_WIDGET(group("Font features & pairing")->gobj()),
                      true);  // kept open across rebuilds
    waitUntil([&] { return features() != nullptr; }, "the features panel");
    settle();
    if (Gtk::Expander* character = group("Character"))
        road::setExpanded(GTK_WIDGET(character->gobj()), false);

    // An axis of the variable face: typed into its field.
    settle();
    require(!features()->axisRows().empty(), "the variable face shows its axis rows");
    // Valid only until the value is entered, since that edit rebuilds the panel. Later lines fetch
    // the row again.
    StudioNumericRow* weight = features()->axisRows().front();
    road::enter(GTK_WIDGET(weight->field().gobj()), "640");
    TypeStyle stored = storedBoard().directions[0].style(TypeRole::display);
    // Only one axis has been typed, so the first entry is the one examined. A whole number such as
    // 640 has an exact floating point form, so plain equality works.
    require(!stored.axes.empty() && stored.axes.begin()->second == 640, "the typed axis value is stored");
    require(store.undoManager().undoActionName() == "Edit Typeboard", "as \"Edit Typeboard\"");
    uicheck::waitForIdle("the rebuild after the axis");
    require(features() && !features()->axisRows().empty() &&
                std::string(features()->axisRows().front()->field().get_text()) == "640",
            "the rebuilt row shows the stored value");
    pass("an axis of the variable face is changed");

    // A feature: "On" stores 1, "Default" removes it.
    Gtk::DropDown* dropdown = features()->feature(tag);
    require(dropdown != nullptr, "the feature has its dropdown");
    road::chooseInDropDown(GTK_WIDGET(dropdown->gobj()), "On");
    // A feature that was not stored makes at() throw instead of failing this condition.
    require(storedBoard().directions[0].style(TypeRole::display).features.at(tag) == 1, "\"On\" stores 1");
    uicheck::waitForIdle("the rebuild after the feature");
    // The dropdown is looked up anew because the earlier pointer belongs to the panel before the
    // rebuild. Index 2 is the position of "On" in its list.
    require(features()->feature(tag)->get_selected() == 2, "the rebuilt dropdown shows \"On\"");
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the features group");
    uicheck::writeWidgetScreenshot(*group("Font features & pairing"), shots / "spaces-features-panel.png");
    uicheck::writeWindowScreenshot(window, shots / "spaces-features-panel-window.png");
    pass("a feature of the variable face is changed");

    // The pairing menu presents the "Pair a font" sheet for the edited face.
    require(features()->pairingMenu() && features()->pairingMenu()->get_sensitive(),
            "the pairing menu is on");
    // Display is the role being edited, so it has no item, while body must have one.
    require(features()->pairingItem(TypeRole::display) == nullptr && features()->pairingItem(TypeRole::body),
            "the menu leaves out the current role");
    click(*features()->pairingMenu());
    click(*features()->pairingItem(TypeRole::body));
    // The item only leaves its choice in the editor model: the target role and the flag to show
    // the sheet. The sheet itself is looked for next.
    require(editor.pairingTargetRole == TypeRole::body && editor.showPairingSuggestions,
            "the item sets the target role");
    // Null if no sheet is up or if it is of another type, and both fail the check.
    auto* sheet = dynamic_cast<FontPairingSuggestionsSheet*>(views.sheet());
    require(sheet != nullptr, "the pairing sheet is presented");
    uicheck::waitForMapped(GTK_WIDGET(sheet->gobj()), "the pairing sheet");
    // A mapped sheet may not have its results yet. The list has to be there before an entry is
    // chosen by its index.
    waitUntil([&] { return sheet->resultsShown() == "list"; }, "the ranked pairing cards");
    // From here on the sheet pointer is not used again, because the choice makes the sheet go
    // away.
    sheet->choose(0);
    require(store.undoManager().undoActionName() == "Apply Pairing Suggestion",
            "a choice applies the pairing");
    waitUntil([&] { return views.sheet() == nullptr; }, "the sheet going");
    pass("the features group reaches the pairing sheet");

    // The Arrangement tab: drag the first row below the second.
    road::clickButton(GTK_WIDGET(pane.tabSwitch().segment(StudioEditorSession::arrangementTab)->gobj()),
                      "the Arrangement tab");
    auto list = [&] { return dynamic_cast<StudioSectionListView*>(named(pane, "spaces-section-list")); };
    waitUntil(
        [&] { return list() && list()->strip().get_mapped() && list()->strip().plan().sections.size() >= 3; },
        "the arrangement strip");
    uicheck::waitForIdle("the strip's layout");
    // A copy of the plan's sections, so the ids and positions read here survive the strip being
    // rebuilt after the drag.
    const std::vector<CanvasSection> rows = list()->strip().plan().sections;
    require(rows.size() == StudioSectionList::sections(editor).size(), "one row per section");
    // With 42 points a row, five sections need a strip at least 210 high.
    require(list()->strip().get_height() >= static_cast<int>(StudioSectionList::rowHeight * rows.size()),
            "the strip is 42 points a row");
    const std::string moved = rows[0].id;
    {
        CanvasNativeView& strip = list()->strip();
        // The drag starts 10 below the top of the first row and ends 60 further down. With that
        // row at 0 and rows 42 high, it goes from 10 to 70, beyond the second row's middle at 63
        // but short of its end at 84.
        const double x = 40, y = rows[0].rect.y + 10;
        road::scrollIntoView(GTK_WIDGET(strip.gobj()));
        road::drag(GTK_WIDGET(strip.gobj()), x, y, x, y + 60);
    }
    require(store.undoManager().undoActionName() == "Reorder Sections", "the drag reorders the sections");
    // Moving the first row by one place turns A, B, C into B, A, C, so the dragged id is now at
    // index 1.
    require(StudioSectionList::sections(editor)[1].id == moved, "the dragged row goes after the second");
    require(session.selectedSection() == moved, "the moved section is selected");
    pass("a section is reordered by dragging its row");

    // Remove it with its minus button, then restore through the menu.
    uicheck::waitForIdle("the rebuilt list");
    waitUntil([&] { return list() && list()->removeButton(moved); }, "the rebuilt strip");
    settle();
    click(*list()->removeButton(moved));
    // The set of hidden sections is optional, so its presence is tested before it is searched.
    require(storedBoard().directions[0].hiddenSections &&
                storedBoard().directions[0].hiddenSections->contains(moved),
            "the minus button hides the section");
    require(store.undoManager().undoActionName() == "Remove Section", "as \"Remove Section\"");
    uicheck::waitForIdle("the list after removing");
    waitUntil([&] { return list() && list()->restoreItem(); }, "\"Restore removed sections\" offered");
    require(list()->removeButton(moved) == nullptr, "the removed row is gone from the strip");
    // The menu is opened first, then its item is clicked, as a user would do it.
    click(list()->addMenu());
    click(*list()->restoreItem());
    // Restoring has to leave the optional without a value. A set that is present but empty would
    // fail here.
    require(!storedBoard().directions[0].hiddenSections, "restoring clears the removed set");
    require(store.undoManager().undoActionName() == "Edit Typeboard", "as \"Edit Typeboard\"");
    uicheck::waitForIdle("the list after restoring");
    waitUntil([&] { return list() && list()->removeButton(moved) && list()->strip().get_mapped(); },
              "the restored row");
    // The group may be absent and is then passed over. It is opened only for the screenshot.
    if (Gtk::Expander* canvas = group("Canvas")) road::setExpanded(GTK_WIDGET(canvas->gobj()), true);
    settle();
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the Arrangement tab");
    uicheck::writeWindowScreenshot(window, shots / "spaces-arrangement-strip.png");
    pass("a section is removed and restored");

    // The imported canvas's artwork: its appearance above the tab.
    editor.selectCanvas(board.directions[1].id);
    // The id has to match an artwork layer of the imported fixture canvas, which must be the
    // selected canvas by now.
    session.setSelectedSection("art-1");
    auto artwork = [&] {
        return dynamic_cast<StudioArtworkAppearanceView*>(named(pane, "spaces-artwork-appearance"));
    };
    waitUntil([&] { return artwork() && artwork()->get_mapped(); }, "the artwork appearance");
    road::enter(GTK_WIDGET(artwork()->width().field().gobj()), "400");
    // Only the width was typed. The artwork is twice as wide as it is high, so 400 has to bring
    // the height to 200.
    const ImportedLayer art = (*storedBoard().directions[1].artworkLayers)[0];
    require(art.width == 400 && art.height == 200, "the width resizes with the proportions kept");
    require(store.undoManager().undoActionName() == "Resize Artwork", "as \"Resize Artwork\"");
    uicheck::waitForIdle("the rebuild after resizing");
    waitUntil([&] { return artwork() && artwork()->get_mapped(); }, "the rebuilt artwork appearance");
    // A click two fifths along the slider moves it there, once the slider is laid out and drawn:
    // its width is read for the click.
    waitUntil([&] { return artwork() && artwork()->get_mapped() && artwork()->opacity().get_width() > 40; },
              "the opacity slider laid out");
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the artwork appearance");
    {
        Gtk::Scale& slider = artwork()->opacity();
        road::scrollIntoView(GTK_WIDGET(slider.gobj()));
        // The position is taken from the laid out size: a slider 200 wide is clicked at x = 80,
        // halfway down its height.
        road::click(GTK_WIDGET(slider.gobj()), slider.get_width() * 0.4, slider.get_height() / 2.0);
    }
    uicheck::waitForIdle("the rebuild after the opacity");
    waitUntil([&] { return artwork() && artwork()->get_mapped(); }, "the artwork appearance again");
    // The slider's track does not fill the widget from edge to edge, so two fifths of the width
    // gives a value near 40, not exactly 40. The checks after this one use the value actually
    // shown.
    const double shown = artwork()->opacity().get_value();
    require(shown > 30 && shown < 50, "the click sets about 40 (" + std::to_string(shown) + ")");
    // The slider counts to 100 and the layer stores a fraction, so 40 shown means 0.4 stored. The
    // small tolerance absorbs rounding in the division.
    require(std::abs((*storedBoard().directions[1].artworkLayers)[0].opacity - shown / 100) < 1e-9,
            "the slider stores the opacity it shows");
    require(std::string(artwork()->percent().get_text()) == StudioArtworkAppearance::percentText(shown / 100),
            "the percentage follows");
    settle();
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the artwork appearance");
    uicheck::writeWidgetScreenshot(*artwork(), shots / "spaces-artwork-appearance.png");
    uicheck::writeWindowScreenshot(window, shots / "spaces-artwork-appearance-window.png");
    pass("the artwork appearance resizes and fades the selected artwork");

    // The window is taken down and pending work is run while the library, the store and the editor
    // still exist, since the callbacks refer to them.
    window.hide();
    settle();
}

}  // namespace

// The screenshot folder comes from GLYPHMERE_PANELS_SCREENSHOTS, and only the program name is used
// from the arguments.
int runTypeBoardArrangementCheck(int, char** argv) {
    const fs::path shots = GLYPHMERE_PANELS_SCREENSHOTS;
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-arrangement-checks", [&] {
        // Set before Appearance is built on the same defaults, so the screenshots come out light.
        // The Appearance object is a local of this lambda and lives until run has returned.
        Defaults::standard().set("appearance", "Light");
        Appearance appearance(Defaults::standard());
        appearance.install();
        run(shots);
    });
}

const uicheck::CheckSet registered{"TypeBoardArrangement", runTypeBoardArrangementCheck};

}  // namespace TypeBoardArrangementUiTests
