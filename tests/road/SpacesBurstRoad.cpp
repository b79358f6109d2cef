// Spaces given new typeboards with Control+K in the real main window, over a space of 65
// typeboards: 100 presses one by one, each handled before the next, then 100 presses 0.1 s
// apart sent from a thread of their own while the main context runs, as quick keys come
// faster than the program makes typeboards. The memory the program holds once the burst is in
// stays near what it held after the same number made one by one, and the program still
// answers a key. Exits non-zero on the first failed requirement.
#include <gtkmm.h>  // before Xlib, whose macros break glibmm

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/window/EditorHost.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "road/RoadMain.hpp"
#include "road/SpacesRoadSupport.hpp"
#include "spaces/store/StudioStore.hpp"
#include "spaces/views/StudioView.hpp"
#include "spaces/views/TypeBoardEditor.hpp"
#include "support/Road.hpp"

using namespace glyphmere;
using uicheck::pass;
using uicheck::require;
using uicheck::waitUntil;

namespace {

constexpr int storedBoards = 65;
constexpr int presses = 100;

// The space of typeboards in the file before the program starts, the last one shown.
void storeBoards() {
    std::vector<std::string> names;
    for (int i = 0; i < storedBoards; ++i) names.push_back("Board " + std::to_string(i + 1));
    road::spaces::storeSpace(names, names.size() - 1);
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    uicheck::fail("/proc/self/status gives the resident size");
}

std::size_t boardCount(const StudioStore& store) {
    return store.state().spaces.empty() ? 0 : store.state().spaces.front().boards.size();
}

// Runs the main context until the store holds `count` typeboards and has written them, with
// a ceiling of its own: a burst under load takes longer than one step's.
void waitForBoards(StudioStore& store, std::size_t count, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!uicheck::waitFor([&] { return boardCount(store) >= count && !store.saveOutstanding(); }))
        if (std::chrono::steady_clock::now() > deadline) uicheck::fail(what + " (waited 10 minutes)");
    require(boardCount(store) == count,
            what + ": the store holds " + std::to_string(boardCount(store)) + " typeboards");
    require(store.error().empty(), what + ": the store reports no error (" + store.error() + ")");
}

void newTypeboardBurst(AppDelegate& delegate, AppServices& services) {
    StudioStore& store = services.library()->studio();
    StudioView& studio = openSpaces(delegate, services);
    require(boardCount(store) == storedBoards, "the store reads the stored typeboards");

    // One by one.
    for (int i = 1; i <= presses; ++i) {
        road::key(XK_k, road::control);
        waitUntil([&] { return boardCount(store) == std::size_t(storedBoards + i); },
                  "Control+K " + std::to_string(i) + " makes a typeboard");
    }
    waitForBoards(store, storedBoards + presses, "the typeboards made one by one");
    uicheck::settle();
    const double oneByOne = residentMegabytes();
    pass("100 typeboards made one by one: " + NumberFormat::fixed(oneByOne, 0) + " MB resident");

    // The burst, from a connection of its own while this thread runs the main context.
    const std::string display = DisplayString(road::xdisplay());
    std::thread keys([display] {
        Display* x = XOpenDisplay(display.c_str());
        if (!x) return;
        const KeyCode control = XKeysymToKeycode(x, XK_Control_L), k = XKeysymToKeycode(x, XK_k);
        const auto first = std::chrono::steady_clock::now();
        for (int i = 0; i < presses; ++i) {
            std::this_thread::sleep_until(first + i * std::chrono::milliseconds(100));
            XTestFakeKeyEvent(x, control, True, CurrentTime);
            XTestFakeKeyEvent(x, k, True, CurrentTime);
            XTestFakeKeyEvent(x, k, False, CurrentTime);
            XTestFakeKeyEvent(x, control, False, CurrentTime);
            XFlush(x);
        }
        XSync(x, False);
        XCloseDisplay(x);
    });
    waitForBoards(store, storedBoards + 2 * presses, "the burst of 100 Control+K");
    keys.join();
    uicheck::settle();
    const double afterBurst = residentMegabytes();
    require(afterBurst <= 1.3 * oneByOne,
            "after the burst the program holds at most 1.3 times what it held after the same typeboards "
            "made one by one (" +
                NumberFormat::fixed(afterBurst, 0) + " MB against " + NumberFormat::fixed(oneByOne, 0) +
                " MB)");
    pass("after the burst: " + NumberFormat::fixed(afterBurst, 0) + " MB resident");

    // It still answers: one more key makes one more typeboard, shown in the editor.
    road::key(XK_k, road::control);
    waitForBoards(store, storedBoards + 2 * presses + 1, "Control+K after the burst");
    waitUntil(
        [&] {
            return studio.editor() && studio.editor()->get_mapped() &&
                   store.focusedBoard() == studio.editor()->boardID() &&
                   studio.editor()->boardID() == store.state().spaces.front().boards.back().id;
        },
        "the editor shows the typeboard made last");
    pass("the program answers Control+K after the burst");
}

}  // namespace

const road::WalkSet burstWalks{
    {{"NewTypeboardBurst", [](AppDelegate& delegate, AppServices& services,
                              const std::filesystem::path&) { newTypeboardBurst(delegate, services); }}},
    storeBoards};
