/*
 * Turns encoded pictures into premultiplied ARGB32 cairo images no larger than a given side,
 * renders SVG to a given longest side, and writes an image out as PNG. decodeRaster picks the
 * decoder by the leading bytes: libpng for PNG, a gdk-pixbuf loader for JPEG and TIFF, libheif for
 * what it recognises in the rest. Each of these checks the declared size before decoding, takes
 * its target from fitted(), and feeds 8-bit rows top to bottom into PremultipliedRows, which
 * copies or averages them. Unreadable input gives an empty result or, for SVG, a status.
 */
#include "platform/ImageDecoding.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <libheif/heif.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Error.hpp"
#include "platform/SharedLibrary.hpp"

namespace glyphmere::ImageDecoding {

namespace {

// A stateless deleter that takes its release function as a template argument, so one template
// serves the libraries' C objects. Such an argument has to be a compile-time constant, while
// libheif's functions are looked up at run time; hence the small wrapper functions below.
template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* value) const {
        if (value) Release(value);
    }
};

void unrefObject(void* object) {
    g_object_unref(object);
}
using PixbufPtr = std::unique_ptr<GdkPixbuf, Releaser<unrefObject>>;
using LoaderPtr = std::unique_ptr<GdkPixbufLoader, Releaser<unrefObject>>;
using RsvgPtr = std::unique_ptr<RsvgHandle, Releaser<unrefObject>>;
// libheif is opened when the first HEIF image is read.
#define HEIF(name) GLYPHMERE_LIBRARY_FUNCTION(heif, name)
void freeHeifContext(heif_context* context) {
    HEIF(heif_context_free)(context);
}
void releaseHeifHandle(const heif_image_handle* handle) {
    HEIF(heif_image_handle_release)(handle);
}
void releaseHeifImage(const heif_image* image) {
    HEIF(heif_image_release)(image);
}
void freeHeifOptions(heif_decoding_options* options) {
    HEIF(heif_decoding_options_free)(options);
}
using HeifContextPtr = std::unique_ptr<heif_context, Releaser<freeHeifContext>>;
using HeifHandlePtr = std::unique_ptr<heif_image_handle, Releaser<releaseHeifHandle>>;
using HeifImagePtr = std::unique_ptr<heif_image, Releaser<releaseHeifImage>>;
using HeifOptionsPtr = std::unique_ptr<heif_decoding_options, Releaser<freeHeifOptions>>;

// Lets early returns drop a GError without leaking it; g_clear_error accepts an error that was not
// set. GLib expects a null error on entry, so each call that can fail gets a slot of its own.
struct ErrorSlot {
    GError* error = nullptr;
    ~ErrorSlot() { g_clear_error(&error); }
};

bool declaredSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= maximumDeclaredSide && height <= maximumDeclaredSide &&
           width * height <= maximumDeclaredPixels;
}

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

// The gdk-pixbuf loader for the signature, or nothing.
const char* pixbufType(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"sv)) return "png";
    if (startsWith(bytes, "\xFF\xD8\xFF"sv)) return "jpeg";
    // The sv suffix keeps the zero byte inside these signatures; as plain C strings they would end
    // at it and match on fewer bytes.
    if (startsWith(bytes, "II*\0"sv) || startsWith(bytes, "MM\0*"sv)) return "tiff";
    return nullptr;
}

// 8-bit RGB or RGBA rows (colours not premultiplied).
struct Pixels {
    const guint8* data = nullptr;
    int width = 0;
    int height = 0;
    int rowstride = 0;
    bool alpha = false;
};

