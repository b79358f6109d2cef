#pragma once
#include <vector>

#include <gtkmm/widget.h>

namespace glyphmere {

// Gives the widget the keyboard focus without the viewports around it scrolling to show it
// whole: for a canvas that takes the focus at a press, whose gesture must not see the canvas
// move under the pointer.
inline void grabFocusInPlace(Gtk::Widget& widget) {
    std::vector<GtkViewport*> held;
    for (GtkWidget* up = gtk_widget_get_parent(widget.gobj()); up; up = gtk_widget_get_parent(up)) {
        if (GTK_IS_VIEWPORT(up) && gtk_viewport_get_scroll_to_focus(GTK_VIEWPORT(up))) {
            gtk_viewport_set_scroll_to_focus(GTK_VIEWPORT(up), FALSE);
            held.push_back(GTK_VIEWPORT(up));
        }
    }
    widget.grab_focus();
    for (GtkViewport* viewport : held) gtk_viewport_set_scroll_to_focus(viewport, TRUE);
}

// From this call on, no focus move enters the child of a collapsed expander. GTK 4.8 takes a
// collapsed expander's child out of the widget tree but still offers it the focus: an arrow key
// moving the focus across the expander then asked the focus of the child's root, which it has
// none of (a GTK critical). Covers the expander classes made before the call too; called once
// GTK has started.
void keepFocusOutOfCollapsedExpanders();

// From this call on, Return in an open popover (Space too, in a menu) while its window has no
// focus widget activates the popover's default widget, if it has one, as GTK does when the
// focus is outside the popover. GTK 4.8 first asked whether the missing focus widget was inside
// the popover (a GTK critical). Covers the popover classes made before the call too; called
// once GTK has started.
void activatePopoverDefaultsWithoutAFocus();

}  // namespace glyphmere
