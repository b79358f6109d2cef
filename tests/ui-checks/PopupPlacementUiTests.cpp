// Popovers whose anchor lies off every monitor, under Xvfb with criticals fatal: each opens on
// the monitor, at the edge nearest its anchor, while a popover whose anchor is on the screen
// opens beside it as before. Prints "PASS: " lines; exits non-zero on the first failed
// requirement.
#include "UiCheckMain.hpp"  // before Xlib, whose macros break glibmm
#include "support/Road.hpp"
#include "ui/PopupPlacement.hpp"

#include <gdk/x11/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

namespace PopupPlacementUiTests {

using namespace glyphmere;

namespace {

// The surface's place and size on the screen.
GdkRectangle onScreen(GdkSurface* surface) {
    GdkDisplay* display = gdk_surface_get_display(surface);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(gdk_x11_display_get_xdisplay(display), gdk_x11_surface_get_xid(surface),
                          gdk_x11_display_get_xrootwindow(display), 0, 0, &x, &y, &child);
    return {x, y, gdk_surface_get_width(surface), gdk_surface_get_height(surface)};
}

std::string text(const GdkRectangle& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

struct Case {
    const char* what;
    GdkRectangle anchor;  // in the button's coordinates
    bool offScreen;
};

void check() {
    keepPopupsOnAMonitor();
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 320, 240);
    GtkWidget* button = gtk_button_new_with_label("Anchor");
    gtk_window_set_child(GTK_WINDOW(window), button);
    gtk_window_present(GTK_WINDOW(window));
    uicheck::waitForMapped(window, "the window");
    uicheck::waitForFrame(window, "the window");
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkRectangle monitor;
    gdk_monitor_get_geometry(
        gdk_display_get_monitor_at_surface(display, gtk_native_get_surface(GTK_NATIVE(window))), &monitor);

    const Case cases[] = {
        {"an anchor far above the screen", {10, -20000, 10, 10}, true},
        {"an anchor far right of and below the screen", {20000, 20000, 40, 10}, true},
        {"an anchor on the screen", {10, 10, 10, 10}, false},
    };
    for (const Case& c : cases) {
        GtkWidget* popover = gtk_popover_new();
        gtk_popover_set_child(GTK_POPOVER(popover), gtk_label_new("Popover"));
        gtk_popover_set_autohide(GTK_POPOVER(popover), FALSE);
        gtk_widget_set_parent(popover, button);
        gtk_popover_set_pointing_to(GTK_POPOVER(popover), &c.anchor);
        gtk_popover_popup(GTK_POPOVER(popover));
        uicheck::waitForMapped(popover, std::string("the popover of ") + c.what);
        uicheck::waitForFrame(popover, std::string("the popover of ") + c.what);
        const GdkRectangle placed = onScreen(gtk_native_get_surface(GTK_NATIVE(popover)));
        // The surface holds the popover's shadow too, which may reach past the monitor's edge.
        const int shadow = 16;
        const GdkRectangle drawn{placed.x + shadow, placed.y + shadow, placed.width - 2 * shadow,
                                 placed.height - 2 * shadow};
        GdkRectangle inside;
        uicheck::require(gdk_rectangle_intersect(&drawn, &monitor, &inside) && inside.width == drawn.width &&
                             inside.height == drawn.height,
                         std::string("the popover of ") + c.what + " is whole on the monitor, not " + text(placed));
        // Beside its anchor: within the popover's own size of it, in screen coordinates.
        if (!c.offScreen) {
            const auto [anchorX, anchorY] = road::screenPoint(button, c.anchor.x, c.anchor.y);
            uicheck::require(std::abs(placed.x + placed.width / 2 - anchorX) <= placed.width &&
                                 std::abs(placed.y + placed.height / 2 - anchorY) <= placed.height,
                             std::string("the popover of ") + c.what + " opens beside it at " +
                                 std::to_string(anchorX) + "," + std::to_string(anchorY) + ", not " +
                                 text(placed));
        }
        uicheck::pass(std::string("the popover of ") + c.what + " opens on the monitor, " + text(placed));
        gtk_popover_popdown(GTK_POPOVER(popover));
        gtk_widget_unparent(popover);
    }
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace

int runPopupPlacementCheck(int, char** argv) {
    return uicheck::runInApplication(argv[0], "org.glyphmere.PopupPlacementCheck", check);
}

const uicheck::CheckSet registered{"PopupPlacement", runPopupPlacementCheck};

}  // namespace PopupPlacementUiTests