// One output pixel's share of the input along one axis: input pixels first … first + weights
// count, each with its covered fraction.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Cuts the input axis into equal stretches, one per output pixel, with weights that add up to 1
// apart from rounding. For 5 inputs and 2 outputs the step is 2.5: output 0 starts at 0 with 0.4,
// 0.4, 0.2, and output 1 starts at 2 with 0.2, 0.4, 0.4, so input 2 is shared.
std::vector<Span> spans(int input, int output) {
    std::vector<Span> result(static_cast<std::size_t>(output));
    const double step = static_cast<double>(input) / output;
    for (int o = 0; o < output; ++o) {
        // The cap at input keeps a rounded-up end from reaching past the last pixel.
        const double from = o * step, to = std::min<double>(input, (o + 1) * step);
        Span& span = result[static_cast<std::size_t>(o)];
        span.first = static_cast<int>(from);
        for (int i = span.first; i < to; ++i)
            span.weights.push_back(
                static_cast<float>((std::min<double>(i + 1, to) - std::max<double>(i, from)) / step));
    }
    return result;
}

// Input rows premultiplied into an ARGB32 image of width × height, fed top to bottom: at the
// same size each row is copied, to a smaller size each output pixel averages its area
// (premultiplied, so transparent pixels add no colour). An output row is written once its
// last input row has come; every sum adds its terms in input order, so feeding rows one at a
// time gives the same pixels as averaging a whole picture.
class PremultipliedRows {
public:
    PremultipliedRows(int inputWidth, int inputHeight, bool alpha, int width, int height)
        : inputWidth_(inputWidth), alpha_(alpha), width_(width), image_(RasterImage::blank(width, height)) {
        // A failed allocation leaves the object false, and add() must not be called then, since
        // target_ stays null.
        if (!image_) return;
        target_ = cairo_image_surface_get_data(image_.surface());
        stride_ = image_.stride();
        scaled_ = width != inputWidth || height != inputHeight;
        if (!scaled_) return;
        columns_ = spans(inputWidth, width);
        rows_ = spans(inputHeight, height);
        premultipliedRow_.resize(static_cast<std::size_t>(inputWidth) * 4);
        sums_[0].assign(static_cast<std::size_t>(width) * 4, 0.0f);
        sums_[1].assign(static_cast<std::size_t>(width) * 4, 0.0f);
    }

    explicit operator bool() const { return static_cast<bool>(image_); }

    // Input row `row` (the next one), 8-bit RGB or RGBA samples.
    void add(int row, const std::uint8_t* in) {
        if (!scaled_) {
            copy(row, in);
            return;
        }
        const int channels = alpha_ ? 4 : 3;
        for (int x = 0; x < inputWidth_; ++x, in += channels) {
            const float a = alpha_ ? in[3] : 255.0f, scale = a / 255.0f;
            float* p = &premultipliedRow_[static_cast<std::size_t>(x) * 4];
            p[0] = in[0] * scale;
            p[1] = in[1] * scale;
            p[2] = in[2] * scale;
            p[3] = a;
        }
        // The output rows whose area holds this row: the pending one and the next ones.
        for (int y = pending_; y < static_cast<int>(rows_.size()); ++y) {
            // With 5 rows averaged to 2, input row 2 closes output row 0 (k = 2 of 3 weights),
            // moves pending_ to 1, and in the next turn of the loop opens output row 1 with k = 0.
            const Span& rowSpan = rows_[static_cast<std::size_t>(y)];
            if (rowSpan.first > row) break;
            const int k = row - rowSpan.first;
            if (k >= static_cast<int>(rowSpan.weights.size())) continue;
            accumulate(sums_[static_cast<std::size_t>(y & 1)], rowSpan.weights[static_cast<std::size_t>(k)]);
            if (k + 1 == static_cast<int>(rowSpan.weights.size())) {
                finish(y);
                pending_ = y + 1;
            }
        }
    }

    // For use once, after the last row, as the image is moved out. Its pixels were written
    // straight to memory, so cairo has to be told before it uses the surface again.
    RasterImage take() {
        if (image_) cairo_surface_mark_dirty(image_.surface());
        return std::move(image_);
    }

private:
    std::uint32_t* outputRow(int y) {
        return reinterpret_cast<std::uint32_t*>(target_ + static_cast<std::ptrdiff_t>(y) * stride_);
    }

