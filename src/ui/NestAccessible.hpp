#pragma once
#include <string>

#include <gtkmm.h>

namespace glyphmere {

// The names a screen reader says for controls. GTK 4.8 names a button only after a label it
// made itself (set_label); any other control is named after its type ("gtkmm__GtkButton")
// unless it is given a name.
namespace NestAccessible {

inline void setLabel(GtkWidget* widget, const std::string& label) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, label.c_str(), -1);
}

// The control's name. A drop-down or colour button passes the focus to a button GTK makes
// inside it, which GTK leaves unnamed: that button gets the name too.
inline void setLabel(Gtk::Widget& widget, const std::string& label) {
    setLabel(widget.gobj(), label);
    if (GTK_IS_DROP_DOWN(widget.gobj()) || GTK_IS_COLOR_BUTTON(widget.gobj())) {
        for (GtkWidget* child = gtk_widget_get_first_child(widget.gobj()); child;
             child = gtk_widget_get_next_sibling(child)) {
            if (GTK_IS_BUTTON(child)) setLabel(child, label);
        }
    }
}

// The control is named by what the label shows, also after the label's text changes (a
// button whose child is an icon beside a label).
inline void labelledBy(Gtk::Widget& widget, Gtk::Widget& label) {
    gtk_accessible_update_relation(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_RELATION_LABELLED_BY,
                                   label.gobj(), nullptr, -1);
}

// The row a list view or grid view makes around an item's child takes the focus, and GTK 4.8
// offers no name for it (GtkListItem gains one only in 4.12): the child's parent is that row.
inline void setRowLabel(Gtk::Widget& child, const std::string& label) {
    if (Gtk::Widget* row = child.get_parent()) setLabel(row->gobj(), label);
}

// A window the program opens over another, as a screen reader announces it: an alert (a
// message to answer) or a dialog (a sheet or prompt to work in), named by its title and
// described by its message, which an alert's reader says at once. GTK takes a window's role
// only before the window is shown: the role is set right after the window is made.
enum class WindowKind { alert, dialog };

inline void setWindowKind(Gtk::Window& window, WindowKind kind) {
    if (gtk_widget_get_realized(GTK_WIDGET(window.gobj()))) return;
    g_object_set(window.gobj(), "accessible-role",
                 kind == WindowKind::alert ? GTK_ACCESSIBLE_ROLE_ALERT_DIALOG : GTK_ACCESSIBLE_ROLE_DIALOG,
                 nullptr);
}

inline void setDescription(Gtk::Widget& widget, const std::string& description) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   description.c_str(), -1);
}

inline void announce(Gtk::Window& window, WindowKind kind, const std::string& title,
                     const std::string& message = {}) {
    setWindowKind(window, kind);
    setLabel(window, title);
    if (!message.empty()) setDescription(window, message);
}

// Takes a widget that is put away without being hidden (a stack's other page, a collapsed
// revealer's child) out of the accessibility tree, or puts it back: GTK 4.8 reports such a
// widget as shown, to be read out and found behind what is on screen.
inline void setHidden(Gtk::Widget& widget, bool hidden) {
    gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, hidden, -1);
}

// Shows one page of a stack and hides the others from assistive technologies.
inline void showStackPage(Gtk::Stack& stack, Gtk::Widget& shown) {
    stack.set_visible_child(shown);
    for (Gtk::Widget* page = stack.get_first_child(); page; page = page->get_next_sibling())
        setHidden(*page, page != &shown);
}

inline void showStackPage(Gtk::Stack& stack, const Glib::ustring& name) {
    if (Gtk::Widget* shown = stack.get_child_by_name(name)) showStackPage(stack, *shown);
}

// Shows or hides a child its parent lays out itself, for assistive technologies too: GTK 4.8
// keeps a child that is not child-visible in the accessibility tree.
inline void setChildShown(Gtk::Widget& child, bool shown) {
    if (child.get_child_visible() == shown) return;
    child.set_child_visible(shown);
    setHidden(child, !shown);
}

}  // namespace NestAccessible

}  // namespace glyphmere
