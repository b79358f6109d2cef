#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// How a remix combines its two faces; stored by name.
enum class VuveZirRemixMode { blend, interleave, alternate };
inline constexpr std::array<VuveZirRemixMode, 3> allVuveZirRemixModes = {
    VuveZirRemixMode::blend, VuveZirRemixMode::interleave, VuveZirRemixMode::alternate};

std::string_view rawName(VuveZirRemixMode mode);
std::string_view title(VuveZirRemixMode mode);
std::string_view explanation(VuveZirRemixMode mode);
template <>
std::optional<VuveZirRemixMode> fromRawName<VuveZirRemixMode>(std::string_view text);
void to_json(Json& json, VuveZirRemixMode mode);
void from_json(const Json& json, VuveZirRemixMode& mode);

// The finishing style applied to every remixed outline; stored by name.
enum class VuveZirStarterPreset { clean, soft, poster, kinetic };
inline constexpr std::array<VuveZirStarterPreset, 4> allVuveZirStarterPresets = {
    VuveZirStarterPreset::clean, VuveZirStarterPreset::soft, VuveZirStarterPreset::poster,
    VuveZirStarterPreset::kinetic};

std::string_view rawName(VuveZirStarterPreset preset);
// The stored name with its first letter in upper case.
std::string_view title(VuveZirStarterPreset preset);
std::string_view explanation(VuveZirStarterPreset preset);
// The horizontal scale of the outline and of the advance.
double widthFactor(VuveZirStarterPreset preset);
template <>
std::optional<VuveZirStarterPreset> fromRawName<VuveZirStarterPreset>(std::string_view text);
void to_json(Json& json, VuveZirStarterPreset preset);
void from_json(const Json& json, VuveZirStarterPreset& preset);

}  // namespace glyphmere
