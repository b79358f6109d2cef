#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "letterform/export/truetype/FontSource.hpp"
#include "platform/BigEndianWriter.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

// A name ID with its UTF-8 text.
using NameRecordText = std::pair<std::uint16_t, std::string>;

// The family, style, unique ID, full name, version and PostScript name, the typographic
// names of a variable font, the extra names and a derivative's notices, as Windows
// Unicode records; throws valueOutOfRange when they do not fit.
Bytes nameTable(const FontSource& source, const std::string& familyName, const std::string& postScriptName,
                const FontRevision& revision, const std::optional<std::string>& variableStyleName,
                const std::vector<NameRecordText>& extraNames);

// Decodes UTF-8 into scalars (invalid bytes become U+FFFD) and encodes back.
std::u32string utf8Scalars(const std::string& text);
std::string utf8(std::u32string_view scalars);

}  // namespace glyphmere::VuveZirTrueTypeExporter
