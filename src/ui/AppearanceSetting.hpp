#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace glyphmere {

class Defaults;

enum class AppearanceSetting { system, light, dark };

// The "appearance" setting: "System" follows the desktop, unset or "Dark" is dark, any
// other value light.
AppearanceSetting appearanceSetting(const Defaults& defaults);

// Whether the accent is taken for a dark look: "Dark" (also when unset), or "System" while
// the system is dark.
bool accentIsDark(const Defaults& defaults, bool systemDark);

// What the desktop says of its colour scheme.
struct DesktopColorScheme {
    // The settings portal's "color-scheme": 1 prefers dark, 2 light, 0 no preference.
    std::optional<std::uint32_t> portalColorScheme;
    // The GTK_THEME variable ("Adwaita:dark"), which overrides GTK's settings.
    std::string themeVariable;
    // GTK's "gtk-theme-name" and "gtk-application-prefer-dark-theme" as the desktop set them.
    std::string themeName;
    bool preferDarkTheme = false;
};

// Whether the desktop is dark: the portal's preference where it states one, else the theme
// GTK draws with (GTK_THEME's ":dark" variant or a name ending in "-dark", then the settings'
// theme name and dark preference).
bool desktopPrefersDark(const DesktopColorScheme& scheme);

}  // namespace glyphmere
