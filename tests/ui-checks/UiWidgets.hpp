#pragma once
// Finding the widgets and windows a UI check drives.
#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include <string>

#include "UiCheckSupport.hpp"
#include "support/WidgetSearch.hpp"

namespace glyphmere::uicheck {

// The shown top-level window with the title, once it shows and is mapped.
inline Gtk::Window& windowTitled(const std::string& title) {
    Gtk::Window* found = nullptr;
    waitUntil(
        [&] {
            for (Gtk::Window* window : Gtk::Window::list_toplevels())
                if (window->get_visible() && window->get_title() == Glib::ustring(title)) found = window;
            return found != nullptr;
        },
        "the window \"" + title + "\" shows");
    waitForMapped(GTK_WIDGET(found->gobj()), title);
    return *found;
}

}  // namespace glyphmere::uicheck
