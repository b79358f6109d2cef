// Artwork tracing on the alphabet sheet rendered at 2,400 pixels and masked at 0.55, clean and
// as a noisy scan (the same sheet with grain, uneven ink and 300 specks, drawn from a fixed
// seed; "-noisy" figures): the scan's work from the finished mask (marks with the default
// speck removal, grouping, reading order, tracing, simplification) plus the curve fit of every
// letter at the tolerance the project import derives from the resolution, against potrace with
// default parameters on the same mask. Accuracy: each outline is filled back
// into a mask-sized A8 surface (antialiasing off; ours nonzero, potrace even-odd) and the
// pixels inside the letters' boxes that differ from the mask are counted against the ink there.
// Smoothness: nodes per letter and inflections (changes of turning direction along the
// outline, curves sampled at 16 steps) per letter, potrace's counted over its outlines that
// start inside a letter box (a corner counts as two nodes). Recognition is timed apart. The
// times are of the work in this process only; the wait a person has, from the chooser to the
// regions shown, is artwork-import's.
#include <cairo.h>
#include <potracelib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "PotraceCompare.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;
namespace Engine = glyphmere::VuveZirArtworkEngine;

namespace {

using bench::medianMilliseconds;
using namespace bench;

struct Letter {
    GraphicsRect rect;
    std::vector<std::vector<VuveZirPoint>> contours;
    VuveZirGlyph glyph;
};

// The scan's steps from the finished mask, then the fit of every letter at the import's
// tolerance: 1.5 pixels in font units, 1 to 3. The glyph box is the letter box (design width =
// width / height), so stored points map straight back.
std::vector<Letter> ours(VuveZirInkMask& mask) {
    std::vector<Letter> letters;
    const auto boxes = Engine::readingOrder(
        Engine::groupDetachedMarks(mask.components(VuveZirArtworkOptions{}.minimumArea)));
    for (const GraphicsRect& box : boxes) {
        const auto ink = mask.bounds(box);
        if (!ink) continue;
        auto contours = Engine::trace(mask, *ink);
        if (contours.empty()) continue;
        VuveZirGlyph glyph;
        glyph.character = "A";
        glyph.contourDesignWidth = ink->width / ink->height;
        VuveZirStroke stroke;
        stroke.contours.emplace();
        for (const auto& ring : contours)
            stroke.contours->push_back(Engine::eased(ring, ink->width, ink->height));
        glyph.strokes.push_back(std::move(stroke));
        try {
            glyph = VuveZirTraceSmoothing::fit(glyph, std::clamp(1500 / ink->height, 1.0, 3.0), false);
        } catch (const VuveZirTraceSmoothing::Failure&) {
        }
        letters.push_back({*ink, std::move(contours), std::move(glyph)});
    }
    return letters;
}

// Counts nodes and changes of turning direction of closed outlines fed segment by segment.
class Smoothness {
public:
    void begin(double x, double y) { points_.assign(1, {x, y}); }
    void line(double x, double y) {
        points_.push_back({x, y});
        ++nodes;
    }
    void curve(double ax, double ay, double bx, double by, double ex, double ey) {
        const auto [sx, sy] = points_.back();
        for (int i = 1; i <= 16; ++i) {
            const double t = i / 16.0, u = 1 - t;
            points_.push_back({u * u * u * sx + 3 * u * u * t * ax + 3 * u * t * t * bx + t * t * t * ex,
                               u * u * u * sy + 3 * u * u * t * ay + 3 * u * t * t * by + t * t * t * ey});
        }
        ++nodes;
    }
    // Closes the outline and counts its inflections (sign changes of the turn, cyclically).
    void end() {
        std::vector<std::pair<double, double>> ring;
        for (const auto& p : points_)
            if (ring.empty() || std::hypot(p.first - ring.back().first, p.second - ring.back().second) > 1e-9)
                ring.push_back(p);
        while (ring.size() > 1 && std::hypot(ring.front().first - ring.back().first,
                                             ring.front().second - ring.back().second) <= 1e-9)
            ring.pop_back();
        const std::size_t n = ring.size();
        std::vector<int> signs;
        for (std::size_t i = 0; i < n; ++i) {
            const auto& a = ring[(i + n - 1) % n];
            const auto& b = ring[i];
            const auto& c = ring[(i + 1) % n];
            const double ux = b.first - a.first, uy = b.second - a.second;
            const double vx = c.first - b.first, vy = c.second - b.second;
            const double cross = ux * vy - uy * vx;
            if (std::abs(cross) > 1e-6 * std::hypot(ux, uy) * std::hypot(vx, vy))
                signs.push_back(cross > 0 ? 1 : -1);
        }
        for (std::size_t i = 0; i < signs.size(); ++i)
            inflections += signs[i] != signs[(i + 1) % signs.size()];
    }

