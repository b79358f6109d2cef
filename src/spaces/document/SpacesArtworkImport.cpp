/*
 * Turns an artwork file into a layer that carries its own PNG. load checks the extension, reads
 * the bytes, decodes them as SVG or raster into a CanvasImage and passes that to normalizedPNG,
 * which shrinks the picture until its PNG fits the byte limit. Raster decoding runs through a
 * GdkPixbuf loader, whose size callback scales or stops the work early, and then through a cairo
 * surface. Failures found here are thrown as the values built by error; those of the file reader,
 * except its size error, and of the SVG code pass through unchanged.
 */
#include "spaces/document/SpacesArtworkImport.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/GlyphmereInputFile.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere::SpacesArtworkImport {
namespace {

constexpr int edgeLimits[] = {2400, 1800, 1200};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The loader of each raster extension, chosen by its MIME type so the bytes are never sniffed.
const std::map<std::string, std::string>& rasterTypes() {
    static const std::map<std::string, std::string> types = {
        {"png", "image/png"},   {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
        {"tif", "image/tiff"},  {"tiff", "image/tiff"}, {"heic", "image/heic"},
        {"heif", "image/heif"}, {"bmp", "image/bmp"},   {"gif", "image/gif"}};
    return types;
}

struct Loading {
    bool tooLarge = false;
};

// Runs inside gdk_pixbuf_loader_write once the header has given the size; `data` is the Loading of
// rasterImage. A 4800 by 3000 image gets f = 0.5 and is decoded at 2400 by 1500, while one within
// the edge keeps its size.
void sizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* loading = static_cast<Loading*>(data);
    if (width < 1 || height < 1) return;
    // The product is taken in 64 bits, as 50,000 by 50,000 would overflow an int.
    if (static_cast<std::int64_t>(width) * height > maximumSourcePixels) {
        // A size of zero tells the decoder to allocate nothing and stop.
        loading->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    }
    const int longer = std::max(width, height);
    if (longer <= thumbnailEdge) return;
    const double f = double(thumbnailEdge) / longer;
    // The lower bound of 1 keeps thin images alive: 10,000 by 1 gives a height of 0.24, which
    // rounds to 0 and is raised to 1.
    gdk_pixbuf_loader_set_size(loader, std::max(1, int(std::lround(width * f))),
                               std::max(1, int(std::lround(height * f))));
}

// A premultiplied ARGB32 copy of a pixbuf.
cairo_surface_t* surfaceOf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // The loop below reads three or four 8-bit samples per pixel, so other layouts are turned
    // away; rasterImage reports the nullptr as cannotRender.
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3)) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo hands back an error surface rather than null, and that too has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Direct pixel access needs this flush before it and mark_dirty after it, or cairo may work
    // with stale contents.
    cairo_surface_flush(surface);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each start comes from the stride and not from the width.
        const guchar* in = source + std::ptrdiff_t(y) * sourceStride;
        auto* out = reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t(y) * targetStride);
        for (int x = 0; x < width; ++x, in += channels) {
            const unsigned a = alpha ? in[3] : 255;
            // Adding 127 rounds to the nearest value: c = 201 and a = 128 give 25,855 / 255 = 101,
            // where plain division would give 100.
            auto premultiply = [a](unsigned c) { return (c * a + 127) / 255; };
            // An ARGB32 pixel is one 32-bit word in native byte order, so it is built with shifts
            // and not byte by byte.
            out[x] = (a << 24) | (premultiply(in[0]) << 16) | (premultiply(in[1]) << 8) | premultiply(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Error error(Failure failure) {
    switch (failure) {
        case Failure::unsupported:
            return Error(ErrorDomain::spacesArtwork,
                         "Choose an SVG, PNG, JPEG, TIFF, HEIC, BMP, or GIF image.", int(failure));
        case Failure::tooLarge:
            return Error(ErrorDomain::spacesArtwork,
                         "This artwork is too large for an embedded Spaces image. Choose a smaller export.",
                         int(failure));
        case Failure::unreadable:
            return Error(ErrorDomain::spacesArtwork,
                         "The artwork file could not be read. Try exporting it as PNG.", int(failure));
        case Failure::cannotRender:
            break;
    }
    return Error(ErrorDomain::spacesArtwork, "The artwork could not be rendered. Try exporting it as PNG.",
                 int(Failure::cannotRender));
}

// Has to hold svg and the same extensions as rasterTypes: one listed only here would pass load and
// then be refused by rasterImage.
const std::set<std::string>& supportedExtensions() {
    static const std::set<std::string> extensions = {"svg",  "png",  "jpg",  "jpeg", "tif",
                                                     "tiff", "heic", "heif", "bmp",  "gif"};
    return extensions;
}

std::shared_ptr<const CanvasImage> rasterImage(std::string_view bytes, const std::string& extension) {
    const auto type = rasterTypes().find(lowered(extension));
    if (type == rasterTypes().end()) throw error(Failure::unsupported);
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_mime_type(type->second.c_str(), nullptr);
    if (!loader) throw error(Failure::cannotRender);
    Loading loading;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(sizePrepared), &loading);
    // Fed in pieces, so a header that declares too many pixels stops the reading early.
    constexpr std::size_t piece = 65536;
    bool written = true;
    for (std::size_t at = 0; at < bytes.size() && written && !loading.tooLarge; at += piece) {
        const std::size_t length = std::min(piece, bytes.size() - at);
        written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data() + at), length,
                                          nullptr);
    }
    // The loader has to be closed before its last reference goes, even after a failed write, and
    // closing also tells whether the image was complete.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    // Tested before the other results, because a stopped load has no usable picture and would
    // otherwise be reported as cannotRender.
    if (loading.tooLarge) {
        g_object_unref(loader);
        throw error(Failure::tooLarge);
    }
    GdkPixbuf* decoded = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The decoded pixbuf belongs to the loader, whereas this call returns a reference of its own,
    // so the loader can be released next.
    GdkPixbuf* upright = decoded ? gdk_pixbuf_apply_embedded_orientation(decoded) : nullptr;
    g_object_unref(loader);
    if (!upright) throw error(Failure::cannotRender);
    cairo_surface_t* surface = gdk_pixbuf_get_width(upright) >= 1 && gdk_pixbuf_get_height(upright) >= 1
                                   ? surfaceOf(upright)
                                   : nullptr;
    g_object_unref(upright);
    if (!surface) throw error(Failure::cannotRender);
    return std::make_shared<const CanvasImage>(surface);
}

