// A Control+wheel zoom step on a typeboard of 24 canvases as a person waits for it, against
// Chromium zooming the board's developer handoff specimen, both watched the same way: the
// built program started as a process under Xvfb in a temporary home that holds the board
// (four canvases of each native kind, width 1200), the Spaces workspace opened with Control+2
// and "Show every canvas" clicked, then notches of the wheel with Control held over the
// board's middle, 6 in and 6 out, twice. Each step runs from the notch to the last change of
// the board's picture (grabbed from the X server every few milliseconds, windows over it such
// as a tooltip or Chromium's zoom bubble left out) before it rests for a second. Chromium
// gets the same notches over the specimen, in an application window of the same size.
//   BENCH board-zoom-step-p95 <ms> ms            (target <= 100 ms)
//   BENCH board-zoom-step-median <ms> ms
//   BENCH board-zoom-step-chromium-p95 <ms> ms
//   BENCH board-zoom-step-chromium-median <ms> ms
//   BENCH board-zoom-missed-notches <n> notches  (and -chromium-: notches that changed nothing)
//   BENCH board-zoom-step-vs-chromium <r> x      (p95 over p95, target <= 1.0 x)
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "ScreenWatch.hpp"
#include "SpacesBench.hpp"
#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "platform/NumberFormat.hpp"
#include "platform/TextEngine.hpp"
#include "spaces/export/DeveloperHandoff.hpp"
#include "spaces/store/StudioStore.hpp"

using namespace glyphmere;
using Clock = bench::ScreenWatch::Clock;

namespace {

class Watcher {
public:
    Watcher(bench::DesktopSession& session, bench::ScreenWatch& screen)
        : session_(session), screen_(screen) {}

