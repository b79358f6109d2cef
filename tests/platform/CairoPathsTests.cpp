/*
 * Fills a rounded rectangle into an alpha-only image and reads single pixels back to see where the
 * shape covers them. The mask owns the surface, and the drawing context is released before the
 * pixels are read.
 */
#include <gtest/gtest.h>

#include "platform/CairoPaths.hpp"

namespace CairoPathsTests {

using namespace glyphmere;

namespace {

// The coverage (0 to 255) of each pixel of a 40 × 20 mask filled with the path.
struct Mask {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 40, 20);
    ~Mask() { cairo_surface_destroy(surface); }
    int at(int x, int y) {
        cairo_surface_flush(surface);
        // Rows lie stride bytes apart, which may be more than the 40 pixels they hold.
        return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
    }
};

TEST(CairoPaths, RoundedRectangleCutsItsCornersAndKeepsItsSides) {
    Mask mask;
    cairo_t* cr = cairo_create(mask.surface);
    roundedRectanglePath(cr, 2, 2, 36, 16, 6);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The corner arc has its centre at (8, 8) and radius 6. Pixel (2, 2) is at least 7.07 away, so
    // it stays empty, while pixel (5, 5) is at most 4.24 away, so it is full.
    EXPECT_EQ(mask.at(2, 2), 0) << "the top left corner";
    EXPECT_EQ(mask.at(37, 17), 0) << "the bottom right corner";
    EXPECT_EQ(mask.at(20, 10), 255) << "the middle";
    EXPECT_EQ(mask.at(20, 2), 255) << "the top side";
    EXPECT_EQ(mask.at(2, 10), 255) << "the left side";
    EXPECT_EQ(mask.at(0, 10), 0) << "outside the left side";
    EXPECT_EQ(mask.at(5, 5), 255) << "inside the top left arc";
}

}  // namespace

}  // namespace CairoPathsTests
