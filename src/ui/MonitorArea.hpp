#pragma once
#include <optional>

#include <gtkmm.h>

namespace glyphmere {

// The geometry of the monitor showing the window; before the window is shown (or without one),
// the display's first monitor. None without a monitor or with an empty one.
std::optional<Gdk::Rectangle> monitorArea(Gtk::Window* window);

}  // namespace glyphmere
