#pragma once
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The repairs a rebuild can apply, in the order the panel lists them.
enum class FontRepairAction {
    removeInvalidNames,
    removeDuplicateNames,
    normalizeLegacySubfamily,
    normalizeVersion,
    rebuildChecksums,
    removeDigitalSignature,
};

using FontRepairActions = std::set<FontRepairAction>;

inline constexpr std::array<FontRepairAction, 6> allFontRepairActions{
    FontRepairAction::removeInvalidNames,       FontRepairAction::removeDuplicateNames,
    FontRepairAction::normalizeLegacySubfamily, FontRepairAction::normalizeVersion,
    FontRepairAction::rebuildChecksums,         FontRepairAction::removeDigitalSignature,
};

// The stored name (also the action's id) is the case name.
std::string_view rawName(FontRepairAction action);
template <>
std::optional<FontRepairAction> fromRawName<FontRepairAction>(std::string_view name);
std::string_view title(FontRepairAction action);
std::string_view explanation(FontRepairAction action);

}  // namespace glyphmere
