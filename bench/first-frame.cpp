// Starts the program under Xvfb with the bench fonts and the 3,000 cold-catalogue fonts in
// a temporary home and times the first screen of Library previews: from the start to the
// line the program prints once the grid first draws rows. One run first fills the
// fontconfig cache and the home's data files; then the median of three starts:
//   BENCH first-frame <ms> ms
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
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        times.push_back(session.start(GLYPHMERE_PROGRAM));
        session.stop();
    }
    std::printf("BENCH first-frame %s ms\n", glyphmere::NumberFormat::fixed(bench::median(times), 1).c_str());
    return 0;
}
