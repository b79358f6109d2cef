/*
 * Keeps one table of stored names that serves both directions, value to name and name to value,
 * while the display name and file extensions are chosen by direct comparison.
 */
#include "spaces/export/AdobeTypeSystemTarget.hpp"

namespace glyphmere {
namespace {

constexpr RawNames<AdobeTypeSystemTarget, 2> targetNames{{
    {AdobeTypeSystemTarget::illustrator, "illustrator"},
    {AdobeTypeSystemTarget::indesign, "indesign"},
}};
// Stops the build when the table and the enum's order disagree.
static_assert(coversCasesInOrder(targetNames));

}  // namespace

const char* rawName(AdobeTypeSystemTarget value) {
    return rawNameIn(targetNames, value).data();
}

template <>
std::optional<AdobeTypeSystemTarget> fromRawName<AdobeTypeSystemTarget>(std::string_view name) {
    return fromRawNameIn(targetNames, name);
}

const char* displayName(AdobeTypeSystemTarget target) {
    // Whatever is not illustrator counts as InDesign, so a new target needs its own branch here
    // and in documentExtension.
    return target == AdobeTypeSystemTarget::illustrator ? "Illustrator" : "InDesign";
}

const char* scriptExtension(AdobeTypeSystemTarget) {
    return "jsx";
}

const char* documentExtension(AdobeTypeSystemTarget target) {
    return target == AdobeTypeSystemTarget::illustrator ? "ai" : "indd";
}

}  // namespace glyphmere
