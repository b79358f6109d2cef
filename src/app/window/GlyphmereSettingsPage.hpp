#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace glyphmere {

// The pages of the settings window, in sidebar order; the stored name is the page title.
enum class GlyphmereSettingsPage { appearance, icon, folders, library, shortcuts, privacy, about };

inline constexpr std::array<GlyphmereSettingsPage, 7> allSettingsPages{
    GlyphmereSettingsPage::appearance, GlyphmereSettingsPage::icon,      GlyphmereSettingsPage::folders,
    GlyphmereSettingsPage::library,    GlyphmereSettingsPage::shortcuts, GlyphmereSettingsPage::privacy,
    GlyphmereSettingsPage::about};

std::string_view rawName(GlyphmereSettingsPage page);
std::optional<GlyphmereSettingsPage> settingsPageFromRawName(std::string_view name);

// The product's web links that "Send Feedback…" and "Report a Bug…" open.
namespace GlyphmereSupportLinks {
inline constexpr std::string_view feedback = "https://glyphmere.app/feedback/";
inline constexpr std::string_view bugReport = "https://glyphmere.app/feedback/?category=bug";
}  // namespace GlyphmereSupportLinks

}  // namespace glyphmere