    void copy(int y, const std::uint8_t* in) {
        const int channels = alpha_ ? 4 : 3;
        // Adding 127 rounds to nearest: c = 200 and a = 128 give 25727 / 255 = 100, and a = 255
        // returns c unchanged.
        auto premultiplied = [](std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; };
        std::uint32_t* out = outputRow(y);
        for (int x = 0; x < width_; ++x, in += channels) {
            const std::uint32_t a = alpha_ ? in[3] : 255;
            out[x] = a << 24 | premultiplied(in[0], a) << 16 | premultiplied(in[1], a) << 8 |
                     premultiplied(in[2], a);
        }
    }

    // Adds the current input row to one open output row. A pixel's factor is its column share
    // times its row share; since each axis sums to 1, so do the products, and an opaque area stays
    // at 255. A row on a boundary passes through twice, once with each output row's weight.
    void accumulate(std::vector<float>& sums, float rowWeight) {
        for (int x = 0; x < width_; ++x) {
            const Span& columnSpan = columns_[static_cast<std::size_t>(x)];
            float* sum = &sums[static_cast<std::size_t>(x) * 4];
            const float* p = &premultipliedRow_[static_cast<std::size_t>(columnSpan.first) * 4];
            for (const float weight : columnSpan.weights) {
                const float w = weight * rowWeight;
                sum[0] += p[0] * w;
                sum[1] += p[1] * w;
                sum[2] += p[2] * w;
                sum[3] += p[3] * w;
                p += 4;
            }
        }
    }

    // Writes a completed row and zeroes its sums, because output row y + 2 uses the same slot.
    void finish(int y) {
        std::vector<float>& sums = sums_[static_cast<std::size_t>(y & 1)];
        std::uint32_t* out = outputRow(y);
        for (int x = 0; x < width_; ++x) {
            const float* sum = &sums[static_cast<std::size_t>(x) * 4];
            // Cairo needs every colour to be at most its alpha, and float sums can drift past it.
            // The colour is clamped to the alpha sum before rounding, then to the rounded alpha:
            // sums of 127.7 for red and 127.6 for alpha both become 128.
            auto byte = [limit = sum[3]](float value) {
                return static_cast<std::uint32_t>(std::clamp(value, 0.0f, std::min(limit, 255.0f)) + 0.5f);
            };
            const std::uint32_t a = static_cast<std::uint32_t>(std::clamp(sum[3], 0.0f, 255.0f) + 0.5f);
            out[x] = a << 24 | std::min(byte(sum[0]), a) << 16 | std::min(byte(sum[1]), a) << 8 |
                     std::min(byte(sum[2]), a);
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
    }

    int inputWidth_;
    bool alpha_;
    int width_;
    RasterImage image_;
    unsigned char* target_ = nullptr;
    int stride_ = 0;
    bool scaled_ = false;
    std::vector<Span> columns_, rows_;
    std::vector<float> premultipliedRow_;
    // Output rows y and y + 1 may both be open (an input row can straddle them): by parity.
    std::array<std::vector<float>, 2> sums_;
    // The first output row not yet written; the rows before it are done and their sums cleared.
    int pending_ = 0;
};

// The pixels premultiplied into an ARGB32 image of width × height.
RasterImage premultipliedImage(const Pixels& pixels, int width, int height) {
    PremultipliedRows rows(pixels.width, pixels.height, pixels.alpha, width, height);
    if (!rows) return {};
    for (int y = 0; y < pixels.height; ++y)
        rows.add(y, pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.rowstride);
    return rows.take();
}

// An 8-bit RGB or RGBA pixbuf fitted into maximumSide as an ARGB32 image.
RasterImage imageFromPixbuf(GdkPixbuf* pixbuf, int maximumSide) {
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return {};
    const Pixels pixels{gdk_pixbuf_read_pixels(pixbuf), gdk_pixbuf_get_width(pixbuf),
                        gdk_pixbuf_get_height(pixbuf), gdk_pixbuf_get_rowstride(pixbuf),
                        static_cast<bool>(gdk_pixbuf_get_has_alpha(pixbuf))};
    if (gdk_pixbuf_get_n_channels(pixbuf) != (pixels.alpha ? 4 : 3)) return {};
    const PixelSize size = fitted(pixels.width, pixels.height, maximumSide);
    return premultipliedImage(pixels, size.width, size.height);
}

// PNG is read with libpng, giving the 8-bit RGB or RGBA rows the gdk-pixbuf loader gives
// (palette, grey and low depths expanded, 16-bit samples stripped, grey made RGB) without
// that loader's cleared copy of the whole picture: a progressive picture is read whole, any
// other one row by row straight into the premultiplied, averaged image.
struct PngSource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Stays at or below size, which keeps the subtraction in readPngBytes from wrapping.
    std::size_t at = 0;
};

