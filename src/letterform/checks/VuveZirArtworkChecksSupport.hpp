#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "letterform/artwork/VuveZirArtworkSource.hpp"
#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirProject.hpp"
#include "letterform/starter/VuveZirStarterAssist.hpp"
#include "letterform/store/VuveZirStore.hpp"

// The pieces the artwork check suite's files share, and its requirements as predicates.
namespace glyphmere::VuveZirArtworkChecks {

[[noreturn]] inline void fail(const std::string& message) {
    throw VuveZirStore::SelfTestError(message);
}

// Fitted ink must agree with the raw trace strictly better than this.
inline constexpr double overlapRequirement = 0.975;
// Most nodes the fitted coarse A may keep.
inline constexpr std::size_t coarseAnchorLimit = 39;

// Fewer anchors than half the traced points (integer half).
inline bool editable(long long tracedPoints, long long anchors) {
    return anchors < tracedPoints / 2;
}
inline bool coarseAnchorsKept(std::size_t anchors) {
    return anchors <= coarseAnchorLimit;
}

// The nodes of every contour of the glyph.
std::size_t nodeCount(const VuveZirGlyph& glyph);
// The shortest decimal text of the double, always with a fraction ("150.0").
std::string shortestDecimal(double value);
// The project encoded as JSON text and decoded again.
VuveZirProject jsonRoundTrip(const VuveZirProject& project);
// Exactly one glyph for every letter A–Z, a–z not among the drawn letters.
bool coversOtherLetters(const VuveZirStarterProposal& proposal, std::string_view drawn);

// 6. The alphabet sheet and everything that reuses its project and scans.
void alphabetChecks(const std::filesystem::path& folder, const VuveZirArtworkSource& alphabet);

}  // namespace glyphmere::VuveZirArtworkChecks
