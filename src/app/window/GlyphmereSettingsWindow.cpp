#include "app/window/GlyphmereSettingsWindow.hpp"

#include <algorithm>

#include "app/shell/AppServices.hpp"
#include "app/window/GlyphmereSettingsView.hpp"
#include "app/window/StoredWindowSize.hpp"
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
        restoreWindowSize(*window_, frameKey, {defaultWidth, defaultHeight, minimumWidth, minimumHeight});
        window_->set_hide_on_close(true);
        view_ = Gtk::make_managed<GlyphmereSettingsView>(services, selection_);
        window_->set_child(*view_);
        window_->signal_close_request().connect(
            [this] {
                storeSize();
                return false;
            },
            false);
        // Escape closes the window, as it does a sheet; a control that takes Escape itself
        // (an open menu) keeps it.
        auto keys = Gtk::EventControllerKey::create();
        keys->signal_key_pressed().connect(
            [this](guint keyval, guint, Gdk::ModifierType state) {
                const auto held = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                                  Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::SUPER_MASK;
                if (keyval != GDK_KEY_Escape || (state & held) != Gdk::ModifierType{}) return false;
                window_->close();
                return true;
            },
            false);
        window_->add_controller(keys);
        if (auto application = Gtk::Application::get_default()) {
            if (auto gtkApplication = std::dynamic_pointer_cast<Gtk::Application>(application)) {
                gtkApplication->add_window(*window_);
            }
        }
    }
    // The main window's settings stand over it: a window manager keeps them above the main window
    // when it raises that window with a sheet of its own (the message after adding a folder).
    if (Gtk::Window* parent = parent_ ? parent_() : nullptr) window_->set_transient_for(*parent);
    window_->present();
}

void GlyphmereSettingsWindow::storeSize() {
    if (!window_) return;
    storeWindowSize(*window_, frameKey, {defaultWidth, defaultHeight, minimumWidth, minimumHeight});
}

Gtk::Widget* GlyphmereSettingsWindow::pageContent() const {
    return view_ ? view_->pageContent() : nullptr;
}

}  // namespace glyphmere
