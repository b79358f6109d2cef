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

// The shown top-level window with the title, if there is one.
inline Gtk::Window* toplevel(const std::string& title) {
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        if (window->get_visible() && std::string(window->get_title()) == title) return window;
    }
    return nullptr;
}

// The shown top-level window with the title, once it shows and has settled.
inline Gtk::Window& waitForWindow(const std::string& title) {
    waitUntil([&] { return toplevel(title) != nullptr; }, "the window \"" + title + "\" opens");
    settle();
    return *toplevel(title);
}

// The button with the label in the window; fails naming both where it has none.
inline Gtk::Button& buttonIn(Gtk::Window& window, const std::string& label) {
    auto* button =
        firstOf<Gtk::Button>(window, [&](Gtk::Button& b) { return std::string(b.get_label()) == label; });
    require(button != nullptr, "the window \"" + window.get_title() + "\" has the button \"" + label + "\"");
    return *button;
}

}  // namespace glyphmere::uicheck
