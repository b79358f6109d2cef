/*
 * Predicts the widths of other letters from five drawn ones by a linear model on logarithms of
 * their proportions. measure reduces each reference to an ink box, and predict turns the boxes
 * into normalised features, applies one row of coefficients per target letter and scales the
 * result by the H or the n. An unusable reference or an unusual proportion yields no prediction at
 * all.
 */
#include "letterform/starter/VuveZirWidthPrior.hpp"

#include <cmath>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/starter/VuveZirStarterCase.hpp"

namespace glyphmere::VuveZirWidthPrior {
namespace {

// The ink box of one reference letter, in em.
struct Measurement {
    double width = 0;
    double height = 0;
    double origin = 0;
};

std::optional<Measurement> measure(const VuveZirGlyphSet& sources, const std::string& letter) {
    const auto found = sources.find(letter);
    if (found == sources.end()) return std::nullopt;
    const VuveZirGlyph& glyph = found->second;
    if (glyph.character != letter || !glyph.isValid() || !glyph.hasArtwork()) return std::nullopt;
    const std::vector<VuveZirVectorPath> contours = VuveZirVectorMath::paths(glyph);
    if (contours.empty()) return std::nullopt;
    GraphicsPath ink;
    for (const VuveZirVectorPath& contour : contours) {
        // One open contour disqualifies the letter, since its box would not describe a filled
        // shape.
        if (!contour.closed) return std::nullopt;
        ink.addPath(contour.cgPath());
    }
    const GraphicsRect box = ink.boundingBox();
    if (box.isNull() || !std::isfinite(box.width) || !std::isfinite(box.height) || box.width <= 0 ||
        box.height <= 0) {
        return std::nullopt;
    }
    const double designWidth = glyph.resolvedDesignWidth();
    // Horizontal box values are stretched by the design width, vertical ones are not: a box 800
    // wide at a design width of 0.6 measures 0.48. Ink starting left of the box gets origin 0.
    return Measurement{box.width / 1000 * designWidth, box.height / 1000,
                       std::max(box.minX() / 1000 * designWidth, 0.0)};
}

}  // namespace

double Prediction::origin(const std::string& character) const {
    return vuveZirStarterIsCapital(character) ? upperOrigin : lowerOrigin;
}

std::optional<Prediction> predict(const VuveZirGlyphSet& sources) {
    const auto H = measure(sources, "H");
    if (!H) return std::nullopt;
    const auto O = measure(sources, "O");
    if (!O) return std::nullopt;
    const auto n = measure(sources, "n");
    if (!n) return std::nullopt;
    const auto o = measure(sources, "o");
    if (!o) return std::nullopt;
    const auto p = measure(sources, "p");
    if (!p) return std::nullopt;

    // The order is fixed by the means, deviations and coefficient columns, which are indexed by
    // the same k. Ratios enter as logarithms, so equal widths give 0.
    const std::array<double, featureCount> features = {
        std::log(O->width / H->width),   std::log(n->width / H->width),  std::log(o->width / n->width),
        std::log(p->width / n->width),   std::log(H->width / H->height), std::log(n->height / H->height),
        std::log(p->height / n->height), std::log(O->height / H->height)};
    std::array<double, featureCount + 1> input{};
    // Slot 0 holds the constant term, which shifts the features one place up.
    input[0] = 1;
    for (int k = 0; k < featureCount; ++k) {
        const double z = (features[k] - featureMeans[k]) / featureDeviations[k];
        // A single feature at or beyond zLimit rejects the whole prediction, so the model is not
        // applied to proportions far from its means.
        if (!std::isfinite(z) || std::fabs(z) >= zLimit) return std::nullopt;
        input[k + 1] = z;
    }

    Prediction prediction;
    const std::string targets = targetCharacters;
    for (int row = 0; row < targetCount; ++row) {
        const std::string letter(1, targets[row]);
        double sum = 0;
        for (int i = 0; i <= featureCount; ++i) sum += input[i] * coefficients[row][i];
        const double reference = vuveZirStarterIsCapital(letter) ? H->width : n->width;
        // The sum is a logarithm relative to the reference: 0 returns the reference width itself,
        // and 0.1 with a reference of 0.6 gives about 0.663.
        const double width = std::exp(sum) * reference;
        // Widths out of range are left out, so callers have to expect a target letter without an
        // entry.
        if (std::isfinite(width) && width >= 0.02 && width <= 2.5) prediction.widths[letter] = width;
    }
    if (prediction.widths.empty()) return std::nullopt;
    prediction.upperOrigin = H->origin;
    prediction.lowerOrigin = n->origin;
    return prediction;
}

}  // namespace glyphmere::VuveZirWidthPrior
