#pragma once
// Tracing measured against potrace: the mask as potrace's bitmap, potrace's outlines drawn, and
// the share of the letters' ink a filled drawing gets wrong.
#include <cairo.h>
#include <potracelib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "letterform/artwork/VuveZirInkMask.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace bench {

using glyphmere::GraphicsRect;
using glyphmere::VuveZirInkMask;

struct Bitmap {
    potrace_bitmap_t bitmap{};
    std::vector<potrace_word> words;
};

inline Bitmap bitmapOf(const VuveZirInkMask& mask) {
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

// Whether mask pixel (x, y) lies in one of the letters' boxes, widened by 2 pixels.
struct LetterArea {
    std::vector<GraphicsRect> boxes;

    bool contains(double x, double y) const {
        for (const GraphicsRect& r : boxes)
            if (x >= r.x - 2 && y >= r.y - 2 && x < r.maxX() + 2 && y < r.maxY() + 2) return true;
        return false;
    }
};

// The share of the ink inside the letters' boxes that the filled drawing gets wrong, in per cent.
template <class Draw>
double symmetricDifference(const VuveZirInkMask& mask, const LetterArea& area, Draw&& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width(), mask.height());
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    draw(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> counted(static_cast<std::size_t>(mask.width()) * mask.height(), 0);
    for (const GraphicsRect& r : area.boxes)
        for (int y = std::max(0, int(r.y) - 2); y < std::min(mask.height(), int(r.maxY()) + 2); ++y)
            for (int x = std::max(0, int(r.x) - 2); x < std::min(mask.width(), int(r.maxX()) + 2); ++x)
                counted[static_cast<std::size_t>(y) * mask.width() + x] = 1;
    long differ = 0, ink = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * mask.width() + x;
            if (!counted[index]) continue;
            const bool inked = mask.ink()[index];
            ink += inked;
            differ += inked != (data[y * stride + x] > 127);
        }
    cairo_surface_destroy(surface);
    return ink ? 100.0 * differ / ink : 0;
}

inline void drawPotrace(cairo_t* cr, const potrace_state_t* state) {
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

}  // namespace bench
