// The window enlarged and shrunk around a typeboard of 24 canvases in Fit-width mode, as a
// person waits for the board to settle, against Chromium resizing the board's developer
// handoff specimen, both watched the same way: the built program started as a process under
// Xvfb in a temporary home that holds the board (four canvases of each native kind, width
// 1200), the Spaces workspace opened with Control+2 and "Show every canvas" clicked (the board
// fits the width of its canvases, at its smallest zoom), then the window made 340 points wider,
// nearly the screen's width, so that more canvases come into view, and back, eight times. Each
// step runs from the resize to the last change of the window's picture before it rests for a
// second. Chromium's window gets the same steps.
//   BENCH board-resize-enlarge-p95 <ms> ms            (target <= 100 ms)
//   BENCH board-resize-enlarge-median <ms> ms
//   BENCH board-resize-shrink-p95 <ms> ms             (target <= 100 ms)
//   BENCH board-resize-shrink-median <ms> ms
//   BENCH board-resize-enlarge-chromium-p95 <ms> ms
//   BENCH board-resize-shrink-chromium-p95 <ms> ms
//   BENCH board-resize-enlarge-vs-chromium <r> x      (p95 over p95)
#include <cstdio>
#include <string>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "BoardBench.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;
using Clock = bench::ScreenWatch::Clock;

namespace {

struct Steps {
    std::vector<double> enlarge, shrink;
};

// The window made `wider` points wider and back to its size, `times` times; each step's
// milliseconds to the window's last change.
Steps resizeSteps(bench::DesktopSession& session, bench::ScreenWatch& screen, bench::Watcher& watcher,
                  Window window, int wider, int times, const std::string& what) {
    Display* display = screen.display();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    (void)watcher.lastChange(window, Clock::now(), 1000, what);
    Steps steps;
    for (int step = 0; step < times * 2; ++step) {
        const bool enlarge = step % 2 == 0;
        const auto start = Clock::now();
        XResizeWindow(display, window, attributes.width + (enlarge ? wider : 0), attributes.height);
        XSync(display, False);
        const double ms = watcher.lastChange(window, start, 1000, what);
        if (ms == 0) session.fail(what + ": a resize changed nothing on the screen");
        (enlarge ? steps.enlarge : steps.shrink).push_back(ms);
    }
    return steps;
}

}  // namespace

int main() {
    bench::DesktopSession session("board-resize", GLYPHMERE_BENCH_FONTS_CONF, "");
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    bench::Watcher watcher(session, screen);

    const TypeBoard board = bench::boardOf24Canvases();
    const bench::ShownBoard shown = bench::showEveryCanvas(session, screen, watcher, board);
    const Steps steps = resizeSteps(session, screen, watcher, shown.window, 340, 8, "the board");
    bench::DesktopSession::stop(shown.program);

    const auto [chromium, browser] =
        bench::showSpecimen(session, watcher, board, shown.attributes.width, shown.attributes.height);
    const Steps peer = resizeSteps(session, screen, watcher, browser, 340, 8, "the specimen in Chromium");
    bench::DesktopSession::stop(chromium);

    const double p95 = bench::percentile95(steps.enlarge), peerP95 = bench::percentile95(peer.enlarge);
    bench::print("board-resize-enlarge-p95", p95, 1, "ms", "<= 100 ms");
    bench::print("board-resize-enlarge-median", bench::median(steps.enlarge), 1, "ms");
    bench::print("board-resize-shrink-p95", bench::percentile95(steps.shrink), 1, "ms", "<= 100 ms");
    bench::print("board-resize-shrink-median", bench::median(steps.shrink), 1, "ms");
    bench::print("board-resize-enlarge-chromium-p95", peerP95, 1, "ms");
    bench::print("board-resize-shrink-chromium-p95", bench::percentile95(peer.shrink), 1, "ms");
    std::printf("BENCH board-resize-enlarge-vs-chromium %s x\n",
                NumberFormat::fixed(p95 / peerP95, 2).c_str());
    return 0;
}
