/*
 * Paints one line of proof text and turns a click on it into the character that was hit. Content,
 * ink colour and click handler arrive together through update, which stores them and asks for a
 * redraw. Each draw lays the line out for the current widget size, paints it and keeps its hit
 * regions, so a click is answered from what was last painted.
 */
#include "letterform/views/VuveZirPreviewCanvas.hpp"

#include <algorithm>

#include "platform/CairoPaths.hpp"
#include "platform/Color.hpp"

namespace glyphmere {

namespace {

// The largest corner radius; draw lowers it for a widget too small to hold it.
constexpr double cornerRadius = 12;

// The factor multiplies the colour's own alpha: a text colour of alpha 0.8 with factor 0.55 gives
// 0.44.
VuveZirVectorMath::Color fromRgba(const Gdk::RGBA& rgba, double alphaFactor = 1) {
    return {rgba.get_red(), rgba.get_green(), rgba.get_blue(), rgba.get_alpha() * alphaFactor};
}

}  // namespace

VuveZirPreviewCanvas::VuveZirPreviewCanvas(std::string text, VuveZirGlyphSet glyphs, VuveZirMetrics metrics,
                                           std::vector<VuveZirKerningGroup> kerningGroups,
                                           std::vector<VuveZirKerningPair> kerningPairs, double maximumEm,
                                           bool centered, std::optional<std::string> previewInkHex,
                                           std::optional<std::string> selectedCharacter,
                                           SelectHandler onSelect) {
    VuveZirProofPreview::Content content;
    content.text = std::move(text);
    content.glyphs = std::move(glyphs);
    content.metrics = metrics;
    content.kerningGroups = std::move(kerningGroups);
    content.kerningPairs = std::move(kerningPairs);
    content.maximumEm = maximumEm;
    content.centered = centered;
    content.selectedCharacter = std::move(selectedCharacter);
    update(std::move(content), std::move(previewInkHex), std::move(onSelect));
    set_hexpand(true);
    set_draw_func(sigc::mem_fun(*this, &VuveZirPreviewCanvas::draw));
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Proof preview",
                                   -1);
    auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect([this](int, double x, double y) { clickAt(x, y); });
    add_controller(click);
}

void VuveZirPreviewCanvas::update(VuveZirProofPreview::Content content,
                                  std::optional<std::string> previewInkHex, SelectHandler onSelect) {
    content_ = std::move(content);
    previewInkHex_ = std::move(previewInkHex);
    onSelect_ = std::move(onSelect);
    queue_draw();
}

void VuveZirPreviewCanvas::clickAt(double x, double y) {
    // Hit regions are looked up with y upward, so the click is flipped: in a widget 200 high, a
    // click at y 30 is tested at 170.
    auto character = VuveZirProofPreview::hitTest(hitRegions_, x, get_height() - y);
    if (character && onSelect_) onSelect_(*character);
}

VuveZirProofPreview::Palette VuveZirPreviewCanvas::palette() {
    VuveZirProofPreview::Palette palette;
    auto style = get_style_context();
    const Gdk::RGBA label = style->get_color();
    palette.ink = fromRgba(label);
    palette.secondaryLabel = fromRgba(label, 0.55);
    palette.tertiaryLabel = fromRgba(label, 0.3);
    Gdk::RGBA found;
    // A theme may lack a named colour; the palette then keeps its default, as the found value is
    // read only after a successful lookup.
    if (style->lookup_color("theme_base_color", found)) palette.background = fromRgba(found);
    if (style->lookup_color("borders", found)) palette.separator = fromRgba(found);
    // The order is the preference: the lookups stop at the first name the theme defines.
    if (style->lookup_color("nest_accent", found) || style->lookup_color("accent_color", found) ||
        style->lookup_color("theme_selected_bg_color", found))
        palette.accent = fromRgba(found);
    // Done last so that it replaces the theme's ink; the two fainter label colours still follow
    // the theme's text colour.
    if (previewInkHex_) {
        const Color ink = Color::fromHex(*previewInkHex_);
        palette.ink = {ink.red, ink.green, ink.blue, 1};
    }
    return palette;
}

void VuveZirPreviewCanvas::draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
    cairo_t* context = cr->cobj();
    // Half of each side caps the radius: at 300 by 16 it is min(12, 150, 8) = 8.
    roundedRectanglePath(context, 0, 0, width, height, std::min({cornerRadius, width / 2.0, height / 2.0}));
    cairo_clip(context);
    const auto line = VuveZirProofPreview::layOut(content_, width, height);
    VuveZirProofPreview::draw(context, content_, line, palette(), width, height);
    hitRegions_ = line.hitRegions;
}

}  // namespace glyphmere