    long nodes = 0;
    long inflections = 0;

private:
    std::vector<std::pair<double, double>> points_;
};

void measureOurs(Smoothness& smoothness, const std::vector<Letter>& letters) {
    for (const Letter& letter : letters) {
        const GraphicsRect& r = letter.rect;
        const auto toMask = [&](const VuveZirPoint& p) {
            return std::pair{r.x + p.x * r.width, r.y + (1 - p.y) * r.height};
        };
        const VuveZirStroke& stroke = letter.glyph.strokes.front();
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                if (path.nodes.empty()) continue;
                const auto [sx, sy] = toMask(path.nodes[0].point);
                smoothness.begin(sx, sy);
                for (int i = 0; i < path.segmentCount(); ++i) {
                    const auto c = path.controls(i);
                    const auto [ax, ay] = toMask(c[1]);
                    const auto [bx, by] = toMask(c[2]);
                    const auto [ex, ey] = toMask(c[3]);
                    if (!path.nodes[i].outgoing && !path.nodes[(i + 1) % path.nodes.size()].incoming)
                        smoothness.line(ex, ey);
                    else
                        smoothness.curve(ax, ay, bx, by, ex, ey);
                }
                smoothness.end();
            }
        } else {
            for (const auto& ring : letter.contours) {
                const auto [sx, sy] = toMask(ring[0]);
                smoothness.begin(sx, sy);
                for (std::size_t i = 1; i <= ring.size(); ++i) {
                    const auto [x, y] = toMask(ring[i % ring.size()]);
                    smoothness.line(x, y);
                }
                smoothness.end();
            }
        }
    }
}

void measurePotrace(Smoothness& smoothness, const potrace_state_t* state, const LetterArea& area) {
    for (const potrace_path_t* path = state->plist; path; path = path->next) {
        const potrace_curve_t& curve = path->curve;
        if (curve.n == 0) continue;
        const potrace_dpoint_t& start = curve.c[curve.n - 1][2];
        if (!area.contains(start.x, start.y)) continue;
        smoothness.begin(start.x, start.y);
        for (int i = 0; i < curve.n; ++i) {
            if (curve.tag[i] == POTRACE_CURVETO) {
                smoothness.curve(curve.c[i][0].x, curve.c[i][0].y, curve.c[i][1].x, curve.c[i][1].y,
                                 curve.c[i][2].x, curve.c[i][2].y);
            } else {
                smoothness.line(curve.c[i][1].x, curve.c[i][1].y);
                smoothness.line(curve.c[i][2].x, curve.c[i][2].y);
            }
        }
        smoothness.end();
    }
}

// The sheet as a poor scan, the same on every run: paper and ink grain, ink that fades in broad
// patches, and 300 specks of 0.7 to 2.6 pixels radius.
RasterImage noisyScan(const RasterImage& clean) {
    RasterImage image = RasterImage::blank(clean.width(), clean.height());
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, clean.surface(), 0, 0);
    cairo_paint(cr);
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    const auto random = [&] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(seed >> 11) / double(1ULL << 53);
    };
    for (int i = 0; i < 300; ++i) {
        const double x = random() * image.width(), y = random() * image.height();
        const double radius = 0.7 + 1.9 * random(), grey = 0.35 * random();
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    unsigned char* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width(); ++x) {
            std::uint32_t hash =
                static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
            hash ^= hash >> 13;
            hash *= 0x5bd1e995u;
            hash ^= hash >> 15;
            const double grain = (double(hash & 0xFFFF) / 65535.0 - 0.5) * 70;
            const double fade = 0.72 + 0.28 * (0.5 + 0.5 * std::sin(x / 83.0 + std::cos(y / 121.0) * 2.1));
            const double luminance = row[x] & 0xFF;
            const double ink = (255 - luminance) * fade;
            const int value = std::clamp(static_cast<int>(std::lround(255 - ink + grain)), 0, 255);
            row[x] = 0xFF000000u | static_cast<std::uint32_t>(value) * 0x010101u;
        }
    }
    cairo_surface_mark_dirty(image.surface());
    return image;
}

