// The main thread's share of one committed Spaces edit, on a spaces.json of 200, 2,000 and
// 20,000 typeboards in one space. The target is on the commit's own share, the figure that grew
// with the typeboards when every commit encoded and wrote the whole file on the main thread:
// the store's update call plus the callbacks it then runs on the main context until the edit
// is in the file, without the window.
//   BENCH spaces-commit-<N>-store-main-thread <ms> ms   (median; target below 4 ms)
//   BENCH spaces-commit-store-main-thread-target 4 ms
// Beside it, the same edit as a person makes it, in the program itself (its own composition
// root, started with no switches) under Xvfb, the middle typeboard open: a size typed into the
// inspector's Size field, then Return, sent through the X server. Each size runs in a process
// of its own, as the program starts once per process.
//   BENCH spaces-commit-<N>-main-thread <ms> ms   (median)
// is every piece of work the main context runs from the Return key until the edit is in the
// file and the main context has nothing left to run: the key's handling, the commit, the
// views' refresh and frames, the debounced save's timer and the written save's completion.
// The main context is run by hand, so the waits between (the save's delay, the write on its
// queue) are not counted.
//   BENCH spaces-commit-<N>-written-after <s> s   (median time from Return to the file)
//   BENCH spaces-commit-<N>-handling <ms> ms   (median)
// is the part of the main thread's share before the window's first frame after Return: every
// piece of main-context work from the Return key's arrival (both key events, the commit, the
// undo step, the store's handoff, the views' updates and whatever work runs before the frame)
// until the frame clock starts the frame's phases (its update, layout and paint).
//   BENCH spaces-commit-<N>-new-layout-frame <ms> ms   (median wall time from Return to the
//       end of the first frame that paints the canvas laid out with the typed size)
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "MainContextWork.hpp"
#include "ProgramUnderXvfb.hpp"
#include "app/shell/AppServices.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/CanvasNativeView.hpp"
#include "spaces/views/CanvasWorkspaceView.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "ui-checks/UiCheckSupport.hpp"

#include "road/RoadMain.hpp"
#include "support/Road.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;
using bench::busyUntil;
using bench::Clock;
using bench::FrameStart;
using bench::milliseconds;

namespace {

constexpr double targetMilliseconds = 4;

void print(const std::string& name, double value, const char* unit, int decimals) {
    std::printf("BENCH %s %s %s\n", name.c_str(), NumberFormat::fixed(value, decimals).c_str(), unit);
    std::fflush(stdout);
}

struct Figures {
    std::vector<double> mainThread, writtenAfter, handling, newLayoutFrame;
};

// Marks the first frame phase a frame clock runs after being armed.
void markFrameStart(GdkFrameClock*, gpointer self) {
    auto& start = *static_cast<FrameStart*>(self);
    if (!start.at) start.at = Clock::now();
}

// The end of the first frame after Return whose paint shows a canvas laid out anew: the
// views' plans are handed over before a frame's layout, and a new plan is drawn in the paint
// of the frame that follows.
struct NewLayoutFrame {
    std::optional<Clock::time_point> at;
    std::function<bool()> shown;
    static void mark(GdkFrameClock*, gpointer self) {
        auto& frame = *static_cast<NewLayoutFrame*>(self);
        if (!frame.at && frame.shown && frame.shown()) frame.at = Clock::now();
    }
};

// Whether a view's plan sets a text at the size.
bool setsSize(const CanvasPlan& plan, double size) {
    return std::any_of(plan.elements.begin(), plan.elements.end(), [&](const CanvasElement& element) {
        return element.text && element.style && element.style->size == size;
    });
}

Gtk::Widget* named(Gtk::Widget& root, const std::string& name) {
    if (root.get_name().raw() == name) return &root;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Widget* found = named(*child, name)) return found;
    return nullptr;
}

