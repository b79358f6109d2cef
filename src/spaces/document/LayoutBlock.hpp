#pragma once
#include <string>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/TypeRole.hpp"

namespace glyphmere {

// A role block the user added to a canvas's arrangement; its section id is the canvas
// kind's stored name, ":" and `id`.
struct LayoutBlock {
    std::string id = makeUuid();
    TypeRole role = TypeRole::body;

    bool operator==(const LayoutBlock&) const = default;
};

void to_json(Json& json, const LayoutBlock& block);
void from_json(const Json& json, LayoutBlock& block);

}  // namespace glyphmere
