#include "ui/MonitorArea.hpp"

namespace glyphmere {

std::optional<Gdk::Rectangle> monitorArea(Gtk::Window* window) {
    auto display = window ? window->get_display() : Gdk::Display::get_default();
    if (!display) return std::nullopt;
    Glib::RefPtr<Gdk::Monitor> monitor;
    if (window && window->get_surface()) monitor = display->get_monitor_at_surface(window->get_surface());
    if (!monitor) {
        auto monitors = display->get_monitors();
        if (monitors && monitors->get_n_items() > 0)
            monitor = std::dynamic_pointer_cast<Gdk::Monitor>(monitors->get_object(0));
    }
    if (!monitor) return std::nullopt;
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    if (area.get_width() <= 0 || area.get_height() <= 0) return std::nullopt;
    return area;
}

}  // namespace glyphmere
