#pragma once
#include <compare>

#include <nlohmann/json_fwd.hpp>

namespace glyphmere {

// A moment as seconds since 2001-01-01 00:00:00 UTC, the reference date of every stored
// record; JSON codes it as that number, fractions kept.
struct Date {
    double secondsSinceReferenceDate = 0;

    static constexpr double unixOffset = 978307200.0;  // 2001-01-01 in Unix time

    static Date now();
    static Date fromUnixTime(double seconds) { return Date{seconds - unixOffset}; }
    double unixTime() const { return secondsSinceReferenceDate + unixOffset; }
    Date adding(double seconds) const { return Date{secondsSinceReferenceDate + seconds}; }

    auto operator<=>(const Date&) const = default;
};

void to_json(nlohmann::json& json, const Date& date);
void from_json(const nlohmann::json& json, Date& date);

}  // namespace glyphmere
