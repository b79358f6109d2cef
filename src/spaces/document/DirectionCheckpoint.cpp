/*
 * Converts a checkpoint, with the whole canvas nested inside it, to and from JSON.
 */
#include "spaces/document/DirectionCheckpoint.hpp"

#include <cmath>

#include "spaces/document/SpacesCoding.hpp"

namespace glyphmere {

void to_json(Json& out, const DirectionCheckpoint& checkpoint) {
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["id"] = SpacesCoding::uuidText(checkpoint.id, "id");
    // The date is stored as a plain number of seconds since the reference date.
    json["date"] = SpacesCoding::finite(checkpoint.date.secondsSinceReferenceDate, "date");
    json["direction"] = checkpoint.direction;
    out = std::move(json);
}

void from_json(const Json& json, DirectionCheckpoint& checkpoint) {
    using namespace SpacesCoding;
    requireObject(json, "A checkpoint");
    // The fresh id that the default member makes here is replaced by the stored one, and the
    // caller's checkpoint changes only after all three members are read.
    DirectionCheckpoint result;
    result.id = uuid(json, "id");
    result.date = Date{number(json, "date")};
    result.direction = requiredMember(json, "direction").get<TypeDirection>();
    checkpoint = std::move(result);
}

}  // namespace glyphmere
