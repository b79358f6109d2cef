// The Library's similar families, pairing suggestions and rediscovery candidates: the engines
// over the Library's current catalogue and records.
#include "library/Library.hpp"
#include "library/LibraryWorkspaceStores.hpp"

namespace glyphmere {
namespace {

// Scans every face and answers the first family that holds the name, or null. The pointer leads
// into the given vector, so it lasts only as long as that vector stays unchanged.
const Family* familyHolding(const std::vector<Family>& families, const std::string& postScriptName) {
    for (const Family& family : families) {
        for (const Face& face : family.faces) {
            if (face.name == postScriptName) return &family;
        }
    }
    return nullptr;
}

}  // namespace

// The comparison needs the category of the reference's family, overrides included. A reference
// whose name is in no catalogue family therefore gives an empty list.
std::vector<FontSimilarityResult> Library::similarFamilies(const Face& reference, int limit) const {
    const Family* own = familyHolding(families(), reference.name);
    if (!own) return {};
    return LibraryIntelligence::similarFamilies(reference, category(*own), families(), saved().overrides,
                                                pro().tags, limit);
}

// Unlike similarFamilies(), this goes on when no family holds the reference: the engine is then
// given no category instead of a guessed one.
std::vector<FontPairingResult> Library::pairingSuggestions(const Face& reference, TypeRole intendedRole,
                                                           FontPairingMode mode, int limit) const {
    const Family* own = familyHolding(families(), reference.name);
    return FontPairingEngine::recommendations(reference, intendedRole, mode, families(),
                                              own ? std::optional<Category>(category(*own)) : std::nullopt,
                                              saved().overrides, pro().tags, pro().mainPreviews, limit);
}

std::vector<FontDiscoveryResult> Library::discoveryCandidates(
    const std::optional<std::vector<Family>>& scope, const std::optional<CanvasUseCounts>& currentUseCounts,
    const std::set<std::string>& excludingFamilyNames, bool includeSystemFonts, std::uint64_t seed,
    int limit) {
    // A scope contributes only its family names. The families themselves come from the current
    // catalogue and in its order, so outdated copies in the scope are not used and names no longer
    // present drop out. An empty scope leaves nothing to suggest, while no scope means the whole
    // catalogue.
    std::vector<Family> scoped;
    if (scope) {
        std::set<std::string> names;
        for (const Family& family : *scope) names.insert(family.name);
        for (const Family& family : families()) {
            if (names.contains(family.name)) scoped.push_back(family);
        }
    }
    const std::vector<Family>& catalog = scope ? scoped : families();
    // Counts handed in by the caller win, and canvasFontNames() is then not called, which spares
    // opening the Spaces document. Otherwise the counts reflect the canvases as last stored,
    // without unsaved edits.
    const CanvasUseCounts counts =
        currentUseCounts ? *currentUseCounts
                         : LibraryIntelligence::currentCanvasUseCounts(workspaceStores().canvasFontNames());
    return LibraryIntelligence::leastRecentlyUsed(catalog, fontUsage(), counts, pro().mainPreviews,
                                                  excludingFamilyNames, includeSystemFonts, seed, limit);
}

}  // namespace glyphmere
