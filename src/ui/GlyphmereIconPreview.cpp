/*
 * Shows the stored icon choice in a picture widget and draws it again when the choice or the
 * program's look changes. The constructor draws once, then subscribes to the stored defaults and
 * to GTK's dark theme property. Both handlers end in update(), which resolves the choice, gets a
 * rendering from texture() and hands it to the picture.
 */
#include "ui/GlyphmereIconPreview.hpp"

#include "platform/Defaults.hpp"
#include "ui/GlyphmereIcon.hpp"

namespace glyphmere {

// size is the room requested in the layout, pixels the resolution of the rendering; CONTAIN scales
// one to the other.
GlyphmereIconPreview::GlyphmereIconPreview(int size, int pixels) : pixels_(pixels) {
    set_size_request(size, size);
    set_can_shrink(true);
    set_content_fit(Gtk::ContentFit::CONTAIN);
    set_halign(Gtk::Align::CENTER);
    set_valign(Gtk::Align::CENTER);
    add_css_class("glyphmere-icon-preview");
    gtk_accessible_update_state(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    update();
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == GlyphmereIcon::paletteKey || key == GlyphmereIcon::appearanceKey) update();
    }));
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(
                [this] { update(); }));
    }
}

// The handlers capture this, so they must be cut off before the object goes away.
GlyphmereIconPreview::~GlyphmereIconPreview() {
    for (sigc::connection& connection : connections_) connection.disconnect();
}

bool GlyphmereIconPreview::programIsDark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

Glib::RefPtr<Gdk::Texture> GlyphmereIconPreview::texture(GlyphmerePalette palette, bool dark, int pixels) {
    const auto image = GlyphmereIcon::image(palette, dark, pixels);
    if (image->blank()) return {};
    cairo_surface_t* surface = image->surface();
    // Cairo may still hold pending drawing, which has to reach memory before the bytes are read
    // directly.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The texture keeps its own copy: the cache may drop the image.
    auto bytes = Glib::Bytes::create(cairo_image_surface_get_data(surface),
                                     static_cast<gsize>(stride) * static_cast<gsize>(image->size()));
    return Glib::wrap(gdk_memory_texture_new(image->size(), image->size(), GDK_MEMORY_DEFAULT, bytes->gobj(),
                                             static_cast<gsize>(stride)));
}

void GlyphmereIconPreview::update() {
    const auto choice = GlyphmereIcon::storedChoice(programIsDark());
    if (auto drawn = texture(choice.palette, choice.dark, pixels_)) {
        set_paintable(drawn);
    } else {
        // Clearing the picture keeps an earlier choice's icon from staying visible.
        set_paintable({});
    }
}

}  // namespace glyphmere
