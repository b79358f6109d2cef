#include "ui/NestTooltip.hpp"

#include <gtk/gtk.h>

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

void forgetTooltip(Gtk::Widget& widget) {
    // The key under which GTK keeps a display's tooltip; GTK drops it so when the display closes.
    const GQuark quark = g_quark_try_string("gdk-display-current-tooltip");
    if (quark == 0) return;
    GObject* display = G_OBJECT(gtk_widget_get_display(widget.gobj()));
    if (g_object_get_qdata(display, quark)) g_object_set_qdata(display, quark, nullptr);
}

}  // namespace glyphmere
