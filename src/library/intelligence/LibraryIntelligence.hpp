#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/intelligence/FontSignature.hpp"
#include "library/records/FontUsageRecord.hpp"
#include "platform/Date.hpp"

namespace glyphmere {

// How far a candidate signature lies from a reference: 0 or more, smaller is more similar;
// at most five reasons.
struct FontSimilarityAssessment {
    double distance = 0;
    std::vector<std::string> reasons;
    bool operator==(const FontSimilarityAssessment&) const = default;
};

// One family similar to a reference face, represented by its closest face.
struct FontSimilarityResult {
    Family family;
    Face face;
    double distance = 0;
    std::vector<std::string> reasons;

    const std::string& id() const { return family.name; }
};

// One family to rediscover, with the face shown for it and its usage.
struct FontDiscoveryResult {
    Family family;
    Face face;
    std::optional<Date> lastAppliedAt;
    std::int64_t applicationCount = 0;
    std::int64_t currentCanvasCount = 0;

    const std::string& id() const { return family.name; }
};

// PostScript name -> the number of canvases whose fonts include it.
using CanvasUseCounts = std::map<std::string, std::int64_t>;

// Similarity ranking and rediscovery order over the installed catalogue: pure functions
// that keep no state, callable from any thread.
namespace LibraryIntelligence {

// The weighted signature distance of candidate from reference, with its reasons.
FontSimilarityAssessment assess(const FontSignature& reference, const FontSignature& candidate);

// The families that look most like the reference face, one result per family (its closest
// face), nearest first; families holding the reference face are left out.
std::vector<FontSimilarityResult> similarFamilies(
    const Face& reference, Category referenceCategory, const std::vector<Family>& catalog,
    const std::map<std::string, Category>& categoryOverrides,
    const std::map<std::string, std::set<std::string>>& tagsByPostScriptName, int limit);

// Use counts from the font names of every canvas of the Spaces document, one set per canvas:
// a font counts once per canvas that uses it.
CanvasUseCounts currentCanvasUseCounts(const std::vector<std::set<std::string>>& canvasFonts);

// Families never applied first, then the least recently applied by UTC day, then fewer
// canvas uses, fewer applications, and a seeded shuffle of the rest.
std::vector<FontDiscoveryResult> leastRecentlyUsed(const std::vector<Family>& catalog,
                                                   const std::map<std::string, FontUsageRecord>& usage,
                                                   const CanvasUseCounts& currentUseCounts,
                                                   const std::map<std::string, std::string>& preferredFaces,
                                                   const std::set<std::string>& excludingFamilyNames,
                                                   bool includeSystemFonts, std::uint64_t seed, int limit);

// The seeded 64-bit FNV-1a hash of the text's UTF-8 bytes that orders ties of the
// rediscovery; exposed for its checks.
std::uint64_t stableHash(const std::string& text, std::uint64_t seed);

}  // namespace LibraryIntelligence
}  // namespace glyphmere
