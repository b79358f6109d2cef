#include "app/window/GlyphmereSettingsPage.hpp"

namespace glyphmere {

std::string_view rawName(GlyphmereSettingsPage page) {
    switch (page) {
        case GlyphmereSettingsPage::appearance:
            return "Appearance";
        case GlyphmereSettingsPage::icon:
            return "App Icon";
        case GlyphmereSettingsPage::folders:
            return "Live Folders";
        case GlyphmereSettingsPage::library:
            return "Library";
        case GlyphmereSettingsPage::shortcuts:
            return "Keyboard Shortcuts";
        case GlyphmereSettingsPage::privacy:
            return "Privacy & Permissions";
        case GlyphmereSettingsPage::about:
            return "About Glyphmere";
    }
    return "Appearance";
}

std::optional<GlyphmereSettingsPage> settingsPageFromRawName(std::string_view name) {
    for (GlyphmereSettingsPage page : allSettingsPages) {
        if (rawName(page) == name) return page;
    }
    return std::nullopt;
}

}  // namespace glyphmere
