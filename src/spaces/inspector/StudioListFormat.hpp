#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The list formats of the inspector's "Lists" row.
enum class StudioListFormat { none, bullets, numbered };

inline constexpr std::array<StudioListFormat, 3> allListFormats = {
    StudioListFormat::none, StudioListFormat::bullets, StudioListFormat::numbered};

const char* rawName(StudioListFormat value);
template <>
std::optional<StudioListFormat> fromRawName<StudioListFormat>(std::string_view name);

namespace ListFormat {

// The symbol image name of the format ("text.alignleft" …).
const char* icon(StudioListFormat format);
// The text rewritten line by line: existing markers ("•", "◦", "▪" or "1." / "1)" followed by
// white space) go, the indentation of spaces and tabs stays, and the format's marker is put
// in front of each non-blank line; numbering restarts after each blank line.
std::string applying(StudioListFormat format, std::string_view text);

}  // namespace ListFormat

}  // namespace glyphmere