Figures commits(AppDelegate& delegate, AppServices& services, int boards, int runs) {
    StudioStore& store = services.library()->studio();
    uicheck::waitUntil([&] { return !store.loading(); }, "the Spaces document read");
    uicheck::require(store.url() == Locations::dataFolder() / "spaces.json",
                     "the store reads the bench file");
    uicheck::require(store.error().empty() && store.state().spaces.size() == 1 &&
                         store.state().spaces[0].boards.size() == std::size_t(boards),
                     "the store holds the bench document");
    const std::string boardID = *store.focusedBoard();
    // Nothing that blinks or fades keeps the main context busy meanwhile.
    Gtk::Settings::get_default()->property_gtk_cursor_blink() = false;
    Gtk::Settings::get_default()->property_gtk_overlay_scrolling() = false;

    services.setWorkspace(WorkspaceMode::spaces);
    uicheck::settle();
    auto& host = dynamic_cast<EditorHost&>(delegate.workspaceWindows().host(WorkspaceMode::spaces));
    StudioView& studio = *host.studioView();
    uicheck::waitUntil([&] { return studio.editor() && studio.editor()->get_mapped(); },
                       "the board editor shows");
    uicheck::settle();
    int saves = 0;
    auto counted = store.signalSavedAt().connect([&] { ++saves; });

    // The window's frame clock marks the first frame phase it runs after Return.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(studio.editor()->gobj()));
    uicheck::require(clock != nullptr, "the editor's window has a frame clock");
    FrameStart frame;
    std::vector<gulong> marks;
    for (const char* phase : {"before-paint", "update", "layout", "paint", "after-paint"})
        marks.push_back(g_signal_connect(clock, phase, G_CALLBACK(markFrameStart), &frame));
    NewLayoutFrame layoutFrame;
    marks.push_back(g_signal_connect(clock, "after-paint", G_CALLBACK(NewLayoutFrame::mark), &layoutFrame));
    CanvasWorkspaceView& workspace = studio.editor()->workspace();
    // The style the inspector's Size field edits.
    const TypeBoardEditorModel& model = studio.editor()->model();
    const road::StylePlace place{boardID, model.direction().id, rawName(model.role())};

    Figures figures;
    Display* display = road::xdisplay();
    const KeyCode returnKey = XKeysymToKeycode(display, XK_Return);
    for (int run = 0; run < runs; ++run) {
        const double size = 41 + run;
        auto* field = dynamic_cast<StudioTypeNumberControl*>(named(*studio.editor(), "spaces-size"));
        uicheck::require(field != nullptr, "the inspector shows Size");
        road::typeOver(GTK_WIDGET(field->entry().gobj()),
                       NumberFormat::integer(static_cast<long long>(size)));
        uicheck::settle();
        uicheck::require(!store.saveOutstanding(), "typing alone saves nothing");
        const int savesBefore = saves;

        frame.at.reset();
        layoutFrame.at.reset();
        layoutFrame.shown = [&workspace, size] {
            for (const CanvasWorkspaceItem& canvas : workspace.metrics().canvases)
                if (CanvasNativeView* view = workspace.canvasView(canvas.id);
                    view && setsSize(view->plan(), size))
                    return true;
            return false;
        };
        double handling = 0;
        const auto start = Clock::now();
        XTestFakeKeyEvent(display, returnKey, True, CurrentTime);
        XTestFakeKeyEvent(display, returnKey, False, CurrentTime);
        XFlush(display);
        const double busy =
            busyUntil([&] { return saves > savesBefore && !store.saveOutstanding() && layoutFrame.at; },
                      &frame, &handling);
        figures.writtenAfter.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        figures.mainThread.push_back(busy);
        figures.handling.push_back(handling);
        figures.newLayoutFrame.push_back(milliseconds(*layoutFrame.at - start));

        uicheck::require(store.error().empty(), "the edit is saved: " + store.error());
        const DesignSpace& space = store.state().spaces[0];
        const auto board = std::find_if(space.boards.begin(), space.boards.end(),
                                        [&](const TypeBoard& b) { return b.id == boardID; });
        uicheck::require(
            board != space.boards.end() && road::holds(Json(*board), place, "size", size),
            "Return commits the typed size " + NumberFormat::integer(static_cast<long long>(size)));
    }
    counted.disconnect();
    for (gulong mark : marks) g_signal_handler_disconnect(clock, mark);
    // The file holds the last edit.
    std::ifstream in(store.url(), std::ios::binary);
    uicheck::require(road::holds(Json::parse(in), place, "size", 41 + runs - 1),
                     "the file holds the last edit");
    return figures;
}

// One size in this process: the program started as a person starts it, its window given the
// keyboard once the Library has loaded, then the edits.
int measure(int boards, char* program) {
    Figures figures;
    const fs::path shots = Locations::makeTemporaryFolder("spaces-commit-shots-");
    std::string shotsArgument = shots.string(), walk = "commits";
    char* arguments[] = {program, shotsArgument.data(), walk.data(), nullptr};
    const int status = road::runWalk(
        3, arguments, {{walk, [&](AppDelegate& delegate, AppServices& services, const fs::path&) {
                            figures = commits(delegate, services, boards, boards >= 20'000 ? 9 : 15);
                        }}});
    fs::remove_all(shots);
    if (status != 0) return status;
    const std::string name = "spaces-commit-" + std::to_string(boards);
    print(name + "-main-thread", bench::median(figures.mainThread), "ms", 3);
    print(name + "-written-after", bench::median(figures.writtenAfter), "s", 3);
    print(name + "-handling", bench::median(figures.handling), "ms", 3);
    print(name + "-new-layout-frame", bench::median(figures.newLayoutFrame), "ms", 3);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return measure(std::atoi(argv[1]), argv[0]);
    bench::ProgramUnderXvfb display("spaces-commit", GLYPHMERE_BENCH_FONTS_CONF, "");
    unsetenv("GLYPHMERE_BENCH_FIRST_FRAME");
    for (int boards : {200, 2'000, 20'000}) {
        const fs::path store = Locations::makeTemporaryFolder("spaces-commit-store-") / "spaces.json";
        bench::writeSpacesDocument(store, boards);
        print("spaces-commit-" + std::to_string(boards) + "-store-main-thread",
              bench::storeCommits(store, boards, boards >= 20'000 ? 9 : 15), "ms", 3);
        fs::remove_all(store.parent_path());
        bench::writeSpacesDocument(Locations::dataFolder() / "spaces.json", boards);
        const pid_t child = bench::spawn({argv[0], std::to_string(boards)}, -1);
        int status = 0;
        if (child == 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "spaces-commit: the run on %d typeboards failed\n", boards);
            return 1;
        }
    }
    print("spaces-commit-store-main-thread-target", targetMilliseconds, "ms", 0);
    return 0;
}
