/*
 * Turns PNG bytes held in memory into a cairo surface and owns that surface until the last shared
 * pointer goes. Cairo pulls the bytes through a read callback whose cursor lives on the stack of
 * decode(). The size getters ask the surface itself.
 */
#include "spaces/document/CanvasImage.hpp"

#include <cstring>

#include <cairo.h>

namespace glyphmere {
namespace {

struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // Comparing with the bytes left avoids an overflowing sum; at never passes the size, so the
    // subtraction cannot wrap. A short read fails whole and copies nothing.
    if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::shared_ptr<const CanvasImage> CanvasImage::decode(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) return nullptr;
    PngReader reader{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0) {
        // On failure cairo returns an error surface rather than null, and destroying it is
        // allowed.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_shared<const CanvasImage>(surface);
}

CanvasImage::CanvasImage(cairo_surface_t* surface) : surface_(surface) {}

CanvasImage::~CanvasImage() {
    cairo_surface_destroy(surface_);
}

int CanvasImage::pixelWidth() const {
    return cairo_image_surface_get_width(surface_);
}

int CanvasImage::pixelHeight() const {
    return cairo_image_surface_get_height(surface_);
}

int CanvasImage::bytesPerRow() const {
    return cairo_image_surface_get_stride(surface_);
}

}  // namespace glyphmere
