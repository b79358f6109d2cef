/*
 * Holds the decisions behind the settings pages as functions without changing state: size rounding
 * and labels, page layout traits, picker options and icon texts. Sizes take two separate paths,
 * one for display that cuts the fraction off and one for storage that rounds and clamps. Pickers
 * and palettes compare stored text exactly, so an unknown stored value selects nothing.
 */
#include "app/shell/GlyphmereSettingsRules.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere::GlyphmereSettingsRules {

// Truncates toward zero, so 64.9 is shown as 64. NaN and infinities are caught first because
// converting them to an integer is undefined.
long long wholePreviewSize(double size) {
    if (!std::isfinite(size)) return static_cast<long long>(defaultPreviewSize);
    // Beyond the slider's ends the label shows the end; the slider stores only whole values
    // in the range.
    if (size > 1e15) return static_cast<long long>(1e15);
    if (size < -1e15) return static_cast<long long>(-1e15);
    return static_cast<long long>(std::trunc(size));
}

std::string previewSizeLabel(double size) {
    return std::to_string(wholePreviewSize(size)) + " pt";
}

std::string previewSizeAccessibleValue(double size) {
    return std::to_string(wholePreviewSize(size)) + " points";
}

double storedPreviewSize(double sliderValue) {
    if (!std::isfinite(sliderValue)) return defaultPreviewSize;
    // Halves round away from zero: 64.5 is stored as 65, 12 as 16 and 200 as 160. NaN has to be
    // handled before this line, since clamping would let it through.
    return std::clamp(std::round(sliderValue), minimumPreviewSize, maximumPreviewSize);
}

bool showsHeading(GlyphmereSettingsPage page) {
    return page != GlyphmereSettingsPage::shortcuts;
}

bool scrollsContent(GlyphmereSettingsPage page) {
    switch (page) {
        case GlyphmereSettingsPage::folders:
        case GlyphmereSettingsPage::shortcuts:
        case GlyphmereSettingsPage::about:
            return false;
        // A page added to the enum scrolls unless it is listed above.
        default:
            return true;
    }
}

std::string_view pageIcon(GlyphmereSettingsPage page) {
    switch (page) {
        case GlyphmereSettingsPage::appearance:
            return "applications-graphics-symbolic";
        case GlyphmereSettingsPage::icon:
            return "application-x-executable-symbolic";
        case GlyphmereSettingsPage::folders:
            return "folder-symbolic";
        case GlyphmereSettingsPage::library:
            return "font-x-generic-symbolic";
        case GlyphmereSettingsPage::shortcuts:
            return "input-keyboard-symbolic";
        case GlyphmereSettingsPage::privacy:
            return "security-medium-symbolic";
        case GlyphmereSettingsPage::about:
            return "help-about-symbolic";
    }
    // Reached just for a value outside the enum's named pages; the views returned above point to
    // literals and stay valid.
    return "";
}

const std::vector<Option>& appearanceOptions() {
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference.
    static const std::vector<Option> options = {{"System", "System"}, {"Light", "Light"}, {"Dark", "Dark"}};
    return options;
}

const std::vector<Option>& iconAppearanceOptions() {
    static const std::vector<Option> options = {
        {"Follow app", "Automatic"}, {"Light", "Light"}, {"Dark", "Dark"}};
    return options;
}

// Compares the stored value, not the label, and respects case: "Automatic" gives index 0 of the
// icon options, while "Follow app" or "dark" gives none.
std::optional<std::size_t> chosenOption(const std::vector<Option>& options, std::string_view stored) {
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].stored == stored) return i;
    return std::nullopt;
}

IconDesign iconDesign(GlyphmerePalette palette) {
    switch (palette) {
        case GlyphmerePalette::neutral:
            return {"Porcelain", "Clean serif"};
        case GlyphmerePalette::amber:
            return {"Paper Play", "Layered cutouts"};
        case GlyphmerePalette::ocean:
            return {"Type Study", "Guides and metrics"};
        case GlyphmerePalette::forest:
            return {"Ink Sketch", "Pen-drawn lettering"};
        case GlyphmerePalette::plum:
            return {"Chalkboard", "Chalk and grain"};
        case GlyphmerePalette::rose:
            return {"Pressed Type", "Dimensional relief"};
    }
    // A value outside the named palettes gets empty texts.
    return {};
}

std::string iconCardLabel(GlyphmerePalette palette) {
    const IconDesign design = iconDesign(palette);
    return std::string(design.name) + " app icon, " + std::string(design.description);
}

bool paletteChosen(GlyphmerePalette palette, std::string_view stored) {
    return stored == rawName(palette);
}

}  // namespace glyphmere::GlyphmereSettingsRules
