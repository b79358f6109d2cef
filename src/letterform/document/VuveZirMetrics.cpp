/*
 * Keeps the three heights in order, baseline below xHeight below capHeight, with gaps of at least
 * 0.05, and moves them to and from JSON. The setters clamp, while reading stores the numbers as
 * they come and leaves the check to isValid().
 */
#include "letterform/document/VuveZirMetrics.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"

namespace glyphmere {
namespace {

// The negated test is what catches NaN, for which every comparison is false; value <= lower would
// let it pass.
double clamped(double value, double lower, double upper) {
    if (!(value > lower)) value = lower;  // at or below the lower limit (NaN too)
    if (value > upper) value = upper;
    return value;
}

}  // namespace

bool VuveZirMetrics::isValid() const {
    if (!std::isfinite(baseline) || !std::isfinite(xHeight) || !std::isfinite(capHeight)) return false;
    return baseline >= 0.04 && baseline <= 0.42 && baseline + 0.05 <= xHeight &&
           xHeight + 0.05 <= capHeight && capHeight <= 0.96;
}

// With xHeight at 0.56 the upper limit is min(0.51, 0.42) = 0.42. With xHeight at 0.30 the gap
// decides and the limit is about 0.25.
void VuveZirMetrics::setBaseline(double value) {
    baseline = clamped(value, 0.04, std::min(xHeight - 0.05, 0.42));
}
// Limits come from the current neighbours, so the order of setter calls can change the result.
// With the defaults, asking for 0.9 gives about 0.73 until capHeight is raised.
void VuveZirMetrics::setXHeight(double value) {
    xHeight = clamped(value, baseline + 0.05, capHeight - 0.05);
}
void VuveZirMetrics::setCapHeight(double value) {
    capHeight = clamped(value, xHeight + 0.05, 0.96);
}

void to_json(Json& json, const VuveZirMetrics& metrics) {
    json =
        Json{{"baseline", metrics.baseline}, {"xHeight", metrics.xHeight}, {"capHeight", metrics.capHeight}};
}

void from_json(const Json& json, VuveZirMetrics& metrics) {
    using namespace VuveZirCoding;
    requireObject(json, "metrics");
    metrics.baseline = requiredNumber(json, "baseline");
    metrics.xHeight = requiredNumber(json, "xHeight");
    metrics.capHeight = requiredNumber(json, "capHeight");
}

}  // namespace glyphmere
