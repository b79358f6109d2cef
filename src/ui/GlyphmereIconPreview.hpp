#pragma once
#include <vector>

#include <gtkmm.h>

#include "ui/GlyphmerePalette.hpp"

namespace glyphmere {

// The application icon of the stored icon choice, drawn at size × size: "Automatic" follows
// the program's light or dark look. It follows changes of the choice and of the look.
class GlyphmereIconPreview : public Gtk::Picture {
public:
    explicit GlyphmereIconPreview(int size, int pixels = 128);
    ~GlyphmereIconPreview() override;

    // A rendering of the icon as a texture; none when the icon could not be drawn.
    static Glib::RefPtr<Gdk::Texture> texture(GlyphmerePalette palette, bool dark, int pixels);
    // Whether the program currently looks dark.
    static bool programIsDark();

    // Draws the stored choice again.
    void update();

private:
    int pixels_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
