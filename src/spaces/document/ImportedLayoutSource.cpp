/*
 * Converts the layout source enum to and from its stored JSON names through one table, and gives
 * the words and the unit shown for each source.
 */
#include "spaces/document/ImportedLayoutSource.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

namespace {

// These strings are what to_json writes, so a changed spelling makes stored JSON with the old one
// fail in from_json.
constexpr RawNames<ImportedLayoutSource, 3> layoutSourceNames{{
    {ImportedLayoutSource::figma, "figma"},
    {ImportedLayoutSource::illustrator, "illustrator"},
    {ImportedLayoutSource::indesign, "indesign"},
}};
static_assert(coversCasesInOrder(layoutSourceNames));

}  // namespace

const char* rawName(ImportedLayoutSource value) {
    // Returning bare characters works because the table holds string literals, which end in a
    // null.
    return rawNameIn(layoutSourceNames, value).data();
}

template <>
std::optional<ImportedLayoutSource> fromRawName<ImportedLayoutSource>(std::string_view name) {
    return fromRawNameIn(layoutSourceNames, name);
}

const char* displayName(ImportedLayoutSource source) {
    switch (source) {
        case ImportedLayoutSource::figma:
            return "Figma layout";
        case ImportedLayoutSource::illustrator:
            return "Illustrator layout";
        case ImportedLayoutSource::indesign:
            return "InDesign layout";
    }
    // Reached only by a value outside the three cases, which then reads as a Figma layout.
    return "Figma layout";
}

const char* unitLabel(ImportedLayoutSource source) {
    return source == ImportedLayoutSource::figma ? "px" : "pt";
}

void to_json(Json& json, ImportedLayoutSource value) {
    json = rawName(value);
}

void from_json(const Json& json, ImportedLayoutSource& value) {
    value = SpacesCoding::enumFromJson<ImportedLayoutSource>(json, "layout source");
}

}  // namespace glyphmere
