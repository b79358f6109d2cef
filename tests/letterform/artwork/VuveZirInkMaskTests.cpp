/*
 * Checks how a picture becomes a mask of ink bytes and how that mask is measured and split into
 * marks. Small masks are drawn as text rows or built as real cairo pictures, so expected bytes and
 * rectangles can be read off the source. Separating marks also edits the mask: groups below the
 * minimum area are cleared from it. The layout names and option defaults are pinned first, since
 * the pixel tests start from default options.
 */
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirArtworkLayout.hpp"
#include "letterform/artwork/VuveZirArtworkOptions.hpp"
#include "letterform/artwork/VuveZirInkMask.hpp"
#include "platform/Error.hpp"
#include "platform/RasterImage.hpp"

namespace VuveZirInkMaskTests {

using namespace glyphmere;

namespace {

// A picture of the given premultiplied ARGB32 words, row after row.
RasterImage inkMaskPicture(int width, int height, const std::vector<std::uint32_t>& words) {
    RasterImage image = RasterImage::blank(width, height);
    unsigned char* data = cairo_image_surface_get_data(image.surface());
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row offset is added to the byte
        // pointer before the cast to 32-bit words.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * image.stride());
        for (int x = 0; x < width; ++x) row[x] = words[static_cast<std::size_t>(y * width + x)];
    }
    // The words were written behind cairo's back; marking the surface dirty makes cairo drop
    // anything it cached about the old pixels.
    cairo_surface_mark_dirty(image.surface());
    return image;
}

// Channels are not masked, so a value above 255 would spill into its neighbour. Premultiplied
// colours must not exceed alpha: half-transparent black is argb(128, 0, 0, 0), or 0x80000000.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

std::uint32_t opaqueGrey(std::uint32_t value) {
    return argb(255, value, value, value);
}

// A mask from rows of '#' (ink) and '.' (paper).
VuveZirInkMask inkMaskFrom(const std::vector<std::string>& rows) {
    // Needs at least one row, and rows of equal length, because the width is taken from the first
    // one. Any character other than '#' becomes 0.
    std::vector<std::uint8_t> ink;
    for (const std::string& row : rows)
        for (char c : row) ink.push_back(c == '#');
    return VuveZirInkMask(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), ink);
}

}  // namespace

TEST(VuveZirArtworkRecords, LayoutNamesAreExact) {
    EXPECT_EQ(fromRawName<VuveZirArtworkLayout>("Grid sheet"), VuveZirArtworkLayout::grid);
    EXPECT_EQ(fromRawName<VuveZirArtworkLayout>("Detect letters"), VuveZirArtworkLayout::automatic);
    EXPECT_EQ(fromRawName<VuveZirArtworkLayout>("Single letter"), VuveZirArtworkLayout::single);
    for (const char* text : {"grid sheet", "grid", "", "Grid Sheet"})
        EXPECT_EQ(fromRawName<VuveZirArtworkLayout>(text), std::nullopt) << text;
    std::vector<std::string_view> names;
    for (VuveZirArtworkLayout layout : allVuveZirArtworkLayouts) names.push_back(rawName(layout));
    EXPECT_EQ(names, (std::vector<std::string_view>{"Detect letters", "Grid sheet", "Single letter"}));
}

TEST(VuveZirArtworkRecords, OptionsDefaultsAndEquality) {
    const VuveZirArtworkOptions defaults;
    EXPECT_EQ(defaults, (VuveZirArtworkOptions{VuveZirArtworkLayout::automatic, 0.55, false, 8, 4, 5}));
    VuveZirArtworkOptions changed;
    changed.minimumArea = 6;
    EXPECT_NE(defaults, changed);
    changed = defaults;
    // Equality compares the threshold exactly, without a tolerance, so a change in the eleventh
    // decimal already counts.
    changed.threshold = 0.55000000001;
    EXPECT_NE(defaults, changed);
}