    // Waits for the process's window and for its picture to rest for `quietMs`.
    Window waitForWindow(pid_t pid, const std::string& what) {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        Window window = 0;
        while (window == 0) {
            if (Clock::now() > deadline) session_.fail(what + " showed no window within 120 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            window = screen_.windowOf(pid);
        }
        (void)lastChange(window, Clock::now(), 1500, what);
        return window;
    }

    // The milliseconds from `from` to the last change of the window's picture before it rested
    // for `quietMs`; 0 when it did not change.
    double lastChange(Window window, Clock::time_point from, double quietMs, const std::string& what,
                      XRectangle region = {0, 0, 0x7fff, 0x7fff}) {
        if (const auto ms = screen_.lastChange(window, from, quietMs, region)) return *ms;
        session_.fail(what + " did not come to rest within 120 s");
    }

    // Control+wheel notches over the middle of the region (window coordinates), `perTurn` one
    // way then back, `turns` times; each step's milliseconds to the region's last change.
    std::vector<double> zoomSteps(Window window, XRectangle region, int perTurn, int turns, int& missed,
                                  const std::string& what) {
        Display* display = screen_.display();
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        XTestFakeMotionEvent(display, -1, attributes.x + region.x + region.width / 2,
                             attributes.y + region.y + region.height / 2, CurrentTime);
        XSync(display, False);
        (void)lastChange(window, Clock::now(), 1000, what);
        std::vector<double> steps;
        const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
        for (int turn = 0; turn < turns * 2; ++turn) {
            XTestFakeKeyEvent(display, control, True, CurrentTime);
            XSync(display, False);
            (void)lastChange(window, Clock::now(), 300, what);
            const unsigned wheel = turn % 2 == 0 ? 4 : 5;
            for (int notch = 0; notch < perTurn; ++notch) {
                const auto start = Clock::now();
                XTestFakeButtonEvent(display, wheel, True, CurrentTime);
                XTestFakeButtonEvent(display, wheel, False, CurrentTime);
                XSync(display, False);
                const double step = lastChange(window, start, 1000, what, region);
                // A notch that changed nothing within the rest is counted apart.
                if (step == 0)
                    ++missed;
                else
                    steps.push_back(step);
            }
            XTestFakeKeyEvent(display, control, False, CurrentTime);
            XSync(display, False);
        }
        if (steps.size() < static_cast<std::size_t>(missed))
            session_.fail(what + ": most zoom notches changed nothing on the screen");
        return steps;
    }

private:
    bench::DesktopSession& session_;
    bench::ScreenWatch& screen_;
};

}  // namespace

int main() {
    bench::DesktopSession session("board-zoom", GLYPHMERE_BENCH_FONTS_CONF, "");
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    Display* display = screen.display();
    Watcher watcher(session, screen);

    // The home holds the board; the first-run tour was seen.
    const TypeBoard board = bench::boardOf24Canvases();
    {
        Defaults defaults(Locations::configFolder() / "defaults.json");
        defaults.set("glyphmere.onboardingComplete", true);
        DesignSpace space = DesignSpace::make();
        space.name = "Work";
        space.boards = {board};
        StudioStore store(Locations::dataFolder() / "spaces.json", std::nullopt);
        StudioState state;
        state.spaces = {space};
        store.setState(state);
        if (!store.save()) session.fail("the board could not be stored");
    }

    const pid_t program = session.start({GLYPHMERE_PROGRAM});
    const Window window = watcher.waitForWindow(program, "the program");
    XTestFakeMotionEvent(display, -1, 620, 425, CurrentTime);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L), two = XKeysymToKeycode(display, XK_2);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, two, True, CurrentTime);
    XTestFakeKeyEvent(display, two, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    if (watcher.lastChange(window, Clock::now(), 1500, "the Spaces workspace") == 0)
        session.fail("Control+2 did not open the Spaces workspace");
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // The toolbar's "Canvases" menu and its "Show every canvas", and the board's middle, at
    // their places in the window's default size.
    if (attributes.width != 1240 || attributes.height != 850)
        session.fail("the window is not 1240 x 850, the size the toolbar's places are read in");
    auto click = [&](int px, int py, const std::string& what) {
        XTestFakeMotionEvent(display, -1, attributes.x + px, attributes.y + py, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        if (watcher.lastChange(window, Clock::now(), 1500, what) == 0)
            session.fail(what + " changed nothing");
    };
    click(1083, 119, "the Canvases menu");
    click(1081, 198, "\"Show every canvas\"");
    int missed = 0, peerMissed = 0;
    const std::vector<double> steps =
        watcher.zoomSteps(window, {567, 184, 673, 634}, 6, 2, missed, "the board");
    bench::DesktopSession::stop(program);

    // The same board's specimen in Chromium, its window as large as the program's.
    std::filesystem::create_directories(session.root() / "handoff");
    const std::filesystem::path package = DeveloperHandoff::write(
        "Bench", {board}, bench::installedCatalogue([](const ListedFace&) { return true; }),
        session.root() / "handoff");
    const pid_t chromium = session.start(
        {"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
         "--user-data-dir=" + (session.root() / "chromium").string(), "--window-position=0,0",
         "--window-size=" + std::to_string(attributes.width) + "," + std::to_string(attributes.height),
         "--app=file://" + (package / "index.html").string()});
    const Window browser = watcher.waitForWindow(chromium, "Chromium");
    const std::vector<double> peerSteps = watcher.zoomSteps(
        browser,
        {0, 0, static_cast<unsigned short>(attributes.width), static_cast<unsigned short>(attributes.height)},
        6, 2, peerMissed, "the specimen in Chromium");
    bench::DesktopSession::stop(chromium);

    const double p95 = bench::percentile95(steps), peerP95 = bench::percentile95(peerSteps);
    bench::print("board-zoom-step-p95", p95, 1, "ms", "<= 100 ms");
    bench::print("board-zoom-step-median", bench::median(steps), 1, "ms");
    bench::print("board-zoom-step-chromium-p95", peerP95, 1, "ms");
    bench::print("board-zoom-step-chromium-median", bench::median(peerSteps), 1, "ms");
    std::printf("BENCH board-zoom-missed-notches %d notches\n", missed);
    std::printf("BENCH board-zoom-chromium-missed-notches %d notches\n", peerMissed);
    std::printf("BENCH board-zoom-step-vs-chromium %s x  target <= 1.0 x\n",
                NumberFormat::fixed(p95 / peerP95, 2).c_str());
    return 0;
}
