/*
 * Turns a preview's settings into what a BaselineTextView shows, and touches the view only on a
 * change. configuration() reduces the settings and resolved colours to a comparable snapshot;
 * update() checks it against the coordinator's last one and, when they differ, stores it and
 * pushes text, font, colours and limits into the view. A setting that affects the drawing has to
 * be in both places, or a change to it alone goes unnoticed.
 */
#include "library/preview/FontPreview.hpp"

#include <functional>

#include "library/google-fonts/GooglePreviewFonts.hpp"
#include "library/preview/BaselineTextView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"
#include "platform/TextEngine.hpp"

namespace glyphmere {
namespace {

struct ResolvedColors {
    Color ink;
    std::optional<Color> paper;
};

// An ink set on the preview wins outright and brings no paper; the user's custom colours come next
// and bring one; otherwise the appearance decides.
ResolvedColors resolveColors(const FontPreview& preview, const FontPreview::Environment& environment) {
    if (preview.ink) return {*preview.ink, std::nullopt};
    Defaults& defaults = environment.defaults ? *environment.defaults : Defaults::standard();
    if (!defaults.boolValue("customPreviewColors", preview.customColors))
        return {FontPreview::labelColor(environment.appearance), std::nullopt};
    return {Color::fromHex(defaults.stringValue("previewInkHex", preview.inkHex)),
            Color::fromHex(defaults.stringValue("previewPaperHex", preview.paperHex))};
}

}  // namespace

Color FontPreview::labelColor(const std::string& appearance) {
    return appearance == "dark" ? Color{1, 1, 1, 0.85} : Color{0, 0, 0, 0.85};
}

FontPreview::Configuration FontPreview::configuration(const Environment& environment) const {
    const ResolvedColors colors = resolveColors(*this, environment);
    Configuration result;
    result.text = text;
    result.name = name;
    result.ink = colors.ink.rgbHex();
    if (colors.paper) result.paper = colors.paper->rgbHex();
    result.appearance = environment.appearance;
    if (previewFont) {
        if (!previewFont->postScriptName().empty()) result.previewName = previewFont->postScriptName();
        // Hashes the pointer, so another font object with the same PostScript name still counts as
        // a change.
        result.previewHash = std::hash<const Font*>{}(previewFont.get());
    }
    result.maximumLines = maximumLines;
    result.size = size;
    result.wraps = wraps;
    result.baseline = baseline;
    result.variations = variations;
    result.features = features;
    return result;
}

bool FontPreview::update(BaselineTextView& view, Coordinator& coordinator,
                         const Environment& environment) const {
    Configuration next = configuration(environment);
    if (coordinator.configuration && *coordinator.configuration == next) return false;
    coordinator.configuration = std::move(next);
    const ResolvedColors colors = resolveColors(*this, environment);
    view.setText(text);
    // The look-up by name takes variations and features. A given font is kept only at the wanted
    // size and without axes or features of its own; a 32-point one wanted at 48 is resized, and if
    // that yields nothing, looked up by PostScript name.
    if (!previewFont)
        view.setFont(OpenType::font(name, size, variations, features));
    else if (previewFont->size() == size && previewFont->axes().empty() && previewFont->features().empty())
        view.setFont(previewFont);  // the given font as it is, without the preview's settings
    else if (auto sized = GooglePreviewFonts::resized(*previewFont, size))
        view.setFont(std::move(sized));
    else
        view.setFont(TextEngine::font(previewFont->postScriptName(), size));
    view.setInk(colors.ink);
    view.setPaper(colors.paper);
    view.setWraps(wraps);
    view.setBaseline(baseline);
    view.setMaximumLines(maximumLines);
    view.invalidateContent();
    view.setAccessibilityLabel(text);
    return true;
}

std::optional<FontPreview::Size> FontPreview::sizeThatFits(BaselineTextView& view,
                                                           std::optional<double> proposedWidth) {
    // The negated test also turns away a width that is not a number, which `<= 0` would let
    // through.
    if (!proposedWidth || !(*proposedWidth > 0)) return std::nullopt;
    return Size{*proposedWidth, view.layout(*proposedWidth).height};
}

}  // namespace glyphmere
