/*
 * Reads and writes a type role as JSON through its raw name, with enumFromJson doing the reading.
 */
#include "spaces/document/TypeRole.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

void to_json(Json& json, TypeRole value) {
    json = rawName(value);
}

void from_json(const Json& json, TypeRole& value) {
    value = SpacesCoding::enumFromJson<TypeRole>(json, "type role");
}

}  // namespace glyphmere
