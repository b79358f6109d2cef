// Times an uncached plan of each canvas kind at width 1200 and a cached lookup:
// "BENCH canvas-plan-<kind> <ms> ms", "BENCH canvas-plan-cached <us> us" and
// "BENCH canvas-plan-cache-speedup <uncached / cached> x".
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace {

using bench::median;

using namespace glyphmere;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Builds the same canvas on each call apart from what TypeDirection::make itself varies. An
// imported canvas also gets a layout and a source, set together here; for the other kinds the kind
// and width are enough.
TypeDirection canvasOf(CanvasKind kind) {
    TypeDirection canvas = TypeDirection::make("Bench");
    canvas.canvas = kind;
    canvas.width = 1200;
    if (kind == CanvasKind::imported) {
        ImportedLayout layout;
        layout.width = 1200;
        layout.height = 800;
        // Layers step down diagonally: 50 points down against a height of 40 leaves 10 between
        // them, so none overlap. The last two cross the right edge: layer 10 runs from 940 to 1240
        // in a layout 1200 wide.
        for (int i = 0; i < 12; ++i) {
            ImportedLayer layer;
            layer.name = "Layer " + std::to_string(i);
            layer.x = 40 + 90.0 * i;
            layer.y = 40 + 50.0 * i;
            layer.width = 300;
            layer.height = 40;
            layer.color = "222222";
            // Even layers carry a text style and odd ones only a colour, so the plan meets six of
            // each.
            if (i % 2 == 0) {
                TypeStyle style = canvas.style(TypeRole::body);
                style.text = "Imported text layer " + std::to_string(i);
                layer.style = style;
            }
            layout.layers.push_back(layer);
        }
        canvas.importedLayout = layout;
        canvas.importedSource = ImportedLayoutSource::figma;
    }
    return canvas;
}

}  // namespace

int main() {
    constexpr int runs = 15;
    double slowest = 0;
    for (CanvasKind kind : allCanvasKinds) {
        TypeDirection canvas = canvasOf(kind);
        // Built before the clock starts, so the first sample does not bear one-time costs that the
        // other 14 escape.
        CanvasPlan warm(canvas);  // fonts and shaping caches
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            auto start = Clock::now();
            CanvasPlan plan(canvas);
            times.push_back(seconds(start));
            // Checked after the sample is taken, so it adds nothing to the time. An empty plan
            // would give a meaninglessly fast figure, so it ends the run with status 1; a custom
            // canvas may be empty.
            if (plan.elements.empty() && kind != CanvasKind::custom) return 1;
        }
        double ms = median(times) * 1000;
        slowest = std::max(slowest, ms);
        std::string name = rawName(kind);
        std::replace(name.begin(), name.end(), ' ', '-');
        // The cast through unsigned char matters because std::tolower is undefined for negative
        // values other than EOF.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        std::printf("BENCH canvas-plan-%s %s ms\n", name.c_str(), NumberFormat::fixed(ms, 3).c_str());
    }

    TypeDirection canvas = canvasOf(CanvasKind::website);
    CanvasPlanCache::removeAll();
    std::vector<double> uncached;
    for (int i = 0; i < runs; ++i) {
        // Emptied before every sample, outside the timed span, so each lookup has to build its
        // plan. The last round leaves its plan held for the cached timing below.
        CanvasPlanCache::removeAll();
        auto start = Clock::now();
        CanvasPlanCache::plan(canvas);
        uncached.push_back(seconds(start));
    }
    std::vector<double> cached;
    constexpr int lookups = 200;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        for (int j = 0; j < lookups; ++j) CanvasPlanCache::plan(canvas);
        // A single hit is too brief to time well, so each sample is the mean of a batch: 200
        // lookups in 100 us give 0.5 us.
        cached.push_back(seconds(start) / lookups);
    }
    double us = median(cached) * 1e6;
    std::printf("BENCH canvas-plan-cached %s us\n", NumberFormat::fixed(us, 3).c_str());
    std::printf("BENCH canvas-plan-cache-speedup %s x\n",
                NumberFormat::fixed(median(uncached) / median(cached), 1).c_str());
    return 0;
}
