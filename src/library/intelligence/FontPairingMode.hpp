#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// The direction of a pairing: Safe aims at low contrast and weighs compatibility most,
// Balanced at a moderate one, Expressive at a high one and weighs contrast most.
enum class FontPairingMode { safe, balanced, expressive };

inline constexpr std::array<FontPairingMode, 3> allFontPairingModes = {
    FontPairingMode::safe, FontPairingMode::balanced, FontPairingMode::expressive};

// "Safe", "Balanced", "Expressive"; also the mode's id.
const char* rawName(FontPairingMode mode);
template <>
std::optional<FontPairingMode> fromRawName<FontPairingMode>(std::string_view name);

// The constants of a mode's score.
struct FontPairingModeWeights {
    double contrastTarget;
    double tolerance;
    double compatibilityWeight;
    double roleWeight;
    double contrastWeight;
};
FontPairingModeWeights weights(FontPairingMode mode);

void to_json(Json& json, FontPairingMode mode);
void from_json(const Json& json, FontPairingMode& mode);

}  // namespace glyphmere