TEST(VuveZirInkMask, PixelsBecomeInkByLuminanceAndAlpha) {
    struct Case {
        std::uint32_t pixel;
        bool lightInk;
        double threshold;
        bool ink;
    };
    // The default threshold lies at 0.55 * 255 = 140.25, hence the pairs around 140 and 141: dark
    // ink lies below it, light ink above. Alpha 8 is paper whatever the luminance: the light case
    // at 0.01 would pass on brightness, as 8 / 255 is about 0.031. Alpha 9 counts again.
    const Case cases[] = {
        {opaqueGrey(128), false, 0.55, true},
        {opaqueGrey(141), false, 0.55, false},
        {argb(128, 0, 0, 0), false, 0.55, true},  // 0 + 255 − 128 = 127 over white
        {argb(8, 0, 0, 0), false, 0.55, false},
        {argb(9, 0, 0, 0), false, 0.999, true},
        {argb(0, 0, 0, 0), false, 0.55, false},
        {opaqueGrey(255), true, 0.55, true},
        {opaqueGrey(140), true, 0.55, false},
        {opaqueGrey(141), true, 0.55, true},
        {argb(8, 8, 8, 8), true, 0.01, false},
        // Rec. 709 weights: red 54.2, green 182.4, blue 18.4.
        {argb(255, 255, 0, 0), false, 0.2, false},
        {argb(255, 0, 0, 255), false, 0.2, true},
        {argb(255, 0, 255, 0), false, 0.55, false},
        {argb(255, 0, 255, 0), false, 0.75, true},
    };
    for (const Case& c : cases) {
        VuveZirArtworkOptions options;
        options.threshold = c.threshold;
        options.lightInk = c.lightInk;
        const VuveZirInkMask mask(inkMaskPicture(1, 1, {c.pixel}), options);
        ASSERT_EQ(mask.ink().size(), 1u);
        EXPECT_EQ(mask.ink()[0], c.ink ? 1 : 0) << std::hex << c.pixel << " light " << c.lightInk;
    }
}

TEST(VuveZirInkMask, KeepsTheImagesRowOrder) {
    // Row 0: ink, paper, paper; row 1: paper, paper, ink.
    const RasterImage image = inkMaskPicture(
        3, 2,
        {opaqueGrey(0), opaqueGrey(255), opaqueGrey(255), opaqueGrey(255), opaqueGrey(255), opaqueGrey(0)});
    const VuveZirInkMask mask(image, {});
    EXPECT_EQ(mask.width(), 3);
    EXPECT_EQ(mask.height(), 2);
    // Ink sits in opposite corners, so flipping the rows or mirroring the columns would give 0, 0,
    // 1, 1, 0, 0 instead.
    EXPECT_EQ(mask.ink(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 1}));
    // The grey image inverts the mask, ink 0 and paper 255, with no padding between rows.
    const GreyImage grey = mask.image();
    EXPECT_EQ(grey.width, 3);
    EXPECT_EQ(grey.height, 2);
    EXPECT_EQ(grey.stride, 3);
    EXPECT_EQ(grey.bytes, (std::vector<std::uint8_t>{0, 255, 255, 255, 255, 0}));
}

TEST(VuveZirInkMask, ClippingAndInkBounds) {
    const VuveZirInkMask mask = inkMaskFrom({
        "....",
        "....",
        "##..",
        "#...",
        "...#",
    });
    // Rectangles grow outward to whole pixels before clipping: x from -3.5 to 0.5 becomes -4 to 1,
    // then 0 to 1; y from 2.2 to 3.2 becomes 2 to 4.
    EXPECT_EQ(mask.clipped({-3.5, 2.2, 4, 1}), (GraphicsRect{0, 2, 1, 2}));
    EXPECT_EQ(mask.bounds({-3.5, 2.2, 4, 1}), (GraphicsRect{0, 2, 1, 2}));
    EXPECT_EQ(mask.bounds({0, 0, 4, 5}), (GraphicsRect{0, 2, 4, 3}));
    // Grown to columns 1 and 2 and rows 0 to 2, the area holds one ink pixel, at column 1 of row
    // 2.
    EXPECT_EQ(mask.bounds({1.5, 0, 1, 2.5}), (GraphicsRect{1, 2, 1, 1}));
    EXPECT_EQ(mask.bounds({0, 0, 4, 2}), std::nullopt);
    EXPECT_TRUE(mask.clipped({10, 10, 2, 2}).isNull());
    EXPECT_EQ(mask.bounds({10, 10, 2, 2}), std::nullopt);
    EXPECT_EQ(mask.bounds({-5, -5, 2, 2}), std::nullopt);
}

