#pragma once
#include <gtkmm/window.h>

namespace glyphmere {

// The sizes a window opens at and may not shrink below.
struct WindowSizes {
    int defaultWidth, defaultHeight, minimumWidth, minimumHeight;
};

// Opens the window at the size stored under `key` in the defaults (at least the minimum; the
// default size where none is stored), no bigger than its monitor leaves it, and keeps it from shrinking below
// the minimum.
void restoreWindowSize(Gtk::Window& window, const char* key, const WindowSizes& sizes);

// Stores the window's size under `key`: its size before it was maximised or made full screen.
void storeWindowSize(const Gtk::Window& window, const char* key, const WindowSizes& sizes);

}  // namespace glyphmere