// Tries the limits from largest to smallest and returns the first PNG that fits, scaling from the
// original each time so that losses do not add up. A 3000 by 2000 image is tried at 2400 by 1600,
// 1800 by 1200 and 1200 by 800; one within a limit keeps its size.
EncodedPNG normalizedPNG(const CanvasImage& image, std::size_t maximumBytes) {
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    if (width < 1 || height < 1) throw error(Failure::cannotRender);
    for (const int limit : edgeLimits) {
        int w = width, h = height;
        // Holding a reference even when nothing is scaled lets the single destroy after encoding
        // serve both cases.
        cairo_surface_t* scaled = cairo_surface_reference(image.surface());
        const int longer = std::max(width, height);
        if (longer > limit) {
            const double f = double(limit) / longer;
            w = std::max(1, int(std::lround(f * width)));
            h = std::max(1, int(std::lround(f * height)));
            cairo_surface_destroy(scaled);
            scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(scaled);
            // Separate factors make the picture fill the rounded size: 3001 by 2000 becomes 2400
            // by 1599, so y is scaled by 1599/2000.
            cairo_scale(cr, double(w) / width, double(h) / height);
            cairo_set_source_surface(cr, image.surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            // Errors stick to a cairo context, so one check covers the calls above, including a
            // target surface that could not be created.
            const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
            cairo_destroy(cr);
            if (!drawn || cairo_surface_status(scaled) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(scaled);
                throw error(Failure::cannotRender);
            }
        }
        EncodedPNG png;
        const cairo_status_t status = cairo_surface_write_to_png_stream(scaled, appendChunk, &png.bytes);
        cairo_surface_destroy(scaled);
        if (status != CAIRO_STATUS_SUCCESS) throw error(Failure::cannotRender);
        if (png.bytes.size() <= maximumBytes) {
            png.width = w;
            png.height = h;
            return png;
        }
    }
    throw error(Failure::tooLarge);
}

ImportedLayer load(const std::filesystem::path& file) {
    // Drops the dot and lowers the letters, so "Poster.SVG" gives "svg"; a name without an
    // extension gives an empty string and is refused below.
    const std::string extension =
        lowered(file.extension().string().empty() ? std::string() : file.extension().string().substr(1));
    if (!supportedExtensions().count(extension)) throw error(Failure::unsupported);
    std::string bytes;
    try {
        bytes = GlyphmereInputFile::read(file, maximumSourceBytes);
    } catch (const Error& failure) {
        // Just the size error of the reader is translated; its other errors keep their own domain
        // and sentence.
        if (failure.domain() == ErrorDomain::file &&
            failure.code() == GlyphmereInputFile::fileReadTooLargeCode)
            throw error(Failure::tooLarge);
        throw;
    }
    if (bytes.empty()) throw error(Failure::unreadable);
    if (static_cast<std::int64_t>(bytes.size()) > maximumSourceBytes) throw error(Failure::tooLarge);
    const auto image = extension == "svg" ? svgImage(bytes) : rasterImage(bytes, extension);
    EncodedPNG png = normalizedPNG(*image);
    ImportedLayer layer;
    layer.id = makeUuid();
    layer.name = file.stem().string();
    layer.x = 0;
    layer.y = 0;
    // The layer takes the size of the stored PNG, which may be smaller than the source.
    layer.width = png.width;
    layer.height = png.height;
    layer.color = "FFFFFF";
    layer.opacity = 1;
    layer.radius = 0;
    layer.artworkData = Data{std::move(png.bytes)};
    return layer;
}

}  // namespace glyphmere::SpacesArtworkImport
