#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/RawName.hpp"

namespace glyphmere {

// The canvas tools of the Bézier editor; the stored name is also the title and the id.
enum class VuveZirVectorTool { select, pen, rectangle, ellipse, hand };

inline constexpr std::array<VuveZirVectorTool, 5> allVuveZirVectorTools{
    VuveZirVectorTool::select, VuveZirVectorTool::pen, VuveZirVectorTool::rectangle,
    VuveZirVectorTool::ellipse, VuveZirVectorTool::hand};

std::string_view rawName(VuveZirVectorTool tool);
// Exactly the five stored names (case- and accent-sensitive).
template <>
std::optional<VuveZirVectorTool> fromRawName<VuveZirVectorTool>(std::string_view name);
// Name of the symbol shown for the tool.
std::string_view systemImage(VuveZirVectorTool tool);

}  // namespace glyphmere
