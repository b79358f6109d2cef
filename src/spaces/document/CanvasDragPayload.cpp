/*
 * Builds and reads the drag strings that name a role or a section of one canvas, with the canvas
 * id in front so that a drop on another canvas is turned down.
 */
#include "spaces/document/CanvasDragPayload.hpp"

namespace glyphmere::CanvasDragPayload {

std::string roleString(const std::string& directionID, TypeRole role) {
    return directionID + "|role|" + rawName(role);
}

std::string sectionString(const std::string& directionID, const std::string& sectionID) {
    return directionID + "|section|" + sectionID;
}

std::optional<Source> parse(std::string_view payload, const std::string& directionID,
                            const std::set<std::string>& sectionIDs, bool acceptsRoles) {
    const std::string prefix = directionID + "|";
    if (!payload.starts_with(prefix)) return std::nullopt;
    std::string_view rest = payload.substr(prefix.size());
    if (rest.starts_with("role|")) {
        if (!acceptsRoles) return std::nullopt;
        if (auto role = fromRawName<TypeRole>(rest.substr(5))) return Role{*role};
        return std::nullopt;
    }
    // The tag is optional for sections: on canvas "c", both "c|section|s1" and "c|s1" give s1 if
    // sectionIDs holds it.
    if (rest.starts_with("section|")) rest.remove_prefix(8);
    std::string sectionID(rest);
    if (sectionIDs.contains(sectionID)) return Section{std::move(sectionID)};
    return std::nullopt;
}

}  // namespace glyphmere::CanvasDragPayload
