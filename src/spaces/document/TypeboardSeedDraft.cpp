/*
 * Prepares a draft from a list of offered fonts: it drops empty names and repeats, then suggests
 * one of the remaining fonts for each type role.
 */
#include "spaces/document/TypeboardSeedDraft.hpp"

#include <set>

#include "platform/Uuid.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "spaces/document/TypeRole.hpp"

namespace glyphmere {

TypeboardSeedDraft::TypeboardSeedDraft(const std::vector<std::string>& offered, std::string sourceLabel,
                                       std::optional<std::string> space)
    : id(makeUuid()), source(std::move(sourceLabel)), spaceID(std::move(space)) {
    std::set<std::string> seen;
    for (const std::string& font : offered) {
        // insert() reports whether the name is new, so the first occurrence keeps its place: "A",
        // "", "B", "A" leaves "A", "B".
        if (!font.empty() && seen.insert(font).second) fonts.push_back(font);
    }
    // With no fonts there is nothing to index, so `suggested` stays empty.
    if (fonts.empty()) return;
    for (TypeRole role : allTypeRoles) {
        suggested[rawName(role)] = fonts[TypeDirection::seededFontIndex(role, fonts.size())];
    }
}

}  // namespace glyphmere
