/*
 * Collects the font names a canvas asks for that the installed() callback denies, and words the
 * notice about them.
 */
#include "spaces/document/CanvasMissingFonts.hpp"

#include <set>

#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::CanvasMissingFonts {

std::vector<std::string> names(const TypeDirection& canvas,
                               const std::function<bool(const std::string&)>& installed) {
    std::set<std::string> missing;
    const auto consider = [&](const std::string& font) {
        // The set is asked first, so installed() is not called again for a font already found
        // missing.
        if (!missing.contains(font) && !installed(font)) missing.insert(font);
    };
    // An imported canvas without a layout yields no names; its stored styles are not consulted.
    if (canvas.canvas == CanvasKind::imported) {
        if (canvas.importedLayout) {
            for (const ImportedLayer& layer : canvas.importedLayout->layers) {
                if (layer.style) consider(layer.style->fontName);
            }
        }
    } else {
        for (const auto& [role, style] : canvas.styles) consider(style.fontName);
    }
    return {missing.begin(), missing.end()};
}

std::string notice(const std::vector<std::string>& missing) {
    if (missing.empty()) return {};
    std::string text = "Unavailable fonts: ";
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    return text + ". Preview uses fallback.";
}

}  // namespace glyphmere::CanvasMissingFonts