// What the read fills; it lives in the caller's frame, so that a jump out of libpng leaves
// nothing half made.
struct PngDecoding {
    int maximumSide = 0;
    std::optional<PremultipliedRows> image;
    std::vector<std::uint8_t> row;
    // Filled only for an interlaced picture; row serves the others. It is a plain array since a
    // vector would first clear memory that libpng then writes.
    std::unique_ptr<std::uint8_t[]> whole;
    std::vector<png_bytep> wholeRows;
};

// libpng calls this for its input, in pieces of its own choosing. png_error does not return: it
// goes through failPng to the setjmp in readPng, so memcpy runs only when the full length is
// there.
void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->at < length) png_error(png, "truncated");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

// False for bytes libpng refuses (a cut or damaged file among them), a declared size over the
// limits, or rows other than 8-bit RGB or RGBA after the transformations. No object with a
// destructor is made between setjmp and the calls that may jump back to it.
bool readPng(std::string_view bytes, PngDecoding& decoding) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    // An error in the png_ calls below returns here with a non-zero value. png and info do not
    // change between setjmp and such a jump, so the clean-up can rely on them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (!declaredSizeAllowed(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Palette entries become RGB, grey below 8 bits becomes 8-bit, and tRNS transparency becomes
    // an alpha channel, so a palette picture with tRNS ends with 4 channels and one without with
    // 3.
    if (colorType == PNG_COLOR_TYPE_PALETTE || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    // Must follow the transformation requests: from here on the channel count, depth and row size
    // describe the transformed rows.
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 3 && channels != 4)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const PixelSize size = fitted(w, h, decoding.maximumSide);
    decoding.image.emplace(w, h, channels == 4, size.width, size.height);
    if (!*decoding.image) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (interlace != PNG_INTERLACE_NONE) {
        // An interlaced picture arrives in passes spread over its whole height, so no row is sure
        // to be final until the last pass has been read.
        decoding.whole.reset(new std::uint8_t[rowBytes * height]);
        decoding.wholeRows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) decoding.wholeRows[y] = decoding.whole.get() + rowBytes * y;
        png_read_image(png, decoding.wholeRows.data());
        for (int y = 0; y < h; ++y) decoding.image->add(y, decoding.wholeRows[static_cast<std::size_t>(y)]);
    } else {
        decoding.row.resize(rowBytes);
        for (int y = 0; y < h; ++y) {
            png_read_row(png, decoding.row.data(), nullptr);
            decoding.image->add(y, decoding.row.data());
        }
    }
    // Reads on to the end chunk, so a file cut off after its last row still fails through the
    // setjmp branch.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::optional<RasterImage> decodePng(std::string_view bytes, int maximumSide) {
    PngDecoding decoding;
    decoding.maximumSide = maximumSide;
    if (!readPng(bytes, decoding) || !decoding.image) return std::nullopt;
    RasterImage image = decoding.image->take();
    if (!image) return std::nullopt;
    return image;
}

