#include "ui/NestFocus.hpp"

#include <gtk/gtk.h>

namespace glyphmere {

namespace {

// Sets a class handler in the class of `type` and in those of its subclasses made so far (which
// copied the handler at their class init) wherever it still is `original`.
template <typename Class, typename Handler>
void replaceClassHandler(GType type, Handler Class::*slot, Handler original, Handler replacement) {
    if (auto* typeClass = static_cast<Class*>(g_type_class_peek(type)); typeClass && typeClass->*slot == original)
        typeClass->*slot = replacement;
    guint count = 0;
    GType* children = g_type_children(type, &count);
    for (guint i = 0; i < count; ++i) replaceClassHandler(children[i], slot, original, replacement);
    g_free(children);
}

gboolean (*expanderFocus)(GtkWidget*, GtkDirectionType) = nullptr;

gboolean collapsedExpanderFocus(GtkWidget* widget, GtkDirectionType direction) {
    GtkWidget* child = gtk_expander_get_child(GTK_EXPANDER(widget));
    // An expanded expander's child is in the tree, under the expander.
    if (!child || gtk_widget_get_parent(child) || !gtk_widget_get_can_focus(child))
        return expanderFocus(widget, direction);
    // GTK offers the child the focus only while it can take it; the header and the expander
    // itself still can.
    gtk_widget_set_can_focus(child, FALSE);
    const gboolean moved = expanderFocus(widget, direction);
    gtk_widget_set_can_focus(child, TRUE);
    return moved;
}

void (*popoverActivateDefault)(GtkPopover*) = nullptr;

// The widget GTK marks as the default of a popover, set with gtk_popover_set_default_widget.
GtkWidget* defaultWidgetIn(GtkWidget* widget) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (gtk_widget_has_default(child)) return child;
        if (GtkWidget* found = defaultWidgetIn(child)) return found;
    }
    return nullptr;
}

void activateDefaultWithoutFocus(GtkPopover* popover) {
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(popover));
    if (root && gtk_root_get_focus(root)) {
        popoverActivateDefault(popover);
        return;
    }
    // What GTK does when the focus is outside the popover: its default widget is activated.
    GtkWidget* fallback = defaultWidgetIn(GTK_WIDGET(popover));
    if (fallback && gtk_widget_is_sensitive(fallback)) gtk_widget_activate(fallback);
}

}  // namespace

void keepFocusOutOfCollapsedExpanders() {
    if (expanderFocus) return;
    // The class stays referenced, so that the handler set in it stays.
    expanderFocus = static_cast<GtkWidgetClass*>(g_type_class_ref(GTK_TYPE_EXPANDER))->focus;
    replaceClassHandler(GTK_TYPE_EXPANDER, &GtkWidgetClass::focus, expanderFocus, collapsedExpanderFocus);
}

void activatePopoverDefaultsWithoutAFocus() {
    if (popoverActivateDefault) return;
    popoverActivateDefault = static_cast<GtkPopoverClass*>(g_type_class_ref(GTK_TYPE_POPOVER))->activate_default;
    replaceClassHandler(GTK_TYPE_POPOVER, &GtkPopoverClass::activate_default, popoverActivateDefault,
                        activateDefaultWithoutFocus);
}

}  // namespace glyphmere
