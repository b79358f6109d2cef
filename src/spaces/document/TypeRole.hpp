/*
 * Declares the JSON conversions that let a type role be stored.
 */
#pragma once
#include "platform/Json.hpp"
#include "platform/TypeRole.hpp"

namespace glyphmere {

void to_json(Json& json, TypeRole value);
void from_json(const Json& json, TypeRole& value);

}  // namespace glyphmere
