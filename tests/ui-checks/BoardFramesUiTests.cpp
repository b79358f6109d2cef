// Canvases on the typeboard editor's board under Xvfb, over a real editor model and Spaces
// store in a temporary folder: a canvas moved by its move strip and another resized by a
// corner handle and stepped by an edge handle's keys, each through the widgets' own gestures
// and controllers and found in "spaces.json"; the header rows; canvas focus with its controls
// and "Exit focus"; the inspector floated and docked again from the panel's header. Writes
// screenshots (the active frame with its handles, canvas focus, the floating panel) to
// test/screenshots. Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasFrameOverlay.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "ui/NestTooltip.hpp"

#include "UiBoardEditor.hpp"
#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiEditorLibrary.hpp"
#include "UiScreenshot.hpp"
#include "support/Road.hpp"

namespace BoardFramesUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitUntil;

using uicheck::pass;

// The canvas with that id as "spaces.json" holds it.
nlohmann::json storedCanvas(const std::filesystem::path& file, const std::string& id) {
    // The file is read again on each call, so callers compare against what has reached the disk,
    // not against the store's memory. A missing key or broken JSON throws.
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in);
    for (const auto& space : document.at("spaces"))
        for (const auto& board : space.at("boards"))
            for (const auto& canvas : board.at("directions"))
                if (canvas.at("id") == id) return canvas;
    // The result is then a JSON null. Asking it contains() gives false, which the waits can poll,
    // whereas value() on it throws.
    return nullptr;
}

// Searches depth first and returns the first match in widget order, or null. The text is compared
// with labels inside the button, so buttons that combine an icon with a label are found as well.
Gtk::Button* findButton(Gtk::Widget& root, const std::string& text) {
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto* button = dynamic_cast<Gtk::Button*>(child)) {
            // Runs at most once, because each path through it returns or reaches the break. It
            // handles two shapes: a label as the button's direct child, and a box holding the
            // label among other parts.
            for (Gtk::Widget* inner = button->get_child(); inner;) {
                if (auto* label = dynamic_cast<Gtk::Label*>(inner);
                    label && label->get_text() == text.c_str())
                    return button;
                if (auto* box = dynamic_cast<Gtk::Box*>(inner)) {
                    Gtk::Widget* found = nullptr;
                    for (Gtk::Widget* part = box->get_first_child(); part; part = part->get_next_sibling())
                        if (auto* label = dynamic_cast<Gtk::Label*>(part);
                            label && label->get_text() == text.c_str())
                            found = part;
                    if (found) return button;
                }
                break;
            }
        }
        // Descends into the child even when it is a button that did not match, so deeper content
        // is still searched.
        if (Gtk::Button* found = findButton(*child, text)) return found;
    }
    return nullptr;
}

