// The board of a typeboard in the real main window, walked with the pointer: a board of 24
// canvases at Fit width, whose last canvas the pointer reaches through the board's scroll bar;
// and a canvas dragged by its title onto another, which is placed beside it. Exits non-zero on
// the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "road/RoadMain.hpp"
#include "road/SpacesRoadSupport.hpp"
#include "spaces/canvas/CanvasBoardLayout.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/CanvasWorkspaceView.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "spaces/views/TypeBoardEditorToolbar.hpp"
#include "support/Road.hpp"
#include "ui-checks/UiScreenshot.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

constexpr int canvasCount = 24;

// One space of one typeboard of the canvases, stored before the program starts; the first
// canvas stands at `firstAt` when given.
void storeBoard(int canvases, std::optional<CanvasBoardPosition> firstAt = std::nullopt) {
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    TypeBoard board = TypeBoard::make();
    board.name = "Many";
    board.directions.clear();
    for (int i = 0; i < canvases; ++i)
        board.directions.push_back(TypeDirection::make("C" + std::to_string(i + 1)));
    board.directions.front().boardPosition = firstAt;
    board.selectedDirection = board.directions.front().id;
    space.boards = {board};
    StudioState state;
    state.spaces = {space};
    state.selectedSpace = space.id;
    state.selectedBoard = board.id;
    StudioStore store(Locations::dataFolder() / "spaces.json", std::nullopt);
    store.setState(state);
    require(store.save(), "the typeboard is stored before the program starts");
}

TypeBoardEditor& shownEditor(AppDelegate& delegate, AppServices& services) {
    TypeBoardEditor& editor = *road::spaces::openSpaces(delegate, services).editor();
    require(editor.toolbarRow().activate("every"), "\"Show every canvas\" is enabled");
    waitUntil(
        [&] {
            return editor.workspace().metrics().canvases.size() == editor.model().board().directions.size();
        },
        "every canvas on the board");
    uicheck::settle();
    return editor;
}

// Whether the widget's middle lies inside the scrolled board's visible part.
bool inView(Gtk::Widget& widget, Gtk::ScrolledWindow& scroller) {
    Gtk::Widget& view = *scroller.get_child();
    double x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(widget.gobj(), GTK_WIDGET(view.gobj()), widget.get_width() / 2.0,
                                          widget.get_height() / 2.0, &x, &y))
        return false;
    return x >= 0 && x < view.get_width() && y >= 0 && y < view.get_height();
}

void fitWidthReachesEveryCanvas(AppDelegate& delegate, AppServices& services,
                                const std::filesystem::path& shots) {
    TypeBoardEditor& editor = shownEditor(delegate, services);
    CanvasWorkspaceView& workspace = editor.workspace();
    require(editor.model().zoom == 0, "the board is at Fit width");
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    const std::string last = editor.model().board().directions.back().id;
    CanvasNativeView* lastView = workspace.canvasView(last);
    require(lastView != nullptr, "the last canvas has its view");
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-fit-width-24.png");
    require(!inView(*lastView, scroller), "24 canvases do not fit the width at the least zoom");

    Gtk::Window& window = *delegate.window();
    XWindowAttributes screen;
    XGetWindowAttributes(road::xdisplay(), DefaultRootWindow(road::xdisplay()), &screen);
    require(
        window.get_width() <= screen.width,
        "the window keeps within the screen, " + std::to_string(screen.width) + " wide (it is " +
            std::to_string(window.get_width()) + " wide; held by:\n" +
            road::largestMinimums(GTK_WIDGET(window.gobj()), GTK_ORIENTATION_HORIZONTAL, screen.width / 2) +
            ")");
    Gtk::Widget* bar = scroller.get_hscrollbar();
    require(bar != nullptr, "the board has a horizontal scroll bar");
    // Shown beside the canvases whether or not the pointer moves: a bar of its own under the
    // board, not an indicator over it that fades when the pointer rests.
    waitUntil(
        [&] {
            return bar->get_mapped() && bar->get_height() > 0 &&
                   scroller.get_child()->get_height() + bar->get_height() <= scroller.get_height();
        },
        "the board keeps a horizontal scroll bar under its canvases (bar " +
            std::to_string(bar->get_height()) + " high, board " + std::to_string(scroller.get_height()) +
            ", canvases' view " + std::to_string(scroller.get_child()->get_height()) + ")");
    // A click at the bar's far end takes its slider there.
    road::click(bar->gobj(), bar->get_width() - 3, bar->get_height() / 2.0);
    if (!uicheck::waitFor([&] { return inView(*lastView, scroller); })) {
        const auto across = scroller.get_hadjustment();
        uicheck::fail("the last canvas scrolled into view by the bar (scrolled to " +
                      std::to_string(int(across->get_value())) + " of " +
                      std::to_string(int(across->get_upper())) + ", page " +
                      std::to_string(int(across->get_page_size())) + ")");
    }
    pass("at Fit width the last of 24 canvases is reached through the scroll bar");
}

