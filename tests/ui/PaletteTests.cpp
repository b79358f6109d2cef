/*
 * These tests fix the colours and surface styles of the interface. A palette is chosen by a stored
 * raw name, resolved with a fallback to neutral, and then turned into an accent for the light or
 * dark appearance. The same accents and the elevation and card numbers reappear as text in the
 * generated style sheet, so a changed constant can fail both a direct check and a CSS check.
 */
#include <gtest/gtest.h>

#include "platform/Defaults.hpp"
#include "platform/Locations.hpp"
#include "support/TemporaryHome.hpp"
#include "ui/GlyphmerePalette.hpp"
#include "ui/NestPalette.hpp"

namespace PaletteTests {

using namespace glyphmere;

namespace {
// Scales 0 to 255 channels to the 0 to 1 range with full opacity, so 255 becomes 1.0.
RgbColor bytes(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1};
}
}  // namespace

TEST(GlyphmerePalette, NamesTitlesAndResolving) {
    std::vector<std::string> titles;
    for (GlyphmerePalette palette : allPalettes) titles.emplace_back(Palette::title(palette));
    EXPECT_EQ(titles, (std::vector<std::string>{"Porcelain", "Turmeric", "Indigo", "Neem", "Jamun", "Rose"}));
    // Raw names must survive a round trip, since they are what the defaults store; titles are for
    // display.
    for (GlyphmerePalette palette : allPalettes) EXPECT_EQ(paletteFromRawName(rawName(palette)), palette);

    EXPECT_EQ(Palette::resolve(std::nullopt), GlyphmerePalette::neutral);
    // "Rose" is a title, not a raw name, and matching is case-sensitive, so it falls back to
    // neutral while "rose" below resolves.
    for (const char* unknown : {"", "unknown", "Rose"})
        EXPECT_EQ(Palette::resolve(unknown), GlyphmerePalette::neutral);
    EXPECT_EQ(Palette::resolve("rose"), GlyphmerePalette::rose);
}

TEST(GlyphmerePalette, AccentsSwatchesAndHexColours) {
    EXPECT_EQ(Palette::accent(GlyphmerePalette::amber, true), bytes(230, 186, 88));
    EXPECT_EQ(Palette::accent(GlyphmerePalette::amber, false), bytes(112, 76, 0));
    EXPECT_EQ(Palette::swatch(GlyphmerePalette::neutral, false),
              Palette::accent(GlyphmerePalette::neutral, false));
    // Amber in the light appearance has a swatch of its own, brighter than its accent of 112, 76,
    // 0; in the dark appearance swatch and accent agree for every palette.
    EXPECT_EQ(Palette::swatch(GlyphmerePalette::amber, false), bytes(217, 166, 37));
    for (GlyphmerePalette palette : allPalettes) {
        EXPECT_EQ(Palette::swatch(palette, true), Palette::accent(palette, true));
    }
    // Text that does not parse as a whole gives black. "1234567" parses and loses its top digit,
    // leaving 0x234567, whereas "1FFFFFFFF" needs 33 bits and is rejected rather than cut down.
    const std::pair<const char*, RgbColor> cases[] = {
        {"171A20", bytes(23, 26, 32)},        {"171a20", bytes(23, 26, 32)}, {"+171A20", bytes(23, 26, 32)},
        {"1234567", bytes(0x23, 0x45, 0x67)},  // only the low 24 bits count
        {"#171A20", bytes(0, 0, 0)},          {"", bytes(0, 0, 0)},          {"17 1A20", bytes(0, 0, 0)},
        {"17G1A2", bytes(0, 0, 0)},           {"1FFFFFFFF", bytes(0, 0, 0)},  // more than 32 bits
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Palette::color(text), expected) << text;
}

