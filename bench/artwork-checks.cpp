// The artwork check suite end to end (target: under 20 s, so "--self-test" stays usable):
// the fixture folder written into a fresh temporary folder and pushed through the import
// pipeline, the practice examples with their suggestions, persistence and both exporters.
// The figure is the median of three runs; the suite's own lines are not printed.
#include <cstdio>
#include <exception>
#include <sstream>

#include "BenchTiming.hpp"
#include "letterform/checks/VuveZirArtworkChecks.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

int main() {
    try {
        const double milliseconds = bench::medianMilliseconds(3, [] {
            std::ostringstream lines;
            VuveZirArtworkChecks::run(lines);
        });
        std::printf("BENCH artwork-checks-run %s s\n", NumberFormat::fixed(milliseconds / 1000, 2).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the artwork check suite failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
