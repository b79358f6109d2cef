/*
 * Builds the two layers of a face comparison, with each face's stored axes and features applied.
 * Both go through layer(), which gives them the same text, size, line limit and first baseline, so
 * only the face, its settings and the ink differ. A baseline that is not given is measured with
 * those same settings, so it matches what is drawn.
 */
#include "library/preview/OverlayPreview.hpp"

#include <algorithm>
#include <cmath>

#include "library/records/ProState.hpp"
#include "platform/Font.hpp"
#include "platform/OpenType.hpp"

namespace glyphmere {

std::map<std::uint32_t, double> storedAxes(const ProState& pro, const std::string& face) {
    std::map<std::uint32_t, double> result;
    if (auto found = pro.axes.find(face); found != pro.axes.end())
        for (const auto& [tag, value] : found->second) result[static_cast<std::uint32_t>(tag)] = value;
    return result;
}

std::map<std::string, int> storedFeatures(const ProState& pro, const std::string& face) {
    std::map<std::string, int> result;
    if (auto found = pro.features.find(face); found != pro.features.end())
        for (const auto& [tag, value] : found->second) result[tag] = static_cast<int>(value);
    return result;
}

Color OverlayPreview::referenceInk() {
    return Color{50 / 255.0, 173 / 255.0, 230 / 255.0, 1};
}
Color OverlayPreview::candidateInk() {
    return Color{1, 149 / 255.0, 0, 1};
}

double OverlayPreview::ascender(const std::string& face) const {
    // Used when pro is null: the lookups then find nothing and the font gets no stored settings.
    // It must live as long as settings, which may refer to it.
    const ProState empty;
    const ProState& settings = pro ? *pro : empty;
    return OpenType::font(face, size, storedAxes(settings, face), storedFeatures(settings, face))->ascent();
}

double OverlayPreview::firstBaseline() const {
    if (baseline) return *baseline;
    // Ascents of 50.2 and 47.9 give 51 + 4 = 55, which leaves room for the taller face above the
    // shared baseline.
    return std::ceil(std::max(ascender(candidate), ascender(reference))) + 4;
}

FontPreview OverlayPreview::layer(const std::string& face, const Color& ink) const {
    const ProState empty;
    const ProState& settings = pro ? *pro : empty;
    FontPreview preview;
    preview.text = text;
    preview.name = face;
    preview.size = size;
    preview.wraps = true;
    preview.ink = ink;
    preview.variations = storedAxes(settings, face);
    preview.features = storedFeatures(settings, face);
    preview.baseline = firstBaseline();
    preview.maximumLines = maximumLines;
    return preview;
}

FontPreview OverlayPreview::referenceLayer() const {
    return layer(reference, referenceInk());
}
FontPreview OverlayPreview::candidateLayer() const {
    return layer(candidate, candidateInk());
}

}  // namespace glyphmere
