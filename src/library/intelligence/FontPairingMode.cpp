/*
 * Ties each pairing mode to its raw name and its scoring constants. One table serves the name
 * lookup in both directions, and the JSON functions go through those same lookups, so a mode
 * written out reads back unchanged.
 */
#include "library/intelligence/FontPairingMode.hpp"

#include <string>

#include "platform/Error.hpp"

namespace glyphmere {
namespace {

constexpr RawNames<FontPairingMode, 3> modeNames{{
    {FontPairingMode::safe, "Safe"},
    {FontPairingMode::balanced, "Balanced"},
    {FontPairingMode::expressive, "Expressive"},
}};
static_assert(coversCasesInOrder(modeNames));

}  // namespace

const char* rawName(FontPairingMode mode) {
    return rawNameIn(modeNames, mode).data();
}

template <>
std::optional<FontPairingMode> fromRawName<FontPairingMode>(std::string_view name) {
    return fromRawNameIn(modeNames, name);
}

FontPairingModeWeights weights(FontPairingMode mode) {
    switch (mode) {
        case FontPairingMode::safe:
            return {0.16, 0.23, 0.46, 0.30, 0.24};
        case FontPairingMode::balanced:
            return {0.34, 0.28, 0.40, 0.28, 0.32};
        case FontPairingMode::expressive:
            return {0.58, 0.32, 0.34, 0.24, 0.42};
    }
    // Reached only by a value outside the three enumerators, which then scores like balanced.
    return {0.34, 0.28, 0.40, 0.28, 0.32};
}

void to_json(Json& json, FontPairingMode mode) {
    json = rawName(mode);
}

void from_json(const Json& json, FontPairingMode& mode) {
    // A value that is not a string takes the same path as an unknown name: both raise the error
    // before mode is touched.
    const std::optional<FontPairingMode> value =
        json.is_string() ? fromRawName<FontPairingMode>(json.get<std::string>()) : std::nullopt;
    if (!value) throw Error(ErrorDomain::json, "A pairing mode is not one of Safe, Balanced or Expressive.");
    mode = *value;
}

}  // namespace glyphmere
