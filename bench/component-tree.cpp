// Resolving a glyph through eight levels of empty glyphs that each use the next sixteen
// times (16^7 paths, were each followed): the median of 21 resolutions.
//   BENCH component-tree-resolve <ms> ms
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/document/VuveZirDesign.hpp"

using namespace glyphmere;

int main() {
    const std::string levels = "ABCDEFGH";
    VuveZirGlyphSet glyphs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        VuveZirGlyph glyph;
        glyph.character = levels.substr(i, 1);
        if (i + 1 < levels.size()) {
            std::vector<VuveZirComponentUse> uses;
            for (int u = 0; u < 16; ++u) {
                VuveZirComponentUse use;
                use.source = levels.substr(i + 1, 1);
                use.y = u * 0.01;
                uses.push_back(use);
            }
            glyph.components = uses;
        }
        glyphs.emplace(glyph.character, glyph);
    }
    bool resolved = true;
    const double ms =
        bench::medianMilliseconds(21, [&] { resolved = resolved && VuveZirDesign::resolved("A", glyphs); });
    if (!resolved) {
        std::fprintf(stderr, "The tree did not resolve.\n");
        return 1;
    }
    std::printf("BENCH component-tree-resolve %.3f ms\n", ms);
    return 0;
}