struct LoaderRequest {
    int maximumSide = 0;
    // JPEG decodes straight to a smaller size; the others are decoded whole and averaged down.
    bool scaleWhileLoading = false;
    // Set by onSizePrepared, which has no return value to report a refusal with.
    bool refused = false;
};

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    auto* request = static_cast<LoaderRequest*>(data);
    if (!declaredSizeAllowed(width, height)) {
        // A zero size makes the loaders stop before they allocate the picture.
        request->refused = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
        return;
    }
    const PixelSize size = fitted(width, height, request->maximumSide);
    if (size.width != width || size.height != height)
        gdk_pixbuf_loader_set_size(loader, size.width, size.height);
}

std::optional<RasterImage> decodeWithPixbuf(std::string_view bytes, const char* type, int maximumSide) {
    ErrorSlot created;
    LoaderPtr loader(gdk_pixbuf_loader_new_with_type(type, &created.error));
    if (!loader) return std::nullopt;
    LoaderRequest request{maximumSide, std::string_view(type) == "jpeg"};
    // Connected before the first bytes are written, since the signal comes while the loader is
    // being fed.
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(onSizePrepared), &request);
    ErrorSlot written, closed;
    const bool wrote = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                               bytes.size(), &written.error);
    // Closed in every case: a loader finalised unclosed complains on the console.
    const bool complete = gdk_pixbuf_loader_close(loader.get(), &closed.error);
    if (!wrote || !complete || request.refused) return std::nullopt;
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!decoded) return std::nullopt;
    // The loader keeps ownership of decoded, whereas this call returns a reference of its own for
    // upright to release. Turning comes before fitting, so the upright width and height are the
    // ones fitted.
    PixbufPtr upright(gdk_pixbuf_apply_embedded_orientation(decoded));
    if (!upright) return std::nullopt;
    RasterImage image = imageFromPixbuf(upright.get(), maximumSide);
    if (!image) return std::nullopt;
    return image;
}

