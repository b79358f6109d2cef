/*
 * Copies the canvas, puts the font into one text style of the copy and returns it only if it is
 * still valid. An imported canvas has that style in the layer found by the element's section id,
 * any other canvas in its styles map under the role's name.
 */
#include "spaces/store/StudioFontDrop.hpp"

namespace glyphmere::StudioFontDrop {

namespace {

// Axes and features are replaced whole, not merged, so empty maps clear the earlier settings.
TypeStyle withFont(TypeStyle style, const std::string& postScriptName,
                   const std::map<std::int64_t, double>& axes,
                   const std::map<std::string, std::int64_t>& features) {
    style.fontName = postScriptName;
    style.axes = axes;
    style.features = features;
    return style;
}

}  // namespace

std::optional<TypeDirection> applying(const std::string& postScriptName, const TypeDirection& canvas,
                                      const CanvasElement& element,
                                      const std::map<std::int64_t, double>& axes,
                                      const std::map<std::string, std::int64_t>& features) {
    TypeDirection copy = canvas;
    if (copy.canvas == CanvasKind::imported) {
        if (!copy.importedLayout) return std::nullopt;
        const auto index = copy.importedLayout->textLayerIndex(element.sectionID);
        if (!index || *index >= copy.importedLayout->layers.size()) return std::nullopt;
        ImportedLayer& layer = copy.importedLayout->layers[*index];
        if (!layer.style) return std::nullopt;
        layer.style = withFont(*layer.style, postScriptName, axes, features);
    } else {
        if (!element.role || !element.text) return std::nullopt;
        // The right side is evaluated first, so style() runs before operator[] can add an empty
        // entry for the role.
        copy.styles[std::string(rawName(*element.role))] =
            withFont(copy.style(*element.role), postScriptName, axes, features);
    }
    if (!copy.isValid()) return std::nullopt;
    return copy;
}

}  // namespace glyphmere::StudioFontDrop
