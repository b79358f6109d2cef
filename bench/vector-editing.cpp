// Bézier editing on dense outlines: object selection of a 10,000-anchor ring with a
// 600-anchor counter (all 10,600 nodes), and removing the overlap of two overlapping rings
// of 10,000 corner nodes each (flattening, Clipper's union, reading back and the commit
// gate); one canvas frame of the dense ring at 600 × 600 in node mode, and the canvas's
// segment hit test over a 32 × 27 probe grid of the ring glyph at zoom 0.5, 1 and 3.
// Each figure is the median of its runs; the editor is set up outside the timing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <cairo.h>
#include "BenchTiming.hpp"

#include "letterform/editing/VuveZirVectorCanvas.hpp"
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

    // A frame of the dense ring in node mode, every node's marker on screen.
    dense.setSelection({});
    dense.setObjectSelection(false);
    VuveZirVectorCanvas canvas(dense);
    canvas.setViewSize(600, 600);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 600);
    const VuveZirCanvasPalette palette = VuveZirCanvasPalette::standard(false);
    const double frame = medianMilliseconds(
        21, [] {},
        [&] {
            cairo_t* cr = cairo_create(surface);
            cairo_translate(cr, 0, 600);
            cairo_scale(cr, 1, -1);
            canvas.draw(cr, palette);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
        });
    cairo_surface_destroy(surface);
    std::printf("BENCH vector-canvas-frame %s ms\n", NumberFormat::fixed(frame, 3).c_str());

    // The probe grid: x = 0, 19, … 589 and y = 0, 23, … 598 at each of three zoom levels.
    VuveZirVectorPath counter = VuveZirVectorMath::rectangle({0.28, 0.3, 0.44, 0.36}, true);
    counter.reverse();
    VuveZirGlyph ringGlyph = glyphOf({VuveZirVectorMath::rectangle({0.1, 0.18, 0.8, 0.6}, true), counter});
    ringGlyph.contourDesignWidth = 0.62;
    VuveZirVectorEditor ring(ringGlyph, VuveZirMetrics{});
    VuveZirVectorCanvas probe(ring);
    probe.setViewSize(600, 600);
    int hits = 0;
    const double grid = medianMilliseconds(
        51, [&] { hits = 0; },
        [&] {
            for (double zoom : {0.5, 1.0, 3.0}) {
                ring.setZoom(zoom);
                for (int x = 0; x < 600; x += 19)
                    for (int y = 0; y < 600; y += 23)
                        hits += probe.hitSegment({double(x), double(y)}) ? 1 : 0;
            }
        });
    if (hits == 0) {
        std::fprintf(stderr, "the probe grid hit no segment\n");
        return 1;
    }
    std::printf("BENCH vector-hit-grid %s ms\n", NumberFormat::fixed(grid, 3).c_str());
    return 0;
}
