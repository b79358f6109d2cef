#pragma once
#include <cstdint>
#include <optional>

#include <gtkmm.h>

#include "ui/NestPalette.hpp"

namespace glyphmere {

class Defaults;

// Light or dark for the whole program, from the "appearance" setting ("System" follows the
// desktop's colour-scheme preference, read from the settings portal over D-Bus when there
// is one, else from GTK's theme), and the one CSS provider of the design system generated
// from the Nest palette.
// Both follow changes of the settings, the palette and the desktop preference.
class Appearance {
public:
    explicit Appearance(Defaults& defaults);
    ~Appearance();
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;

    // Installs the style sheet on the display and starts following the preferences.
    void install();
    void apply();
    bool dark() const;
    // Whether the desktop asks for a dark look.
    bool desktopDark() const;
    NestAccessibility accessibility() const;
    const std::string& styleSheet() const { return css_; }

private:
    void watchPortal();
    void readPortalSetting(const Glib::ustring& key);
    void portalValue(const Glib::ustring& key, const Glib::VariantBase& value);

    Defaults& defaults_;
    Glib::RefPtr<Gtk::CssProvider> provider_;
    Glib::RefPtr<Gio::DBus::Proxy> portal_;
    std::optional<std::uint32_t> portalColorScheme_;
    bool desktopHighContrast_ = false;
    std::string css_;
    std::vector<sigc::connection> connections_;
    bool installed_ = false;
};

}  // namespace glyphmere
