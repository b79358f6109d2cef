#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// How much a typography summary tells per canvas: the fonts, the fonts by role, or every
// setting. The stored name is also the level's id.
enum class TypographySummaryDetail { fonts, roles, full };

inline constexpr std::array<TypographySummaryDetail, 3> allTypographySummaryDetails = {
    TypographySummaryDetail::fonts, TypographySummaryDetail::roles, TypographySummaryDetail::full};

const char* rawName(TypographySummaryDetail value);
template <>
std::optional<TypographySummaryDetail> fromRawName<TypographySummaryDetail>(std::string_view name);

}  // namespace glyphmere
