#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// Artwork formats the letterform import reads; stored in every imported glyph. The case
// order is also the order in which file name extensions are matched.
enum class VuveZirImportFormat { svg, png, jpeg, tiff, heic, procreate };

inline constexpr std::array<VuveZirImportFormat, 6> allVuveZirImportFormats = {
    VuveZirImportFormat::svg,  VuveZirImportFormat::png,  VuveZirImportFormat::jpeg,
    VuveZirImportFormat::tiff, VuveZirImportFormat::heic, VuveZirImportFormat::procreate};

std::string_view rawName(VuveZirImportFormat format);
std::string_view displayName(VuveZirImportFormat format);
// Lower-case file name extensions, without the dot.
const std::vector<std::string_view>& filenameExtensions(VuveZirImportFormat format);
template <>
std::optional<VuveZirImportFormat> fromRawName<VuveZirImportFormat>(std::string_view text);

void to_json(Json& json, VuveZirImportFormat format);
void from_json(const Json& json, VuveZirImportFormat& format);

}  // namespace glyphmere
