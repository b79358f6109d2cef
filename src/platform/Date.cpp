/*
 * Reads the system clock and codes dates as JSON numbers, relative to the 2001 reference date.
 */
#include "platform/Date.hpp"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/Error.hpp"

namespace glyphmere {

Date Date::now() {
    using namespace std::chrono;
    double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return fromUnixTime(unix);
}

void to_json(nlohmann::json& json, const Date& date) {
    json = date.secondsSinceReferenceDate;
}

void from_json(const nlohmann::json& json, Date& date) {
    // Integers pass as well as fractions; null and strings throw before the date is changed.
    if (!json.is_number()) {
        throw Error(ErrorDomain::json, "A date is not a number of seconds.");
    }
    date.secondsSinceReferenceDate = json.get<double>();
}

}  // namespace glyphmere