void drawOurs(cairo_t* cr, const std::vector<Letter>& letters) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const Letter& letter : letters) {
        const GraphicsRect& r = letter.rect;
        const auto toMask = [&](const VuveZirPoint& p) {
            return std::pair{r.x + p.x * r.width, r.y + (1 - p.y) * r.height};
        };
        const VuveZirStroke& stroke = letter.glyph.strokes.front();
        if (stroke.vectorPaths) {
            for (const VuveZirVectorPath& path : *stroke.vectorPaths) {
                const int count = static_cast<int>(path.nodes.size());
                if (count == 0) continue;
                const auto [sx, sy] = toMask(path.nodes[0].point);
                cairo_move_to(cr, sx, sy);
                for (int i = 0; i < path.segmentCount(); ++i) {
                    const auto c = path.controls(i);
                    const auto [ax, ay] = toMask(c[1]);
                    const auto [bx, by] = toMask(c[2]);
                    const auto [ex, ey] = toMask(c[3]);
                    cairo_curve_to(cr, ax, ay, bx, by, ex, ey);
                }
                cairo_close_path(cr);
            }
        } else {
            for (const auto& ring : letter.contours) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const auto [x, y] = toMask(ring[i]);
                    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
            }
        }
    }
}

// Times and measures one sheet; false when a tracer failed or the letters were not all found.
bool measure(const VuveZirInkMask& mask, const std::string& suffix) {
    // Each run starts from a fresh copy of the mask (speck removal changes it), copied untimed.
    std::vector<Letter> letters;
    VuveZirInkMask scanned = mask;
    const double ourTime = medianMilliseconds(
        15, [&] { scanned = mask; }, [&] { letters = ours(scanned); });

    Bitmap bitmap = bitmapOf(mask);
    potrace_param_t* param = potrace_param_default();
    potrace_state_t* state = nullptr;
    const double potraceTime = medianMilliseconds(15, [&] {
        if (state) potrace_state_free(state);
        state = potrace_trace(param, &bitmap.bitmap);
    });
    if (!state || state->status != POTRACE_STATUS_OK || letters.size() != 26) {
        std::fprintf(stderr, "artwork-trace%s: %s (%zu letters)\n", suffix.c_str(),
                     letters.size() != 26 ? "the sheet did not give 26 letters" : "potrace failed",
                     letters.size());
        if (state) potrace_state_free(state);
        potrace_param_free(param);
        return false;
    }
    LetterArea area;
    for (const Letter& letter : letters) area.boxes.push_back(letter.rect);
    const double ourDifference = symmetricDifference(mask, area, [&](cairo_t* cr) { drawOurs(cr, letters); });
    const double potraceDifference =
        symmetricDifference(mask, area, [&](cairo_t* cr) { drawPotrace(cr, state); });
    Smoothness ourShape, potraceShape;
    measureOurs(ourShape, letters);
    measurePotrace(potraceShape, state, area);
    potrace_state_free(state);
    potrace_param_free(param);

    const double count = static_cast<double>(letters.size());
    const auto line = [&](const char* name, double value, int decimals, const char* unit) {
        std::printf("BENCH %s%s %s %s\n", name, suffix.c_str(), NumberFormat::fixed(value, decimals).c_str(),
                    unit);
    };
    line("artwork-trace-from-mask", ourTime, 1, "ms");
    line("potrace-trace-from-bitmap", potraceTime, 1, "ms");
    line("trace-from-mask-vs-potrace", potraceTime / ourTime, 2, "x");
    line("trace-symdiff", ourDifference, 2, "%");
    line("potrace-symdiff", potraceDifference, 2, "%");
    line("trace-nodes-per-letter", ourShape.nodes / count, 1, "nodes");
    line("potrace-nodes-per-letter", potraceShape.nodes / count, 1, "nodes");
    line("trace-nodes-vs-potrace", double(ourShape.nodes) / double(std::max(potraceShape.nodes, 1L)), 2, "x");
    line("trace-inflections-per-letter", ourShape.inflections / count, 1, "inflections");
    line("potrace-inflections-per-letter", potraceShape.inflections / count, 1, "inflections");
    line("trace-inflections-vs-potrace",
         double(ourShape.inflections) / double(std::max(potraceShape.inflections, 1L)), 2, "x");
    return true;
}

}  // namespace

int main() {
    const fs::path svgPath = fs::path(GLYPHMERE_ARTWORK_FIXTURES) / "alphabet-A-Z.svg";
    std::ifstream in(svgPath, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    const RasterImage image = VuveZirArtworkReader::svgImage(svg);
    const VuveZirArtworkOptions options{.threshold = 0.55};
    const VuveZirInkMask mask(image, options);
    const VuveZirInkMask noisy(noisyScan(image), options);

    bool measured = measure(mask, "");
    measured = measure(noisy, "-noisy") && measured;

    VuveZirInkMask cleaned = mask;
    cleaned.components(options.minimumArea);
    std::size_t words = 0;
    const double recogniseTime = medianMilliseconds(3, [&] { words = Engine::recognise(cleaned).size(); });
    if (words == 0) {
        std::fprintf(stderr, "artwork-trace: recognition found no words\n");
        return 1;
    }
    std::printf("BENCH artwork-recognise %s ms\n", NumberFormat::fixed(recogniseTime, 1).c_str());
    return measured ? 0 : 1;
}
