#pragma once
#include <memory>
#include <optional>

#include <gtkmm.h>

#include "app/window/GlyphmereSettingsPage.hpp"

namespace glyphmere {

class AppServices;

// Holder of the single settings window: made on the first show, then kept (closing only
// hides it). Its pages are the settings window's own; until they exist it names the page.
class GlyphmereSettingsWindow {
public:
    void show(AppServices& library, std::optional<GlyphmereSettingsPage> page);
    GlyphmereSettingsPage page() const { return page_; }
    Gtk::Window* window() const { return window_.get(); }

private:
    std::unique_ptr<Gtk::Window> window_;
    Gtk::Label* heading_ = nullptr;
    GlyphmereSettingsPage page_ = GlyphmereSettingsPage::appearance;
};

}  // namespace glyphmere
