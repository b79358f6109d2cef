/*
 * Builds the normalised signature of a face by two routes, a constructor and a refill that reuses
 * storage. Both send ratios through one range check and tags through one filter, so the same input
 * gives equal signatures either way. The remaining functions read a finished signature: its
 * contrast digit, and whether two signatures have a writing system in common.
 */
#include "library/intelligence/FontSignature.hpp"

#include <algorithm>

#include <cmath>

#include "platform/TextFolding.hpp"

namespace glyphmere {
namespace {

std::optional<double> validRatio(std::optional<double> ratio) {
    // Both ends are excluded: 0.52 is kept, while 0, 4, a negative or a NaN becomes empty and
    // counts as not measured.
    if (!ratio || !std::isfinite(*ratio) || !(*ratio > 0 && *ratio < 4)) return std::nullopt;
    return ratio;
}

std::set<std::string> visualTagsOf(const std::set<std::string>& tags) {
    std::set<std::string> visual;
    for (const std::string& tag : tags) {
        // Lower-casing comes before the prefix test, so "Visual/Soft" is kept, and tags differing
        // only in case merge into one entry.
        std::string lower = lowerCased(tag);
        if (lower.starts_with("visual/")) visual.insert(std::move(lower));
    }
    return visual;
}

}  // namespace

FontSignature::FontSignature(const Face& face, Category category, const std::set<std::string>& tags)
    : FontSignature(category, face.facts.weight, face.facts.widthClass, face.facts.italic,
                    face.facts.monospace, face.facts.xHeightRatio, face.facts.capHeightRatio,
                    face.facts.ascenderRatio, face.facts.descenderRatio, face.facts.averageAdvanceRatio,
                    face.facts.panose, face.writingSystems, tags) {}

// Inside the initialisers these names mean the parameters, so the PANOSE length is tested on the
// argument before it is moved.
FontSignature::FontSignature(Category category, int weight, int widthClass, bool italic, bool monospace,
                             std::optional<double> xHeightRatio, std::optional<double> capHeightRatio,
                             std::optional<double> ascenderRatio, std::optional<double> descenderRatio,
                             std::optional<double> averageAdvanceRatio, std::vector<std::uint8_t> panose,
                             std::set<WritingSystem> writingSystems, const std::set<std::string>& tags)
    : category(category),
      weight(weight),
      widthClass(widthClass),
      italic(italic),
      monospace(monospace),
      xHeightRatio(validRatio(xHeightRatio)),
      capHeightRatio(validRatio(capHeightRatio)),
      ascenderRatio(validRatio(ascenderRatio)),
      descenderRatio(validRatio(descenderRatio)),
      averageAdvanceRatio(validRatio(averageAdvanceRatio)),
      panose(panose.size() == 10 ? std::move(panose) : std::vector<std::uint8_t>{}),
      writingSystems(std::move(writingSystems)),
      visualTags(visualTagsOf(tags)) {}

// Must stay in step with the constructor: a field set in only one of them would make equal faces
// compare as different.
void FontSignature::assign(const Face& face, Category newCategory, const std::set<std::string>& tags) {
    category = newCategory;
    weight = face.facts.weight;
    widthClass = face.facts.widthClass;
    italic = face.facts.italic;
    monospace = face.facts.monospace;
    xHeightRatio = validRatio(face.facts.xHeightRatio);
    capHeightRatio = validRatio(face.facts.capHeightRatio);
    ascenderRatio = validRatio(face.facts.ascenderRatio);
    descenderRatio = validRatio(face.facts.descenderRatio);
    averageAdvanceRatio = validRatio(face.facts.averageAdvanceRatio);
    // Bytes of another length must clear the old ones, or a reused signature would keep the
    // previous face's PANOSE.
    if (face.facts.panose.size() == 10)
        panose.assign(face.facts.panose.begin(), face.facts.panose.end());
    else
        panose.clear();
    writingSystems = face.writingSystems;
    if (tags.empty())
        visualTags.clear();
    else
        visualTags = visualTagsOf(tags);
}

std::optional<int> FontSignature::panoseContrast() const {
    if (panose.size() != 10 || panose[0] != 2 || panose[4] < 2) return std::nullopt;
    return panose[4];
}

bool sharesWritingSystem(const FontSignature& reference, const FontSignature& candidate) {
    if (reference.writingSystems.empty()) return true;
    // A candidate without known writing systems fails here, since the reference has at least one.
    return std::any_of(reference.writingSystems.begin(), reference.writingSystems.end(),
                       [&](WritingSystem system) { return candidate.writingSystems.contains(system); });
}

}  // namespace glyphmere
