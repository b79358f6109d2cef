#include "app/window/CloseRequests.hpp"

#include <gtk/gtk.h>

namespace glyphmere {
namespace {

// The signal hands the event over as a plain pointer.
GdkEvent* eventOf(const GValue& value) {
    return G_VALUE_HOLDS_POINTER(&value) ? static_cast<GdkEvent*>(g_value_get_pointer(&value)) : nullptr;
}

// Whether another mapped modal window of the window's group holds GTK's grab over it.
bool modalWindowOver(GtkWindow* window) {
    GList* windows = gtk_window_group_list_windows(gtk_window_get_group(window));
    bool found = false;
    for (GList* item = windows; item && !found; item = item->next) {
        GtkWindow* other = GTK_WINDOW(item->data);
        found = other != window && gtk_window_get_modal(other) && gtk_widget_get_mapped(GTK_WIDGET(other));
    }
    g_list_free(windows);
    return found;
}

gboolean closeDroppedRequest(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2 || !G_VALUE_HOLDS(&values[0], GDK_TYPE_SURFACE)) return TRUE;
    GdkEvent* event = eventOf(values[1]);
    if (!event || gdk_event_get_event_type(event) != GDK_DELETE) return TRUE;
    GtkNative* native = gtk_native_get_for_surface(GDK_SURFACE(g_value_get_object(&values[0])));
    if (!native || !GTK_IS_WINDOW(native) || !modalWindowOver(GTK_WINDOW(native))) return TRUE;
    // After the event's emission, which GTK ends without closing.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer window) -> gboolean {
            if (gtk_widget_get_visible(GTK_WIDGET(window))) gtk_window_close(GTK_WINDOW(window));
            return G_SOURCE_REMOVE;
        },
        g_object_ref(native), g_object_unref);
    return TRUE;
}

void closeOpenPopovers(GtkWidget* widget) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child)) {
        closeOpenPopovers(child);
        if (GTK_IS_POPOVER(child) && gtk_widget_get_visible(child)) gtk_popover_popdown(GTK_POPOVER(child));
    }
}

void closePopoversOf(GtkWidget* window, gpointer) {
    closeOpenPopovers(window);
}

void watchToplevels(GListModel* toplevels, guint position, guint, guint added, gpointer) {
    for (guint index = position; index < position + added; ++index) {
        gpointer window = g_list_model_get_item(toplevels, index);
        g_signal_connect(window, "unmap", G_CALLBACK(closePopoversOf), nullptr);
        g_object_unref(window);
    }
}

}  // namespace

void closePopoversWithTheirWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    GListModel* toplevels = gtk_window_get_toplevels();
    watchToplevels(toplevels, 0, 0, g_list_model_get_n_items(toplevels), nullptr);
    g_signal_connect(toplevels, "items-changed", G_CALLBACK(watchToplevels), nullptr);
}

void keepCloseRequestsUnderModalWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The signal exists once the class does; the class is kept for the process.
    g_type_class_ref(GDK_TYPE_SURFACE);
    const guint signal = g_signal_lookup("event", GDK_TYPE_SURFACE);
    g_signal_add_emission_hook(signal, 0, closeDroppedRequest, nullptr, nullptr);
}

}  // namespace glyphmere
