/*
 * Stores a usage record as an object with two required keys and reads it back strictly: a missing
 * key, a null or a wrong type throws Error, and a count such as 2.5 is refused.
 */
#include "library/records/FontUsageRecord.hpp"

#include "library/records/LibraryRecordCoding.hpp"

namespace glyphmere {

namespace coding = LibraryRecordCoding;

void to_json(Json& json, const FontUsageRecord& record) {
    json = Json::object();
    json["lastAppliedAt"] = record.lastAppliedAt;
    json["applicationCount"] = record.applicationCount;
}

void from_json(const Json& json, FontUsageRecord& record) {
    coding::requireObject(json, "fontUsage");
    record.lastAppliedAt = Date{coding::number(coding::member(json, "lastAppliedAt"), "lastAppliedAt")};
    record.applicationCount = coding::integer(coding::member(json, "applicationCount"), "applicationCount");
}

}  // namespace glyphmere
