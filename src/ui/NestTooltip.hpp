#pragma once
#include <glibmm/ustring.h>
#include <gtkmm/widget.h>

namespace glyphmere {

// Each time a shown widget's tooltip text is set, GTK asks the display server where the
// pointer is (on X11 a round trip of several requests), in case a tooltip is up. Views that
// set tooltips while they refresh or rebind go through these instead.

// Sets the widget's tooltip text unless it already reads so.
void setTooltip(Gtk::Widget& widget, const Glib::ustring& text);

// Sets the text of a tooltip that is read only when it is about to show, for widgets that
// are bound over and over, such as the cells of a list: setting it sends nothing to the
// display server. An empty text shows no tooltip.
void setLazyTooltip(Gtk::Widget& widget, const Glib::ustring& text);
// The text setLazyTooltip gave the widget (empty when none).
Glib::ustring lazyTooltip(const Gtk::Widget& widget);

// From this call on, the unrealize of the popover a tooltip follows drops its display's tooltip,
// ending the tooltip delay under way and hiding a tooltip shown; GTK makes a new tooltip at the
// next motion. GTK 4.8 reads the pointer's place, when the delay ends, from the window or
// popover the pointer was last over, and forgets a popover only when it is finalized: a popover
// unrealized but kept (its widgets moved to another window, or taken out of a view that stays)
// left the delay asking a surface that was gone (a GDK critical). Called once GTK has started.
void forgetTooltipsOverUnrealizedPopovers();

}  // namespace glyphmere
