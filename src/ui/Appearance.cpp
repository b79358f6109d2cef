/*
 * Decides whether the program looks dark, turns that, the palette and the accessibility hints into
 * one CSS text, and keeps it current. install() connects the sources of change, and each of them
 * ends in apply(), which works from the current state and not from what a signal carried. Portal
 * values come asynchronously: readPortalSetting() and the portal's change signal both feed
 * portalValue(), which stores the value before apply() reads it back through desktopDark() and
 * accessibility(). Until an answer arrives, desktopDark() rests on GTK_THEME and GTK's settings.
 */
#include "ui/Appearance.hpp"

#include <cstdlib>

#include "platform/Defaults.hpp"
#include "ui/AppearanceSetting.hpp"

namespace glyphmere {

namespace {

const char* const appearanceNamespace = "org.freedesktop.appearance";

// The portal answers a variant, older versions a variant in a variant.
Glib::VariantBase unwrapped(Glib::VariantBase value) {
    // Peels any depth of nesting: a number inside two variants takes two passes. A null value ends
    // the loop and is returned as it is.
    while (value && value.get_type().equal(Glib::VARIANT_TYPE_VARIANT)) {
        value = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::VariantBase>>(value).get();
    }
    return value;
}

// GTK's dark preference as the desktop set it (its settings.ini), read before the program
// sets its own appearance there.
bool desktopPreferDarkTheme() {
    // Evaluated on the first call and kept for the life of the process, so that call has to come
    // before apply() writes the same property.
    static const bool prefersDark = [] {
        auto settings = Gtk::Settings::get_default();
        return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    }();
    return prefersDark;
}

}  // namespace

Appearance::Appearance(Defaults& defaults) : defaults_(defaults) {}

Appearance::~Appearance() {
    // The connected lambdas hold this, so they are cut before the members they use go away.
    for (sigc::connection& connection : connections_) connection.disconnect();
    if (installed_ && provider_) {
        if (auto display = Gdk::Display::get_default())
            Gtk::StyleContext::remove_provider_for_display(display, provider_);
    }
}

void Appearance::install() {
    if (installed_) return;
    installed_ = true;
    // The result is dropped on purpose: the call fixes the desktop's value before apply() below
    // overwrites the property.
    desktopPreferDarkTheme();
    provider_ = Gtk::CssProvider::create();
    if (auto display = Gdk::Display::get_default()) {
        Gtk::StyleContext::add_provider_for_display(display, provider_,
                                                    GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    connections_.push_back(defaults_.signalChanged().connect([this](const std::string& key) {
        if (key == "appearance" || key == NestPalette::paletteKey) apply();
    }));
    // Animations feed reduceMotion; the theme name feeds both the dark decision and the contrast
    // one.
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_enable_animations().signal_changed().connect([this] { apply(); }));
        connections_.push_back(
            settings->property_gtk_theme_name().signal_changed().connect([this] { apply(); }));
    }
    // Applied before the portal is asked, so a style sheet is in place while the answers are
    // pending.
    apply();
    watchPortal();
}

bool Appearance::desktopDark() const {
    DesktopColorScheme scheme;
    scheme.portalColorScheme = portalColorScheme_;
    // getenv gives null for an unset variable, which a std::string cannot take; the field then
    // stays empty and is passed over.
    if (const char* theme = std::getenv("GTK_THEME")) scheme.themeVariable = theme;
    if (auto settings = Gtk::Settings::get_default()) {
        scheme.themeName = settings->property_gtk_theme_name().get_value();
        // The remembered value, not the live property: after "Dark" was applied the live one is
        // true, and a switch to "System" would then stay dark on a light desktop.
        scheme.preferDarkTheme = desktopPreferDarkTheme();
    }
    return desktopPrefersDark(scheme);
}

bool Appearance::dark() const {
    return accentIsDark(defaults_, desktopDark());
}

NestAccessibility Appearance::accessibility() const {
    NestAccessibility accessibility;
    if (auto settings = Gtk::Settings::get_default()) {
        accessibility.reduceMotion = !settings->property_gtk_enable_animations().get_value();
        Glib::ustring theme = settings->property_gtk_theme_name().get_value();
        // The name is searched case-sensitively at any position, so "HighContrastInverse" counts
        // too.
        accessibility.increasedContrast =
            desktopHighContrast_ || theme.find("HighContrast") != Glib::ustring::npos;
    }
    // The desktop has no setting of its own for less transparency: high contrast asks for it.
    accessibility.reduceTransparency = accessibility.increasedContrast;
    return accessibility;
}

void Appearance::apply() {
    const bool isDark = dark();
    if (auto settings = Gtk::Settings::get_default()) {
        if (settings->property_gtk_application_prefer_dark_theme().get_value() != isDark) {
            settings->property_gtk_application_prefer_dark_theme().set_value(isDark);
        }
    }
    std::string css = NestStyleSheet::css(NestPalette::selected(defaults_), isDark, accessibility());
    // An unchanged sheet is not parsed again, however many signals arrive. Before install() there
    // is no provider, and css_ stays empty.
    if (css != css_ && provider_) {
        css_ = css;
        provider_->load_from_data(css_);
    }
}

void Appearance::watchPortal() {
    Gio::DBus::Proxy::create_for_bus(
        Gio::DBus::BusType::SESSION, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", [this](Glib::RefPtr<Gio::AsyncResult>& result) {
            try {
                portal_ = Gio::DBus::Proxy::create_for_bus_finish(result);
            } catch (const Glib::Error&) {
                return;  // no session bus or no portal: GTK's theme tells
            }
            // Connected before the first reads, so a change made while those are under way is
            // still heard.
            connections_.push_back(
                portal_->signal_signal().connect([this](const Glib::ustring&, const Glib::ustring& signal,
                                                        const Glib::VariantContainerBase& arguments) {
                    // The signal carries namespace, key and value; the count is checked before
                    // children are taken by index.
                    if (signal != "SettingChanged" || arguments.get_n_children() != 3) return;
                    Glib::Variant<Glib::ustring> space, key;
                    arguments.get_child(space, 0);
                    arguments.get_child(key, 1);
                    if (space.get() != appearanceNamespace) return;
                    Glib::VariantBase value;
                    arguments.get_child(value, 2);
                    portalValue(key.get(), value);
                }));
            readPortalSetting("color-scheme");
            readPortalSetting("contrast");
        });
}

