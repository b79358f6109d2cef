#pragma once
#include <cstdint>
#include <vector>

#include <cairo.h>

namespace glyphmere {

// A decoded picture: a Cairo ARGB32 image surface (premultiplied alpha, one native-endian
// 32-bit word per pixel: alpha in the top byte, then red, green, blue). Never changed after it
// is made, so copies share the one surface.
class RasterImage {
public:
    // Takes over the caller's reference to an image surface.
    static RasterImage adopt(cairo_surface_t* surface);
    // A new fully transparent ARGB32 image; nothing when Cairo cannot make it.
    static RasterImage blank(int width, int height);

    RasterImage() = default;
    RasterImage(const RasterImage& other);
    RasterImage(RasterImage&& other) noexcept;
    RasterImage& operator=(RasterImage other) noexcept;
    ~RasterImage();

    // False for an empty value or a surface in an error state.
    explicit operator bool() const;
    int width() const;
    int height() const;
    int stride() const;
    cairo_format_t format() const;
    cairo_surface_t* surface() const { return surface_; }
    // Row y's first byte (after a flush of the surface).
    const unsigned char* row(int y) const;
    // The ARGB32 word of pixel (x, y); only for an ARGB32 image.
    std::uint32_t pixel(int x, int y) const;

private:
    explicit RasterImage(cairo_surface_t* surface) : surface_(surface) {}
    cairo_surface_t* surface_ = nullptr;
};

// An 8-bit grey picture, one byte per pixel, rows `stride` bytes apart from the top row.
struct GreyImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const GreyImage&) const = default;
};

}  // namespace glyphmere
