#include "ui/NestPalette.hpp"

#include <cmath>

#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"

namespace glyphmere {

namespace NestPalette {

GlyphmerePalette selected(const Defaults& defaults) {
    auto stored = defaults.value(paletteKey);
    return Palette::resolve(stored && stored->is_string()
                                ? std::optional<std::string>(stored->get<std::string>())
                                : std::nullopt);
}

RgbColor ink(const Defaults& defaults, bool dark) {
    return Palette::accent(selected(defaults), dark);
}
RgbColor indiaYellow(const Defaults& defaults, bool dark) {
    return ink(defaults, dark);
}
RgbColor canvas(bool dark) {
    return Palette::color(dark ? "171A20" : "F6F7F9");
}
RgbColor exclusion(bool dark) {
    return Palette::color(dark ? "F1B462" : "8E4C07");
}
RgbColor workspaceColor(bool dark) {
    return canvas(dark);
}
RgbColor exclusionColor(bool dark) {
    return exclusion(dark);
}

}  // namespace NestPalette

NestSystemColors nestSystemColors(bool dark) {
    // Adwaita (GTK 4.8): fg_color, base_color and bg_color of each variant.
    if (dark) return {Palette::color("EEEEEC"), Palette::color("2D2D2D"), Palette::color("353535")};
    return {Palette::color("2E3436"), Palette::color("FFFFFF"), Palette::color("F6F5F4")};
}

NestElevationMetrics metrics(NestElevation level) {
    switch (level) {
        case NestElevation::card:
            return {0.04, 0.10, 6, 2};
        case NestElevation::canvas:
            return {0.11, 0.25, 16, 6};
        case NestElevation::floating:
            return {0.16, 0.33, 20, 9};
        case NestElevation::modal:
            return {0.20, 0.40, 28, 14};
    }
    return {};
}

NestGlassSurface nestGlassSurface(bool insideGlass, bool reduceTransparency) {
    if (insideGlass) return NestGlassSurface::none;
    return reduceTransparency ? NestGlassSurface::opaque : NestGlassSurface::material;
}

NestCardStyle nestCardStyle(bool selected, bool dark, bool increasedContrast, bool hovered) {
    NestCardStyle style;
    style.fillWhiteOpacity = !dark ? 0.8 : (hovered ? 0.055 : 0.025);
    if (selected) {
        style.accentBorder = true;
        style.borderOpacity = 1;
        style.lineWidth = 1.5;
    } else if (hovered) {
        style.accentBorder = true;
        style.borderOpacity = increasedContrast ? 0.5 : 0.25;
    } else {
        style.borderOpacity = increasedContrast ? 0.45 : 0.07;
    }
    return style;
}

namespace NestStyleSheet {

namespace {

std::string number(double value) {
    return NumberFormat::decimal(value, 4);
}

std::string shadow(NestElevation level, bool dark) {
    NestElevationMetrics m = metrics(level);
    return "0 " + number(m.y) + "px " + number(m.radius) + "px rgba(0,0,0," +
           number(dark ? m.darkOpacity : m.lightOpacity) + ")";
}

std::string primary(double opacity) {
    return "alpha(@theme_fg_color," + number(opacity) + ")";
}

std::string cardRule(const std::string& selector, const NestCardStyle& style) {
    std::string border = style.accentBorder ? "alpha(@nest_accent," + number(style.borderOpacity) + ")"
                                            : primary(style.borderOpacity);
    return selector + " { background-color: rgba(255,255,255," + number(style.fillWhiteOpacity) +
           "); border: " + number(style.lineWidth) + "px solid " + border + "; }\n";
}

}  // namespace

std::string cssColor(const RgbColor& color, double alpha) {
    auto channel = [](double value) { return NumberFormat::integer(std::lround(value * 255)); };
    return "rgba(" + channel(color.red) + "," + channel(color.green) + "," + channel(color.blue) + "," +
           number(alpha * color.alpha) + ")";
}

std::string css(GlyphmerePalette palette, bool dark, const NestAccessibility& accessibility) {
    std::string sheet;
    sheet += "@define-color nest_accent " + cssColor(Palette::accent(palette, dark)) + ";\n";
    sheet += "@define-color nest_canvas " + cssColor(NestPalette::canvas(dark)) + ";\n";
    sheet += "@define-color nest_exclusion " + cssColor(NestPalette::exclusion(dark)) + ";\n";
    const NestSystemColors system = nestSystemColors(dark);
    sheet += "@define-color nest_label " + cssColor(system.label) + ";\n";
    sheet += "@define-color nest_control_background " + cssColor(system.controlBackground) + ";\n";
    sheet += "@define-color nest_window_background " + cssColor(system.windowBackground) + ";\n";
    // The theme may be dark under a light look or light under a dark one (GTK_THEME, a theme
    // named "-dark"): the theme's public colours, which the program's own rules name, are the
    // look's, and every surface the program colours gets its text colour with it.
    sheet += "@define-color nest_text " + std::string(dark ? "white" : "black") + ";\n";
    sheet += "@define-color nest_dimmed " + std::string(dark ? "#919190" : "#929595") + ";\n";
    const std::pair<const char*, const char*> themeColors[] = {
        {"theme_fg_color", "@nest_label"},
        {"theme_text_color", "@nest_text"},
        {"theme_bg_color", "@nest_window_background"},
        {"theme_base_color", "@nest_control_background"},
        {"insensitive_fg_color", "@nest_dimmed"},
        {"insensitive_base_color", "@nest_control_background"},
        {"theme_unfocused_fg_color", "@nest_dimmed"},
        {"theme_unfocused_text_color", "@nest_text"},
        {"theme_unfocused_bg_color", "@nest_window_background"},
        {"theme_unfocused_base_color", "@nest_control_background"},
    };
    for (const auto& [name, value] : themeColors)
        sheet += "@define-color " + std::string(name) + " " + value + ";\n";
    sheet += ".nest-canvas { background-color: @nest_canvas; }\n";
    // Every surface the program draws comes from the canvas colour: windows and sheets on it,
    // menus, popovers and fields raised a step above it, so no surface keeps the toolkit's own grey.
    const char* raised = dark ? "mix(@nest_canvas,white,0.07)" : "mix(@nest_canvas,white,0.6)";
    const char* field = dark ? "mix(@nest_canvas,white,0.04)" : "mix(@nest_canvas,white,0.8)";
    sheet += "@define-color nest_raised " + std::string(raised) + ";\n";
    sheet += "@define-color nest_field " + std::string(field) + ";\n";
    sheet +=
        "window.background, window.background.csd, dialog.background, messagedialog.background, "
        "window > .dialog-vbox, .nest-surface { background-color: @nest_canvas; color: @nest_label; }\n";
    sheet +=
        "popover > contents, popover > arrow, popover.menu > contents, popover.background > contents "
        "{ background-color: @nest_raised; color: @nest_label; }\n";
    sheet +=
        "menubar, headerbar, .titlebar { background-color: @nest_canvas; background-image: none; color: "
        "@nest_label; }\n";
    sheet +=
        "entry, spinbutton, .view, textview > text, columnview { background-color: @nest_field; color: "
        "@nest_text; }\n";
    sheet += "gridview.view, listview.view { background-color: transparent; color: @nest_label; }\n";
    // Lists, flat buttons and menu items on the program's surfaces: the theme's own text and
    // hover colours belong to its own backgrounds.
    sheet += "listview, list { background-color: @nest_field; color: @nest_text; }\n";
    sheet +=
        "button.flat:not(.nest-ink-button), modelbutton.flat, popover.menu modelbutton, menubar > item { "
        "color: inherit; }\n";
    sheet +=
        "button.flat:hover:not(.nest-ink-button), modelbutton.flat:hover, popover.menu modelbutton:selected "
        "{ background-color: "
        "alpha(currentColor,0.08); background-image: none; }\n";
    sheet +=
        "button.flat:checked:not(.nest-ink-button), button.flat:active:not(.nest-ink-button) { "
        "background-color: alpha(currentColor,0.14); }\n";
    sheet +=
        "menubar > item:disabled, button.flat:disabled, modelbutton.flat:disabled, label:disabled { color: "
        "@nest_dimmed; }\n";
    sheet += ".nest-accent { color: @nest_accent; }\n";
    sheet += ".nest-exclusion { color: @nest_exclusion; }\n";

    switch (nestGlassSurface(false, accessibility.reduceTransparency)) {
        case NestGlassSurface::opaque:
            sheet +=
                ".nest-glass { border-radius: 18px; background-color: @nest_control_background; border: 1px "
                "solid " +
                primary(0.2) + "; }\n";
            break;
        default:
            sheet +=
                ".nest-glass { border-radius: 18px; background-color: alpha(@theme_base_color,0.72); border: "
                "1px solid " +
                primary(0.09) + "; }\n";
            break;
    }
    sheet += ".nest-glass.inside-glass { background: none; border: none; box-shadow: none; }\n";
    // Glass inside the sidebar's glass draws no second layer.
    sheet += ".nest-sidebar-glass .nest-glass { background: none; border: none; box-shadow: none; }\n";
    sheet += ".nest-glass.nest-dropdown-panel { border-radius: 10px; }\n";
    sheet += std::string(".nest-sidebar-glass { border-radius: 22px; background-color: ") +
             (accessibility.reduceTransparency ? "@nest_raised" : "alpha(@nest_raised,0.72)") + "; }\n";
    // The sidebar fades while it slides in or out.
    if (!accessibility.reduceMotion)
        sheet += ".nest-sidebar-glass { transition: opacity 180ms ease-in-out; }\n";
    sheet += ".nest-sidebar-glass.nest-sidebar-hidden { opacity: 0; }\n";

    const std::pair<const char*, NestElevation> levels[] = {{"card", NestElevation::card},
                                                            {"canvas", NestElevation::canvas},
                                                            {"floating", NestElevation::floating},
                                                            {"modal", NestElevation::modal}};
    for (const auto& [name, level] : levels) {
        sheet += ".nest-elevation-" + std::string(name) + " { box-shadow: " + shadow(level, dark) + "; }\n";
    }

    const bool contrast = accessibility.increasedContrast;
    sheet +=
        ".nest-card { padding: 20px; border-radius: 16px; box-shadow: " + shadow(NestElevation::card, dark) +
        ";" + (accessibility.reduceMotion ? "" : " transition: all 150ms ease-out;") + " }\n";
    sheet += cardRule(".nest-card", nestCardStyle(false, dark, contrast, false));
    sheet += cardRule(".nest-card:hover", nestCardStyle(false, dark, contrast, true));
    sheet += cardRule(".nest-card.selected", nestCardStyle(true, dark, contrast, false));
    sheet += cardRule(".nest-card.selected:hover", nestCardStyle(true, dark, contrast, true));

    // The accent of controls in the editor windows.
    sheet +=
        ".nest-tinted switch:checked, .nest-tinted check:checked, .nest-tinted radio:checked, "
        ".nest-tinted progressbar progress, .nest-tinted scale highlight { background-color: @nest_accent; "
        "}\n";
    // A slider's track shows where its fill ends, at the low end too: the theme's dark trough
    // all but matches the glass panels it sits on.
    sheet += ".nest-tinted scale trough { background-color: alpha(@theme_fg_color,0.24); }\n";
    // Behind text a lighter wash keeps the label legible.
    sheet +=
        ".nest-tinted button.toggle:checked, .nest-tinted row:selected { background-color: "
        "alpha(@nest_accent,0.3); color: @theme_fg_color; }\n";
    // The chosen segment of a segmented switch (toggle buttons in a linked box) is filled with
    // the accent, in light and dark alike; the theme alone draws it darker, as if unchosen.
    sheet +=
        ".linked > button.toggle:checked, .linked > button.toggle:checked:hover { background-color: "
        "@nest_accent; background-image: none; color: " +
        std::string(dark ? "black" : "white") + "; }\n";
    sheet += ".nest-switcher-row { border-radius: 8px; font-size: 9pt; }\n";
    sheet += ".nest-switcher-row.nest-selected { background-color: alpha(@nest_accent,0.16); }\n";
    // The Library sidebar's rows, its ink-filled folder button and the Library's notice banner.
    sheet += ".nest-sidebar-row { border-radius: 10px; }\n";
    sheet += ".nest-sidebar-row.nest-selected { background-color: alpha(@nest_accent,0.16); }\n";
    sheet += ".nest-ink-button { border-radius: 12px; background: @nest_accent; color: " +
             std::string(dark ? "black" : "white") + "; }\n";
    sheet += ".nest-notice { background-color: alpha(@nest_accent,0.08); }\n";
    sheet += ".nest-browser { padding: 16px; }\n.nest-browser listview { background: none; }\n";
    sheet += ".nest-browser-row { border-radius: 10px; background-color: alpha(@theme_fg_color,0.04); }\n";

    // The sidebar's reveal tab grows away from the window edge on hover (scaled by 1.025
    // about its leading edge: half the 52-point tab's growth is moved back), unless
    // motion is reduced.
    sheet +=
        std::string(".workspace-sidebar-reveal { padding: 0; border-radius: 0 15px 15px 0; box-shadow: ") +
        shadow(NestElevation::floating, dark) + ";" +
        (accessibility.reduceMotion ? "" : " transition: transform 140ms ease-out;") + " }\n";
    if (!accessibility.reduceMotion)
        sheet += ".workspace-sidebar-reveal:hover { transform: translate(0.65px,0) scale(1.025); }\n";
    return sheet;
}

}  // namespace NestStyleSheet
}  // namespace glyphmere