TEST(VuveZirInkMask, MarksAreEightConnectedAndSpecksAreRemoved) {
    VuveZirInkMask mask = inkMaskFrom({
        "#.......#.",
        ".#......#.",
        "..#.....#.",
        "...#....#.",
        "....#.....",
        "..........",
        "##.##.....",
        "##.##.....",
    });
    // Diagonal chain (5 px) one mark; the column of 4 a speck; the two squares two marks.
    EXPECT_EQ(mask.components(5), (std::vector<GraphicsRect>{{0, 0, 5, 5}}));
    EXPECT_EQ(mask.ink()[8], 0);  // the speck's pixels are cleared
    // Each square has 4 pixels, below the minimum of 5, so it is cleared like the column; this
    // index is the left square's top left pixel.
    EXPECT_EQ(mask.ink()[6 * 10 + 0], 0);
    EXPECT_EQ(mask.ink()[0], 1);

    VuveZirInkMask kept = inkMaskFrom({
        "##.##",
        "##.##",
    });
    // The minimum is inclusive: 4 pixels pass a minimum of 4. Nothing was cleared, so the second
    // call on the same mask still finds both squares.
    EXPECT_EQ(kept.components(4), (std::vector<GraphicsRect>{{0, 0, 2, 2}, {3, 0, 2, 2}}));
    EXPECT_EQ(kept.components(1).size(), 2u);
}

TEST(VuveZirInkMask, MarksComeInTheOrderOfTheirFirstPixels) {
    VuveZirInkMask mask = inkMaskFrom({
        "....#",
        "#...#",
        "#.#..",
    });
    // Order follows a row by row scan, so the rightmost mark leads because its first pixel is in
    // row 0.
    EXPECT_EQ(mask.components(1), (std::vector<GraphicsRect>{{4, 0, 1, 2}, {0, 1, 1, 2}, {2, 2, 1, 1}}));
}

TEST(VuveZirInkMask, AcceptsTwoThousandMarksAndRefusesOneMore) {
    for (const int marks : {2000, 2001}) {
        // Single pixels two apart on every other row, 50 to a row.
        std::vector<std::uint8_t> ink(100 * 82, 0);
        // The 2,001st mark, i = 2000, lands at row 80, column 0, which is why the mask needs more
        // than 80 rows. The gaps of one pixel keep marks from joining.
        for (int i = 0; i < marks; ++i) ink[static_cast<std::size_t>((i / 50) * 2 * 100 + (i % 50) * 2)] = 1;
        VuveZirInkMask mask(100, 82, ink);
        if (marks == 2000) {
            EXPECT_EQ(mask.components(1).size(), 2000u);
        } else {
            try {
                mask.components(1);
                ADD_FAILURE() << "2,001 marks were accepted";
            } catch (const VuveZirArtworkError& error) {
                EXPECT_STREQ(
                    error.what(),
                    "Too many marks were detected. Increase speck removal, adjust the threshold, or use "
                    "a clean export without paper texture.");
            }
        }
    }
}

// All 2,250,000 pixels belong to one mark; a flood that called itself once per pixel would risk
// exhausting the stack.
TEST(VuveZirInkMask, OneLargeMarkFloodsWithoutRecursion) {
    VuveZirInkMask mask(1500, 1500, std::vector<std::uint8_t>(1500 * 1500, 1));
    EXPECT_EQ(mask.components(5), (std::vector<GraphicsRect>{{0, 0, 1500, 1500}}));
}

TEST(VuveZirInkMask, CancellationStopsTheSeparation) {
    std::stop_source source;
    source.request_stop();
    VuveZirInkMask mask = inkMaskFrom({"#.#"});
    EXPECT_THROW(mask.components(1, source.get_token()), Cancelled);
    // With no pixels to visit, the same stopped token gives an empty list rather than an
    // exception.
    VuveZirInkMask empty(0, 0, {});
    EXPECT_TRUE(empty.components(1, source.get_token()).empty());
}

}  // namespace VuveZirInkMaskTests
