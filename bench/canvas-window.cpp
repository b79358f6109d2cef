// The typeboard editor's real board under Xvfb: a board of 24 canvases (four of each native
// kind, width 1200, every one shown) in a 1600 x 1000 window, driven by input sent through the
// X server as a person gives it, drawn by the renderer the program chooses on this machine.
// Each step's frame time runs from the input to the end of the paint of the first frame of
// GTK's frame clock that shows its result, once the X server has taken that paint; before each
// step the clock has rested a refresh interval past the time it dates its last frame by, so
// no step waits for the clock to allow the next frame. Each gesture starts on a board at rest:
// every canvas drawn sharp at its zoom.
// (The zoom, as a person waits for it, is board-zoom's.)
// "BENCH canvas-window-scroll-p95 <ms> ms" (at 100 %, 20 wheel notches along the row of
// canvases, then 5 down and 5 up, twice) and
// "BENCH canvas-window-resize-p95 <ms> ms" (60 pointer steps of 3 points dragging the right
// edge handle of the selected website canvas at 50 %).
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "ProgramUnderXvfb.hpp"
#include "SpacesBench.hpp"
#include "platform/Defaults.hpp"
#include "platform/DrawingBackend.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasFrameOverlay.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "ui-checks/UiBoardEditor.hpp"
#include "ui-checks/UiEditorLibrary.hpp"

#include "support/Road.hpp"

using namespace glyphmere;

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double scroll = 0, resize = 0;
};

// Times steps of input against the window's frame clock.
class FrameTimer {
public:
    explicit FrameTimer(Gtk::Window& window) : window_(window) {
        clock_ = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()));
        if (!clock_) uicheck::fail("the bench window has a frame clock");
        g_object_ref(clock_);
        handler_ =
            g_signal_connect(clock_, "after-paint", G_CALLBACK(+[](GdkFrameClock* clock, FrameTimer* self) {
                                 // Inside a frame the clock answers the smoothed time
                                 // it schedules its next frame from.
                                 self->lastSlot_ = gdk_frame_clock_get_frame_time(clock);
                                 if (self->painted_ || !self->shown_ || !self->shown_()) return;
                                 // The paint counts once the X server has taken it.
                                 XSync(road::xdisplay(), False);
                                 self->painted_ = Clock::now();
                             }),
                             this);
    }
    ~FrameTimer() {
        g_signal_handler_disconnect(clock_, handler_);
        g_object_unref(clock_);
    }

    // Sends the input and answers the milliseconds until a painted frame shows what `shown`
    // looks for.
    double step(const std::function<void()>& input, std::function<bool()> shown, const std::string& what) {
        settleClock();
        painted_.reset();
        shown_ = std::move(shown);
        const auto start = Clock::now();
        input();
        XSync(road::xdisplay(), False);
        uicheck::waitUntil([&] { return painted_.has_value(); }, what + " painted");
        shown_ = nullptr;
        return std::chrono::duration<double, std::milli>(*painted_ - start).count();
    }

private:
    // Lets pending work run and the clock rest a refresh interval past its last frame. GTK
    // holds the next frame until a refresh interval past the smoothed time it dates the last
    // frame by, which can run up to half an interval ahead of the time that frame began.
    void settleClock() {
        for (int round = 0; round < 1000; ++round) {
            uicheck::waitForIdle("a step");
            const gint64 counter = gdk_frame_clock_get_frame_counter(clock_);
            GdkFrameTimings* last = gdk_frame_clock_get_timings(clock_, counter);
            gint64 interval = 0;
            gdk_frame_clock_get_refresh_info(clock_, 0, &interval, nullptr);
            if (interval <= 0) interval = 16667;
            const gint64 began = last ? gdk_frame_timings_get_frame_time(last) : 0;
            const gint64 resume = std::max(began, lastSlot_) + interval + 1000;
            uicheck::waitUntil([&] { return g_get_monotonic_time() >= resume; }, "the frame clock at rest");
            if (gdk_frame_clock_get_frame_counter(clock_) == counter) return;
        }
        uicheck::fail("the frame clock comes to rest");
    }

    Gtk::Window& window_;
    GdkFrameClock* clock_ = nullptr;
    gulong handler_ = 0;
    std::function<bool()> shown_;
    std::optional<Clock::time_point> painted_;
    // The smoothed frame time of the last frame painted.
    gint64 lastSlot_ = 0;
};

void button(unsigned number, bool press) {
    XTestFakeButtonEvent(road::xdisplay(), number, press ? True : False, CurrentTime);
}

