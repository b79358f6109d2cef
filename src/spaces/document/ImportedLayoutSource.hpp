#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// The tool an imported layout came from.
enum class ImportedLayoutSource { figma, illustrator, indesign };

const char* rawName(ImportedLayoutSource value);
template <>
std::optional<ImportedLayoutSource> fromRawName<ImportedLayoutSource>(std::string_view name);

// "Figma layout", "Illustrator layout", "InDesign layout".
const char* displayName(ImportedLayoutSource source);
// "px" for Figma, "pt" for the Adobe tools.
const char* unitLabel(ImportedLayoutSource source);

void to_json(Json& json, ImportedLayoutSource value);
void from_json(const Json& json, ImportedLayoutSource& value);

}  // namespace glyphmere
