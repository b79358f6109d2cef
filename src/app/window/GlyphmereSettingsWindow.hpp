#pragma once
#include <memory>
#include <optional>

#include <gtkmm.h>

#include "app/window/GlyphmereSettingsPage.hpp"

namespace glyphmere {

class AppServices;

// Holder of the single settings window: made on the first show, then kept (closing only
// hides it). It shows the page's title above the page; a page not built yet shows its title
// alone.
class GlyphmereSettingsWindow {
public:
    void show(AppServices& library, std::optional<GlyphmereSettingsPage> page);
    GlyphmereSettingsPage page() const { return page_; }
    Gtk::Window* window() const { return window_.get(); }
    // The content of the page shown.
    Gtk::Widget* pageContent() const;

private:
    std::unique_ptr<Gtk::Window> window_;
    Gtk::Label* heading_ = nullptr;
    Gtk::Stack* pages_ = nullptr;
    GlyphmereSettingsPage page_ = GlyphmereSettingsPage::appearance;
};

}  // namespace glyphmere
