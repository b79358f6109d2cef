// The Library's start over a large folder of fonts (30,000 families, or 100,000 for the
// start-100000 program built from this source) as a person waits for it: the built program
// started as a process under Xvfb with the generated fonts in ~/.local/share/fonts of a
// temporary home, its window grabbed every few milliseconds, beside fc-list over the same fonts
// as a whole process in the same run. The first start reads the fonts with an empty fontconfig
// cache (cold), after a cold fc-list with an empty cache of its own; three more start in that
// warm home, each after a warm fc-list. The first previews are the first frame within 1 % of
// the settled window. In each start, once the window has settled, a click in the middle of the
// grid's scroll bar, timed to the grid's first move. <n> is the font count:
//   BENCH start-<n>-previews-cold <ms> ms           (exec to the first previews, cold)
//   BENCH start-<n>-fc-list-cold <ms> ms
//   BENCH start-<n>-previews-cold-vs-fc-list <r> x  (target <= 1.1 x)
//   BENCH start-<n>-previews-warm <ms> ms           (median; target <= 500 ms at 30,000, 1500 ms at 100,000)
//   BENCH start-<n>-fc-list-warm <ms> ms            (median)
//   BENCH start-<n>-previews-warm-vs-fc-list <r> x
//   BENCH start-<n>-window-cold <ms> ms             (the first frame; target <= 1000 ms)
//   BENCH start-<n>-window-warm <ms> ms             (target <= 1000 ms, median)
//   BENCH start-<n>-settled-warm <ms> ms            (the last change of the window, median)
//   BENCH start-<n>-scroll-first-move <ms> ms       (target <= 100 ms, median of every start)
//   BENCH start-<n>-scroll-settled <ms> ms          (the grid's last change after the click, median)
//   BENCH start-<n>-resident-after-scroll <MB> MB   (median; target <= 250 MB at 30,000, 600 MB at 100,000)
// Last, a start with the caches gone (cold again), quit with Ctrl+Q as soon as its window
// shows, while the catalogue still loads:
//   BENCH quit-during-start-<n> <ms> ms             (Ctrl+Q to the process's end, target <= 1000 ms)
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "ScreenWatch.hpp"
#include "SpawnedRun.hpp"

