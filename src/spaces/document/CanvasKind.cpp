/*
 * Maps canvas kinds to their stored names and back through one table, which the JSON functions
 * also rely on.
 */
#include "spaces/document/CanvasKind.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

namespace {

// These strings are written into documents, so changing one affects how existing files read.
// "Product UI" is the stored form of product, not the enumerator's own spelling.
constexpr RawNames<CanvasKind, 7> canvasKindNames{{
    {CanvasKind::website, "Website"},
    {CanvasKind::product, "Product UI"},
    {CanvasKind::editorial, "Editorial"},
    {CanvasKind::poster, "Poster"},
    {CanvasKind::specimen, "Type system"},
    {CanvasKind::custom, "Custom layout"},
    {CanvasKind::imported, "Figma layout"},
}};
static_assert(coversCasesInOrder(canvasKindNames));

}  // namespace

const char* rawName(CanvasKind value) {
    return rawNameIn(canvasKindNames, value).data();
}

template <>
std::optional<CanvasKind> fromRawName<CanvasKind>(std::string_view name) {
    return fromRawNameIn(canvasKindNames, name);
}

void to_json(Json& json, CanvasKind value) {
    json = rawName(value);
}

void from_json(const Json& json, CanvasKind& value) {
    value = SpacesCoding::enumFromJson<CanvasKind>(json, "canvas kind");
}

}  // namespace glyphmere