Figures run() {
    const std::filesystem::path folder = Locations::makeTemporaryFolder("canvas-window-");
    Defaults defaults(folder / "defaults.json");

    TypeBoard board = bench::boardOf24Canvases();
    const std::string website = board.directions.front().id;
    DesignSpace space = DesignSpace::make();
    space.name = "Work";
    space.boards = {board};
    auto store = std::make_unique<StudioStore>(folder / "Quillnest" / "spaces.json", std::nullopt);
    const std::string spaceID = space.id;
    {
        StudioState state;
        state.spaces = {space};
        store->setState(state);
        uicheck::require(store->save(), "the store saves its document");
    }
    uicheck::EditorLibrary library;
    library.store = store.get();
    uicheck::StoredBoardEditing editing{*store, spaceID, board};

    Gtk::Window window;
    window.set_title("Glyphmere");
    window.set_default_size(1600, 1000);
    auto* editorWidget = uicheck::makeBoardEditor(library, editing, &defaults);
    TypeBoardEditor& editor = *editorWidget;
    TypeBoardEditorModel& model = editor.model();
    window.set_child(editor);
    window.present();
    uicheck::waitForMapped(GTK_WIDGET(window.gobj()), "the bench window");
    uicheck::settle();
    CanvasWorkspaceView& workspace = editor.workspace();
    uicheck::require(editor.toolbarRow().activate("every"), "\"Show every canvas\" is enabled");
    uicheck::waitUntil([&] { return workspace.metrics().canvases.size() == 24; }, "24 canvases on the board");
    model.setZoom(0.5);
    uicheck::settle();

    // Every canvas drawn at its zoom, none scaled and no tiles still to draw.
    auto rested = [&] {
        if (workspace.zooming()) return false;
        for (const CanvasWorkspaceItem& canvas : workspace.metrics().canvases) {
            const CanvasNativeView* view = workspace.canvasView(canvas.id);
            if (!view || !view->sharp() || view->settling()) return false;
        }
        return true;
    };
    auto waitRested = [&](const std::string& what) {
        uicheck::waitUntil(
            [&] {
                uicheck::settle();
                return rested();
            },
            what + " at rest");
    };

    Figures figures;
    auto frameTimer = std::make_unique<FrameTimer>(window);
    FrameTimer& timer = *frameTimer;
    Gtk::ScrolledWindow& scroller = workspace.scroller();
    const auto middle = road::screenPoint(GTK_WIDGET(scroller.gobj()));

    // Scroll at 100 %: the wheel alone, down then up.
    model.setZoom(1);
    uicheck::settle();
    const auto vertical = scroller.get_vadjustment();
    vertical->set_value(0);
    uicheck::settle();
    waitRested("the board before scrolling");
    road::moveTo(middle);
    std::vector<double> scrolls;
    const auto horizontal = scroller.get_hadjustment();
    auto notch = [&](unsigned wheelButton) {
        const double x = horizontal->get_value(), y = vertical->get_value();
        scrolls.push_back(timer.step(
            [&] {
                button(wheelButton, true);
                button(wheelButton, false);
            },
            [&] { return horizontal->get_value() != x || vertical->get_value() != y; }, "a scroll step"));
    };
    // Along the row of canvases (the wheel's right button), then down and up the tallest.
    for (int i = 0; i < 20; ++i) notch(7);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) notch(5);
        for (int i = 0; i < 5; ++i) notch(4);
    }
    figures.scroll = bench::percentile95(scrolls);

    // Resize at 50 %: the selected website canvas's right edge handle dragged outward.
    model.setZoom(0.5);
    uicheck::settle();
    vertical->set_value(0);
    scroller.get_hadjustment()->set_value(0);
    uicheck::settle();
    CanvasFrameOverlay* frame = workspace.frameOverlay(website);
    uicheck::require(frame && frame->active(), "the website canvas's frame is active");
    Gtk::Widget& edge = frame->handle(CanvasFrameEdge::right);
    auto from = road::screenPoint(GTK_WIDGET(edge.gobj()));
    const int windowBottom = road::screenPoint(GTK_WIDGET(window.gobj()), 0, window.get_height() - 1).second;
    if (from.second > windowBottom - 20) {
        // The handle's middle lies below the window: the board scrolls it into view.
        vertical->set_value(vertical->get_value() + (from.second - windowBottom) + 200);
        uicheck::settle();
        from = road::screenPoint(GTK_WIDGET(edge.gobj()));
    }
    waitRested("the board before a resize");
    road::moveTo(from);
    button(1, true);
    road::handled("a press on the edge handle");
    std::vector<double> resizes;
    for (int i = 1; i <= 60; ++i) {
        const std::size_t passes = workspace.passes();
        resizes.push_back(timer.step(
            [&] { XTestFakeMotionEvent(road::xdisplay(), -1, from.first + 3 * i, from.second, CurrentTime); },
            [&] { return workspace.passes() != passes; }, "a resize step"));
    }
    button(1, false);
    road::handled("the edge handle released");
    uicheck::require(model.frameInteraction == std::nullopt, "the resize drag ended");
    figures.resize = bench::percentile95(resizes);
    frameTimer.reset();

    window.unset_child();
    uicheck::settle();
    window.close();
    store.reset();
    std::filesystem::remove_all(folder);
    return figures;
}

}  // namespace

int main(int, char** argv) {
    bench::ProgramUnderXvfb display("canvas-window", GLYPHMERE_BENCH_FONTS_CONF, "");
    unsetenv("GLYPHMERE_BENCH_FIRST_FRAME");
    // The renderer the program itself would choose here.
    DrawingBackend::chooseForThisMachine();
    Figures figures;
    auto application =
        Gtk::Application::create("app.glyphmere.bench.canvas-window", Gio::Application::Flags::NON_UNIQUE);
    application->signal_activate().connect([&] {
        application->hold();
        figures = run();
        application->release();
    });
    if (application->run(1, argv) != 0) return 1;
    std::printf("BENCH canvas-window-scroll-p95 %s ms\n", NumberFormat::fixed(figures.scroll, 3).c_str());
    std::printf("BENCH canvas-window-resize-p95 %s ms\n", NumberFormat::fixed(figures.resize, 3).c_str());
    return 0;
}