TEST(NestPalette, FollowsTheStoredPaletteAndTheAppearance) {
    // Declared before the defaults so that it exists when the config folder is looked up and, by
    // reverse destruction, outlives them.
    test::TemporaryHome home;
    Defaults defaults(Locations::configFolder() / "defaults.json");
    EXPECT_EQ(NestPalette::ink(defaults, false), Palette::accent(GlyphmerePalette::neutral, false));
    defaults.set(NestPalette::paletteKey, "rose");
    EXPECT_EQ(NestPalette::ink(defaults, true), bytes(235, 162, 176));
    EXPECT_EQ(NestPalette::indiaYellow(defaults, true), NestPalette::ink(defaults, true));
    // A stored value of the wrong type counts as no choice: the number 3 replaces "rose" and the
    // selection returns to neutral.
    defaults.set(NestPalette::paletteKey, 3);
    EXPECT_EQ(NestPalette::selected(defaults), GlyphmerePalette::neutral);
    EXPECT_EQ(NestPalette::workspaceColor(true), NestPalette::canvas(true));
    EXPECT_EQ(NestPalette::canvas(false), bytes(246, 247, 249));
    EXPECT_EQ(NestPalette::exclusionColor(false), bytes(142, 76, 7));
    EXPECT_EQ(NestPalette::exclusion(true), bytes(241, 180, 98));
}

TEST(NestSurfaces, ElevationGlassAndCards) {
    // The last three numbers are the dark shadow opacity, blur and vertical offset; the modal's
    // 0.40, 28 and 14 appear again in the box-shadow rule below.
    EXPECT_EQ(metrics(NestElevation::modal), (NestElevationMetrics{0.20, 0.40, 28, 14}));
    EXPECT_EQ(metrics(NestElevation::card), (NestElevationMetrics{0.04, 0.10, 6, 2}));
    // The first flag takes precedence over the second: with both set there is no surface at all.
    EXPECT_EQ(nestGlassSurface(true, true), NestGlassSurface::none);
    EXPECT_EQ(nestGlassSurface(false, true), NestGlassSurface::opaque);
    EXPECT_EQ(nestGlassSurface(false, false), NestGlassSurface::material);

    // Selection wins over hover; the dark fill still follows the hover.
    EXPECT_EQ(nestCardStyle(true, true, false, true), (NestCardStyle{0.055, true, 1, 1.5}));
    EXPECT_EQ(nestCardStyle(false, true, false, false), (NestCardStyle{0.025, false, 0.07, 1}));
    EXPECT_EQ(nestCardStyle(false, false, true, false), (NestCardStyle{0.8, false, 0.45, 1}));
    // This case and the next differ only in the third flag, which raises the border opacity from
    // 0.25 to 0.5 and leaves the fill at 0.8.
    EXPECT_EQ(nestCardStyle(false, false, true, true), (NestCardStyle{0.8, true, 0.5, 1}));
    EXPECT_EQ(nestCardStyle(false, false, false, true), (NestCardStyle{0.8, true, 0.25, 1}));

    std::string dark = NestStyleSheet::css(GlyphmerePalette::rose, true, {});
    EXPECT_NE(dark.find("@define-color nest_accent rgba(235,162,176,1);"), std::string::npos);
    EXPECT_NE(dark.find(".nest-elevation-modal { box-shadow: 0 14px 28px rgba(0,0,0,0.4); }"),
              std::string::npos);
    EXPECT_NE(dark.find("transition"), std::string::npos);
    // With all three options on, the sheet must hold no transition and no scaling; the dark sheet,
    // built with default options, contains both.
    std::string calm = NestStyleSheet::css(GlyphmerePalette::neutral, false, {true, true, true});
    EXPECT_EQ(calm.find("transition"), std::string::npos);
    EXPECT_EQ(calm.find("scale("), std::string::npos);
    EXPECT_NE(dark.find(".workspace-sidebar-reveal:hover { transform: translate(0.65px,0) scale(1.025); }"),
              std::string::npos);
    // Fill 0.8 and border 0.45 are the values nestCardStyle returned above for a resting light
    // card with its third flag set.
    EXPECT_NE(calm.find(".nest-card { background-color: rgba(255,255,255,0.8); border: 1px solid "
                        "alpha(@theme_fg_color,0.45); }"),
              std::string::npos);
    EXPECT_NE(
        calm.find("background-color: @nest_control_background; border: 1px solid alpha(@theme_fg_color,0.2)"),
        std::string::npos);
}

}  // namespace PaletteTests
