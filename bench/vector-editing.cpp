// Bézier editing on dense outlines: object selection of a 10,000-anchor ring with a
// 600-anchor counter (all 10,600 nodes), and removing the overlap of two overlapping rings
// of 10,000 corner nodes each (flattening, Clipper's union, reading back and the commit
// gate). Each figure is the median of its runs; the editor is set up outside the timing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

using bench::medianMilliseconds;

VuveZirVectorPath ring(int count, double radius, double cx, double cy) {
    VuveZirVectorPath path;
    path.closed = true;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        VuveZirVectorNode node;
        node.point = VuveZirPoint{cx + radius * std::cos(angle), cy + radius * std::sin(angle), {}, {}, {}};
        path.nodes.push_back(node);
    }
    return path;
}

VuveZirGlyph glyphOf(std::vector<VuveZirVectorPath> contours) {
    VuveZirGlyph glyph;
    glyph.character = "O";
    VuveZirStroke stroke;
    stroke.vectorPaths = std::move(contours);
    glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

}  // namespace

int main() {
    VuveZirVectorEditor dense(glyphOf({ring(10000, 0.4, 0.5, 0.5), ring(600, 0.2, 0.5, 0.5)}),
                              VuveZirMetrics{});
    const double select = medianMilliseconds(
        31, [&] { dense.setSelection({}); }, [&] { dense.selectObject(1, false); });
    if (dense.selection().size() != 10600) {
        std::fprintf(stderr, "object selection took %zu nodes, not 10,600\n", dense.selection().size());
        return 1;
    }
    std::printf("BENCH vector-select-dense %s ms\n", NumberFormat::fixed(select, 3).c_str());

    const VuveZirGlyph rings = glyphOf({ring(10000, 0.3, 0.4, 0.5), ring(10000, 0.3, 0.6, 0.5)});
    VuveZirVectorEditor overlapping(rings, VuveZirMetrics{});
    const double overlap = medianMilliseconds(
        11,
        [&] {
            overlapping.receive(rings);
            overlapping.setSelection({});
            (void)overlapping.paths();
        },
        [&] { overlapping.boolean("overlap"); });
    if (overlapping.paths().size() != 1) {
        std::fprintf(stderr, "the overlap left %zu contours, not 1\n", overlapping.paths().size());
        return 1;
    }
    std::printf("BENCH vector-overlap-dense %s ms\n", NumberFormat::fixed(overlap, 3).c_str());
    return 0;
}
