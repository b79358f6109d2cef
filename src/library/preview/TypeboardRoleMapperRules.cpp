/*
 * Works out, from the arguments alone and with no state kept, which font each type role starts
 * with, the options to pick from and the texts and sizes shown.
 */
#include "library/preview/TypeboardRoleMapperRules.hpp"

#include <algorithm>

#include "library/catalog/Face.hpp"

namespace glyphmere {

std::string TypeboardRoleMapperRules::choice(const TypeboardSeedDraft& draft,
                                             const std::map<std::string, std::string>& roles, TypeRole role) {
    // A stored entry wins even if it is empty or names a font outside the draft; only a missing
    // entry falls back.
    if (auto found = roles.find(rawName(role)); found != roles.end()) return found->second;
    return draft.fonts.empty() ? std::string() : draft.fonts.front();
}

std::vector<std::pair<std::string, std::string>> TypeboardRoleMapperRules::options(
    const TypeboardSeedDraft& draft, const std::function<const Face*(const std::string&)>& face) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const std::string& name : draft.fonts) {
        // An empty lookup function counts as nothing found, so the name labels itself.
        const Face* found = face ? face(name) : nullptr;
        result.emplace_back(found ? found->originalFamily + ", " + found->style : name, name);
    }
    return result;
}

std::string TypeboardRoleMapperRules::countText(const TypeboardSeedDraft& draft,
                                                const std::string& destination) {
    const std::size_t count = draft.fonts.size();
    return std::to_string(count) + (count == 1 ? " font" : " fonts") + " in \u201c" + destination + "\u201d";
}

double TypeboardRoleMapperRules::previewSize(TypeRole role) {
    // A role size of 48 gives 28, one of 16 stays 16.
    return std::min(size(role), 28.0);
}

}  // namespace glyphmere
