#include "app/window/StoredWindowSize.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "ui/MonitorArea.hpp"

namespace glyphmere {

namespace {

// Room a monitor keeps for a top bar and the window's title bar.
constexpr int monitorChrome = 60;

}  // namespace

void restoreWindowSize(Gtk::Window& window, const char* key, const WindowSizes& sizes) {
    int width = sizes.defaultWidth, height = sizes.defaultHeight;
    if (auto frame = Defaults::standard().value(key); frame && frame->is_object()) {
        auto stored = [&](const char* name, int fallback, int minimum) {
            auto found = frame->find(name);
            if (found == frame->end() || !found->is_number_integer()) return fallback;
            return std::max(found->get<int>(), minimum);
        };
        width = stored("width", sizes.defaultWidth, sizes.minimumWidth);
        height = stored("height", sizes.defaultHeight, sizes.minimumHeight);
    }
    // A window opens on its screen, whatever size it had on a bigger one; on a screen smaller
    // than its minimum the minimum shrinks to the screen.
    int minimumWidth = sizes.minimumWidth, minimumHeight = sizes.minimumHeight;
    if (const auto area = monitorArea(&window)) {
        minimumWidth = std::min(minimumWidth, area->get_width());
        minimumHeight = std::max(1, std::min(minimumHeight, area->get_height() - monitorChrome));
        width = std::max(minimumWidth, std::min(width, area->get_width()));
        height = std::max(minimumHeight, std::min(height, area->get_height() - monitorChrome));
    }
    window.set_default_size(width, height);
    window.set_size_request(minimumWidth, minimumHeight);
}

void storeWindowSize(const Gtk::Window& window, const char* key, const WindowSizes& sizes) {
    int width = window.get_width() > 0 ? window.get_width() : sizes.defaultWidth;
    int height = window.get_height() > 0 ? window.get_height() : sizes.defaultHeight;
    if (window.is_maximized() || window.is_fullscreen()) window.get_default_size(width, height);
    try {
        Defaults::standard().set(key, nlohmann::json{{"width", width}, {"height", height}});
    } catch (const Error&) {
        // A size that cannot be kept is not worth a message.
    }
}

}  // namespace glyphmere
