#pragma once
#include "platform/Json.hpp"
#include "platform/TypeRole.hpp"

namespace glyphmere {

// Default point size and sample text of a role, used when a canvas has no style for it.
double size(TypeRole role);
const char* sample(TypeRole role);

void to_json(Json& json, TypeRole value);
void from_json(const Json& json, TypeRole& value);

}  // namespace glyphmere
