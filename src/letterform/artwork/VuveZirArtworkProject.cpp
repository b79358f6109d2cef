/*
 * Turns the included regions of a scan into glyphs of a new project or of a copy of the existing
 * one. It checks the labels, derives one scale for all letters and a baseline for each from the
 * region rectangles, then places the contours, fits curves if asked and stores each glyph under
 * its label. The scale must be final before any contour is placed, because heights, widths and the
 * fit tolerance use it. Refusals are thrown, and existing is left untouched.
 */
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "letterform/artwork/VuveZirArtworkEngine.hpp"
#include "letterform/artwork/VuveZirArtworkError.hpp"
#include "letterform/artwork/VuveZirTraceSmoothing.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere::VuveZirArtworkEngine {

namespace {

constexpr std::string_view xHeightLetters = "acemnorsuvwxz";
constexpr std::string_view descenderLetters = "gjpqy";
// Letters and marks whose bottoms hang below the line, so they would pull a baseline median down.
constexpr std::string_view baselineExcluded = "gjpqy,;";

// Whether the text occurs in letters (as a piece of it; an empty text never does).
bool occursIn(std::string_view text, std::string_view letters) {
    return !text.empty() && letters.find(text) != std::string_view::npos;
}

// Decodes whole code points, so capitals outside ASCII count too. An ill-formed sequence gives a
// negative c and is passed over.
bool hasUpperCaseLetter(std::string_view text) {
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 c;
        U8_NEXT(text.data(), offset, length, c);
        if (c >= 0 && u_isupper(c)) return true;
    }
    return false;
}

// Needs at least one value. An even count gives the upper middle one: 10, 12, 20, 30 gives 20.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

