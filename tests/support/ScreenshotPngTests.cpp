/*
 * Round-trips tiny images through the PNG writer and compares them pixel by pixel. For each case
 * the test pokes four pixels into a 2 by 2 surface, saves it, loads the file again and checks
 * size, format and colours. A last step expects false for a path that cannot be opened.
 */
#include <cairo.h>

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "support/ScreenshotPng.hpp"
#include "support/TemporaryHome.hpp"

namespace ScreenshotPngTests {

namespace {

using glyphmere::test::writeScreenshotPng;

// Each case: a surface format and premultiplied pixels, read back through cairo's own reader.
TEST(ScreenshotPng, ReadsBackAsWritten) {
    struct Case {
        cairo_format_t format;
        std::uint32_t pixels[4];
    };
    // The alpha values divide evenly enough to survive the trip: in 0x80400020 red 64 at alpha 128
    // is stored as (64 * 255 + 64) / 128 = 128, and premultiplying again on load gives 64.
    const Case cases[] = {
        {CAIRO_FORMAT_RGB24, {0x00ff0000, 0x0000ff00, 0x000000ff, 0x00123456}},
        // Opaque, half transparent, fully transparent, and a colour premultiplied by one third.
        {CAIRO_FORMAT_ARGB32, {0xffff8000, 0x80400020, 0x00000000, 0x55552211}},
    };
    glyphmere::test::TemporaryHome home;
    for (const Case& c : cases) {
        cairo_surface_t* surface = cairo_image_surface_create(c.format, 2, 2);
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Rows are stride bytes apart, so i = 3 lands at stride + 4.
        for (int i = 0; i < 4; ++i) std::memcpy(data + (i / 2) * stride + (i % 2) * 4, &c.pixels[i], 4);
        // Cairo must be told about pixels changed behind its back.
        cairo_surface_mark_dirty(surface);
        const auto file = home.root() / "shot.png";
        ASSERT_TRUE(writeScreenshotPng(surface, file));
        cairo_surface_destroy(surface);

        cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(read), 2);
        EXPECT_EQ(cairo_image_surface_get_height(read), 2);
        EXPECT_EQ(cairo_image_surface_get_format(read), c.format);
        const unsigned char* back = cairo_image_surface_get_data(read);
        const int backStride = cairo_image_surface_get_stride(read);
        for (int i = 0; i < 4; ++i) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, back + (i / 2) * backStride + (i % 2) * 4, 4);
            // The top byte of an RGB24 pixel carries no meaning, so both sides get 0xff there:
            // 0x00123456 is compared as 0xff123456.
            const std::uint32_t expected =
                c.format == CAIRO_FORMAT_RGB24 ? c.pixels[i] | 0xff000000u : c.pixels[i];
            if (c.format == CAIRO_FORMAT_RGB24) pixel |= 0xff000000u;
            EXPECT_EQ(pixel, expected) << "pixel " << i << " of format " << c.format;
        }
        cairo_surface_destroy(read);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    // The parent folder was never created, so opening the file fails.
    EXPECT_FALSE(writeScreenshotPng(surface, home.root() / "no-such-folder" / "shot.png"));
    cairo_surface_destroy(surface);
}

}  // namespace

}  // namespace ScreenshotPngTests
