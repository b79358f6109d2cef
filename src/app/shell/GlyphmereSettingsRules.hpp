#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/signal.h>

#include "app/window/GlyphmereSettingsPage.hpp"
#include "ui/GlyphmerePalette.hpp"

namespace glyphmere {

// The page the settings window shows, shared by the window's holder and its view, so a page
// chosen through the holder shows in an open window at once.
class GlyphmereSettingsSelection {
public:
    GlyphmereSettingsPage page() const { return page_; }
    void setPage(GlyphmereSettingsPage page) {
        if (page == page_) return;
        page_ = page;
        changed_.emit();
    }
    sigc::signal<void()>& signalChanged() { return changed_; }

private:
    GlyphmereSettingsPage page_ = GlyphmereSettingsPage::appearance;
    sigc::signal<void()> changed_;
};

// What the settings pages show and store, apart from the widgets.
namespace GlyphmereSettingsRules {

// The stored preferences the pages edit, with their defaults.
inline constexpr std::string_view appearanceKey = "appearance";
inline constexpr std::string_view paletteKey = "glyphmere.palette";
inline constexpr std::string_view previewTextKey = "previewText";
inline constexpr std::string_view previewSizeKey = "previewSize";
inline constexpr std::string_view gridKey = "adaptiveGridView";
inline constexpr std::string_view defaultAppearance = "Dark";
inline constexpr std::string_view defaultPreviewText = "The quick brown fox jumps over the lazy dog.";
inline constexpr double defaultPreviewSize = 64;
inline constexpr double minimumPreviewSize = 16, maximumPreviewSize = 160;

// The size the label shows: the stored size with its fraction cut off; a size that is not a
// finite number shows the default, and one beyond the slider shows the slider's end.
long long wholePreviewSize(double size);
std::string previewSizeLabel(double size);            // "64 pt"
std::string previewSizeAccessibleValue(double size);  // "64 points"
// A slider position as stored: a whole number within the range.
double storedPreviewSize(double sliderValue);

// The page heading shows on every page but the shortcut reference, which has its own.
bool showsHeading(GlyphmereSettingsPage page);
// Live Folders scrolls its own list, the shortcut reference its rows, About not at all.
bool scrollsContent(GlyphmereSettingsPage page);
// The page's icon name in the sidebar.
std::string_view pageIcon(GlyphmereSettingsPage page);

// A choice of a segmented picker: what it says and the value it stores.
struct Option {
    std::string_view label;
    std::string_view stored;
};
const std::vector<Option>& appearanceOptions();      // System, Light, Dark
const std::vector<Option>& iconAppearanceOptions();  // Follow app (Automatic), Light, Dark
// The option a stored value chooses; none for a value no option stores.
std::optional<std::size_t> chosenOption(const std::vector<Option>& options, std::string_view stored);

// The icon design each palette carries on the App Icon page.
struct IconDesign {
    std::string_view name;
    std::string_view description;
};
IconDesign iconDesign(GlyphmerePalette palette);
// The accessible label of an icon card: "Porcelain app icon, Clean serif".
std::string iconCardLabel(GlyphmerePalette palette);
// Whether a stored palette value (its default "neutral" when unset) marks this palette's
// row or card as chosen; a value that names no palette marks none.
bool paletteChosen(GlyphmerePalette palette, std::string_view stored);

}  // namespace GlyphmereSettingsRules
}  // namespace glyphmere
