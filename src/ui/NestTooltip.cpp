#include "ui/NestTooltip.hpp"

#include <gtk/gtk.h>

#include <cstring>

namespace glyphmere {

namespace {

GQuark lazyTooltipQuark() {
    static const GQuark quark = g_quark_from_static_string("glyphmere-lazy-tooltip");
    return quark;
}

gboolean showLazyTooltip(GtkWidget* widget, int, int, gboolean, GtkTooltip* tooltip, gpointer) {
    const auto* text =
        static_cast<const Glib::ustring*>(g_object_get_qdata(G_OBJECT(widget), lazyTooltipQuark()));
    if (!text || text->empty()) return FALSE;
    gtk_tooltip_set_text(tooltip, text->c_str());
    return TRUE;
}

}  // namespace

void setTooltip(Gtk::Widget& widget, const Glib::ustring& text) {
    // GTK keeps no tooltip for an empty text, and reads it back as empty.
    if (widget.get_tooltip_text() == text) return;
    widget.set_tooltip_text(text);
}

void setLazyTooltip(Gtk::Widget& widget, const Glib::ustring& text) {
    GObject* object = G_OBJECT(widget.gobj());
    auto* stored = static_cast<Glib::ustring*>(g_object_get_qdata(object, lazyTooltipQuark()));
    if (!stored) {
        stored = new Glib::ustring;
        g_object_set_qdata_full(object, lazyTooltipQuark(), stored,
                                [](gpointer data) { delete static_cast<Glib::ustring*>(data); });
        g_signal_connect(object, "query-tooltip", G_CALLBACK(showLazyTooltip), nullptr);
    }
    *stored = text;
    // Only the flag: unlike a text set on the widget, it asks the display server nothing.
    widget.set_has_tooltip(!text.empty());
    // As GTK does with a tooltip text, the text describes the widget to assistive technology.
    gtk_accessible_update_property(GTK_ACCESSIBLE(object), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.c_str(),
                                   -1);
}

Glib::ustring lazyTooltip(const Gtk::Widget& widget) {
    const auto* text =
        static_cast<const Glib::ustring*>(g_object_get_qdata(G_OBJECT(widget.gobj()), lazyTooltipQuark()));
    return text ? *text : Glib::ustring();
}

void forgetTooltipsOverUnrealizedPopovers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The widget class stays referenced: its signals are looked up by it.
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(
        g_signal_lookup("unrealize", GTK_TYPE_WIDGET), 0,
        [](GSignalInvocationHint*, guint count, const GValue* values, gpointer) -> gboolean {
            if (count == 0) return TRUE;
            auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
            if (!GTK_IS_POPOVER(widget)) return TRUE;
            // GTK parents its tooltip window to the window or popover it follows.
            bool followed = false;
            for (GtkWidget* child = gtk_widget_get_first_child(widget); child && !followed;
                 child = gtk_widget_get_next_sibling(child))
                followed = std::strcmp(G_OBJECT_TYPE_NAME(child), "GtkTooltipWindow") == 0;
            if (!followed) return TRUE;
            // The key under which GTK keeps a display's tooltip; GTK drops it so when the
            // display closes.
            const GQuark quark = g_quark_try_string("gdk-display-current-tooltip");
            GObject* display = G_OBJECT(gtk_widget_get_display(widget));
            if (quark != 0 && g_object_get_qdata(display, quark)) g_object_set_qdata(display, quark, nullptr);
            return TRUE;
        },
        nullptr, nullptr);
}

}  // namespace glyphmere