constexpr CanvasBoardPosition firstCanvasAt{1500, 52};

// Two canvases at Fit width, the first stored at (1500, 52) and the second after it: the second
// dragged by its title onto the left part of the first is placed beside it on the left, not
// over it with both titles drawn over each other.
void droppedCanvasGoesBeside(AppDelegate& delegate, AppServices& services,
                             const std::filesystem::path& shots) {
    TypeBoardEditor& editor = shownEditor(delegate, services);
    CanvasWorkspaceView& workspace = editor.workspace();
    const TypeDirection first = editor.model().board().directions[0];
    const std::string second = editor.model().board().directions[1].id;
    Gtk::Button* firstTitle = workspace.nameButton(first.id);
    Gtk::Button* secondTitle = workspace.nameButton(second);
    require(firstTitle && secondTitle, "both canvases show their titles");
    const double h = secondTitle->get_height() / 2.0;
    const auto [fromX, fromY] = road::screenPoint(GTK_WIDGET(secondTitle->gobj()), 6, h);
    const auto [toX, toY] =
        road::screenPoint(GTK_WIDGET(firstTitle->gobj()), 6, firstTitle->get_height() / 2.0);
    // Onto the first canvas, a little left of its title's start.
    road::drag(GTK_WIDGET(secondTitle->gobj()), 6, h, 6 + (toX - fromX) - 20, h + (toY - fromY));
    StudioStore& store = services.library()->studio();
    const double width = CanvasPlanCache::plan(first).size.width;
    std::string seen;
    road::waitForStored(
        store.url(),
        [&](const nlohmann::json& stored) {
            if (!stored.is_object()) return false;
            for (const auto& space : stored.value("spaces", nlohmann::json::array()))
                for (const auto& typeboard : space.value("boards", nlohmann::json::array()))
                    for (const auto& canvas : typeboard.value("directions", nlohmann::json::array()))
                        if (canvas.value("id", "") == second && canvas.contains("boardPosition")) {
                            seen = canvas["boardPosition"].dump();
                            return true;
                        }
            return false;
        },
        "the dragged canvas's place stored");
    uicheck::settle();
    uicheck::writeWindowScreenshot(*delegate.window(), shots / "road-spaces-canvas-dropped-beside.png");
    const TypeDirection& moved = editor.model().board().directions[1];
    require(
        moved.boardPosition && moved.boardPosition->x == firstCanvasAt.x - CanvasBoardLayout::gap - width,
        "the canvas dropped onto the left of the other stands beside it on the left, a gap away (stored " +
            seen + ", the other at x 1500, " + std::to_string(int(width)) + " wide)");
    pass("a canvas dropped onto another is placed beside it");
}

}  // namespace

const road::WalkSet fitWidthWalks{
    {{"FitWidthReachesEveryCanvas",
      [](AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
          fitWidthReachesEveryCanvas(delegate, services, shots);
      }}},
    [] { storeBoard(canvasCount); }};
const road::WalkSet droppedCanvasWalks{
    {{"DroppedCanvasGoesBeside",
      [](AppDelegate& delegate, AppServices& services, const std::filesystem::path& shots) {
          droppedCanvasGoesBeside(delegate, services, shots);
      }}},
    [] { storeBoard(2, firstCanvasAt); }};
