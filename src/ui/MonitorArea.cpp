/*
 * Finds the rectangle of the monitor a window or surface is on, falling back to the display's
 * first monitor; the window overload only gathers the GDK handles and leaves the choice to the
 * other one.
 */
#include "ui/MonitorArea.hpp"

namespace glyphmere {

std::optional<GdkRectangle> monitorArea(GdkDisplay* display, GdkSurface* surface) {
    if (!display) return std::nullopt;
    GdkMonitor* monitor = surface ? gdk_display_get_monitor_at_surface(display, surface) : nullptr;
    GdkMonitor* first = nullptr;
    if (!monitor) {
        GListModel* monitors = gdk_display_get_monitors(display);
        if (monitors && g_list_model_get_n_items(monitors) > 0)
            monitor = first = GDK_MONITOR(g_list_model_get_item(monitors, 0));
    }
    if (!monitor) return std::nullopt;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // Only the list hands out a reference of its own, so only the fallback monitor is released,
    // and not before its geometry has been read.
    if (first) g_object_unref(first);
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    return area;
}

std::optional<Gdk::Rectangle> monitorArea(Gtk::Window* window) {
    auto display = window ? window->get_display() : Gdk::Display::get_default();
    if (!display) return std::nullopt;
    GdkSurface* surface = window && window->get_surface() ? window->get_surface()->gobj() : nullptr;
    const auto area = monitorArea(display->gobj(), surface);
    if (!area) return std::nullopt;
    return Gdk::Rectangle(area->x, area->y, area->width, area->height);
}

}  // namespace glyphmere
