#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/BigEndianWriter.hpp"
#include "platform/SfntChecksum.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

inline std::uint32_t checksum(const std::uint8_t* data, std::size_t size) {
    return sfntChecksum({data, size});
}
inline std::uint32_t checksum(const Bytes& bytes) {
    return sfntChecksum(bytes);
}

// Rounds half away from zero; exact for every value the exporter rounds, larger ones take
// the library's path.
inline double roundHalfAway(double value) {
    if (!(std::fabs(value) < 4503599627370496.0)) return std::round(value);
    auto whole = static_cast<long long>(value);
    double fraction = value - static_cast<double>(whole);
    // Without branches: the fraction's side is as good as random for coordinates.
    whole += static_cast<long long>(fraction >= 0.5) - static_cast<long long>(fraction <= -0.5);
    return static_cast<double>(whole);
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
