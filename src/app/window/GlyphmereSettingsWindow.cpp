#include "app/window/GlyphmereSettingsWindow.hpp"

namespace glyphmere {

void GlyphmereSettingsWindow::show(AppServices&, std::optional<GlyphmereSettingsPage> page) {
    if (page) page_ = *page;
    if (!window_) {
        window_ = std::make_unique<Gtk::Window>();
        window_->set_title("Settings");
        window_->set_default_size(720, 520);
        window_->set_hide_on_close(true);
        auto heading = Gtk::make_managed<Gtk::Label>();
        heading->add_css_class("title-2");
        heading_ = heading;
        window_->set_child(*heading);
        if (auto application = Gtk::Application::get_default()) {
            if (auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application)) {
                gtkApplication->add_window(*window_);
            }
        }
    }
    heading_->set_text(std::string(rawName(page_)));
    window_->present();
}

}  // namespace glyphmere
