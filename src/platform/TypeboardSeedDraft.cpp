/*
 * Fills a new draft from the offered fonts, leaving its suggested map empty.
 */
#include "platform/TypeboardSeedDraft.hpp"

#include <set>

#include "platform/Uuid.hpp"

namespace glyphmere {

TypeboardSeedDraft::TypeboardSeedDraft(const std::vector<std::string>& offered, std::string sourceLabel,
                                       std::optional<std::string> space)
    : id(makeUuid()), source(std::move(sourceLabel)), spaceID(std::move(space)) {
    std::set<std::string> seen;
    for (const std::string& font : offered) {
        // The set's insert reports false for a repeat, so A, B, A gives A, B.
        if (!font.empty() && seen.insert(font).second) fonts.push_back(font);
    }
}

}  // namespace glyphmere
