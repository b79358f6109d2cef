// The main window under a desktop's large text and at twice the pixel density.
// Without GDK_SCALE: GTK's text resolution goes from 96 to 144 dpi (gtk-xft-dpi 147456, what
// GNOME's text scaling 1.5 hands GTK) while the window is shown; a card's family name and
// category, its style count and the workspace switcher's rows grow with it.
// With GDK_SCALE=2 on a 1920×1080 screen (960×540 logical pixels): the main window's minimum
// fits the screen, and the sidebar's bottom is reached by scrolling the window's content.
// Prints "PASS: " lines; exits non-zero on the first failed requirement.
#include <gtkmm.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UiCheckMain.hpp"
#include "UiMainWindow.hpp"
#include "UiScreenshot.hpp"

namespace LargeTextUiTests {

using namespace glyphmere;

namespace {

using uicheck::require;

std::filesystem::path shots;

GtkWidget* findWidget(GtkWidget* root, const std::function<bool(GtkWidget*)>& match) {
    if (match(root)) return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child;
         child = gtk_widget_get_next_sibling(child))
        if (GtkWidget* found = findWidget(child, match)) return found;
    return nullptr;
}

GtkWidget* labelIn(GtkWidget* root) {
    return root ? findWidget(root, [](GtkWidget* w) { return GTK_IS_LABEL(w); }) : nullptr;
}

// The height of the label's first line as it lays the text out now.
int lineHeight(GtkWidget* label) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(gtk_label_get_layout(GTK_LABEL(label)), 0);
    if (!line) return 0;
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    return logical.height;
}

struct Measured {
    std::string what;
    GtkWidget* label;
    int before = 0;
};

void largeText(Gtk::Window& window) {
    GtkWidget* root = GTK_WIDGET(window.gobj());
    GtkWidget* card = findWidget(root, [](GtkWidget* w) {
        return std::strstr(G_OBJECT_TYPE_NAME(w), "GlyphmereFamilyCard") && gtk_widget_get_mapped(w);
    });
    require(card, "the Library shows a family card");
    GtkWidget* category = findWidget(
        card, [](GtkWidget* w) { return GTK_IS_LABEL(w) && gtk_widget_has_css_class(w, "dim-label"); });
    GtkWidget* name = category ? gtk_widget_get_prev_sibling(category) : nullptr;
    require(name && GTK_IS_LABEL(name), "the card shows its family name above its category");
    GtkWidget* styles = labelIn(
        findWidget(card, [](GtkWidget* w) { return gtk_widget_has_css_class(w, "library-style-count"); }));
    GtkWidget* switcher = labelIn(
        findWidget(root, [](GtkWidget* w) { return gtk_widget_has_css_class(w, "nest-switcher-row"); }));
    require(styles && switcher, "the card shows its style count and the sidebar its workspace switcher");
    std::vector<Measured> labels = {{"the card's family name", name},
                                    {"the card's category", category},
                                    {"the card's style count", styles},
                                    {"the workspace switcher's row", switcher}};
    for (Measured& m : labels) m.before = lineHeight(m.label);
    uicheck::writeWindowScreenshot(window, shots / "large-text-before.png");

    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", 147456, nullptr);
    auto grown = [&] {
        for (const Measured& m : labels)
            if (lineHeight(m.label) < m.before * 1.3) return false;
        return true;
    };
    if (!uicheck::waitFor(grown)) {
        std::string faults;
        for (const Measured& m : labels)
            faults += "\n  " + m.what + " \"" + gtk_label_get_text(GTK_LABEL(m.label)) +
                      "\": " + std::to_string(m.before) + " px → " + std::to_string(lineHeight(m.label)) +
                      " px";
        uicheck::fail("at text scale 1.5 each text grows by at least 1.3× (waited 60 s):" + faults);
    }
    uicheck::waitForFrame(root, "a frame at text scale 1.5");
    uicheck::writeWindowScreenshot(window, shots / "large-text-after.png");
    uicheck::pass(
        "a card's family name, category and style count and the workspace switcher follow text scale 1.5");
}

void doubleDensity(Gtk::Window& window) {
    GtkWidget* root = GTK_WIDGET(window.gobj());
    require(gdk_surface_get_scale_factor(gtk_native_get_surface(GTK_NATIVE(root))) == 2,
            "the window draws at scale 2");
    int minimumWidth = 0, minimumHeight = 0;
    gtk_widget_measure(root, GTK_ORIENTATION_HORIZONTAL, -1, &minimumWidth, nullptr, nullptr, nullptr);
    gtk_widget_measure(root, GTK_ORIENTATION_VERTICAL, minimumWidth, &minimumHeight, nullptr, nullptr,
                       nullptr);
    const std::string minimum = std::to_string(minimumWidth) + "×" + std::to_string(minimumHeight);
    require(minimumWidth <= 960 && minimumHeight <= 540,
            "the main window's minimum " + minimum +
                " fits the 960×540 logical pixels of a 1920×1080 screen at scale 2");
    require(window.get_width() <= 960 && window.get_height() <= 540,
            "the main window opens within the screen, not at " + std::to_string(window.get_width()) + "×" +
                std::to_string(window.get_height()));
    // Scrolled to its end, the content shows the sidebar's bottom inside the window.
    GtkWidget* sidebar = findWidget(
        root, [](GtkWidget* w) { return std::strcmp(gtk_widget_get_name(w), "workspace-sidebar") == 0; });
    GtkWidget* scroller = sidebar ? gtk_widget_get_ancestor(sidebar, GTK_TYPE_SCROLLED_WINDOW) : nullptr;
    require(scroller, "the window's content scrolls");
    GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
    auto bottomShown = [&] {
        gtk_adjustment_set_value(vertical, gtk_adjustment_get_upper(vertical));
        graphene_rect_t box;
        return gtk_widget_compute_bounds(sidebar, root, &box) &&
               box.origin.y + box.size.height <= gtk_widget_get_height(root) + 0.5;
    };
    require(uicheck::waitFor(bottomShown), "scrolled to its end, the window shows the sidebar's bottom");
    uicheck::writeWindowScreenshot(window, shots / "scale-2-scrolled.png");
    uicheck::pass("at scale 2 the main window's minimum " + minimum +
                  " fits a 1920×1080 screen and its content scrolls to the sidebar's bottom");
}

}  // namespace

int runLargeTextCheck(int argc, char** argv) {
    shots = argc > 1 ? argv[1] : "screenshots";
    std::filesystem::create_directories(shots);
    const char* scale = std::getenv("GDK_SCALE");
    const bool doubled = scale && std::strcmp(scale, "2") == 0;
    return uicheck::runMainWindow(argv[0],
                                  [&](Gtk::Application&, AppDelegate& delegate, LibraryModelServices&) {
                                      uicheck::settle();
                                      if (doubled)
                                          doubleDensity(*delegate.window());
                                      else
                                          largeText(*delegate.window());
                                  });
}

const uicheck::CheckSet registered{"LargeText", runLargeTextCheck};

}  // namespace LargeTextUiTests
