#pragma once
// Finding a control in a widget tree as a person sees it, for the UI checks and road tests.
#include <gtkmm/button.h>

#include <string>

namespace glyphmere::uicheck {

// The first button under root (root included, whether shown or not) whose label is the
// text; a hidden widget and everything it holds are passed over.
inline Gtk::Button* buttonLabelled(Gtk::Widget& root, const std::string& label) {
    if (auto* button = dynamic_cast<Gtk::Button*>(&root); button && std::string(button->get_label()) == label)
        return button;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (!child->get_visible()) continue;
        if (Gtk::Button* found = buttonLabelled(*child, label)) return found;
    }
    return nullptr;
}

}  // namespace glyphmere::uicheck
