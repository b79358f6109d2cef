#pragma once
#include <optional>

#include <gtkmm.h>

namespace glyphmere {

// The geometry of the monitor showing the surface; without a surface, or before it is on a
// monitor, the display's first monitor. None without a monitor or with an empty one.
std::optional<GdkRectangle> monitorArea(GdkDisplay* display, GdkSurface* surface);

// The same for the window; before the window is shown (or without one), the display's first
// monitor.
std::optional<Gdk::Rectangle> monitorArea(Gtk::Window* window);

}  // namespace glyphmere
