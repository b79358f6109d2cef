#pragma once
#include <string>

#include "ui/GlyphmerePalette.hpp"

namespace glyphmere {

class Defaults;

// The named colours of the design system: the accent of the palette stored under
// "glyphmere.palette" and the fixed canvas and exclusion colours, each for light or dark.
// Nothing is cached: every call reads the stored palette again.
namespace NestPalette {
inline const std::string paletteKey = "glyphmere.palette";
GlyphmerePalette selected(const Defaults& defaults);
RgbColor ink(const Defaults& defaults, bool dark);
RgbColor indiaYellow(const Defaults& defaults, bool dark);  // the same colour as ink
RgbColor canvas(bool dark);                                 // "F6F7F9" / "171A20"
RgbColor exclusion(bool dark);                              // "8E4C07" / "F1B462"
RgbColor workspaceColor(bool dark);
RgbColor exclusionColor(bool dark);
}  // namespace NestPalette

// The toolkit colours the surfaces are drawn against, fixed to the Adwaita theme's values
// for light and dark: the label (foreground), control background (entries, views) and
// window background colours. The style sheet defines them as "nest_label",
// "nest_control_background" and "nest_window_background".
struct NestSystemColors {
    RgbColor label;
    RgbColor controlBackground;
    RgbColor windowBackground;
    bool operator==(const NestSystemColors&) const = default;
};
NestSystemColors nestSystemColors(bool dark);

// The four shadow levels.
enum class NestElevation { card, canvas, floating, modal };

struct NestElevationMetrics {
    double lightOpacity = 0, darkOpacity = 0, radius = 0, y = 0;
    bool operator==(const NestElevationMetrics&) const = default;
};
NestElevationMetrics metrics(NestElevation level);

// What a glass panel draws behind its content.
enum class NestGlassSurface {
    none,      // already inside glass: nothing, no border
    opaque,    // reduce transparency: the control background, primary border at 0.2
    material,  // the translucent material, primary border at 0.09
};
NestGlassSurface nestGlassSurface(bool insideGlass, bool reduceTransparency);

// The card surface of font cards.
struct NestCardStyle {
    double fillWhiteOpacity = 0;
    bool accentBorder = false;  // else the primary foreground colour
    double borderOpacity = 0;
    double lineWidth = 1;
    bool operator==(const NestCardStyle&) const = default;
};
NestCardStyle nestCardStyle(bool selected, bool dark, bool increasedContrast, bool hovered);

// The desktop's accessibility settings the surfaces follow.
struct NestAccessibility {
    bool reduceTransparency = false;
    bool increasedContrast = false;
    bool reduceMotion = false;
    bool operator==(const NestAccessibility&) const = default;
};

// The one style sheet of the design system for a palette and appearance: named colours
// ("nest_accent", "nest_canvas", "nest_exclusion") and the classes "nest-canvas",
// "nest-accent", "nest-exclusion", "nest-glass" (with "inside-glass"), "nest-sidebar-glass",
// "nest-elevation-<level>" and "nest-card" (with "selected"). Numbers are locale-free.
namespace NestStyleSheet {
std::string css(GlyphmerePalette palette, bool dark, const NestAccessibility& accessibility);
std::string cssColor(const RgbColor& color, double alpha = 1);
}  // namespace NestStyleSheet

}  // namespace glyphmere
