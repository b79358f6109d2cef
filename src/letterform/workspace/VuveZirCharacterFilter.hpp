#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "letterform/document/VuveZirProject.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// Which characters of a project the character browser and glyph navigation show: all of
// them, the drawn ones (resolved glyph with artwork) or the rest.
enum class VuveZirCharacterFilter { all, drawn, empty };
inline constexpr std::array<VuveZirCharacterFilter, 3> allVuveZirCharacterFilters = {
    VuveZirCharacterFilter::all, VuveZirCharacterFilter::drawn, VuveZirCharacterFilter::empty};
// "All", "Drawn", "Empty": also the menu titles.
std::string_view rawName(VuveZirCharacterFilter filter);
template <>
std::optional<VuveZirCharacterFilter> fromRawName<VuveZirCharacterFilter>(std::string_view text);

// The project's characters the filter shows, in the project's order.
std::vector<std::string> characters(VuveZirCharacterFilter filter, const VuveZirProject& project);

// The jump field and previous/next order of the character browser; pure.
namespace VuveZirCharacterNavigation {

// The character the typed text names (trimmed, exactly one character): the first one
// canonically equal to it, else the first one equal ignoring case; nothing otherwise.
std::optional<std::string> match(std::string_view text, const std::vector<std::string>& characters);
// The project's characters, in order, that the filter shows or that are the selected one.
std::vector<std::string> sequence(const std::string& selectedCharacter, const VuveZirProject& project,
                                  VuveZirCharacterFilter filter);

}  // namespace VuveZirCharacterNavigation
}  // namespace glyphmere
