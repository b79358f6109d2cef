// Artwork tracing on the alphabet sheet rendered at 2,400 pixels and masked at 0.55: the scan's
// work from the finished mask (marks, grouping, reading order, tracing, simplification) plus
// the curve fit of every letter at 2 units, against potrace with default parameters and
// turdsize 4 on the same mask. Accuracy: each outline is filled back into a mask-sized A8
// surface (antialiasing off; ours nonzero, potrace even-odd) and the pixels that differ from
// the mask are counted against the mask's ink. Recognition of the sheet is timed apart.
#include <cairo.h>
#include <potracelib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchTiming.hpp"
#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkReader.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "platform/NumberFormat.hpp"

using namespace glyphmere;
namespace fs = std::filesystem;
namespace Engine = glyphmere::VuveZirArtworkEngine;

namespace {

using bench::medianMilliseconds;

struct Letter {
    GraphicsRect rect;
    std::vector<std::vector<VuveZirPoint>> contours;
    VuveZirGlyph glyph;
};

// The scan's steps from the finished mask, then the fit of every letter at 2 units. The glyph
// box is the letter box (design width = width / height), so stored points map straight back.
std::vector<Letter> ours(VuveZirInkMask mask) {
    std::vector<Letter> letters;
    const auto boxes = Engine::readingOrder(Engine::groupDetachedMarks(mask.components(5)));
    for (const GraphicsRect& box : boxes) {
        const auto ink = mask.bounds(box);
        if (!ink) continue;
        auto contours = Engine::trace(mask, *ink);
        if (contours.empty()) continue;
        VuveZirGlyph glyph;
        glyph.character = "A";
        glyph.contourDesignWidth = ink->width / ink->height;
        VuveZirStroke stroke;
        stroke.contours = contours;
        glyph.strokes.push_back(std::move(stroke));
        try {
            glyph = VuveZirTraceSmoothing::fit(glyph, 2, false);
        } catch (const VuveZirTraceSmoothing::Failure&) {
        }
        letters.push_back({*ink, std::move(contours), std::move(glyph)});
    }
    return letters;
}

struct Bitmap {
    potrace_bitmap_t bitmap{};
    std::vector<potrace_word> words;
};

Bitmap bitmapOf(const VuveZirInkMask& mask) {
    constexpr int bits = sizeof(potrace_word) * 8;
    Bitmap out;
    out.bitmap.w = mask.width();
    out.bitmap.h = mask.height();
    out.bitmap.dy = (mask.width() + bits - 1) / bits;
    out.words.assign(static_cast<std::size_t>(out.bitmap.dy) * mask.height(), 0);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.ink()[static_cast<std::size_t>(y) * mask.width() + x])
                out.words[static_cast<std::size_t>(y) * out.bitmap.dy + x / bits] |= potrace_word(1)
                                                                                     << (bits - 1 - x % bits);
    out.bitmap.map = out.words.data();
    return out;
}

// The share of the mask's ink pixels that the filled drawing gets wrong, in per cent.
template <class Draw>
double symmetricDifference(const VuveZirInkMask& mask, Draw&& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width(), mask.height());
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    draw(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    long differ = 0, ink = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const bool inked = mask.ink()[static_cast<std::size_t>(y) * mask.width() + x];
            ink += inked;
            differ += inked != (data[y * stride + x] > 127);
        }
    cairo_surface_destroy(surface);
    return ink ? 100.0 * differ / ink : 0;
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

void drawPotrace(cairo_t* cr, const potrace_state_t* state) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const potrace_path_t* path = state->plist; path; path = path->next) {
        const potrace_curve_t& curve = path->curve;
        if (curve.n == 0) continue;
        cairo_move_to(cr, curve.c[curve.n - 1][2].x, curve.c[curve.n - 1][2].y);
        for (int i = 0; i < curve.n; ++i) {
            if (curve.tag[i] == POTRACE_CURVETO) {
                cairo_curve_to(cr, curve.c[i][0].x, curve.c[i][0].y, curve.c[i][1].x, curve.c[i][1].y,
                               curve.c[i][2].x, curve.c[i][2].y);
            } else {
                cairo_line_to(cr, curve.c[i][1].x, curve.c[i][1].y);
                cairo_line_to(cr, curve.c[i][2].x, curve.c[i][2].y);
            }
        }
        cairo_close_path(cr);
    }
}

}  // namespace

int main() {
    const fs::path svgPath = fs::path(GLYPHMERE_ARTWORK_FIXTURES) / "alphabet-A-Z.svg";
    std::ifstream in(svgPath, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    const RasterImage image = VuveZirArtworkReader::svgImage(svg);
    const VuveZirInkMask mask(image, VuveZirArtworkOptions{.threshold = 0.55});

    std::vector<Letter> letters;
    const double ourTime = medianMilliseconds(15, [&] { letters = ours(mask); });

    Bitmap bitmap = bitmapOf(mask);
    potrace_param_t* param = potrace_param_default();
    param->turdsize = 4;
    potrace_state_t* state = nullptr;
    const double potraceTime = medianMilliseconds(15, [&] {
        if (state) potrace_state_free(state);
        state = potrace_trace(param, &bitmap.bitmap);
    });
    if (!state || state->status != POTRACE_STATUS_OK || letters.size() != 26) {
        std::fprintf(stderr, "artwork-trace: %s\n",
                     letters.size() != 26 ? "the sheet did not give 26 letters" : "potrace failed");
        return 1;
    }
    const double ourDifference = symmetricDifference(mask, [&](cairo_t* cr) { drawOurs(cr, letters); });
    const double potraceDifference = symmetricDifference(mask, [&](cairo_t* cr) { drawPotrace(cr, state); });
    potrace_state_free(state);
    potrace_param_free(param);

    VuveZirInkMask cleaned = mask;
    cleaned.components(5);
    std::size_t words = 0;
    const double recogniseTime = medianMilliseconds(3, [&] { words = Engine::recognise(cleaned).size(); });
    if (words == 0) {
        std::fprintf(stderr, "artwork-trace: recognition found no words\n");
        return 1;
    }

    std::printf("BENCH artwork-trace %s ms\n", NumberFormat::fixed(ourTime, 1).c_str());
    std::printf("BENCH potrace-trace %s ms\n", NumberFormat::fixed(potraceTime, 1).c_str());
    std::printf("BENCH trace-vs-potrace %s x\n", NumberFormat::fixed(potraceTime / ourTime, 2).c_str());
    std::printf("BENCH trace-symdiff %s %%\n", NumberFormat::fixed(ourDifference, 2).c_str());
    std::printf("BENCH potrace-symdiff %s %%\n", NumberFormat::fixed(potraceDifference, 2).c_str());
    std::printf("BENCH artwork-recognise %s ms\n", NumberFormat::fixed(recogniseTime, 1).c_str());
    return 0;
}
