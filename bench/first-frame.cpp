// The Library's start as a person waits for it, against font-manager in the same minutes: the
// built program started as a process under Xvfb, with the bench fonts and 3,000 extra fonts in
// ~/.local/share/fonts of a temporary home, its window grabbed every few milliseconds. The
// first previews are the first frame within 1 % of the settled window (the last change);
// the resident size is read 10 s after them. One start of each fills the fontconfig cache and
// the home's data files; then three second starts of each in turn in that warm home, and
// three starts of each in a fresh, empty home (the fonts kept). Medians, ratios pair by pair:
//   BENCH first-frame-warm <ms> ms                   (target <= 400 ms)
//   BENCH first-frame-warm-font-manager <ms> ms
//   BENCH first-frame-warm-vs-font-manager <r> x     (target <= 0.15 x)
//   BENCH first-frame-fresh ... (target <= 600 ms), -font-manager, -vs-font-manager (<= 0.15 x)
//   BENCH first-frame-warm-settle <ms> ms and -font-manager
//   BENCH library-rss <MB> MB                        (target <= 120 MB, warm)
//   BENCH library-rss-font-manager <MB> MB
//   BENCH library-rss-vs-font-manager <r> x          (target <= 0.85 x)
#include <cstdio>
#include <string>
#include <vector>

#include "BenchPrint.hpp"
#include "BenchTiming.hpp"
#include "DesktopSession.hpp"
#include "ScreenWatch.hpp"

namespace {

struct Start {
    double previews = 0, settled = 0, megabytes = 0;
};

Start run(bench::DesktopSession& session, bench::ScreenWatch& screen, const std::string& program,
          double memoryAfter) {
    const auto started = bench::ScreenWatch::Clock::now();
    const pid_t pid = session.start({program});
    const auto watch = screen.watch(pid, started, 3, memoryAfter, 180);
    bench::DesktopSession::stop(pid);
    if (watch.frames.empty()) session.fail(program + " showed no window within 180 s");
    return {watch.arrivedMs, watch.settledMs, watch.megabytes};
}

std::vector<double> ratios(const std::vector<Start>& a, const std::vector<Start>& b, double Start::*figure) {
    std::vector<double> result;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) result.push_back(a[i].*figure / b[i].*figure);
    return result;
}

std::vector<double> figures(const std::vector<Start>& starts, double Start::*figure) {
    std::vector<double> result;
    for (const Start& start : starts) result.push_back(start.*figure);
    return result;
}

}  // namespace

int main() {
    const std::string program = GLYPHMERE_PROGRAM, peer = "font-manager";
    bench::DesktopSession session("first-frame", GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_COLD_FONTS);
    bench::ScreenWatch screen;
    if (!screen.open()) session.fail("the display could not be opened");
    (void)run(session, screen, program, 0);
    (void)run(session, screen, peer, 0);
    std::vector<Start> warm, warmPeer, fresh, freshPeer;
    for (int round = 0; round < 3; ++round) {
        warm.push_back(run(session, screen, program, 10));
        warmPeer.push_back(run(session, screen, peer, 10));
    }
    for (int round = 0; round < 3; ++round) {
        session.freshHome();
        fresh.push_back(run(session, screen, program, 0));
        session.freshHome();
        freshPeer.push_back(run(session, screen, peer, 0));
    }
    using bench::median;
    bench::print("first-frame-warm", median(figures(warm, &Start::previews)), 1, "ms", "<= 400 ms");
    bench::print("first-frame-warm-font-manager", median(figures(warmPeer, &Start::previews)), 1, "ms");
    bench::print("first-frame-warm-vs-font-manager", median(ratios(warm, warmPeer, &Start::previews)), 2, "x",
                 "<= 0.15 x");
    bench::print("first-frame-fresh", median(figures(fresh, &Start::previews)), 1, "ms", "<= 600 ms");
    bench::print("first-frame-fresh-font-manager", median(figures(freshPeer, &Start::previews)), 1, "ms");
    bench::print("first-frame-fresh-vs-font-manager", median(ratios(fresh, freshPeer, &Start::previews)), 2,
                 "x", "<= 0.15 x");
    bench::print("first-frame-warm-settle", median(figures(warm, &Start::settled)), 1, "ms");
    bench::print("first-frame-warm-settle-font-manager", median(figures(warmPeer, &Start::settled)), 1, "ms");
    bench::print("library-rss", median(figures(warm, &Start::megabytes)), 1, "MB", "<= 120 MB");
    bench::print("library-rss-font-manager", median(figures(warmPeer, &Start::megabytes)), 1, "MB");
    bench::print("library-rss-vs-font-manager", median(ratios(warm, warmPeer, &Start::megabytes)), 2, "x",
                 "<= 0.85 x");
    return 0;
}
