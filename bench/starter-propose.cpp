// Template construction of all 52 basic Latin letters at the style of an empty drawing
// (weight 0.09 em), preserving the weight, as the review sheet builds every missing letter.
// The figure is the median of its runs.
#include <cstdio>
#include <string>

#include "BenchTiming.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

int main() {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const VuveZirStarterStyle style(VuveZirProject::make("bench"), {}, 0.09, true);
    int built = 0;
    const double milliseconds = bench::medianMilliseconds(15, [&] {
        built = 0;
        for (const char letter : letters) {
            if (VuveZirStarterAssist::templateGlyph(std::string(1, letter), style, true, true)) ++built;
        }
    });
    if (built != 52) {
        std::fprintf(stderr, "only %d of the 52 letters were built\n", built);
        return 1;
    }
    std::printf("BENCH starter-templates-52 %s ms\n", NumberFormat::fixed(milliseconds, 1).c_str());
    return 0;
}
