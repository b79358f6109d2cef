#pragma once
// Finding the widgets and windows a UI check drives.
#include <gtkmm/button.h>
#include <gtkmm/window.h>

#include <string>

#include "UiCheckSupport.hpp"

namespace glyphmere::uicheck {

// The first button under the widget (or the widget itself) with the label.
inline Gtk::Button* buttonLabelled(Gtk::Widget& root, const std::string& label) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&root); button && std::string(button->get_label()) == label)
        return button;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Button* found = buttonLabelled(*child, label)) return found;
    return nullptr;
}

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
