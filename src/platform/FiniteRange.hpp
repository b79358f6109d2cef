#pragma once
#include <cmath>
#include <optional>

namespace glyphmere {

// Whether the value is finite and lies in [low, high].
inline bool finiteWithin(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// The same for an optional value; an absent one passes.
inline bool finiteWithin(const std::optional<double>& value, double low, double high) {
    return !value || finiteWithin(*value, low, high);
}

}  // namespace glyphmere