namespace {

using Clock = bench::ScreenWatch::Clock;

struct Start {
    double window = 0, previews = 0, settled = 0, firstMove = 0, scrollSettled = 0, resident = 0;
};

// fc-list over the session's fonts as a whole process, in milliseconds; with `cacheFolder`, a
// configuration like the session's whose cache is that folder (empty: a cold listing).
double fcList(bench::DesktopSession& session, const bench::fs::path& cacheFolder = {}) {
    const std::string sessionConf = std::getenv("FONTCONFIG_FILE");
    if (!cacheFolder.empty()) {
        const bench::fs::path conf = session.root() / "fc-list-cold.conf";
        std::ifstream in(sessionConf);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string cache = (session.root() / "fontconfig-cache").string();
        text.replace(text.find(cache), cache.size(), cacheFolder.string());
        std::ofstream(conf) << text;
        setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
    const bench::SpawnedRun run = bench::spawnAndWait({"fc-list"}, "/dev/null");
    setenv("FONTCONFIG_FILE", sessionConf.c_str(), 1);
    if (!run.ok) session.fail("fc-list failed");
    return run.seconds * 1000;
}

// A returning user's setting: the tour was seen, so nothing covers the grid.
void tourSeen(const bench::DesktopSession& session) {
    const bench::fs::path folder = session.home() / ".config/Glyphmere";
    bench::fs::create_directories(folder);
    std::ofstream(folder / "defaults.json") << "{\"glyphmere.onboardingComplete\": true}\n";
}

Start run(bench::DesktopSession& session, bench::ScreenWatch& screen, const std::string& program) {
    tourSeen(session);
    const auto started = Clock::now();
    const pid_t pid = session.start({program});
    const auto watch = screen.watch(pid, started, 3, 0, 300);
    if (watch.frames.empty()) session.fail(program + " showed no window within 300 s");
    Start result{watch.frames.front().ms, watch.arrivedMs, watch.settledMs};

    const Window window = screen.windowOf(pid);
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(screen.display(), window, &attributes))
        session.fail("the main window could not be read");
    // The grid's scroll bar runs down the window's right edge; the grid is what lies left of it.
    const XRectangle grid{0, 0, static_cast<unsigned short>(attributes.width - 24),
                          static_cast<unsigned short>(attributes.height)};
    Display* display = screen.display();
    XTestFakeMotionEvent(display, -1, attributes.x + attributes.width - 5,
                         attributes.y + attributes.height / 2, CurrentTime);
    XSync(display, False);
    const auto before = screen.pictureHash(window, grid);
    if (!before) session.fail("the grid could not be read");
    const auto clicked = Clock::now();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    const auto moved = screen.firstChange(window, clicked, grid, *before, 30000);
    if (!moved) session.fail("a click in the grid's scroll bar moved nothing within 30 s");
    result.firstMove = *moved;
    const auto rested = screen.lastChange(window, clicked, 1000, grid);
    if (!rested) session.fail("the grid did not rest within 120 s of a click in its scroll bar");
    result.scrollSettled = std::max(*moved, *rested);  // 0: no change after the first move
    result.resident = bench::residentTreeMegabytes(pid);
    bench::DesktopSession::stop(pid);
    return result;
}

// A cold start, quit by Ctrl+Q once its window shows: the time from the keys to the end of the
// process, as waitpid sees it.
double quitDuringStart(bench::DesktopSession& session, bench::ScreenWatch& screen,
                       const std::string& program) {
    session.freshHome();
    tourSeen(session);
    const auto started = Clock::now();
    const pid_t pid = session.start({program});
    Window window = 0;
    while ((window = screen.windowOf(pid)) == 0) {
        if (Clock::now() - started > std::chrono::seconds(300))
            session.fail(program + " showed no window within 300 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Display* display = screen.display();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        session.fail("the main window could not be read");
    XTestFakeMotionEvent(display, -1, attributes.x + attributes.width / 2,
                         attributes.y + attributes.height / 2, CurrentTime);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L), q = XKeysymToKeycode(display, XK_q);
    const auto asked = Clock::now();
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, q, True, CurrentTime);
    XTestFakeKeyEvent(display, q, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    waitpid(pid, nullptr, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
}

}  // namespace

int main() {
    const std::string program = GLYPHMERE_PROGRAM;
    const std::string count = std::to_string(GLYPHMERE_START_FONT_COUNT), name = "start-" + count;
    const bool large = GLYPHMERE_START_FONT_COUNT > 30000;
    bench::DesktopSession session(name, GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_START_FONTS);
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    const double fcCold = fcList(session, session.root() / "fc-list-cold-cache");
    const Start cold = run(session, screen, program);
    fcList(session);  // fills the session's cache, should the program not have
    std::vector<double> window, previews, fcWarm, settled, moves{cold.firstMove}, rests{cold.scrollSettled},
        resident{cold.resident};
    for (int round = 0; round < 3; ++round) {
        fcWarm.push_back(fcList(session));
        const Start warm = run(session, screen, program);
        window.push_back(warm.window);
        previews.push_back(warm.previews);
        settled.push_back(warm.settled);
        moves.push_back(warm.firstMove);
        rests.push_back(warm.scrollSettled);
        resident.push_back(warm.resident);
    }
    const double quit = quitDuringStart(session, screen, program);
    using bench::median;
    bench::print(name + "-previews-cold", cold.previews, 1, "ms");
    bench::print(name + "-fc-list-cold", fcCold, 1, "ms");
    bench::print(name + "-previews-cold-vs-fc-list", cold.previews / fcCold, 2, "x", "<= 1.1 x");
    bench::print(name + "-previews-warm", median(previews), 1, "ms", large ? "<= 1500 ms" : "<= 500 ms");
    bench::print(name + "-fc-list-warm", median(fcWarm), 1, "ms");
    bench::print(name + "-previews-warm-vs-fc-list", median(previews) / median(fcWarm), 2, "x");
    bench::print(name + "-window-cold", cold.window, 1, "ms", "<= 1000 ms");
    bench::print(name + "-window-warm", median(window), 1, "ms", "<= 1000 ms");
    bench::print(name + "-settled-warm", median(settled), 1, "ms");
    bench::print(name + "-scroll-first-move", median(moves), 1, "ms", "<= 100 ms");
    bench::print(name + "-scroll-settled", median(rests), 1, "ms");
    bench::print(name + "-resident-after-scroll", median(resident), 1, "MB",
                 large ? "<= 600 MB" : "<= 250 MB");
    bench::print("quit-during-start-" + count, quit, 1, "ms", "<= 1000 ms");
    return 0;
}
