/*
 * Reads PDF bytes with poppler and draws a page with cairo. Both readers open the document anew
 * from the bytes and fetch pages through the same two helpers, which turn a failure into the
 * caller's message. Owning pointers release the page before its document, also when an exception
 * leaves the function. The cairo objects have no such owner and are destroyed by hand on each
 * path.
 */
#include "spaces/checks/StudioChecksPdf.hpp"

#include <cairo.h>
#include <poppler.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/SharedLibrary.hpp"
#include "spaces/checks/StudioChecks.hpp"

namespace glyphmere::StudioChecks {

namespace {

// Poppler is opened when the first PDF is read.
#define POPPLER(name) GLYPHMERE_LIBRARY_FUNCTION(poppler, name)

// Drops the reference that poppler hands to the caller with a new document or page.
struct GObjectRelease {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
using Document = std::unique_ptr<PopplerDocument, GObjectRelease>;
using Page = std::unique_ptr<PopplerPage, GObjectRelease>;

Document open(std::string_view bytes, const std::string& failure) {
    // g_bytes_new copies the bytes, so the document does not depend on the caller's buffer. The
    // unref below gives up just this function's reference.
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GError* error = nullptr;
    PopplerDocument* document = POPPLER(poppler_document_new_from_bytes)(data, nullptr, &error);
    g_bytes_unref(data);
    // Freed before the throw so that the failing path does not leak it. The null document, not the
    // error, decides whether opening failed.
    if (error) g_error_free(error);
    if (!document) throw directFailure(failure);
    return Document(document);
}

Page page(PopplerDocument* document, int index, const std::string& failure) {
    // A three-page document accepts 0 to 2; an empty one accepts no index.
    if (index < 0 || index >= POPPLER(poppler_document_get_n_pages)(document)) throw directFailure(failure);
    PopplerPage* page = POPPLER(poppler_document_get_page)(document, index);
    if (!page) throw directFailure(failure);
    return Page(page);
}

}  // namespace

PdfInfo readPdf(std::string_view bytes, const std::string& failure) {
    Document document = open(bytes, failure);
    PdfInfo info;
    int count = POPPLER(poppler_document_get_n_pages)(document.get());
    for (int index = 0; index < count; ++index) {
        // One unreadable page fails the whole call, so a caller gets no partial list.
        Page one = page(document.get(), index, failure);
        PdfPageSize size;
        POPPLER(poppler_page_get_size)(one.get(), &size.width, &size.height);
        info.pages.push_back(size);
    }
    return info;
}

PdfPixels renderPdfPage(std::string_view bytes, int index, const std::string& failure) {
    Document document = open(bytes, failure);
    Page one = page(document.get(), index, failure);
    double width = 0, height = 0;
    POPPLER(poppler_page_get_size)(one.get(), &width, &height);
    // Cairo's image surfaces are limited to 32,767 pixels a side.
    constexpr double largest = 32767;
    // Must precede the casts below, because converting NaN or an out-of-range double to int is
    // undefined. A side under 1 would be cut to 0 pixels.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1 || width > largest ||
        height > largest) {
        throw directFailure(failure);
    }
    PdfPixels pixels;
    pixels.width = static_cast<int>(std::floor(width));
    pixels.height = static_cast<int>(std::floor(height));
    // Widened before multiplying: 32,767 × 32,767 × 4 is 4,294,705,156, too large for a 32-bit
    // int.
    std::size_t bytesNeeded = std::size_t(pixels.width) * std::size_t(pixels.height) * 4;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw directFailure(failure);
    }
    // A new image surface starts fully transparent and no paper colour is painted, so places the
    // page leaves bare come out as 0, 0, 0, 0.
    cairo_t* context = cairo_create(surface);
    POPPLER(poppler_page_render)(one.get(), context);
    cairo_destroy(context);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);

    // ARGB32 is premultiplied and native-endian: B, G, R, A in memory on little-endian machines.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    pixels.rgba.resize(bytesNeeded);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are stepped by cairo's stride, while the output is packed. Reading whole 32-bit
        // values lets the shifts below work in either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t argb = row[x];
            unsigned alpha = argb >> 24;
            unsigned channel[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            std::uint8_t* out = &pixels.rgba[(std::size_t(y) * pixels.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication, rounding to nearest: channel 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. Alpha 0 is split off to avoid dividing by zero.
                out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>((channel[c] * 255 + alpha / 2) / alpha);
            }
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    // The data pointer belongs to the surface, so this has to wait until the copy is done.
    cairo_surface_destroy(surface);
    return pixels;
}

bool rgbaAt(const PdfPixels& pixels, std::size_t offset, std::uint8_t (&out)[4]) {
    // The first comparison keeps the subtraction from wrapping. In 16 bytes, offset 12 is the last
    // that works; on false, out is left untouched.
    if (offset > pixels.rgba.size() || pixels.rgba.size() - offset < 4) return false;
    for (int i = 0; i < 4; ++i) out[i] = pixels.rgba[offset + i];
    return true;
}

}  // namespace glyphmere::StudioChecks
