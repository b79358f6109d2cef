// The program's resident size with the 3,000 cold-catalogue fonts on top of the bench fonts:
// started under Xvfb in a temporary home, once to fill the fontconfig cache and the home's
// data files, then again until the Library grid has drawn its first screen of rows and the
// resident size has settled (it moved less than 1 MB over 5 s, or 120 s passed):
//   BENCH library-rss <MB> MB
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "ProgramUnderXvfb.hpp"
#include "platform/NumberFormat.hpp"

int main() {
    using namespace std::chrono_literals;
    bench::ProgramUnderXvfb session("library-rss", GLYPHMERE_BENCH_FONTS_CONF, GLYPHMERE_COLD_FONTS);
    (void)session.start(GLYPHMERE_PROGRAM);
    session.stop();
    (void)session.start(GLYPHMERE_PROGRAM);
    const auto deadline = bench::Clock::now() + 120s;
    std::deque<double> samples;  // the last 5 s, every 500 ms
    while (bench::Clock::now() < deadline) {
        std::this_thread::sleep_for(500ms);
        samples.push_back(session.residentMegabytes());
        if (samples.size() > 11) samples.pop_front();
        if (samples.size() == 11 && *std::max_element(samples.begin(), samples.end()) -
                                            *std::min_element(samples.begin(), samples.end()) <
                                        1)
            break;
    }
    const double megabytes = samples.back();
    session.stop();
    std::printf("BENCH library-rss %s MB\n", glyphmere::NumberFormat::fixed(megabytes, 1).c_str());
    return 0;
}
