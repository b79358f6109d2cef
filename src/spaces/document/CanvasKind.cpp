#include "spaces/document/CanvasKind.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

const char* rawName(CanvasKind value) {
    switch (value) {
        case CanvasKind::website:
            return "Website";
        case CanvasKind::product:
            return "Product UI";
        case CanvasKind::editorial:
            return "Editorial";
        case CanvasKind::poster:
            return "Poster";
        case CanvasKind::specimen:
            return "Type system";
        case CanvasKind::custom:
            return "Custom layout";
        case CanvasKind::imported:
            return "Figma layout";
    }
    return "";
}

template <>
std::optional<CanvasKind> fromRawName<CanvasKind>(std::string_view name) {
    if (name == "Website") return CanvasKind::website;
    if (name == "Product UI") return CanvasKind::product;
    if (name == "Editorial") return CanvasKind::editorial;
    if (name == "Poster") return CanvasKind::poster;
    if (name == "Type system") return CanvasKind::specimen;
    if (name == "Custom layout") return CanvasKind::custom;
    if (name == "Figma layout") return CanvasKind::imported;
    return std::nullopt;
}

void to_json(Json& json, CanvasKind value) {
    json = rawName(value);
}

void from_json(const Json& json, CanvasKind& value) {
    value = SpacesCoding::enumFromJson<CanvasKind>(json, "canvas kind");
}

}  // namespace glyphmere