void Appearance::readPortalSetting(const Glib::ustring& key) {
    if (!portal_) return;
    auto parameters =
        Glib::VariantContainerBase::create_tuple({Glib::Variant<Glib::ustring>::create(appearanceNamespace),
                                                  Glib::Variant<Glib::ustring>::create(key)});
    portal_->call(
        "Read",
        [this, key](Glib::RefPtr<Gio::AsyncResult>& result) {
            try {
                Glib::VariantContainerBase reply = portal_->call_finish(result);
                if (reply.get_n_children() < 1) return;
                Glib::VariantBase value;
                reply.get_child(value, 0);
                portalValue(key, value);
            } catch (const Glib::Error&) {
                // An older portal without the key: nothing to follow.
            }
        },
        parameters);
}

void Appearance::portalValue(const Glib::ustring& key, const Glib::VariantBase& value) {
    Glib::VariantBase inner = unwrapped(value);
    // The type is checked first because cast_dynamic throws on a mismatch. A value of another type
    // leaves the stored preference as it was.
    if (!inner || !inner.get_type().equal(Glib::VARIANT_TYPE_UINT32)) return;
    guint32 number = Glib::VariantBase::cast_dynamic<Glib::Variant<guint32>>(inner).get();
    if (key == "color-scheme") {
        portalColorScheme_ = number;
    } else if (key == "contrast") {
        // Any number other than 1 clears the flag, so turning high contrast off is followed as
        // well.
        desktopHighContrast_ = number == 1;
    } else {
        // Other keys of the namespace change nothing here, so the sheet is not rebuilt for them.
        return;
    }
    apply();
}

}  // namespace glyphmere
