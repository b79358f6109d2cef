#include "app/window/GlyphmereSettingsWindow.hpp"

#include <algorithm>

#include "app/shell/AppServices.hpp"
#include "app/window/GlyphmereSettingsView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

GlyphmereSettingsWindow::GlyphmereSettingsWindow() = default;

GlyphmereSettingsWindow::~GlyphmereSettingsWindow() = default;

void GlyphmereSettingsWindow::show(AppServices& services, std::optional<GlyphmereSettingsPage> page) {
    if (page) selection_.setPage(*page);
    if (!window_) {
        window_ = std::make_unique<Gtk::Window>();
        window_->set_title("Glyphmere Settings");
        int width = defaultWidth, height = defaultHeight;
        if (auto frame = Defaults::standard().value(frameKey); frame && frame->is_object()) {
            auto stored = [&](const char* key, int fallback, int minimum) {
                auto found = frame->find(key);
                if (found == frame->end() || !found->is_number_integer()) return fallback;
                return std::max(found->get<int>(), minimum);
            };
            width = stored("width", defaultWidth, minimumWidth);
            height = stored("height", defaultHeight, minimumHeight);
        }
        window_->set_default_size(width, height);
        window_->set_size_request(minimumWidth, minimumHeight);
        window_->set_hide_on_close(true);
        view_ = Gtk::make_managed<GlyphmereSettingsView>(services, selection_);
        window_->set_child(*view_);
        window_->signal_close_request().connect(
            [this] {
                storeSize();
                return false;
            },
            false);
        if (auto application = Gtk::Application::get_default()) {
            if (auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application)) {
                gtkApplication->add_window(*window_);
            }
        }
    }
    window_->present();
}

void GlyphmereSettingsWindow::storeSize() {
    if (!window_) return;
    int width = window_->get_width() > 0 ? window_->get_width() : defaultWidth;
    int height = window_->get_height() > 0 ? window_->get_height() : defaultHeight;
    if (window_->is_maximized() || window_->is_fullscreen()) window_->get_default_size(width, height);
    try {
        Defaults::standard().set(frameKey, nlohmann::json{{"width", width}, {"height", height}});
    } catch (const Error&) {
        // A size that cannot be kept is not worth a message.
    }
}

Gtk::Widget* GlyphmereSettingsWindow::pageContent() const {
    return view_ ? view_->pageContent() : nullptr;
}

}  // namespace glyphmere
