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
#include "BoardBench.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;
using Clock = bench::ScreenWatch::Clock;

namespace {

// Control+wheel notches over the middle of the region (window coordinates), `perTurn` one way
// then back, `turns` times; each step's milliseconds to the region's last change.
std::vector<double> zoomSteps(bench::DesktopSession& session, bench::ScreenWatch& screen,
                              bench::Watcher& watcher, Window window, XRectangle region, int perTurn,
                              int turns, int& missed, const std::string& what) {
    Display* display = screen.display();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XTestFakeMotionEvent(display, -1, attributes.x + region.x + region.width / 2,
                         attributes.y + region.y + region.height / 2, CurrentTime);
    XSync(display, False);
    (void)watcher.lastChange(window, Clock::now(), 1000, what);
    std::vector<double> steps;
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    for (int turn = 0; turn < turns * 2; ++turn) {
        XTestFakeKeyEvent(display, control, True, CurrentTime);
        XSync(display, False);
        (void)watcher.lastChange(window, Clock::now(), 300, what);
        const unsigned wheel = turn % 2 == 0 ? 4 : 5;
        for (int notch = 0; notch < perTurn; ++notch) {
            const auto start = Clock::now();
            XTestFakeButtonEvent(display, wheel, True, CurrentTime);
            XTestFakeButtonEvent(display, wheel, False, CurrentTime);
            XSync(display, False);
            const double step = watcher.lastChange(window, start, 1000, what, region);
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
        session.fail(what + ": most zoom notches changed nothing on the screen");
    return steps;
}

}  // namespace

int main() {
    bench::DesktopSession session("board-zoom", GLYPHMERE_BENCH_FONTS_CONF, "");
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    bench::Watcher watcher(session, screen);

    const TypeBoard board = bench::boardOf24Canvases();
    const bench::ShownBoard shown = bench::showEveryCanvas(session, screen, watcher, board);
    const Window window = shown.window;
    const XWindowAttributes& attributes = shown.attributes;
    int missed = 0, peerMissed = 0;
    const std::vector<double> steps =
        zoomSteps(session, screen, watcher, window, {567, 184, 673, 634}, 6, 2, missed, "the board");
    bench::DesktopSession::stop(shown.program);

    // The same board's specimen in Chromium, its window as large as the program's.
    const auto [chromium, browser] =
        bench::showSpecimen(session, watcher, board, attributes.width, attributes.height);
    const std::vector<double> peerSteps = zoomSteps(
        session, screen, watcher, browser,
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
