#pragma once
// Tracing measured against potrace: the mask as potrace's bitmap, potrace's outlines drawn, and
// the share of the letters' ink a filled drawing gets wrong. For the exported font, both
// outlines as SVG rasterized by librsvg at the mask's size: potrace's own SVG (the program with
// its default settings) and the font's.
#include <cairo.h>
#include <potracelib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SpawnedRun.hpp"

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

// The share of the ink inside the letters' boxes (widened by 2 pixels) that a filled mask-sized
// raster (1 filled, row by row) gets wrong, in per cent.
inline double filledDifference(const VuveZirInkMask& mask, const LetterArea& area,
                               const std::vector<std::uint8_t>& filled) {
    std::vector<std::uint8_t> counted(static_cast<std::size_t>(mask.width()) * mask.height(), 0);
    for (const GraphicsRect& r : area.boxes)
        for (int y = std::max(0, int(r.y) - 2); y < std::min(mask.height(), int(r.maxY()) + 2); ++y)
            for (int x = std::max(0, int(r.x) - 2); x < std::min(mask.width(), int(r.maxX()) + 2); ++x)
                counted[static_cast<std::size_t>(y) * mask.width() + x] = 1;
    long differ = 0, ink = 0;
    for (std::size_t index = 0; index < counted.size(); ++index) {
        if (!counted[index]) continue;
        const bool inked = mask.ink()[index];
        ink += inked;
        differ += inked != (filled.size() == counted.size() && filled[index]);
    }
    return ink ? 100.0 * differ / ink : 0;
}

// The same for a drawing filled into a mask-sized A8 surface, antialiasing off.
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
    std::vector<std::uint8_t> filled(static_cast<std::size_t>(mask.width()) * mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            filled[static_cast<std::size_t>(y) * mask.width() + x] = data[y * stride + x] > 127;
    cairo_surface_destroy(surface);
    return filledDifference(mask, area, filled);
}

// An SVG page of the given size filling one path (nonzero rule) in black.
inline void writeSvgOutline(const std::filesystem::path& file, int width, int height,
                            const std::string& path) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
                        << height << "\" viewBox=\"0 0 " << width << " " << height
                        << "\"><path fill=\"black\" "
                        << "fill-rule=\"nonzero\" d=\"" << path << "\"/></svg>\n";
}

// The SVG drawn by rsvg-convert at width × height: 1 where its coverage is at least half.
// Empty when it could not be drawn.
inline std::vector<std::uint8_t> rasterizedSvg(const std::filesystem::path& svg, int width, int height) {
    const std::filesystem::path png = svg.string() + ".png";
    if (!spawnAndWait({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o",
                       png.string(), svg.string()},
                      "/dev/null")
             .ok)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::vector<std::uint8_t> filled;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(surface) == width &&
        cairo_image_surface_get_height(surface) == height) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        filled.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < width; ++x)
                filled[static_cast<std::size_t>(y) * width + x] = (row[x] >> 24) >= 128;
        }
    }
    cairo_surface_destroy(surface);
    return filled;
}

// potrace with its default settings on the mask written as a PBM, its SVG into svg.
inline bool potraceSvg(const VuveZirInkMask& mask, const std::filesystem::path& svg) {
    const std::filesystem::path pbm = svg.string() + ".pbm";
    {
        std::ofstream out(pbm, std::ios::binary);
        out << "P4\n" << mask.width() << " " << mask.height() << "\n";
        std::vector<char> row(static_cast<std::size_t>(mask.width() + 7) / 8);
        for (int y = 0; y < mask.height(); ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < mask.width(); ++x)
                if (mask.ink()[static_cast<std::size_t>(y) * mask.width() + x])
                    row[x / 8] |= char(0x80 >> (x % 8));
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }
    return spawnAndWait({"potrace", "-s", "-o", svg.string(), pbm.string()}, "/dev/null").ok;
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
