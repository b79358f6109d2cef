#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// The nib a pen trail is drawn with; an absent nib means round.
enum class VuveZirNibStyle { round, marker, outline };

inline constexpr std::array<VuveZirNibStyle, 3> allVuveZirNibStyles = {
    VuveZirNibStyle::round, VuveZirNibStyle::marker, VuveZirNibStyle::outline};

std::string_view rawName(VuveZirNibStyle style);
std::string_view title(VuveZirNibStyle style);
// Name of the symbol shown for the nib.
std::string_view systemImage(VuveZirNibStyle style);
template <>
std::optional<VuveZirNibStyle> fromRawName<VuveZirNibStyle>(std::string_view text);

void to_json(Json& json, VuveZirNibStyle style);
void from_json(const Json& json, VuveZirNibStyle& style);

}  // namespace glyphmere
