/*
 * Hands a fixed set of CSS rules to installStyleSheet; widgets take their look from it by adding
 * the class names used here. The settings view, for one, puts glyphmere-settings-row on its
 * sidebar buttons and adds or removes selected as the page changes. A class renamed on one side
 * only still compiles and runs, but the widget silently loses its style.
 */
#include "app/window/GlyphmereHelpStyle.hpp"

#include <gtkmm.h>
#include "ui/StyleSheet.hpp"

namespace glyphmere {

void installGlyphmereHelpStyle() {
    // Static, so the flag keeps its value between calls: each new settings view calls this
    // function, and a plain local would start at false every time.
    static bool installed = false;
    // The rules use @nest_accent without defining it, so another sheet has to supply that colour.
    // Buttons given a background colour also clear the background image, since a theme may paint
    // its image over the colour.
    installStyleSheet(
        installed,
        ".glyphmere-symbol-tile { background-color: alpha(@nest_accent,0.12); border-radius: 13px; "
        "color: @nest_accent; }\n"
        ".glyphmere-symbol-tile.large { border-radius: 24px; }\n"
        ".glyphmere-accent-text { color: @nest_accent; }\n"
        ".glyphmere-hint { background-color: alpha(@nest_accent,0.1); border-radius: 12px; padding: 14px; }\n"
        ".glyphmere-marker { min-height: 7px; border-radius: 4px; background-color: "
        "alpha(@theme_fg_color,0.3); }\n"
        ".glyphmere-marker.current { background-color: @nest_accent; }\n"
        "button.glyphmere-prominent { background-color: rgb(71,56,36); background-image: none; color: white; "
        "}\n"
        "button.glyphmere-prominent:hover { background-color: rgb(88,70,46); }\n"
        ".glyphmere-title { font-size: 18.75pt; font-weight: 600; }\n"
        ".glyphmere-tour-title { font-size: 27pt; font-weight: 600; }\n"
        ".glyphmere-about-title { font-size: 22.5pt; font-weight: 600; }\n"
        ".glyphmere-page-title { font-size: 20.25pt; font-weight: 600; }\n"
        ".glyphmere-body-large { font-size: 12pt; }\n"
        ".glyphmere-small { font-size: 9pt; }\n"
        ".glyphmere-keys { font-size: 9pt; font-weight: 500; font-family: monospace; }\n"
        ".glyphmere-group-title { font-size: 9pt; font-weight: 600; color: @nest_accent; }\n"
        ".glyphmere-settings-sidebar { border-radius: 0; padding: 12px; }\n"
        "button.glyphmere-settings-row { border-radius: 10px; padding: 10px 12px; background: none; "
        "box-shadow: none; border: none; }\n"
        "button.glyphmere-settings-row.selected { background-color: alpha(@nest_accent,0.13); color: "
        "@nest_accent; "
        "}\n"
        "button.glyphmere-palette-row { padding: 16px; border-radius: 12px; background-image: none; "
        "background-color: alpha(@theme_fg_color,0.04); box-shadow: none; border: none; }\n"
        "button.glyphmere-icon-card { padding: 10px; border-radius: 12px; background-image: none; "
        "background-color: alpha(@theme_fg_color,0.035); box-shadow: none; border: none; }\n"
        "button.glyphmere-icon-card.selected { background-color: alpha(@nest_accent,0.09); }\n"
        ".glyphmere-swatch { border-radius: 13px; min-width: 26px; min-height: 26px; }\n");
}

}  // namespace glyphmere
