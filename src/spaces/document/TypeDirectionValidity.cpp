// The canvas check and the export-safe scale bounds of TypeDirection.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/FiniteRange.hpp"
#include "platform/NumberFormat.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {
namespace {

// The larger of the two, ignoring a value that is not finite.
double larger(double current, double candidate) {
    return std::isfinite(candidate) ? std::max(current, candidate) : current;
}

constexpr std::size_t maximumArtworkLayers = 128;
// 64 times 1,024 times 1,024 bytes, the 64 MB named in the message of artworkProblem.
constexpr std::size_t maximumArtworkBytes = 67'108'864;
constexpr std::size_t maximumTextEntries = 5'000;

// Returns just the end of a sentence, with no subject or full stop; validityProblem puts the role
// and canvas names in front.
std::optional<std::string> roleStyleProblem(const TypeStyle& style) {
    if (!finiteWithin(style.size, 8, 160)) return "has a size outside 8 to 160";
    if (!finiteWithin(style.leading, 1, 2.5)) return "has a leading outside 1 to 2.5";
    if (!finiteWithin(style.tracking, -3, 12)) return "has a letter spacing outside -3 to 12";
    for (const auto& [tag, value] : style.axes) {
        if (!std::isfinite(value)) return "has a variation axis value that is not a finite number";
    }
    if (!finiteWithin(style.lineHeight, 8, 400)) return "has a line height outside 8 to 400";
    if (!finiteWithin(style.paragraphSpacing, 0, 200)) return "has a paragraph spacing outside 0 to 200";
    if (!finiteWithin(style.indent, 0, 200)) return "has an indent outside 0 to 200";
    if (!finiteWithin(style.wordSpacing, -3, 40)) return "has a word spacing outside -3 to 40";
    return std::nullopt;
}

}  // namespace

