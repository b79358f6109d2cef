/*
 * Maps each repair action to its raw name and to the texts shown for it. Names are looked up in a
 * table that pairs them with their cases, while the texts are found by position alone. Both tables
 * therefore follow the order of the enum, and a new action needs an entry in each.
 */
#include "library/health/FontRepairAction.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<FontRepairAction, 6> actionNames{{
    {FontRepairAction::removeInvalidNames, "removeInvalidNames"},
    {FontRepairAction::removeDuplicateNames, "removeDuplicateNames"},
    {FontRepairAction::normalizeLegacySubfamily, "normalizeLegacySubfamily"},
    {FontRepairAction::normalizeVersion, "normalizeVersion"},
    {FontRepairAction::rebuildChecksums, "rebuildChecksums"},
    {FontRepairAction::removeDigitalSignature, "removeDigitalSignature"},
}};
// Stops the build when the name table and the enum disagree in order. It does not cover the text
// table below.
static_assert(coversCasesInOrder(actionNames));

struct Texts {
    std::string_view title;
    std::string_view explanation;
};

// Entry n belongs to the action with value n: normalizeVersion is 3 and takes the fourth entry.
// Swapping two entries would still compile and show the wrong texts.
constexpr std::array<Texts, 6> actionTexts{{
    {"Remove empty or invalid name records",
     "Drops only records with no usable text or storage outside the name table. Other naming and license "
     "records stay intact."},
    {"Remove exact duplicate name records",
     "Keeps the first byte-identical record for each platform, language and name ID. Conflicting records "
     "are left for manual review."},
    {"Normalize the legacy subfamily",
     "Uses Regular, Italic, Bold or Bold Italic for legacy name ID 2 while preserving the descriptive style "
     "in typographic name ID 17."},
    {"Normalize the version name",
     "Formats name ID 5 as \u201CVersion 1.000\u201D using the number already present in the font."},
    {"Rebuild table checksums",
     "Recalculates the SFNT directory, table checksums and head checksum adjustment without changing "
     "outlines."},
    {"Remove the invalidated digital signature",
     "A binary repair invalidates the DSIG table, so the stale signature is removed from the repaired copy."},
}};

}  // namespace

std::string_view rawName(FontRepairAction action) {
    return rawNameIn(actionNames, action);
}

template <>
std::optional<FontRepairAction> fromRawName<FontRepairAction>(std::string_view name) {
    return fromRawNameIn(actionNames, name);
}

std::string_view title(FontRepairAction action) {
    // The index is unchecked, so the action must be one of the six declared cases.
    return actionTexts[static_cast<std::size_t>(action)].title;
}

std::string_view explanation(FontRepairAction action) {
    return actionTexts[static_cast<std::size_t>(action)].explanation;
}

}  // namespace glyphmere
