/*
 * Wraps one counted reference to a Cairo surface. Copies add a reference, moves hand it over, and
 * destruction drops it. The size and format getters go through the validity test first, while the
 * pixel readers leave that to the caller.
 */
#include "platform/RasterImage.hpp"

#include <cstring>
#include <utility>

namespace glyphmere {

RasterImage RasterImage::adopt(cairo_surface_t* surface) {
    return RasterImage(surface);
}

RasterImage RasterImage::blank(int width, int height) {
    if (width < 1 || height < 1) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of the surface it returns, not by a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    return RasterImage(surface);
}

RasterImage::RasterImage(const RasterImage& other)
    : surface_(other.surface_ ? cairo_surface_reference(other.surface_) : nullptr) {}

RasterImage::RasterImage(RasterImage&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

// The parameter already holds its own reference; after the swap it carries the old surface away
// and releases it, which also covers self-assignment.
RasterImage& RasterImage::operator=(RasterImage other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}

RasterImage::~RasterImage() {
    if (surface_) cairo_surface_destroy(surface_);
}

RasterImage::operator bool() const {
    return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE;
}

int RasterImage::width() const {
    return *this ? cairo_image_surface_get_width(surface_) : 0;
}

int RasterImage::height() const {
    return *this ? cairo_image_surface_get_height(surface_) : 0;
}

int RasterImage::stride() const {
    return *this ? cairo_image_surface_get_stride(surface_) : 0;
}

cairo_format_t RasterImage::format() const {
    return *this ? cairo_image_surface_get_format(surface_) : CAIRO_FORMAT_INVALID;
}

// Needs a valid image and y from 0 to height - 1. The wide multiplication keeps large offsets from
// overflowing int.
const unsigned char* RasterImage::row(int y) const {
    return cairo_image_surface_get_data(surface_) + static_cast<std::ptrdiff_t>(y) * stride();
}

std::uint32_t RasterImage::pixel(int x, int y) const {
    std::uint32_t word = 0;
    // With a stride of 40, pixel (3, 2) is read from byte 2 * 40 + 3 * 4 = 92.
    std::memcpy(&word, row(y) + static_cast<std::ptrdiff_t>(x) * 4, sizeof word);
    return word;
}

}  // namespace glyphmere
