#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/Json.hpp"
#include "platform/RawName.hpp"

namespace glyphmere {

// The layout kind of a canvas, in the order the board editor offers them; every imported layout is
// `imported`.
enum class CanvasKind { website, product, editorial, poster, specimen, custom, imported };

inline constexpr std::array<CanvasKind, 7> allCanvasKinds = {
    CanvasKind::website,  CanvasKind::product, CanvasKind::editorial, CanvasKind::poster,
    CanvasKind::specimen, CanvasKind::custom,  CanvasKind::imported};

const char* rawName(CanvasKind value);
template <>
std::optional<CanvasKind> fromRawName<CanvasKind>(std::string_view name);

void to_json(Json& json, CanvasKind value);
void from_json(const Json& json, CanvasKind& value);

}  // namespace glyphmere
