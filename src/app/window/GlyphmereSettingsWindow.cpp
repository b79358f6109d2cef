#include "app/window/GlyphmereSettingsWindow.hpp"

#include "app/shell/AppServices.hpp"
#include "library/views/WatchedFoldersView.hpp"

namespace glyphmere {

void GlyphmereSettingsWindow::show(AppServices& services, std::optional<GlyphmereSettingsPage> page) {
    if (page) page_ = *page;
    if (!window_) {
        window_ = std::make_unique<Gtk::Window>();
        window_->set_title("Settings");
        window_->set_default_size(720, 520);
        window_->set_hide_on_close(true);
        auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
        column->set_margin(12);
        auto* heading = Gtk::make_managed<Gtk::Label>();
        heading->add_css_class("title-2");
        heading->set_halign(Gtk::Align::START);
        heading_ = heading;
        column->append(*heading);
        pages_ = Gtk::make_managed<Gtk::Stack>();
        pages_->set_vexpand(true);
        pages_->add(*Gtk::make_managed<Gtk::Box>(), "empty");
        if (Library* library = services.library())
            pages_->add(*Gtk::make_managed<WatchedFoldersView>(*library),
                        std::string(rawName(GlyphmereSettingsPage::folders)));
        column->append(*pages_);
        window_->set_child(*column);
        if (auto application = Gtk::Application::get_default()) {
            if (auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application)) {
                gtkApplication->add_window(*window_);
            }
        }
    }
    const std::string name(rawName(page_));
    heading_->set_text(name);
    pages_->set_visible_child(pages_->get_child_by_name(name) ? name : "empty");
    window_->present();
}

Gtk::Widget* GlyphmereSettingsWindow::pageContent() const {
    return pages_ ? pages_->get_visible_child() : nullptr;
}

}  // namespace glyphmere
