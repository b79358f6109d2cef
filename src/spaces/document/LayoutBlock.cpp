/*
 * Stores a role block as a JSON object with two keys and reads it back, throwing when either is
 * missing or null.
 */
#include "spaces/document/LayoutBlock.hpp"

#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

void to_json(Json& json, const LayoutBlock& block) {
    json = {{"id", block.id}, {"role", block.role}};
}

void from_json(const Json& json, LayoutBlock& block) {
    using namespace SpacesCoding;
    requireObject(json, "A layout block");
    // Takes the string as it stands; unlike uuid, text neither checks nor upper-cases it.
    block.id = text(json, "id");
    block.role = requiredMember(json, "role").get<TypeRole>();
}

}  // namespace glyphmere
