// The typeboard editor under Xvfb, over a real editor model and Spaces store in a temporary
// folder: a fixture typeboard of three canvases in each inspector mode (full with its kept
// width, slim with the rail's pop-over, hidden, floating with the panel's close) and at two
// zooms, the toolbar row's menus and Swap A/B, the banner of unavailable fonts, and the
// artwork alert asked through the Spaces panels seam. Writes screenshots to test/screenshots.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"

#include "UiBoardEditor.hpp"
#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiEditorLibrary.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace BoardEditorUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// The steps share one window, model and store, and each starts from the state the one before it
// left: the inspector goes from full to slim, hidden, full again, floating, full and slim. Moving
// a step changes what the later ones begin with, for instance the mode to which the floating panel
// returns.
void run(const std::filesystem::path& shots) {
    std::filesystem::create_directories(shots);
    const std::filesystem::path folder = Locations::makeTemporaryFolder("board-editor-ui-");
    // The file lies in the fresh temporary folder, so the editor starts without stored settings
    // and the first checks see its built-in mode and width.
    Defaults defaults(folder / "defaults.json");

    TypeBoard board = TypeBoard::make();
    board.name = "Launch";
    // TypeBoard::make() already supplies one direction, which becomes Home. With the two added
    // below the order is Home 0, Pricing 1, Poster 2, and later steps rely on these positions.
    board.directions.front().name = "Home";
    TypeDirection pricing = TypeDirection::make("Pricing");
    TypeDirection poster = TypeDirection::make("Poster");
    poster.canvas = CanvasKind::poster;
    poster.width = 768;
    board.directions.push_back(pricing);
    board.directions.push_back(poster);
    board.selectedDirection = board.directions.front().id;
    const std::string home = board.directions[0].id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    // The space takes a copy of the board. The local board stays as it is from here on and serves
    // later only to look up identifiers.
    space.boards = {board};
    // Held by a unique_ptr so that the store can be destroyed at a chosen moment at the end, after
    // the editor is detached and before its folder is removed.
    auto store = std::make_unique<StudioStore>(folder / "Quillnest" / "spaces.json", std::nullopt);
    store->undoManager().setGroupsByEvent(false);
    const std::string spaceID = space.id;
    {
        StudioState state;
        state.spaces = {space};
        store->setState(state);
        require(store->save(), "the store saves its document");
    }
    uicheck::EditorLibrary library;
    // Every face is installed but those whose name starts with "Missing".
    library.installed = [](const std::string& name) { return name.rfind("Missing", 0) != 0; };
    library.store = store.get();
    uicheck::StoredBoardEditing editing{*store, spaceID, board};

    // Alerts are answered here: the last one asked is kept with its answer.
    std::optional<StudioPanels::Alert> asked;
    StudioPanels::AlertAnswer answer;
    // The presenter captures locals of this function by reference, so it has to be taken out again
    // before they go out of scope. It answers nothing by itself: the check calls the kept answer
    // when it is ready.
    StudioPanels::setAlertPresenter([&](const StudioPanels::Alert& alert, StudioPanels::AlertAnswer a) {
        asked = alert;
        answer = std::move(a);
    });

    Gtk::Window window;
    window.set_title("Glyphmere");
    window.set_default_size(1280, 860);
    auto* editorWidget = uicheck::makeBoardEditor(library, editing, &defaults);
    TypeBoardEditor& editor = *editorWidget;
    TypeBoardEditorModel& model = editor.model();
    window.set_child(editor);
    window.present();
    uicheck::waitForMapped(GTK_WIDGET(window.gobj()), "the editor window");
    settle();

    // Full inspector, restored to 310 with empty defaults.
    require(model.inspectorMode() == StudioInspectorMode::expanded, "empty defaults give the full inspector");
    Gtk::Paned* split = editor.splitView();
    // The two pointers tell the layouts apart throughout: a split view without a rail is the full
    // inspector, a rail without a split view is slim, and neither means the board stands alone,
    // hidden or floating.
    require(split != nullptr && editor.rail() == nullptr, "the full inspector is docked in a split view");
    waitUntil([&] { return split->get_position() == 310; }, "the docked inspector restored to 310");
    require(editor.toolbarRow().layoutMenu().get_name() == "spaces-inspector-layout",
            "the layout menu carries its identifier");
    CanvasWorkspaceView& workspace = editor.workspace();
    waitUntil([&] { return workspace.metrics().availableWidth > 400; }, "the board laid out at its width");
    // The board has three directions, but only the selected one is laid out until every canvas is
    // asked for.
    require(workspace.canvasView(home) != nullptr && workspace.metrics().canvases.size() == 1,
            "the board shows the selected canvas");
    require(workspace.statusLabel().get_text() == "Saved", "the footer reads \"Saved\"");
    require(workspace.sizeLabel().get_text().find("px, Fit width") != std::string::npos,
            "the footer names the artboard and \"Fit width\"");
    uicheck::writeWindowScreenshot(window, shots / "board-editor-full.png");
    pass("the full inspector docked at 310 beside the board at fit width");

    // The divider's width is kept, at most 500.
    split->set_position(420);
    // The fallback of 0 keeps a missing entry from passing as a stored width.
    waitUntil([&] { return defaults.doubleValue("studioInspectorWidth", 0) == 420; }, "420 stored");
    // 520 is over the limit on purpose: the pane has to come back to 500, and the stored value has
    // to be the held width, not the one asked for.
    split->set_position(520);
    waitUntil([&] { return split->get_position() == 500; }, "the pane held at 500");
    require(defaults.doubleValue("studioInspectorWidth", 0) == 500, "500 stored for a 520 drag");
    pass("the docked width is stored and held within 500");

    // Every canvas, then the zoom menu's 50 %.
    require(editor.toolbarRow().activate("every"), "\"Show every canvas\" is enabled");
    waitUntil([&] { return workspace.metrics().canvases.size() == 3; }, "three canvases on the board");
    settle();
    require(!editor.toolbarRow().activate("every"), "\"Show every canvas\" is off once all are shown");
    require(editor.toolbarRow().activate("zoom-2"), "the zoom menu offers 50%");
    waitUntil([&] { return workspace.metrics().zoom == 0.5; }, "the board at 50%");
    settle();
    require(editor.toolbarRow().zoomMenu().get_label() == "50%", "the zoom menu reads 50%");
    require(std::string(workspace.sizeLabel().get_text()).ends_with(", 50%"), "the footer names 50%");
    // The product is rounded up to whole pixels: a plan 768 wide gives 384, and one 1025 wide
    // would give 513 instead of 512. The first canvas in the metrics is taken to be Home, the
    // board's first direction.
    require(workspace.canvasView(home)->get_content_width() ==
                static_cast<int>(std::ceil(workspace.metrics().canvases[0].plan->size.width * 0.5)),
            "the canvas is drawn at half its width");
    uicheck::writeWindowScreenshot(window, shots / "board-editor-zoom-50.png");
    pass("every canvas shown at 50%");

    // Slim: the rail, and its pop-over on the Arrangement tab.
    editor.toolbarRow().activate("mode-1");
    waitUntil([&] { return editor.rail() != nullptr; }, "the slim rail");
    require(editor.rail()->get_name() == "spaces-inspector-rail" && editor.splitView() == nullptr,
            "the rail replaces the split view");
    // The mode is stored as a word as soon as it is chosen; the floating step below reads the same
    // key.
    require(defaults.stringValue("spacesInspectorMode", "") == "slim", "slim is stored");
    Gtk::Button* arrangement = editor.railButton("Arrangement");
    require(arrangement != nullptr && editor.railButton("Typography")->has_css_class("selected"),
            "the Typography button is drawn selected while its tab shows");
    // One click does two things, both checked below: it switches the session's tab and opens the
    // pop-over.
    road::clickButton(GTK_WIDGET(arrangement->gobj()), "the rail's \"Arrangement\"");
    waitUntil([&] { return editor.railPopover().get_visible(); }, "the rail's pop-over open");
    require(model.editorSession().inspectorTab() == "Arrangement" && arrangement->has_css_class("selected"),
            "the pop-over shows the Arrangement tab");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "board-editor-slim-popover.png");
    // The pop-over is a surface of its own, drawn apart from the window.
    require(editor.railPopover().get_width() >= 320, "the pop-over holds the 320-point inspector");
    uicheck::writeWidgetScreenshot(editor.railPopover(), shots / "board-editor-slim-popover-inspector.png");
    editor.railPopover().popdown();
    // The flag lives in the model and the pop-over in the view, so closing the widget has to reach
    // the model. The wait makes sure this has happened before the mode changes.
    waitUntil([&] { return !model.showRailInspector; }, "closing the pop-over clears its flag");
    pass("slim tools with the pop-over inspector");

    // Hidden, at fit width again, with a font the Library lacks.
    editor.toolbarRow().activate("mode-2");
    editor.toolbarRow().activate("zoom-0");
    // A model zoom of 0 stands for fit width and is not a scale; a fixed zoom is stored as its
    // factor, such as 0.5 for 50%.
    waitUntil([&] { return editor.rail() == nullptr && editor.splitView() == nullptr && model.zoom == 0; },
              "the board alone at fit width");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "board-editor-hidden.png");
    // Works on a copy of the stored board. All styles of its first direction get one font name
    // starting with "Missing", which the library fixture reports as not installed, and the banner
    // is expected to give that name once.
    TypeBoard missing = editing.stored();
    for (auto& [role, style] : missing.directions.front().styles) style.fontName = "Missing-Regular";
    require(store->update(spaceID, missing, "Change Fonts"), "the store takes the unavailable font");
    // Updating the store is one step and handing the stored board to the editor another; the
    // banner is waited for only after both.
    editor.setSavedBoard(editing.stored());
    waitUntil([&] { return workspace.banner().get_visible(); }, "the banner shown");
    require(
        workspace.bannerLabel().get_text() == "Unavailable fonts: Missing-Regular. Preview uses fallback.",
        "the banner names the unavailable font");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "board-editor-banner.png");
    pass("the board alone with the unavailable-font banner");

    // Quick A/B: Pricing is Home's partner; Swap A/B selects it.
    const std::string pricingID = board.directions[1].id;
    require(!editor.toolbarRow().swapButton().get_visible(), "no Swap A/B without a partner");
    // The number counts the partners offered, not the board's directions: with Home selected, the
    // first entry is Pricing.
    require(editor.toolbarRow().activate("ab-0"), "Quick A/B lists Pricing");
    waitUntil([&] { return editor.toolbarRow().swapButton().get_visible(); }, "the Swap A/B button");
    require(
        editor.toolbarRow().row().canvasesLabel == "A/B" && workspace.abLabel().get_text() == "A/B: Pricing",
        "the Canvases menu reads A/B and the footer names the partner");
    road::clickButton(GTK_WIDGET(editor.toolbarRow().swapButton().gobj()), "\"Swap A/B\"");
    // The two trade places: Pricing goes from partner to selected and Home from selected to
    // partner. The next requirement also reads the stored board, so the selection has to have been
    // written through.
    waitUntil([&] { return model.direction().id == pricingID; }, "the swap selects the partner");
    require(editing.stored().selectedDirection == pricingID && model.abID == home,
            "and keeps the previous one");
    pass("Quick A/B and Swap A/B");

    // The artwork alert asked through the panels seam.
    model.artworkImportError = "The file is empty.";
    model.viewStateChanged();
    // The presenter sets asked and answer in the same call, so once asked has a value the answer
    // below can be called.
    waitUntil([&] { return asked.has_value(); }, "the artwork alert asked");
    require(asked->title == "Artwork could not be imported" && asked->message == "The file is empty." &&
                asked->buttons.size() == 1 && asked->buttons[0].title == "OK",
            "the alert names the failure with one OK button");
    // The argument is the index of the button pressed; 0 is the only one, OK.
    answer(0);
    require(!model.artworkImportError, "OK clears the failure");
    pass("the artwork alert");

    // Floating: the panel opens; its close returns to the mode before it.
    editor.toolbarRow().activate("mode-0");
    waitUntil([&] { return editor.splitView() != nullptr; }, "the full inspector again");
    editor.toolbarRow().activate("mode-3");
    waitUntil([&] { return editor.floatingInspector().isVisible(); }, "the floating panel");
    Gtk::Window* panel = editor.floatingInspector().panel();
    require(panel->get_title() == "Glyphmere: Inspector", "the panel is \"Glyphmere: Inspector\"");
    // The panel can be visible before the window's own layout has changed, so the two are waited
    // for separately.
    waitUntil([&] { return editor.splitView() == nullptr; }, "the board alone while the inspector floats");
    require(defaults.stringValue("spacesInspectorMode", "") == "expanded", "floating is never stored");
    uicheck::waitForMapped(GTK_WIDGET(panel->gobj()), "the panel");
    settle();
    uicheck::writeWindowScreenshot(*panel, shots / "board-editor-floating-panel.png");
    panel->close();
    // The model's mode and the rebuilt split view are both required, since either could change
    // before the other.
    waitUntil([&] { return model.inspectorMode() == StudioInspectorMode::expanded && editor.splitView(); },
              "closing the panel docks the inspector again");
    pass("the floating panel and its close");

    // Canvas focus hides the header; a mode chosen then ends it.
    model.enterCanvasFocus();
    waitUntil([&] { return !editor.header().get_visible() && !workspace.footer().get_visible(); },
              "focus hides the header and the footer");
    // Choosing a mode does two things at once here: it ends focus, which brings the header back,
    // and it lays out the rail.
    model.setInspectorMode(StudioInspectorMode::slim);
    waitUntil([&] { return editor.header().get_visible() && editor.rail() != nullptr; },
              "focus ended in slim");
    require(!editing.focus, "the focus flag is off");
    pass("canvas focus and the mode that ends it");

    // Removes the lambda that refers to this function's locals before they are destroyed.
    StudioPanels::setAlertPresenter(nullptr);
    // The editor leaves the window while the store still exists, and settling lets pending work
    // finish. Resetting the store first could leave that work with a dangling pointer, as the
    // library fixture holds only a raw one.
    window.unset_child();
    settle();
    window.close();
    store.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace

int runBoardEditorCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    // The lambda holds shots by reference, so it has to run before runInApplication returns.
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-editor-checks", [&] { run(shots); });
}

const uicheck::CheckSet registered{"BoardEditor", runBoardEditorCheck};

}  // namespace BoardEditorUiTests