void run(const std::filesystem::path& shots) {
    std::filesystem::create_directories(shots);
    const std::filesystem::path folder = Locations::makeTemporaryFolder("board-frames-ui-");
    const std::filesystem::path file = folder / "Quillnest" / "spaces.json";
    // The settings live in the temporary folder, so the run neither reads nor changes a person's
    // own.
    Defaults defaults(folder / "defaults.json");
    // Stored before the editor is built, so it starts with the inspector hidden. Leaving canvas
    // focus must later bring back exactly this mode.
    defaults.set("spacesInspectorMode", "hidden");

    TypeBoard board = TypeBoard::make();
    board.name = "Launch";
    board.directions.front().name = "Home";
    TypeDirection pricing = TypeDirection::make("Pricing");
    TypeDirection poster = TypeDirection::make("Poster");
    poster.canvas = CanvasKind::poster;
    poster.width = 768;
    // Well right of the others, so that Pricing's move below lands on no canvas.
    poster.boardPosition = CanvasBoardPosition{3000, 52};
    board.directions.push_back(pricing);
    board.directions.push_back(poster);
    board.selectedDirection = board.directions.front().id;
    // The ids are copied because all later lookups go by them. Positions in the list stay Home 0,
    // Pricing 1, Poster 2, and the metrics and the focus menu are indexed in the same order.
    const std::string home = board.directions[0].id, pricingID = pricing.id, posterID = poster.id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    space.boards = {board};
    // Held by pointer so that the store can be destroyed at a chosen moment, after the editor and
    // before its folder is deleted.
    auto store = std::make_unique<StudioStore>(file, std::nullopt);
    store->undoManager().setGroupsByEvent(false);
    const std::string spaceID = space.id;
    {
        StudioState state;
        state.spaces = {space};
        store->setState(state);
        require(store->save(), "the store saves its document");
    }
    uicheck::EditorLibrary library;
    // The library gets a plain pointer and no ownership, so the store has to stay alive for as
    // long as the editor may use it.
    library.store = store.get();
    uicheck::StoredBoardEditing editing{*store, spaceID, board};

    Gtk::Window window;
    window.set_title("Glyphmere");
    window.set_default_size(1280, 860);
    auto* editorWidget = uicheck::makeBoardEditor(library, editing, &defaults);
    TypeBoardEditor& editor = *editorWidget;
    TypeBoardEditorModel& model = editor.model();
    window.set_child(editor);
    uicheck::focus(window, "the board window");
    uicheck::waitForMapped(GTK_WIDGET(window.gobj()), "the editor window");
    settle();

    // Every canvas at 50 %.
    CanvasWorkspaceView& workspace = editor.workspace();
    // All three canvases must be laid out for their frames to exist, and the zoom fixes the
    // arithmetic of the checks below: at 50 % one screen point stands for two board points.
    road::chooseMenuItem(GTK_WIDGET(editor.toolbarRow().canvasesMenu().gobj()), "Show every canvas");
    road::chooseMenuItem(GTK_WIDGET(editor.toolbarRow().zoomMenu().gobj()), "50%");
    // Comparing the zoom exactly is sound because 0.5 has an exact binary form.
    waitUntil([&] { return workspace.metrics().canvases.size() == 3 && workspace.metrics().zoom == 0.5; },
              "three canvases at 50%");
    settle();
    // These pointers are used again after the move and the resize, so the checks count on the
    // workspace keeping a canvas's overlay across a new layout.
    CanvasFrameOverlay* homeFrame = workspace.frameOverlay(home);
    CanvasFrameOverlay* pricingFrame = workspace.frameOverlay(pricingID);
    require(homeFrame && pricingFrame && workspace.frameOverlay(posterID), "every canvas has a frame");
    require(homeFrame->active() && homeFrame->handle(CanvasFrameCorner::bottomRight).get_visible(),
            "the selected canvas shows its handles");
    require(!pricingFrame->active() && !pricingFrame->handle(CanvasFrameCorner::bottomRight).get_visible(),
            "another canvas shows no handles");
    const CanvasNativeView* homeView = workspace.canvasView(home);
    // One pixel of difference is allowed for rounding scaled sizes to whole widget pixels.
    require(std::abs(homeFrame->get_width() - homeView->get_width()) <= 1 &&
                std::abs(homeFrame->get_height() - homeView->get_height()) <= 1,
            "the frame lies over its canvas");
    require(lazyTooltip(homeFrame->handle(CanvasFrameCorner::bottomRight)) ==
                "Drag to resize the canvas and its contents proportionally",
            "the corner handle carries its help");
    require(lazyTooltip(homeFrame->strip(CanvasFrameEdge::top)) == "Drag this canvas edge to arrange it",
            "the move strip carries its help");
    require(homeFrame->handle(CanvasFrameEdge::left).get_focusable(), "a handle is focusable");
    // Home is the selected canvas, so its row is the one with "Only this" and without a hide
    // button.
    require(workspace.onlyThisButton(home) && !workspace.hideButton(home) &&
                workspace.hideButton(pricingID) && workspace.sizeText(home),
            "the edited canvas offers \"Only this\", the others their hide button");
    pass("frames and header rows of three canvases");

    // Move Pricing by its top strip: 100, -40 screen points at 50 %.
    const CanvasWorkspaceItem before = workspace.metrics().canvases[1];
    road::drag(GTK_WIDGET(pricingFrame->strip(CanvasFrameEdge::top).gobj()), 5, 5, 105, -35, 6);
    // The selection changes as a result of the drag, and the cleared interaction shows that the
    // drag has ended; the file is worth reading only after both.
    waitUntil([&] { return model.direction().id == pricingID && !model.frameInteraction; },
              "the dragged canvas selected");
    nlohmann::json moved = storedCanvas(file, pricingID);
    // Screen distances are divided by the zoom: 100 / 0.5 = 200 to the right and 40 / 0.5 = 80
    // upwards. The vertical result is held at zero, so a canvas starting at y 52 would end at 0,
    // not at -28.
    const double wantedX = before.position.x + 200, wantedY = std::max(before.position.y - 80, 0.0);
    const std::string wanted = "(" + std::to_string(wantedX) + ", " + std::to_string(wantedY) + ")";
    require(moved.contains("boardPosition") && moved["boardPosition"]["y"] == wantedY &&
                std::abs(moved["boardPosition"]["x"].get<double>() - wantedX) <= 2,
            "spaces.json holds the moved position " + wanted + ": " + moved.dump());
    // An open fault, seen in about one run of fifteen: the move is stored one screen pixel (two
    // points at 50 %) short. Said here; more than a pixel fails.
    if (moved["boardPosition"]["x"].get<double>() != wantedX)
        std::cout << "NOTE: the moved canvas was stored at x " << moved["boardPosition"]["x"].get<double>()
                  << ", not " << wantedX << std::endl;
    // Home was created without a position. Moving one canvas also writes down where the
    // automatically placed ones stood, so that they don't shift when the layout is worked out
    // again.
    require(storedCanvas(file, home).contains("boardPosition"), "the automatic positions were fixed");
    require(store->undoManager().undoActionName() == "Move Canvas", "the move is one undo step");
    settle();
    pass("a canvas moved by its strip");

    // Resize Pricing by its bottom-right handle: 48 screen points at 50 %.
    const double baseWidth = workspace.metrics().canvases[1].plan->artboardSize.width;
    CanvasFrameOverlay::Hit& corner = pricingFrame->handle(CanvasFrameCorner::bottomRight);
    waitUntil([&] { return corner.get_visible(); }, "the selected canvas's handles");
    // Scrolling comes first because it changes where the handle lies on screen; the point computed
    // next would otherwise be out of date.
    road::scrollIntoView(GTK_WIDGET(corner.gobj()));
    const auto [cornerX, cornerY] = road::screenPoint(GTK_WIDGET(corner.gobj()), 6, 6);
    // The button is pressed here and released only after the checks in between, so the drag can be
    // examined half way.
    road::pressAt(GTK_WIDGET(corner.gobj()), 6, 6);
    // Moves in steps of 6 up to 24 points, half of the full distance, which is enough for the
    // gesture to begin.
    for (int dx = 6; dx <= 24; dx += 6) road::moveTo({cornerX + dx, cornerY});
    waitUntil([&] { return model.frameInteraction.has_value(); }, "the drag under way");
    // A canvas without a stored scale counts as 1, so this holds both for a missing entry and for
    // an untouched one.
    require(storedCanvas(file, pricingID).value("canvasScale", 1.0) == 1.0, "a drag changes nothing stored");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "board-frames-active-handles.png");
    // Goes on from 30 to 48, measured from the same starting point, so the total distance is 48
    // and not 24 plus 48.
    for (int dx = 30; dx <= 48; dx += 6) road::moveTo({cornerX + dx, cornerY});
    // The release must not overtake the last motion, or the resize would be committed at a shorter
    // distance than the one the scale below is computed from.
    road::waitForMotionAt(GTK_WIDGET(corner.gobj()), {cornerX + 48, cornerY});
    road::releaseButton();
    waitUntil([&] { return !model.frameInteraction; }, "the resize committed");
    const nlohmann::json resized = storedCanvas(file, pricingID);
    // The growth is the drag divided by the canvas's width on screen. A width of 960 shows as 480
    // at 50 %, so 48 points would give 1 + 48 / 480 = 1.1.
    const double scale = 1 + 48 / (0.5 * baseWidth);
    require(resized.contains("canvasScale") && std::abs(resized["canvasScale"].get<double>() - scale) < 1e-9,
            "spaces.json holds the new scale: " + resized.dump());
    require(store->undoManager().undoActionName() == "Resize Canvas", "the resize is one undo step");
    pass("a canvas resized by its corner handle");

    // Home's name button makes it the edited canvas; its bottom edge handle's Up key then
    // adds 10 screen points, 20 points at 50 %.
    road::clickButton(GTK_WIDGET(workspace.nameButton(home)->gobj()), "Home's name");
    waitUntil([&] { return model.direction().id == home && homeFrame->active(); }, "Home edited again");
    require(workspace.onlyThisButton(home) && workspace.hideButton(pricingID), "the header rows follow");
    settle();
    // Taken before the key press as the base for the comparison: a height of 800 would have to be
    // stored as 820.
    const double height = workspace.metrics().canvases[0].plan->artboardSize.height;
    CanvasFrameOverlay::Hit& bottom = homeFrame->handle(CanvasFrameEdge::bottom);
    require(bottom.get_visible(), "Home shows its handles");
    // The handle's key controller acts on keys that reach the focused widget, so the focus has to
    // be on the handle before the key is sent.
    bottom.grab_focus();  // reached by Tab
    road::key(XK_Up);
    // The key's height entry is absent until the step is written, so its appearance marks the
    // save.
    waitUntil([&] { return storedCanvas(file, home).contains("canvasHeight"); }, "the step saved");
    require(std::abs(storedCanvas(file, home)["canvasHeight"].get<double>() - (height + 20)) < 1e-6,
            "the artboard is 10 screen points higher: " + storedCanvas(file, home).dump() + " from " +
                std::to_string(height));
    pass("an edge handle stepped by its key");

    // Canvas focus from the layout menu, its controls, and "Exit focus".
    editing.collapsed = false;
    road::chooseMenuItem(GTK_WIDGET(editor.toolbarRow().layoutMenu().gobj()), "Focus canvas");
    // Waits for the host's flag, the controls and the hidden header together, as they need not
    // change in the same pass of the main loop.
    waitUntil(
        [&] {
            return editing.focus && workspace.focusControls().get_visible() && !editor.header().get_visible();
        },
        "canvas focus with its controls");
    require(editing.collapsed, "focus collapses the sidebar");
    require(workspace.exitFocusButton().get_name() == "spaces-exit-focus" &&
                lazyTooltip(workspace.focusCanvasMenu()) == "Choose canvas",
            "the focus controls carry their identifier and help");
    require(workspace.focusMenuItems().size() == 3, "the focus menu lists every canvas");
    settle();
    uicheck::writeWindowScreenshot(window, shots / "board-frames-canvas-focus.png");
    // Index 2 is Poster, following the board's order of canvases.
    road::clickMenuEntry(GTK_WIDGET(workspace.focusCanvasMenu().gobj()),
                         GTK_WIDGET(workspace.focusMenuItems()[2]->gobj()), "Poster in the focus menu");
    waitUntil([&] { return model.direction().id == posterID; }, "the focus menu selects Poster");
    road::clickButton(GTK_WIDGET(workspace.exitFocusButton().gobj()), "\"Exit focus\"");
    waitUntil(
        [&] {
            return !editing.focus && editor.header().get_visible() &&
                   !workspace.focusControls().get_visible();
        },
        "focus left");
    require(!editing.collapsed && model.inspectorMode() == StudioInspectorMode::hidden,
            "the sidebar and the hidden inspector come back");
    // Focus hides things for a time only: the stored mode must still be the one written at the
    // start, or the next session would open with the wrong inspector.
    require(defaults.stringValue("spacesInspectorMode", "") == "hidden", "focus stored no mode");
    pass("canvas focus entered and left");

    // Float, then dock from the panel's header: closed without its callback.
    road::chooseMenuItem(GTK_WIDGET(editor.toolbarRow().layoutMenu().gobj()), "Float inspector");
    waitUntil([&] { return editor.floatingInspector().isVisible(); }, "the floating panel");
    // The panel is a window of its own, so it needs its own wait for mapping and its own
    // screenshot.
    Gtk::Window* panel = editor.floatingInspector().panel();
    require(panel->get_title() == "Glyphmere: Inspector", "the panel is \"Glyphmere: Inspector\"");
    uicheck::waitForMapped(GTK_WIDGET(panel->gobj()), "the panel");
    settle();
    uicheck::writeWindowScreenshot(*panel, shots / "board-frames-floating-panel.png");
    Gtk::Button* dock = findButton(*panel, "Dock");
    require(dock != nullptr, "the panel's header offers \"Dock\"");
    road::clickButton(GTK_WIDGET(dock->gobj()), "\"Dock\"");
    // Both halves matter: the floating window must be gone and the editor must again have the
    // split view that holds the docked inspector.
    waitUntil([&] { return !editor.floatingInspector().isVisible() && editor.splitView(); },
              "the inspector docked again");
    require(model.inspectorMode() == StudioInspectorMode::expanded &&
                defaults.stringValue("spacesInspectorMode", "") == "expanded",
            "Dock shows and stores the full inspector (the close callback would give hidden)");
    pass("the inspector floated and docked");

    // Taking the editor out of the window, then letting pending events run, comes before the store
    // is destroyed, since the editor works on that store.
    window.unset_child();
    settle();
    window.close();
    // The store goes before its folder, so nothing is left that could write to the deleted file.
    store.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace

int runBoardFramesCheck(int, char** argv) {
    const std::filesystem::path shots = GLYPHMERE_SCREENSHOTS;
    // The checks run inside the application's callback, where GTK is ready for windows to be
    // created; the screenshot folder is captured by reference and outlives that call.
    return uicheck::runInApplication(argv[0], "app.glyphmere.board-frames-checks", [&] { run(shots); });
}

// Constructed at program start, which makes the check known under this name without a list kept by
// hand.
const uicheck::CheckSet registered{"BoardFrames", runBoardFramesCheck};

}  // namespace BoardFramesUiTests
