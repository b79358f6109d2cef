// PNG decoding gives the pixels gdk-pixbuf's PNG loader gives, for every colour type, depth
// and interlacing, and refuses damaged files.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImageDecoding.hpp"

namespace PngDecodingTests {

using namespace glyphmere;

namespace {

struct PngLayout {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    bool transparentEntry;  // a tRNS chunk
};

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flushPngBytes(png_structp) {}

// A 37 × 23 picture of the layout whose samples vary with x, y and the channel.
std::string encodedPng(const PngLayout& layout) {
    const int width = 37, height = 23;
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendPngBytes, flushPngBytes);
    png_set_IHDR(png, info, width, height, layout.depth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (1 << layout.depth); ++i)
            palette.push_back({static_cast<png_byte>(i * 17), static_cast<png_byte>(255 - i * 13),
                               static_cast<png_byte>(i * 7 + 3)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (layout.transparentEntry) {
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
            const png_byte alphas[] = {0, 128, 200};
            png_set_tRNS(png, info, alphas, 3, nullptr);
        } else {
            png_color_16 key{};
            key.gray = 1;
            key.red = 1;
            key.green = 2;
            key.blue = 3;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    if (layout.depth == 16) png_set_swap(png);  // rows below are written little-endian
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(rowBytes, 0));
    const int maximum = (1 << layout.depth) - 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int sample = (x * 7 + y * 11 + c * 29) % (maximum + 1);
                std::vector<png_byte>& row = rows[y];
                if (layout.depth == 16) {
                    const std::size_t at = (static_cast<std::size_t>(x) * channels + c) * 2;
                    row[at] = static_cast<png_byte>(sample & 0xFF);
                    row[at + 1] = static_cast<png_byte>(sample >> 8);
                } else if (layout.depth == 8) {
                    row[static_cast<std::size_t>(x) * channels + c] = static_cast<png_byte>(sample);
                } else {
                    const int perByte = 8 / layout.depth;
                    const int shift = 8 - layout.depth * (x % perByte + 1);
                    row[x / perByte] |= static_cast<png_byte>(sample << shift);
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The premultiplied ARGB words of gdk-pixbuf's decoding of the bytes, row by row.
std::optional<std::vector<std::uint32_t>> pixbufWords(const std::string& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    const bool written =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    std::optional<std::vector<std::uint32_t>> words;
    if (written && closed && pixbuf) {
        words.emplace();
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
        for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
            for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
                const guint8* p = pixels + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
                const std::uint32_t a = alpha ? p[3] : 255;
                auto premultiplied = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                words->push_back(a << 24 | premultiplied(p[0]) << 16 | premultiplied(p[1]) << 8 |
                                 premultiplied(p[2]));
            }
        }
    }
    g_object_unref(loader);
    return words;
}

std::vector<std::uint32_t> imageWords(const RasterImage& image) {
    std::vector<std::uint32_t> words;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) words.push_back(image.pixel(x, y));
    return words;
}

}  // namespace

TEST(PngDecoding, EveryLayoutDecodesAsGdkPixbufDecodesIt) {
    const PngLayout layouts[] = {
        {"RGBA, 8 bits", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"RGB, 8 bits, interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGBA, 16 bits, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false},
        {"palette, 4 bits, with transparency", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette, 8 bits, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, false},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey, 2 bits, interlaced", PNG_COLOR_TYPE_GRAY, 2, true, false},
        {"grey, 8 bits, with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey and alpha, 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    };
    for (const PngLayout& layout : layouts) {
        const std::string bytes = encodedPng(layout);
        const auto expected = pixbufWords(bytes);
        ASSERT_TRUE(expected) << layout.name;
        const std::optional<RasterImage> image = ImageDecoding::decodeRaster(bytes, 4000);
        ASSERT_TRUE(image) << layout.name;
        EXPECT_EQ(image->width(), 37) << layout.name;
        EXPECT_EQ(image->height(), 23) << layout.name;
        EXPECT_EQ(imageWords(*image), *expected) << layout.name;
    }
}

TEST(PngDecoding, DamagedFilesAreRefused) {
    const std::string intact = encodedPng({"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false});
    const std::size_t data = intact.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    std::string badChecksum = intact;
    badChecksum[data + 10] = static_cast<char>(badChecksum[data + 10] ^ 0x55);
    // A file cut inside its picture data is refused too (gdk-pixbuf's loader would make a
    // partly blank picture of it, which would then be traced as if whole).
    const std::string cases[] = {
        intact.substr(0, data + 20),       // cut inside the picture data
        intact.substr(0, 33),              // the header alone
        badChecksum,                       // picture data that fails its checksum
        intact.substr(0, 8) + "garbage!",  // a signature and nothing after it
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(ImageDecoding::decodeRaster(bytes, 4000)) << bytes.size();
}

}  // namespace PngDecodingTests
