#pragma once
// Finding a control in a widget tree as a person sees it, for the UI checks and road tests.
#include <gtkmm/button.h>

#include <functional>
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

// The first widget under root (root included, shown or not) whose widget name is the name.
inline Gtk::Widget* named(Gtk::Widget& root, const std::string& name) {
    if (std::string(root.get_name()) == name) return &root;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (Gtk::Widget* found = named(*child, name)) return found;
    return nullptr;
}

// The first widget of the type under root (root included, shown or not, popovers included)
// that matches, or the first of the type when no test is given.
template <class W>
W* firstOf(Gtk::Widget& root, const std::function<bool(W&)>& matches = {}) {
    if (auto* widget = dynamic_cast<W*>(&root); widget && (!matches || matches(*widget))) return widget;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (W* found = firstOf<W>(*child, matches)) return found;
    return nullptr;
}

}  // namespace glyphmere::uicheck
