#pragma once
#include <cstdint>

#include "platform/Date.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// Usage history of one face: when it was last applied and how often.
struct FontUsageRecord {
    Date lastAppliedAt;
    std::int64_t applicationCount = 0;

    bool operator==(const FontUsageRecord&) const = default;
};

void to_json(Json& json, const FontUsageRecord& record);
void from_json(const Json& json, FontUsageRecord& record);

}  // namespace glyphmere
