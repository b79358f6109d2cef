/*
 * Turns settings pages into their titles and back through one table, so the two directions cannot
 * disagree.
 */
#include "app/window/GlyphmereSettingsPage.hpp"

#include "platform/RawName.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<GlyphmereSettingsPage, 7> settingsPageNames{{
    {GlyphmereSettingsPage::appearance, "Appearance"},
    {GlyphmereSettingsPage::icon, "App Icon"},
    {GlyphmereSettingsPage::folders, "Live Folders"},
    {GlyphmereSettingsPage::library, "Library"},
    {GlyphmereSettingsPage::shortcuts, "Keyboard Shortcuts"},
    {GlyphmereSettingsPage::privacy, "Privacy & Permissions"},
    {GlyphmereSettingsPage::about, "About Glyphmere"},
}};
// Checked at compile time, so a table that fails the order check does not build.
static_assert(coversCasesInOrder(settingsPageNames));

}  // namespace

std::string_view rawName(GlyphmereSettingsPage page) {
    return rawNameIn(settingsPageNames, page);
}

// The result is empty when no row has this name.
std::optional<GlyphmereSettingsPage> settingsPageFromRawName(std::string_view name) {
    return fromRawNameIn(settingsPageNames, name);
}

}  // namespace glyphmere
