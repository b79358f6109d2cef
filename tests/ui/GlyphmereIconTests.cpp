/*
 * Renders the icon in each palette, in light and dark and at several sizes, then checks its shape,
 * contrast, distinctness and caching. The first test also leaves PNG files in the screenshots
 * folder for viewing. The last one works on the shared Defaults store, so it clears its two keys
 * before and after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Defaults.hpp"
#include "ui/GlyphmereIcon.hpp"

namespace glyphmere {
namespace GlyphmereIconTests {

namespace {

// Flattens an image into a string of two bytes per pixel, alpha then luminance, row by row, so
// that a set can tell images apart. Hue is left out: two designs differing in hue alone would
// count as one.
std::string pixels(const GlyphmereIconImage& image) {
    std::string all;
    for (int y = 0; y < image.size(); ++y) {
        for (int x = 0; x < image.size(); ++x) {
            all += static_cast<char>(image.alpha(x, y) * 255);
            all += static_cast<char>(image.luminance(x, y) * 255);
        }
    }
    return all;
}

TEST(GlyphmereIcon, RendersEveryDesignAtEverySizeInsideTheTile) {
    const std::filesystem::path folder = std::filesystem::path(GLYPHMERE_TEST_OUTPUT) / "screenshots";
    std::filesystem::create_directories(folder);
    for (GlyphmerePalette palette : allPalettes) {
        for (bool dark : {false, true}) {
            for (int size : GlyphmereIcon::renderedSizes) {
                const auto image = GlyphmereIcon::image(palette, dark, size);
                const std::string name = "icon-" + GlyphmereIcon::cacheKey(palette, dark, size);
                ASSERT_FALSE(image->blank()) << name;
                ASSERT_EQ(image->size(), size);
                const int last = size - 1;
                // The four corner pixels must be fully transparent, which holds only if the tile's
                // corners are cut away.
                for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
                    EXPECT_EQ(image->alpha(x, y), 0) << name;
                }
                // Samples the middle column a little below the top edge, where the tile must be
                // nearly opaque. At size 64 that is pixel (32, 9).
                EXPECT_GT(image->alpha(size / 2, size / 8 + 1), 0.9) << name;
                EXPECT_TRUE(image->writePng(folder / (name + ".png"))) << name;
            }
        }
    }
}

TEST(GlyphmereIcon, NeutralLightIconKeepsADarkVisibleMark) {
    for (int size : {16, 32, 64, 128}) {
        const auto image = GlyphmereIcon::image(GlyphmerePalette::neutral, false, size);
        int dark = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (image->alpha(x, y) > 0.7 && image->luminance(x, y) < 0.25) ++dark;
            }
        }
        // More than one pixel in twenty must be dark and mostly opaque. At size 16 that means at
        // least 13 of 256, since 13 * 20 = 260.
        EXPECT_GT(dark * 20, size * size) << size;
    }
}

TEST(GlyphmereIcon, TwelveVariantsDifferAndTheCacheKeepsEachImage) {
    for (int size : {32, 64, 128}) {
        std::set<std::string> variants;
        for (GlyphmerePalette palette : allPalettes) {
            for (bool dark : {false, true})
                variants.insert(pixels(*GlyphmereIcon::image(palette, dark, size)));
        }
        // Two variants per palette, so a change to allPalettes changes this number too.
        EXPECT_EQ(variants.size(), 12u) << size;
    }
    EXPECT_EQ(GlyphmereIcon::cacheKey(GlyphmerePalette::plum, true, 64), "plum-true-64");
    // Compares addresses, not pixels: a second request must return the same object, not an equal
    // redraw.
    EXPECT_EQ(GlyphmereIcon::image(GlyphmerePalette::plum, true, 64).get(),
              GlyphmereIcon::image(GlyphmerePalette::plum, true, 64).get());
}

TEST(GlyphmereIcon, StoredPreferencesChooseTheDesign) {
    EXPECT_TRUE(GlyphmereIcon::isDark("Automatic", true));
    EXPECT_FALSE(GlyphmereIcon::isDark("Automatic", false));
    EXPECT_TRUE(GlyphmereIcon::isDark("Dark", false));
    EXPECT_FALSE(GlyphmereIcon::isDark("Light", true));
    // Matching is case-sensitive, and an unknown value gives light instead of following the
    // desktop.
    EXPECT_FALSE(GlyphmereIcon::isDark("dark", true));

    Defaults& defaults = Defaults::standard();
    defaults.remove(std::string(GlyphmereIcon::paletteKey));
    defaults.remove(std::string(GlyphmereIcon::appearanceKey));
    EXPECT_EQ(GlyphmereIcon::storedChoice(true), (GlyphmereIcon::Choice{GlyphmerePalette::neutral, true}));
    defaults.set(std::string(GlyphmereIcon::appearanceKey), "Light");
    defaults.set(std::string(GlyphmereIcon::paletteKey), "rose");
    EXPECT_EQ(GlyphmereIcon::storedChoice(true), (GlyphmereIcon::Choice{GlyphmerePalette::rose, false}));
    // An unknown palette name falls back to neutral.
    defaults.set(std::string(GlyphmereIcon::paletteKey), "sepia");
    EXPECT_EQ(GlyphmereIcon::storedChoice(false).palette, GlyphmerePalette::neutral);
    defaults.remove(std::string(GlyphmereIcon::paletteKey));
    defaults.remove(std::string(GlyphmereIcon::appearanceKey));
}

}  // namespace
}  // namespace GlyphmereIconTests

}  // namespace glyphmere
