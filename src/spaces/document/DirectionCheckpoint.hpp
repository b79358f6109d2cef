#pragma once
#include <string>

#include "platform/Date.hpp"
#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere {

// A dated copy of one canvas, kept in its typeboard and restorable later.
struct DirectionCheckpoint {
    std::string id = makeUuid();  // UUID, upper case
    Date date;
    TypeDirection direction;  // the whole canvas as it was, its own id included

    bool operator==(const DirectionCheckpoint&) const = default;
};

void to_json(Json& json, const DirectionCheckpoint& checkpoint);
void from_json(const Json& json, DirectionCheckpoint& checkpoint);

}  // namespace glyphmere
