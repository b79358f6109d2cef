#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <gtkmm.h>

#include "app/shell/GlyphmereSettingsRules.hpp"
#include "app/window/GlyphmereSettingsPage.hpp"

namespace glyphmere {

class AppServices;
class GlyphmereSettingsView;

// Holder of the single settings window, "Glyphmere Settings": made on the first show, then
// kept (closing only hides it). Its size, not its position, is kept under
// "GlyphmereSettingsWindow". The holder and the view share one page selection.
class GlyphmereSettingsWindow {
public:
    static constexpr int defaultWidth = 880, defaultHeight = 680;
    static constexpr int minimumWidth = 820, minimumHeight = 520;
    static constexpr const char* frameKey = "GlyphmereSettingsWindow";

    GlyphmereSettingsWindow();
    ~GlyphmereSettingsWindow();

    // Selects the page when one is given, makes the window on first use and brings it forward.
    void show(AppServices& services, std::optional<GlyphmereSettingsPage> page);
    // The window the settings stand over as its transient (the main window), asked at each show.
    void setParent(std::function<Gtk::Window*()> parent) { parent_ = std::move(parent); }
    GlyphmereSettingsPage page() const { return selection_.page(); }
    GlyphmereSettingsSelection& selection() { return selection_; }
    Gtk::Window* window() const { return window_.get(); }
    GlyphmereSettingsView* view() const { return view_; }
    // The content of the page shown.
    Gtk::Widget* pageContent() const;

private:
    void storeSize();

    GlyphmereSettingsSelection selection_;
    std::unique_ptr<Gtk::Window> window_;
    GlyphmereSettingsView* view_ = nullptr;
    std::function<Gtk::Window*()> parent_;
};

}  // namespace glyphmere
