#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/workspace/VuveZirProofPreview.hpp"

namespace glyphmere {

// The proof-text preview of a project: one line in its drawn glyphs with bearings and
// kerning, dashed boxes for characters not drawn yet, clipped to a rounded rectangle. A
// click reports the character under the pointer.
class VuveZirPreviewCanvas : public Gtk::DrawingArea {
public:
    using SelectHandler = std::function<void(const std::string&)>;

    VuveZirPreviewCanvas(std::string text, VuveZirGlyphSet glyphs, VuveZirMetrics metrics,
                         std::vector<VuveZirKerningGroup> kerningGroups = {},
                         std::vector<VuveZirKerningPair> kerningPairs = {},
                         double maximumEm = VuveZirProofPreview::defaultMaximumEm, bool centered = false,
                         std::optional<std::string> previewInkHex = std::nullopt,
                         std::optional<std::string> selectedCharacter = std::nullopt,
                         SelectHandler onSelect = {});

    // Replaces what is shown and redraws; without an ink colour the theme's text colour.
    void update(VuveZirProofPreview::Content content, std::optional<std::string> previewInkHex,
                SelectHandler onSelect);
    const VuveZirProofPreview::Content& content() const { return content_; }
    // The regions of the latest draw.
    const std::vector<VuveZirProofPreview::HitRegion>& hitRegions() const { return hitRegions_; }
    // The theme's colours with the preview's ink.
    VuveZirProofPreview::Palette palette();

private:
    // A click at a point of the widget (y downward).
    void clickAt(double x, double y);

    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    VuveZirProofPreview::Content content_;
    std::optional<std::string> previewInkHex_;
    SelectHandler onSelect_;
    std::vector<VuveZirProofPreview::HitRegion> hitRegions_;
};

}  // namespace glyphmere
