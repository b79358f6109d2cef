#include "ui/NestFocus.hpp"

#include <gtk/gtk.h>

namespace glyphmere {

namespace {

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

// The expander's subclasses made before the call copied GTK's focus handler.
void replaceExpanderFocus(GType type) {
    if (auto* widgetClass = static_cast<GtkWidgetClass*>(g_type_class_peek(type));
        widgetClass && widgetClass->focus == expanderFocus)
        widgetClass->focus = collapsedExpanderFocus;
    guint count = 0;
    GType* children = g_type_children(type, &count);
    for (guint i = 0; i < count; ++i) replaceExpanderFocus(children[i]);
    g_free(children);
}

}  // namespace

void keepFocusOutOfCollapsedExpanders() {
    if (expanderFocus) return;
    // The class stays referenced, so that the handler set in it stays.
    expanderFocus = static_cast<GtkWidgetClass*>(g_type_class_ref(GTK_TYPE_EXPANDER))->focus;
    replaceExpanderFocus(GTK_TYPE_EXPANDER);
}

}  // namespace glyphmere
