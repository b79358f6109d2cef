// Each appearance (Light, Dark, System) over the GTK theme the check runs under (GTK_THEME,
// "Adwaita" or "Adwaita:dark", or without it "Adwaita-dark" in GTK's settings file): the main
// window's chrome (the menu bar, the sidebar, the titles and labels, the Library's preview
// field) draws its text at a contrast of at least 4.5:1 against what it stands on, read from
// the window's pixels. System follows the theme: dark under "Adwaita:dark" and
// "Adwaita-dark", light under "Adwaita". Prints "PASS: " lines; exits non-zero on the first
// failed requirement.
#include <gtkmm.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/shell/AppServices.hpp"
#include "app/shell/InteractiveRun.hpp"
#include "app/shell/MainWindowRules.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereApplication.hpp"
#include "library/Library.hpp"
#include "platform/Defaults.hpp"

#include "UiCheckMain.hpp"
#include "UiCheckSupport.hpp"
#include "UiFocus.hpp"
#include "UiScreenshot.hpp"

namespace AppearanceContrastUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;
using uicheck::settle;
using uicheck::waitFor;

std::filesystem::path shots;

double channel(std::uint32_t pixel, int shift) {
    const double value = ((pixel >> shift) & 0xFF) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance of an RGB24 pixel.
double luminance(std::uint32_t pixel) {
    return 0.2126 * channel(pixel, 16) + 0.7152 * channel(pixel, 8) + 0.0722 * channel(pixel, 0);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(std::uint32_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", pixel & 0xFFFFFF);
    return text;
}

struct Pixels {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0, stride = 0;
    const unsigned char* data = nullptr;
    std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] &
               0xFFFFFF;
    }
};

Pixels windowPixels(Gtk::Window& window) {
    GdkPaintable* paintable = gtk_widget_paintable_new(GTK_WIDGET(window.gobj()));
    Pixels pixels;
    pixels.width = window.get_width();
    pixels.height = window.get_height();
    pixels.surface = uicheck::renderedSurface(paintable, pixels.width, pixels.height, CAIRO_FORMAT_RGB24);
    g_object_unref(paintable);
    cairo_surface_flush(pixels.surface);
    pixels.stride = cairo_image_surface_get_stride(pixels.surface);
    pixels.data = cairo_image_surface_get_data(pixels.surface);
    return pixels;
}

// A piece of text the chrome shows, where the window shows it.
struct Text {
    std::string what;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool hidden(GtkWidget* widget, GtkWidget* window) {
    for (GtkWidget* at = widget; at && at != window; at = gtk_widget_get_parent(at)) {
        if (!gtk_widget_get_mapped(at) || !gtk_widget_get_child_visible(at) ||
            gtk_widget_get_opacity(at) < 0.99)
            return true;
        // Captions and hints are dimmed on purpose; disabled text need not meet the ratio.
        if (gtk_widget_has_css_class(at, "dim-label") || !gtk_widget_is_sensitive(at)) return true;
    }
    return false;
}

// The label's or field's box in the window, cut to every scrolled view around it.
bool placeIn(GtkWidget* widget, GtkWidget* window, Text& text) {
    graphene_rect_t box;
    if (!gtk_widget_compute_bounds(widget, window, &box)) return false;
    double x0 = box.origin.x, y0 = box.origin.y, x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    for (GtkWidget* at = gtk_widget_get_parent(widget); at && at != window; at = gtk_widget_get_parent(at)) {
        if (!GTK_IS_VIEWPORT(at) && !GTK_IS_SCROLLED_WINDOW(at) && !GTK_IS_LIST_VIEW(at) &&
            !GTK_IS_GRID_VIEW(at))
            continue;
        graphene_rect_t clip;
        if (!gtk_widget_compute_bounds(at, window, &clip)) return false;
        x0 = std::max<double>(x0, clip.origin.x);
        y0 = std::max<double>(y0, clip.origin.y);
        x1 = std::min<double>(x1, clip.origin.x + clip.size.width);
        y1 = std::min<double>(y1, clip.origin.y + clip.size.height);
    }
    text.x0 = static_cast<int>(std::ceil(x0));
    text.y0 = static_cast<int>(std::ceil(y0));
    text.x1 = static_cast<int>(std::floor(x1));
    text.y1 = static_cast<int>(std::floor(y1));
    return text.x1 - text.x0 >= 6 && text.y1 - text.y0 >= 6;
}

// Every shown label with text, and every field's text, under the widget.
void collect(GtkWidget* widget, GtkWidget* window, const std::string& where, std::vector<Text>& found) {
    if (!gtk_widget_get_mapped(widget)) return;
    std::string inside = where;
    if (GTK_IS_POPOVER_MENU_BAR(widget)) inside = "the menu bar";
    const char* name = gtk_widget_get_name(widget);
    if (name && std::string(name).find("sidebar") != std::string::npos &&
        inside.find("sidebar") == std::string::npos)
        inside = "the sidebar (" + std::string(name) + ")";
    std::string shown;
    if (GTK_IS_LABEL(widget))
        shown = gtk_label_get_text(GTK_LABEL(widget));
    else if (GTK_IS_TEXT(widget))
        shown = gtk_editable_get_text(GTK_EDITABLE(widget));
    if (!shown.empty() && shown.find_first_not_of(" \n\t") != std::string::npos && !hidden(widget, window)) {
        Text text;
        text.what = "\"" + shown.substr(0, 40) + "\" (" + G_OBJECT_TYPE_NAME(widget) + ") in " + inside;
        if (placeIn(widget, window, text)) found.push_back(text);
    }
    if (GTK_IS_TEXT(widget)) return;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        collect(child, window, inside, found);
}

// The text's contrast: the colour that fills most of its box is what it stands on; the pixel
// furthest from it is the text's own colour (a glyph's stem is drawn in it whole).
struct Reading {
    double ratio = 0;
    std::uint32_t ground = 0, ink = 0;
};
Reading read(const Pixels& pixels, const Text& text) {
    std::map<std::uint32_t, int> counts;
    for (int y = std::max(0, text.y0); y < std::min(pixels.height, text.y1); ++y)
        for (int x = std::max(0, text.x0); x < std::min(pixels.width, text.x1); ++x)
            ++counts[pixels.at(x, y)];
    Reading reading;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            reading.ground = colour;
        }
    reading.ratio = 1;
    for (const auto& [colour, count] : counts) {
        const double ratio = contrast(colour, reading.ground);
        if (ratio > reading.ratio) {
            reading.ratio = ratio;
            reading.ink = colour;
        }
    }
    return reading;
}

