/*
 * Turns CSS text into a provider that the default display then keeps alive.
 */
#include "ui/StyleSheet.hpp"

#include <gtkmm.h>

namespace glyphmere {

void installStyleSheet(bool& installed, const char* css) {
    if (installed) return;
    const auto display = Gdk::Display::get_default();
    if (!display) return;
    installed = true;
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(css);
    // At this priority the rules override the theme's but yield to the user's own gtk.css.
    Gtk::StyleContext::add_provider_for_display(display, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace glyphmere
