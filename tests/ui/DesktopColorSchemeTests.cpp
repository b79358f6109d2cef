/*
 * Checks desktopPrefersDark against a table of desktop settings, each row pairing one scheme with
 * the answer expected for it. A single loop runs the rows and prints the theme fields when one
 * fails.
 */
#include <gtest/gtest.h>

#include "ui/AppearanceSetting.hpp"

namespace DesktopColorSchemeTests {

using namespace glyphmere;

// The portal's preference first; without one, the theme GTK draws with.
TEST(DesktopColorScheme, PortalThenTheTheme) {
    struct Case {
        DesktopColorScheme scheme;
        bool dark;
    };
    // Scheme values run in order: portal value, themeVariable, themeName, preferDarkTheme.
    // Yaru-Dark counts as dark whatever its case, while Darkling must not, so finding "dark"
    // somewhere in the name is not enough.
    const Case cases[] = {
        {{1u, "", "Adwaita", false}, true},
        {{2u, "Adwaita:dark", "Adwaita-dark", true}, false},
        {{0u, "", "Adwaita-dark", false}, true},
        {{std::nullopt, "", "Adwaita", false}, false},
        {{std::nullopt, "", "Adwaita", true}, true},
        {{std::nullopt, "", "Yaru-Dark", false}, true},
        {{std::nullopt, "", "Darkling", false}, false},
        {{std::nullopt, "Adwaita:dark", "Adwaita", false}, true},
        {{std::nullopt, "Adwaita-dark", "Adwaita", false}, true},
        // GTK_THEME overrides the settings, their dark preference too.
        {{std::nullopt, "Adwaita", "Adwaita-dark", true}, false},
        {{std::nullopt, "HighContrast:light", "Adwaita", false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopPrefersDark(c.scheme), c.dark)
            << c.scheme.themeVariable << " / " << c.scheme.themeName << " / " << c.scheme.preferDarkTheme;
}

}  // namespace DesktopColorSchemeTests
