#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/catalog/Family.hpp"
#include "library/intelligence/FontPairingMode.hpp"
#include "library/intelligence/FontSignature.hpp"
#include "platform/TypeRole.hpp"

namespace glyphmere {

// How well a candidate pairs with a reference: score 0 to 100 and its parts 0 to 1, each
// rounded to three decimals, with two to five distinct sentences.
struct FontPairingAssessment {
    double score = 0;
    double compatibility = 0;
    double roleFitness = 0;
    double contrast = 0;
    std::vector<std::string> reasons;
    bool operator==(const FontPairingAssessment&) const = default;
};

// One partner family for a reference, represented by its best-suited face.
struct FontPairingResult {
    Family family;
    Face face;
    TypeRole intendedRole = TypeRole::heading;
    FontPairingMode mode = FontPairingMode::balanced;
    FontPairingAssessment assessment;

    const std::string& id() const { return family.name; }
    double score() const { return assessment.score; }
    const std::vector<std::string>& reasons() const { return assessment.reasons; }
};

// Scores installed families as partners of a reference face in a type role and a pairing
// mode. Pure functions that keep no state, callable from any thread.
namespace FontPairingEngine {

inline constexpr int maximumResults = 24;

FontPairingAssessment assess(const FontSignature& reference, const FontSignature& candidate,
                             TypeRole intendedRole, FontPairingMode mode);

// The best face of every other family, best first, at most min(limit, maximumResults).
// Families holding the reference face (or, when none does, named like its original family)
// and families whose effective category is Symbols are left out. Without referenceCategory,
// the first reference family's effective category is used.
std::vector<FontPairingResult> recommendations(
    const Face& reference, TypeRole intendedRole, FontPairingMode mode, const std::vector<Family>& catalog,
    std::optional<Category> referenceCategory, const std::map<std::string, Category>& categoryOverrides,
    const std::map<std::string, std::set<std::string>>& tagsByPostScriptName,
    const std::map<std::string, std::string>& preferredFacesByFamily, int limit);

// The engine's built-in check on five fixed signatures; true when it passes.
bool selfTest();

}  // namespace FontPairingEngine
}  // namespace glyphmere
