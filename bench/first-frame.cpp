// Starts the program under Xvfb with the bench fonts and the 3,000 cold-catalogue fonts
// registered and times the first screen of Library previews: from the start to the line the
// program prints once the grid first draws its rows of card previews. One run first fills the
// fontconfig cache (kept outside the home) and the home's data files; then the median of three
// starts in that warm home, and the median of three starts each in a fresh, empty home:
//   BENCH first-frame-warm <ms> ms
//   BENCH first-frame-fresh <ms> ms
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTiming.hpp"
#include "ProgramUnderXvfb.hpp"
#include "platform/NumberFormat.hpp"

int main() {
    bench::ProgramUnderXvfb session("first-frame", GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_COLD_FONTS);
    (void)session.start(GLYPHMERE_PROGRAM);
    session.stop();
    std::vector<double> warm;
    for (int round = 0; round < 3; ++round) {
        warm.push_back(session.start(GLYPHMERE_PROGRAM));
        session.stop();
    }
    std::vector<double> fresh;
    for (int round = 0; round < 3; ++round) {
        session.freshHome();
        fresh.push_back(session.start(GLYPHMERE_PROGRAM));
        session.stop();
    }
    std::printf("BENCH first-frame-warm %s ms\n", glyphmere::NumberFormat::fixed(bench::median(warm), 1).c_str());
    std::printf("BENCH first-frame-fresh %s ms\n", glyphmere::NumberFormat::fixed(bench::median(fresh), 1).c_str());
    return 0;
}