VuveZirProject project(const VuveZirArtworkScan& scan, std::string_view name,
                       const std::optional<VuveZirProject>& existing, bool replace, bool fitCurves) {
    // Shares its indexes with labels and baselines below, so the three must stay in step.
    std::vector<const VuveZirArtworkRegion*> included;
    for (const VuveZirArtworkRegion& region : scan.regions)
        if (region.included) included.push_back(&region);
    std::vector<std::string> labels;
    for (const VuveZirArtworkRegion* region : included) {
        std::string label = VuveZirText::trimmed(region->character);
        if (!VuveZirText::isOneCharacter(label)) throw VuveZirArtworkError(labelsMessage);
        // Canonical equality makes an accented letter and its base letter plus combining accent
        // duplicates.
        for (const std::string& other : labels)
            if (VuveZirText::canonicallyEqual(other, label)) throw VuveZirArtworkError(labelsMessage);
        labels.push_back(std::move(label));
    }
    // The label loop passes when nothing is included, yet labels.front() and the height divisions
    // below need a region.
    if (included.empty()) throw VuveZirArtworkError(labelsMessage);

    VuveZirProject result;
    // An existing project keeps its own name and metrics, and the letters are sized to those.
    if (existing) {
        result = *existing;
    } else {
        result = VuveZirProject::make(std::nullopt, VuveZirText::trimmed(name));
        result.metrics.baseline = 0.24;
        result.metrics.xHeight = 0.64;
        result.metrics.capHeight = 0.8;
    }
    const double b = result.metrics.baseline, x = result.metrics.xHeight, c = result.metrics.capHeight;

    // The reference height: capitals, else x-height letters standing for capitals, else the tallest.
    std::vector<double> capitalHeights, xHeights;
    double tallest = 0;
    for (const VuveZirArtworkRegion* region : included) {
        if (hasUpperCaseLetter(region->character)) capitalHeights.push_back(region->rect.height);
        if (occursIn(region->character, xHeightLetters)) xHeights.push_back(region->rect.height);
        tallest = std::max(tallest, region->rect.height);
    }
    // With the new project's metrics, capitals are (0.8 - 0.24) / (0.64 - 0.24) = 1.4 times as
    // tall as x-height letters, so a 50 pixel x-height stands for a 70 pixel capital.
    const double reference = !capitalHeights.empty() ? median(capitalHeights)
                             : !xHeights.empty()     ? 1.4 * median(xHeights)
                                                     : tallest;

    double scale;
    if (included.size() > 1) {
        scale = (c - b) / reference;
    } else {
        // A lone letter has no others to be measured against, so its label picks the span it
        // fills: an "a" 100 pixels tall in a new project gets 0.4 / 100 = 0.004.
        const std::string& label = labels.front();
        const double span = occursIn(label, xHeightLetters)     ? x - b
                            : occursIn(label, descenderLetters) ? (x - b) + 0.7 * b
                                                                : c - b;
        scale = span / included.front()->rect.height;
    }

    // Each letter's baseline (mask y) from the bottoms of its line mates.
    std::vector<double> baselines;
    for (const VuveZirArtworkRegion* region : included) {
        std::vector<double> bottoms;
        for (const VuveZirArtworkRegion* mate : included) {
            if (std::abs(mate->rect.midY() - region->rect.midY()) >=
                0.65 * std::max(mate->rect.height, region->rect.height))
                continue;
            if (occursIn(mate->character, baselineExcluded)) continue;
            bottoms.push_back(mate->rect.maxY());
        }
        // Mask y grows downwards. Without usable mates a descender letter's baseline is put a
        // quarter of its height above its bottom: for a "g" 80 tall ending at 200, that is 180.
        if (!bottoms.empty())
            baselines.push_back(median(bottoms));
        else
            baselines.push_back(region->rect.maxY() - (occursIn(region->character, descenderLetters)
                                                           ? 0.25 * region->rect.height
                                                           : 0));
    }

    for (std::size_t i = 0; i < included.size(); ++i) {
        const GraphicsRect& rect = included[i]->rect;
        const double y0 = baselines[i];
        // Only ever lowers the shared scale, so one oversized letter shrinks all and proportions
        // hold. The lower bound of 1.0 keeps the divisors from being zero or negative.
        scale = std::min({scale, (0.988 - b) / std::max(y0 - rect.minY(), 1.0),
                          (b - 0.012) / std::max(rect.maxY() - y0, 1.0), 2.9 / std::max(rect.width, 1.0)});
    }
    // The curve fit's tolerance: half a pixel of the source in font units, 0.5 to 3.
    const double tolerance = std::clamp(scale * 500, 0.5, 3.0);

    int count = 0;
    for (std::size_t i = 0; i < included.size(); ++i) {
        const VuveZirArtworkRegion& region = *included[i];
        const std::string& label = labels[i];
        // Skipped letters are not counted, which the check after the loop relies on.
        if (!replace) {
            const auto present = result.glyphs.find(label);
            if (present != result.glyphs.end() && present->second.hasArtwork()) continue;
        }

        const double y0 = baselines[i], bottom = region.rect.maxY(), height = region.rect.height;
        VuveZirStroke stroke;
        const auto placedRings = [&](bool easedSteps) {
            std::vector<std::vector<VuveZirPoint>> contours;
            contours.reserve(region.contours.size());
            for (const auto& traced : region.contours) {
                const std::vector<VuveZirPoint> ring =
                    easedSteps ? VuveZirArtworkEngine::eased(traced, region.rect.width, region.rect.height)
                               : traced;
                std::vector<VuveZirPoint>& placed = contours.emplace_back();
                placed.reserve(ring.size());
                for (const VuveZirPoint& p : ring) {
                    VuveZirPoint& q = placed.emplace_back();
                    q.x = p.x;
                    // p.y is a fraction of the region's height, measured up from its bottom. With
                    // b 0.24, scale 0.004, y0 180, bottom 200 and height 80, p.y 0 lands at 0.16
                    // and p.y 1 at 0.48.
                    q.y = b + scale * (y0 - bottom + p.y * height);
                }
            }
            return contours;
        };
        stroke.contours = placedRings(false);

        VuveZirGlyph glyph;
        glyph.character = label;
        glyph.leftSideBearing = 0.045;
        glyph.rightSideBearing = 0.045;
        glyph.contourDesignWidth = std::max(scale * region.rect.width, 0.02);
        glyph.strokes.push_back(std::move(stroke));
        if (fitCurves) {
            // The fit starts from the rings with their pixel steps eased out.
            VuveZirGlyph easedGlyph = glyph;
            easedGlyph.strokes.front().contours = placedRings(true);
            // A fit refused at the tolerance is tried once more at half of it; when that is
            // refused too, the traced polygon outline stays.
            for (const double units : {tolerance, tolerance / 2}) {
                try {
                    // The assignment happens only when the fit returns, so a Failure leaves the
                    // polygon glyph in place.
                    glyph = VuveZirTraceSmoothing::fit(easedGlyph, units, false);
                    break;
                } catch (const VuveZirTraceSmoothing::Failure&) {
                }
            }
        }
        // Set after the fit, which replaces the whole glyph.
        glyph.importedFrom = scan.source.filename;
        glyph.importFormat = scan.source.format;
        if (!glyph.isValid()) throw VuveZirArtworkError(tooComplexMessage);

        // A label already listed keeps its position and is not added twice.
        const bool listed = std::any_of(result.characters.begin(), result.characters.end(),
                                        [&](const std::string& character) { return character == label; });
        if (!listed) result.characters.push_back(label);
        result.glyphs.insert_or_assign(label, std::move(glyph));
        ++count;
    }
    // Reached only without replace, when every included letter already had artwork.
    if (count == 0) throw VuveZirArtworkError(allPresentMessage);
    if (!result.isValid()) throw VuveZirArtworkError(projectInvalidMessage);
    return result;
}

}  // namespace glyphmere::VuveZirArtworkEngine
