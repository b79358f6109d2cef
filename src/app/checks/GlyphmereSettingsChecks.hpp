#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/GlyphmereIcon.hpp"
#include "ui/NestPalette.hpp"

namespace glyphmere {

class Library;

// The check suite of the settings area, one step of the "--self-test" chain: accent and
// label contrast on every surface in light and dark, the drawn icon at small sizes and its
// twelve distinct designs, the icon preferences, and the Library's refusal to persist
// folder edits while its file is blocked. Headless; main thread only.
namespace GlyphmereSettingsChecks {

inline constexpr const char* errorDomain = "Glyphmere.SettingsChecks";
// The icon could not be rendered at all (as opposed to rendered wrongly).
inline constexpr const char* iconErrorDomain = "Glyphmere.SettingsChecks.Icon";
inline constexpr const char* iconUnreadable = "The icon image could not be read because it is corrupt.";
inline constexpr const char* folderPrefix = "Glyphmere-settings-checks-";
inline constexpr const char* passLine =
    "Settings checks passed: accent, card, selected-label, and opaque-control contrast; distinct icon "
    "designs at 32/64/128 pixels; serif icon at 16 pixels; appearance modes; folder-save rollback.";

// What the suite checks; the real design system and Library by default, replaced by the
// tests to show that each check fails.
struct Sources {
    std::function<RgbColor(GlyphmerePalette, bool dark)> accent = Palette::accent;
    std::function<RgbColor(bool dark)> workspace = NestPalette::workspaceColor;
    std::function<RgbColor(bool dark)> exclusion = NestPalette::exclusionColor;
    std::function<NestSystemColors(bool dark)> systemColors = nestSystemColors;
    std::function<std::shared_ptr<const GlyphmereIconImage>(GlyphmerePalette, bool dark, int size)> icon =
        [](GlyphmerePalette palette, bool dark, int size) {
            return GlyphmereIcon::image(palette, dark, size);
        };
    std::function<GlyphmerePalette(const std::optional<std::string>&)> resolve = Palette::resolve;
    std::function<bool(std::string_view mode, bool systemDark)> isDark = GlyphmereIcon::isDark;
    std::function<bool(Library&, const std::string& path)> stopWatchingFolder;
    std::function<bool(Library&, const std::string& path, bool enabled)> setFolderActivation;
};

// Every check in order; throws Error(errorDomain, requirement, 1) on the first that fails
// (Error(iconErrorDomain, iconUnreadable, 1) for an icon that could not be rendered) and
// prints passLine on success. The fixture folder is removed on every way out.
void run();
void run(const Sources& sources);

// The relative luminance of an sRGB colour (alpha ignored) and the contrast ratio of two.
double luminance(const RgbColor& color);
double contrast(const RgbColor& first, const RgbColor& second);
RgbColor blend(const RgbColor& top, const RgbColor& bottom, double opacity);

}  // namespace GlyphmereSettingsChecks
}  // namespace glyphmere
