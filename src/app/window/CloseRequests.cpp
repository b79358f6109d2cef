#include "app/window/CloseRequests.hpp"

#include <string>

#include <gtk/gtk.h>

namespace glyphmere {
namespace {

constexpr const char* textBeforeTyping = "glyphmere-text-before-typing";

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

// A popover left open while the widget it belongs to goes from the screen (its window hidden,
// the widget taken out of its window, its page put away) keeps every later key from its window
// in GTK 4.8: it closes first, while the widget is still shown.
gboolean closePopoversOfUnmapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 1 || !G_VALUE_HOLDS(&values[0], GTK_TYPE_WIDGET)) return TRUE;
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&values[0]));
    bool closed = false;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        if (GTK_IS_POPOVER(child) && gtk_widget_get_visible(child)) {
            gtk_popover_popdown(GTK_POPOVER(child));
            closed = true;
        }
    // The keyboard a closed popover hands back to the widget going away goes nowhere instead.
    GtkRoot* root = closed ? gtk_widget_get_root(widget) : nullptr;
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (focus && (focus == widget || gtk_widget_is_ancestor(focus, widget)))
        gtk_root_set_focus(root, nullptr);
    return TRUE;
}

// Connects the handler to the signal of every window, those made later included.
template <auto handler>
void connectToEveryWindow(const char* signal) {
    auto connect = +[](GListModel* toplevels, guint position, guint, guint added, gpointer signal) {
        for (guint index = position; index < position + added; ++index) {
            gpointer window = g_list_model_get_item(toplevels, index);
            g_signal_connect(window, static_cast<const char*>(signal), G_CALLBACK(handler), nullptr);
            g_object_unref(window);
        }
    };
    GListModel* toplevels = gtk_window_get_toplevels();
    connect(toplevels, 0, 0, g_list_model_get_n_items(toplevels), const_cast<char*>(signal));
    g_signal_connect(toplevels, "items-changed", G_CALLBACK(connect), const_cast<char*>(signal));
}

bool holdsText(GtkWidget* widget) {
    return GTK_IS_TEXT(widget) || GTK_IS_TEXT_VIEW(widget);
}

std::string textOf(GtkWidget* widget) {
    if (!GTK_IS_TEXT_VIEW(widget)) return gtk_editable_get_text(GTK_EDITABLE(widget));
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string copy = text;
    g_free(text);
    return copy;
}

void rememberFocusedText(GtkWindow* window, GParamSpec*, gpointer) {
    GtkWidget* focus = gtk_window_get_focus(window);
    if (!focus || !holdsText(focus) || g_object_get_data(G_OBJECT(focus), textBeforeTyping)) return;
    g_object_set_data_full(G_OBJECT(focus), textBeforeTyping, g_strdup(textOf(focus).c_str()), g_free);
}

bool typedIn(GtkWidget* widget) {
    if (holdsText(widget)) {
        const auto* before = static_cast<const char*>(g_object_get_data(G_OBJECT(widget), textBeforeTyping));
        if (before && textOf(widget) != before) return true;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child))
        if (typedIn(child)) return true;
    return false;
}

bool isSheetOf(const Gtk::Window& other, const Gtk::Window& window) {
    return &other != &window && other.get_visible() && other.get_modal() &&
           other.get_transient_for() == &window;
}

void addSheetsOver(const Gtk::Window& window, std::vector<Gtk::Window*>& sheets) {
    for (Gtk::Window* other : Gtk::Window::list_toplevels()) {
        if (!isSheetOf(*other, window)) continue;
        addSheetsOver(*other, sheets);
        sheets.push_back(other);
    }
}

}  // namespace

void closePopoversWithTheirWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The signal exists once the class does; the class is kept for the process.
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("unmap", GTK_TYPE_WIDGET), 0, closePopoversOfUnmapped, nullptr,
                               nullptr);
}

void rememberTextsBeforeTyping() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    connectToEveryWindow<rememberFocusedText>("notify::focus-widget");
}

bool holdsTypedText(const Gtk::Window& window) {
    return typedIn(GTK_WIDGET(const_cast<GtkWindow*>(window.gobj())));
}

Gtk::Window* attachedSheet(const Gtk::Window* window) {
    if (window == nullptr) return nullptr;
    for (Gtk::Window* other : Gtk::Window::list_toplevels())
        if (isSheetOf(*other, *window)) return other;
    return nullptr;
}

std::vector<Gtk::Window*> sheetsOver(const Gtk::Window& window) {
    std::vector<Gtk::Window*> sheets;
    addSheetsOver(window, sheets);
    return sheets;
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
