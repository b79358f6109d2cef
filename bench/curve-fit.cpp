// The bounded curve fitter on its two hard cases: the 30,000-anchor ellipse "A" at 5 units
// with dense refitting, and the 480-point polygon "O" (rings of 320 and 160 points) at 1
// unit, which the simplify sheet refits on each tolerance change; and the three practice
// artworks imported with fitted curves, one after the other, as the examples sheet does
// (target: under 1 s together). Each figure is the median of its runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;

namespace {

using bench::medianMilliseconds;

VuveZirPoint plainPoint(double x, double y) {
    return VuveZirPoint{x, y, {}, {}, {}};
}

VuveZirGlyph stressEllipse() {
    VuveZirVectorPath path;
    path.closed = true;
    for (int i = 0; i < 30000; ++i) {
        const double angle = 2 * M_PI * i / 30000;
        VuveZirVectorNode node;
        node.point = plainPoint(0.5 + 0.38 * std::cos(angle), 0.5 + 0.3 * std::sin(angle));
        path.nodes.push_back(node);
    }
    VuveZirGlyph glyph;
    glyph.character = "A";
    glyph.contourDesignWidth = 0.62;
    VuveZirStroke stroke;
    stroke.vectorPaths = std::vector<VuveZirVectorPath>{path};
    glyph.strokes.push_back(stroke);
    return glyph;
}

std::vector<VuveZirPoint> ring(int n, double r, bool reversed) {
    std::vector<VuveZirPoint> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n, radius = r + 0.00012 * std::sin(1.7 * i);
        points.push_back(plainPoint(0.5 + std::cos(angle) * radius, 0.48 + std::sin(angle) * radius));
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

VuveZirGlyph polygonO() {
    VuveZirGlyph glyph;
    glyph.character = "O";
    glyph.contourDesignWidth = 0.62;
    VuveZirStroke stroke;
    stroke.contours = std::vector<std::vector<VuveZirPoint>>{ring(320, 0.28, false), ring(160, 0.12, true)};
    glyph.strokes.push_back(stroke);
    return glyph;
}

std::size_t nodeCount(const VuveZirGlyph& glyph) {
    std::size_t count = 0;
    for (const VuveZirVectorPath& path : VuveZirVectorMath::paths(glyph)) count += path.nodes.size();
    return count;
}

}  // namespace

int main() {
    const VuveZirGlyph stress = stressEllipse();
    VuveZirGlyph fitted;
    const double stressTime =
        medianMilliseconds(15, [&] { fitted = VuveZirTraceSmoothing::fit(stress, 5, true); });
    if (nodeCount(fitted) >= 40) {
        std::fprintf(stderr, "the stress ellipse kept %zu anchors, not fewer than 40\n", nodeCount(fitted));
        return 1;
    }
    std::printf("BENCH curve-fit-stress-30000 %s ms\n", NumberFormat::fixed(stressTime, 3).c_str());

    const VuveZirGlyph o = polygonO();
    const double polygonTime =
        medianMilliseconds(51, [&] { fitted = VuveZirTraceSmoothing::fit(o, 1, false); });
    if (nodeCount(fitted) >= 40) {
        std::fprintf(stderr, "the polygon O kept %zu anchors, not fewer than 40\n", nodeCount(fitted));
        return 1;
    }
    std::printf("BENCH curve-fit-polygon-o %s ms\n", NumberFormat::fixed(polygonTime, 3).c_str());

    bool valid = true;
    const double examplesTime = medianMilliseconds(5, [&] {
        for (std::size_t index = 0; index < VuveZirExamples::titles.size(); ++index)
            valid = VuveZirExamples::make(index, true).isValid() && valid;
    });
    if (!valid) {
        std::fprintf(stderr, "a fitted practice project is not valid\n");
        return 1;
    }
    std::printf("BENCH examples-make-fitted %s ms\n", NumberFormat::fixed(examplesTime, 3).c_str());
    return 0;
}
