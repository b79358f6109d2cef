/*
 * Settles light or dark from one stored setting and from values the caller gathered, without
 * asking GTK or the environment itself. accentIsDark() lets the setting override the desktop's
 * answer, while desktopPrefersDark() produces such an answer by trying its sources in order until
 * one decides.
 */
#include "ui/AppearanceSetting.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Defaults.hpp"

namespace glyphmere {

AppearanceSetting appearanceSetting(const Defaults& defaults) {
    // The comparisons below are case-sensitive: a stored "dark" gives light.
    const std::string value = defaults.stringValue("appearance", "Dark");
    if (value == "System") return AppearanceSetting::system;
    if (value == "Dark") return AppearanceSetting::dark;
    return AppearanceSetting::light;
}

bool accentIsDark(const Defaults& defaults, bool systemDark) {
    switch (appearanceSetting(defaults)) {
        case AppearanceSetting::dark:
            return true;
        case AppearanceSetting::system:
            return systemDark;
        case AppearanceSetting::light:
            return false;
    }
    return false;
}

namespace {

bool endsWithDark(const std::string& name) {
    const std::string suffix = "-dark";
    // Keeps the iterator below from starting before the name's first character.
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool desktopPrefersDark(const DesktopColorScheme& scheme) {
    // An empty optional equals neither number, so a missing answer falls through just as 0 does.
    if (scheme.portalColorScheme == 1u) return true;
    if (scheme.portalColorScheme == 2u) return false;
    if (!scheme.themeVariable.empty()) {
        // GTK reads "name:variant" and then ignores its settings.
        const auto colon = scheme.themeVariable.rfind(':');
        if (colon != std::string::npos) {
            std::string variant = scheme.themeVariable.substr(colon + 1);
            std::transform(variant.begin(), variant.end(), variant.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (variant == "dark") return true;
        }
        // Without a colon, substr(0, npos) is the whole name, so "Adwaita-dark" is dark. A
        // variable that is set decides here, and the settings below are not consulted.
        return endsWithDark(scheme.themeVariable.substr(0, colon));
    }
    return endsWithDark(scheme.themeName) || scheme.preferDarkTheme;
}

}  // namespace glyphmere