std::optional<RasterImage> decodeWithHeif(std::string_view bytes, int maximumSide) {
    HeifContextPtr context(HEIF(heif_context_alloc)());
    if (!context) return std::nullopt;
    // libheif keeps pointing into bytes, so the caller's data has to stay in place until the
    // context is freed at the end of this function.
    if (HEIF(heif_context_read_from_memory_without_copy)(context.get(), bytes.data(), bytes.size(), nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    heif_image_handle* primary = nullptr;
    if (HEIF(heif_context_get_primary_image_handle)(context.get(), &primary).code != heif_error_Ok)
        return std::nullopt;
    HeifHandlePtr handle(primary);
    if (!declaredSizeAllowed(HEIF(heif_image_handle_get_width)(primary), HEIF(heif_image_handle_get_height)(primary)))
        return std::nullopt;

    HeifOptionsPtr options(HEIF(heif_decoding_options_alloc)());
    if (!options) return std::nullopt;
    // Rotation and mirroring stored in the file are applied by libheif, so no orientation step
    // follows here.
    options->ignore_transformations = 0;
    heif_image* decoded = nullptr;
    if (HEIF(heif_decode_image)(primary, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get())
            .code != heif_error_Ok)
        return std::nullopt;
    HeifImagePtr picture(decoded);
    const int width = HEIF(heif_image_get_width)(decoded, heif_channel_interleaved);
    const int height = HEIF(heif_image_get_height)(decoded, heif_channel_interleaved);
    int stride = 0;
    const std::uint8_t* pixels = HEIF(heif_image_get_plane_readonly)(decoded, heif_channel_interleaved, &stride);
    // The decoded picture is measured again, because the earlier test used the size the handle
    // declared.
    if (!pixels || !declaredSizeAllowed(width, height) ||
        HEIF(heif_image_get_bits_per_pixel_range)(decoded, heif_channel_interleaved) != 8)
        return std::nullopt;

    const PixelSize size = fitted(width, height, maximumSide);
    RasterImage image = premultipliedImage({pixels, width, height, stride, true}, size.width, size.height);
    if (!image) return std::nullopt;
    return image;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Keeps the proportions and never enlarges. For a limit of 1000, 4000 × 3000 becomes 1000 × 750;
// for a limit of 100, 10000 × 3 becomes 100 × 1, since a side rounded to 0 is raised to 1. The
// longer side is set to the limit itself, free of rounding, and equal sides both get it.
PixelSize fitted(int width, int height, int maximumSide) {
    const int longer = std::max(width, height);
    if (longer <= maximumSide || longer <= 0) return {width, height};
    const double scale = static_cast<double>(maximumSide) / longer;
    auto side = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {width >= height ? maximumSide : side(width), height >= width ? maximumSide : side(height)};
}

std::optional<RasterImage> decodeRaster(std::string_view bytes, int maximumSide) {
    if (maximumSide < 1 || bytes.empty()) return std::nullopt;
    // A recognised signature settles the decoder: a damaged PNG, JPEG or TIFF is not offered to
    // libheif.
    if (const char* type = pixbufType(bytes)) {
        if (std::string_view(type) == "png") return decodePng(bytes, maximumSide);
        return decodeWithPixbuf(bytes, type, maximumSide);
    }
    try {
        // The file type stands at the start, so the first 4096 bytes are enough, and the bound
        // lets the size fit an int.
        if (HEIF(heif_check_filetype)(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      static_cast<int>(std::min<std::size_t>(bytes.size(), 4096))) ==
            heif_filetype_yes_supported)
            return decodeWithHeif(bytes, maximumSide);
    } catch (const Error&) {
        // Without libheif such an image cannot be read, like any other unreadable one.
    }
    return std::nullopt;
}

// Unlike fitted(), this also enlarges: a drawing smaller than longestSide is scaled up to it. One
// that fails part-way is reported as noCanvas, and no half-drawn image is returned.
SvgResult renderSvg(std::string_view bytes, int longestSide) {
    ErrorSlot loaded;
    RsvgPtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                             &loaded.error));
    if (!handle) return {SvgRendering::unloadable, {}};

    double width = 0, height = 0;
    // No pixel size can be told when, for example, width or height is a percentage; the view box
    // then supplies the proportions, which is all the scaling needs.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength declaredWidth{}, declaredHeight{};
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &declaredWidth, &hasHeight,
                                             &declaredHeight, &hasViewBox, &viewBox);
        if (!hasViewBox) return {SvgRendering::unsized, {}};
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return {SvgRendering::unsized, {}};

    const double scale = longestSide / std::max(width, height);
    auto side = [scale](double length) {
        // Cut to whole pixels and held between 2 and maximumDeclaredSide: 800 × 4 at a longest
        // side of 100 has a scale of 0.125, giving 100 and 0.5, so the canvas is 100 × 2.
        const double pixels = std::trunc(length * scale);
        return pixels < 2 ? 2 : static_cast<int>(std::min<double>(pixels, maximumDeclaredSide));
    };
    const int pixelWidth = side(width), pixelHeight = side(height);
    RasterImage image = RasterImage::blank(pixelWidth, pixelHeight);
    if (!image) return {SvgRendering::noCanvas, {}};

    cairo_t* cr = cairo_create(image.surface());
    // Each axis gets its own scale, so that the drawing's box fills the canvas even after a side
    // was cut or raised: for 800 × 4 on 100 × 2 that is 0.125 and 0.5.
    cairo_scale(cr, pixelWidth / width, pixelHeight / height);
    const RsvgRectangle viewport{0, 0, width, height};
    ErrorSlot rendered;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &rendered.error);
    // A cairo context keeps its first error, so one look after drawing covers the calls before it;
    // it must come before the context is destroyed.
    const bool clean = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    if (!drawn || !clean) return {SvgRendering::noCanvas, {}};
    return {SvgRendering::rendered, std::move(image)};
}

std::optional<std::string> pngData(const RasterImage& image) {
    if (!image) return std::nullopt;
    std::string bytes;
    // A failed write may leave partial bytes behind, so they are dropped and no value is returned.
    if (cairo_surface_write_to_png_stream(image.surface(), appendToString, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

}  // namespace glyphmere::ImageDecoding
