/*
 * Declares the text alignment enum, a list of its cases to loop over, and the functions that code
 * it as a stored name.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// Paragraph alignment of a text style.
enum class TextAlignmentOption { left, center, right, justified };

// Kept by hand: a new case needs an entry as well as a larger size, since raising the size alone
// would add a second left.
inline constexpr std::array<TextAlignmentOption, 4> allTextAlignmentOptions = {
    TextAlignmentOption::left, TextAlignmentOption::center, TextAlignmentOption::right,
    TextAlignmentOption::justified};

const char* rawName(TextAlignmentOption value);
template <>
std::optional<TextAlignmentOption> fromRawName<TextAlignmentOption>(std::string_view name);

void to_json(Json& json, TextAlignmentOption value);
void from_json(const Json& json, TextAlignmentOption& value);

}  // namespace glyphmere
