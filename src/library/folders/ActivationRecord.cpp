/*
 * Converts one journal entry to and from a JSON object with the keys path and restoreProcess.
 */
#include "library/folders/ActivationRecord.hpp"

#include "platform/Json.hpp"

namespace glyphmere {

void to_json(Json& json, const ActivationRecord& record) {
    json = Json{{"path", record.path}, {"restoreProcess", record.restoreProcess}};
}

void from_json(const Json& json, ActivationRecord& record) {
    if (!json.is_object()) throw Error(ErrorDomain::json, "An activation record is not a JSON object.");
    record.path = JsonCoding::required<std::string>(json, "path");
    // If this throws, path has already been replaced in the record.
    record.restoreProcess = JsonCoding::required<bool>(json, "restoreProcess");
}

}  // namespace glyphmere
