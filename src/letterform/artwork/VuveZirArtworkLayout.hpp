#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// How letters are found on an artwork. The stored name is also the identifier and the label.
enum class VuveZirArtworkLayout { automatic, grid, single };

inline constexpr std::array<VuveZirArtworkLayout, 3> allVuveZirArtworkLayouts = {
    VuveZirArtworkLayout::automatic, VuveZirArtworkLayout::grid, VuveZirArtworkLayout::single};

// "Detect letters", "Grid sheet", "Single letter".
std::string_view rawName(VuveZirArtworkLayout layout);
// Exactly one of the three names (letter case matters), else nothing.
template <>
std::optional<VuveZirArtworkLayout> fromRawName<VuveZirArtworkLayout>(std::string_view text);

}  // namespace glyphmere