void checkAppearance(Gtk::Window& window, const std::string& theme, const std::string& appearance) {
    Defaults::standard().set("appearance", appearance);
    uicheck::focus(window);
    settle();
    uicheck::waitForFrame(GTK_WIDGET(window.gobj()), "the main window after the appearance changed");
    const std::string name = "appearance-" + theme + "-" + appearance;
    uicheck::writeWindowScreenshot(window, shots / (name + ".png"));

    std::vector<Text> texts;
    collect(GTK_WIDGET(window.gobj()), GTK_WIDGET(window.gobj()), "the window", texts);
    require(texts.size() >= 10, appearance + " under " + theme +
                                    ": the window shows its chrome's texts (found " +
                                    std::to_string(texts.size()) + ")");
    bool menuBar = false, sidebar = false;
    Pixels pixels = windowPixels(window);
    std::string faults;
    int faulty = 0;
    for (const Text& text : texts) {
        menuBar = menuBar || text.what.find("the menu bar") != std::string::npos;
        sidebar = sidebar || text.what.find("the sidebar") != std::string::npos;
        const Reading reading = read(pixels, text);
        if (reading.ratio >= 4.5) continue;
        ++faulty;
        if (faulty <= 12) {
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", reading.ratio);
            faults += "\n  " + text.what + ": " + hex(reading.ink) + " on " + hex(reading.ground) + ", " +
                      ratio + ":1";
        }
    }
    cairo_surface_destroy(pixels.surface);
    require(menuBar, appearance + " under " + theme + ": the menu bar's titles are read");
    require(sidebar, appearance + " under " + theme + ": the sidebar's texts are read");
    require(faulty == 0, appearance + " under " + theme + ": " + std::to_string(faulty) + " of " +
                             std::to_string(texts.size()) + " texts of the chrome stand below 4.5:1 (see " +
                             name + ".png):" + faults);
    uicheck::pass(appearance + " under " + theme + ": all " + std::to_string(texts.size()) +
                  " texts of the main window's chrome reach 4.5:1");
}

void run(Gtk::ApplicationWindow& window, AppServices& services, const std::string& theme, bool themeDark) {
    Library& library = *services.library();
    require(waitFor([&] { return !library.loading() && !library.families().empty(); }),
            "the launch reload fills the Library from the fixture fonts");
    settle();
    for (const char* appearance : {"Light", "Dark", "System"}) checkAppearance(window, theme, appearance);
    // System follows the theme when no portal answers.
    auto settings = Gtk::Settings::get_default();
    require(settings->property_gtk_application_prefer_dark_theme().get_value() == themeDark,
            std::string("System under ") + theme + " is " + (themeDark ? "dark" : "light"));
    uicheck::pass(std::string("System follows the theme ") + theme + " to " + (themeDark ? "dark" : "light"));
}

}  // namespace

int runAppearanceContrastCheck(int argc, char** argv) {
    shots = argc > 1 ? argv[1] : "screenshots";
    // Under GTK_THEME, or else under a dark theme chosen in GTK's settings file, as a desktop
    // writes it.
    std::string theme = "settings-Adwaita-dark";
    bool themeDark = true;
    if (const char* variable = std::getenv("GTK_THEME")) {
        theme = variable;
        themeDark = theme.find(":dark") != std::string::npos;
        std::replace(theme.begin(), theme.end(), ':', '-');
    } else {
        const std::filesystem::path folder = std::filesystem::path(Glib::get_user_config_dir()) / "gtk-4.0";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.ini") << "[Settings]\ngtk-theme-name=Adwaita-dark\n";
    }
    Defaults::standard().set(MainWindowRules::onboardingCompleteKey, true);
    // The first look as a settings file holds it at launch; the others are chosen while it runs.
    Defaults::standard().set("appearance", std::string("Light"));
    auto application = GlyphmereApplication::create();
    auto services = makeAppServices(std::filesystem::path(Glib::get_user_data_dir()) / "appearance-checks" /
                                    "library.json");
    AppDelegate delegate(application, *services, {argv[0]});
    application->signal_activate().connect(
        [&] {
            Glib::signal_idle().connect_once([&] {
                uicheck::waitUntil([&] { return delegate.window() && delegate.window()->get_mapped(); },
                                   "the main window mapped");
                run(*delegate.window(), *services, theme, themeDark);
                application->quit();
            });
        },
        true);
    char* arguments[] = {argv[0], nullptr};
    return application->run(1, arguments);
}

const uicheck::CheckSet registered{"AppearanceContrast", runAppearanceContrastCheck};

}  // namespace AppearanceContrastUiTests
