/*
 * Declares the text case enum, the array of its cases and the conversions that store it by name.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// Case transform of a text style.
enum class TextCaseOption { original, upper, lower };

inline constexpr std::array<TextCaseOption, 3> allTextCaseOptions = {
    TextCaseOption::original, TextCaseOption::upper, TextCaseOption::lower};

const char* rawName(TextCaseOption value);
template <>
std::optional<TextCaseOption> fromRawName<TextCaseOption>(std::string_view name);

// The JSON library finds these two by argument-dependent lookup, so they have to stay in the
// namespace of the enum.
void to_json(Json& json, TextCaseOption value);
void from_json(const Json& json, TextCaseOption& value);

}  // namespace glyphmere