// Stops at the first broken rule, so the order of the checks decides which message is shown. The
// canvas's own measures come first, then the scale, whose bounds are worked out from them, then
// layout, artwork, texts and role styles.
std::optional<std::string> TypeDirection::validityProblem() const {
    const std::string theCanvas = "The canvas \"" + name + "\"";
    const bool imported = canvas == CanvasKind::imported;
    if (imported ? !finiteWithin(width, 1, 10'000) : !finiteWithin(width, 320, 1'600)) {
        return theCanvas +
               (imported ? " has a width outside 1 to 10,000." : " has a width outside 320 to 1,600.");
    }
    if (canvasWidth) {
        if (!imported) return theCanvas + " has an artboard width, which only imported layouts may have.";
        if (!finiteWithin(*canvasWidth, 1, 10'000))
            return theCanvas + " has an artboard width outside 1 to 10,000.";
    }
    if (!finiteWithin(canvasHeight, 1, maximumCanvasHeight)) {
        return theCanvas + " has an artboard height outside 1 to 10,000.";
    }
    if (boardPosition && !boardPosition->isValid()) {
        return theCanvas + " has a board position outside 0 to 100,000.";
    }
    if (canvasScale) {
        // The layout and artwork have not been checked yet and may hold sizes that are not finite.
        // maximumCanvasScale passes over those, and the checks below still get to judge them.
        double low = minimumCanvasScale();
        double high = maximumCanvasScale();
        if (!finiteWithin(*canvasScale, low, high)) {
            return theCanvas + " has a scale outside " + NumberFormat::decimal(low, 4) + " to " +
                   NumberFormat::decimal(high, 4) + ".";
        }
    }
    // A layout is checked on a canvas of any kind, but only an imported canvas must have one.
    if (importedLayout) {
        if (auto problem = importedLayout->validityProblem()) return problem;
    } else if (imported) {
        return theCanvas + " is an imported layout but holds no layout.";
    }
    if (auto problem = artworkProblem()) return problem;
    if (textOverrides) {
        if (textOverrides->size() > maximumTextEntries)
            return theCanvas + " has more than 5,000 edited texts.";
        for (const auto& [id, text] : *textOverrides) {
            if (!acceptsCanvasText(text)) return theCanvas + " has an edited text longer than 200,000 bytes.";
        }
    }
    if (textPositions) {
        if (textPositions->size() > maximumTextEntries)
            return theCanvas + " has more than 5,000 moved texts.";
        for (const auto& [id, position] : *textPositions) {
            if (!position.isValid()) return theCanvas + " has a moved text outside -100,000 to 100,000.";
        }
    }
    // Goes by the list of roles, not by the map, so a missing role is caught; an entry under
    // another key is not looked at here.
    for (TypeRole role : allTypeRoles) {
        auto it = styles.find(rawName(role));
        if (it == styles.end()) return theCanvas + " has no style for the role \"" + rawName(role) + "\".";
        if (auto problem = roleStyleProblem(it->second)) {
            return "The \"" + std::string(rawName(role)) + "\" style of the canvas \"" + name + "\" " +
                   *problem + ".";
        }
    }
    return std::nullopt;
}

// A canvas without artwork passes. Ids are compared in a loop of their own, so a repeated id is
// reported before a problem inside any layer.
std::optional<std::string> TypeDirection::artworkProblem() const {
    if (!artworkLayers) return std::nullopt;
    const std::string theCanvas = "The canvas \"" + name + "\"";
    if (artworkLayers->size() > maximumArtworkLayers) return theCanvas + " has more than 128 artwork layers.";
    std::unordered_set<std::string> ids;
    std::size_t totalBytes = 0;
    for (const auto& layer : *artworkLayers) {
        if (!ids.insert(layer.id).second)
            return theCanvas + " has more than one artwork layer with the same id.";
    }
    for (const auto& layer : *artworkLayers) {
        if (auto problem = layer.artworkProblem()) return problem;
        // Comes after the layer's own check, because artworkData is dereferenced here without a
        // test. A total of exactly 64 MB still passes.
        totalBytes += layer.artworkData->bytes.size();
    }
    if (totalBytes > maximumArtworkBytes)
        return "The artwork of the canvas \"" + name + "\" is larger than 64 MB in all.";
    return std::nullopt;
}

// Finds the widest and tallest extent, the largest text and the thickest stroke, then takes the
// largest scale, up to 4, that keeps each extent plus 12 within 10,000 and text and stroke within
// 1,000. A website canvas 960 wide and 4,988 high, with text no larger than 160, gets 10,000 /
// 5,000 = 2.
double TypeDirection::maximumCanvasScale() const {
    double w = larger(width, canvasWidth.value_or(width));
    double h = canvasHeight.value_or(0);
    double largestText = 1;
    double largestStroke = 0;
    if (importedLayout) {
        h = larger(h, importedLayout->height);
        for (const auto& layer : importedLayout->layers) {
            // Uses the layer's right edge, so a layer that hangs over the canvas lowers the scale
            // too.
            w = larger(w, layer.x + layer.width);
            h = larger(h, layer.y + layer.height);
            largestStroke = larger(largestStroke, layer.visibleStrokeWidth());
        }
    }
    h = larger(h, 1);
    if (artworkLayers) {
        for (const auto& layer : *artworkLayers) {
            w = larger(w, layer.x + layer.width);
            h = larger(h, layer.y + layer.height);
        }
    }
    // An imported canvas is measured by the text of its layers, other kinds by their role styles.
    if (canvas == CanvasKind::imported) {
        bool found = false;
        if (importedLayout) {
            for (const auto& layer : importedLayout->layers) {
                if (!layer.style || !std::isfinite(layer.style->size)) continue;
                // The first finite size replaces the starting 1 and later ones can only raise it.
                largestText = found ? std::max(largestText, layer.style->size) : layer.style->size;
                found = true;
            }
        }
        if (!found) largestText = 1;
    } else if (!styles.empty()) {
        bool found = false;
        for (const auto& [key, style] : styles) {
            if (!std::isfinite(style.size)) continue;
            largestText = found ? std::max(largestText, style.size) : style.size;
            found = true;
        }
    }
    double result = 4;
    // A sum below 1 would make the quotient huge, infinite or negative; 10,000 stands in and,
    // being above 4, sets no limit.
    result = std::min(result, w + 12 < 1 ? 10'000 : 10'000 / (w + 12));
    result = std::min(result, 10'000 / std::max(h + 12, 1.0));
    result = std::min(result, 1'000 / std::max(largestText, 1.0));
    // With no stroke this gives 1,000, which leaves the result alone.
    result = std::min(result, 1'000 / std::max(largestStroke, 1.0));
    // An imported canvas can always be kept at its own size: at a width of 10,000 the quotient is
    // just under 1 and is raised to 1.
    if (canvas == CanvasKind::imported) result = std::max(result, 1.0);
    return result;
}

// A quarter of the maximum, held between 0.02 and 0.2. A maximum of 4 gives 1, cut to 0.2; a
// maximum of 0.4 gives 0.1. Imported canvases, whose maximum is at least 1, therefore get 0.2.
double TypeDirection::minimumCanvasScale() const {
    return std::min(std::max(maximumCanvasScale() * 0.25, 0.02), 0.2);
}

}  // namespace glyphmere
