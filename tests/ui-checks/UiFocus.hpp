#pragma once
// Gives a shown window the input focus under Xvfb, where no window manager does it.
#include <string>

#include <gdk/x11/gdkx.h>
#include <gtkmm/window.h>

#include "UiCheckSupport.hpp"

namespace glyphmere::uicheck {

inline void focus(Gtk::Window& window, const std::string& what = "the window") {
    window.present();
    waitForMapped(GTK_WIDGET(window.gobj()), what);
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
    if (GDK_IS_X11_SURFACE(surface)) {
        Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
        XSetInputFocus(display, gdk_x11_surface_get_xid(surface), RevertToParent, CurrentTime);
        XFlush(display);
    }
    waitUntil([&] { return window.is_active(); }, what + " active after it got the input focus");
}

}  // namespace glyphmere::uicheck
