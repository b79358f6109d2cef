#pragma once
// Screenshots as PNG files, lightly compressed with one row filter: the checks write hundreds,
// and cairo's writer (default compression, every filter tried per row) took several percent of
// a UI check's time.
#include <png.h>

#include <cairo.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace glyphmere::test {

// Writes an ARGB32 or RGB24 image surface (other formats through cairo). False when the file
// cannot be written.
inline bool writeScreenshotPng(cairo_surface_t* surface, const std::filesystem::path& file) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);

    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const auto* pixels =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            unsigned char* target = row.data();
            for (int x = 0; x < width; ++x, target += channels) {
                const std::uint32_t pixel = pixels[x];
                const unsigned a = alpha ? pixel >> 24 : 255;
                unsigned rgb[3] = {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff};
                for (int c = 0; c < 3; ++c) {
                    // Cairo keeps colours premultiplied by alpha; PNG does not.
                    if (a != 255) rgb[c] = a == 0 ? 0 : std::min(255u, (rgb[c] * 255 + a / 2) / a);
                    target[c] = static_cast<unsigned char>(rgb[c]);
                }
                if (alpha) target[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(out) == 0;
    return written && closed;
}

}  // namespace glyphmere::test
