/*
 * Converts the layout sources to and from the names held in JSON, and gives each its label and
 * measuring unit. rawName and fromRawName must change together, or a name written by to_json no
 * longer maps back to its value.
 */
#include "spaces/imported/ImportedLayoutSource.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

const char* rawName(ImportedLayoutSource value) {
    switch (value) {
        case ImportedLayoutSource::figma:
            return "figma";
        case ImportedLayoutSource::illustrator:
            return "illustrator";
        case ImportedLayoutSource::indesign:
            return "indesign";
    }
    // Reached only for a value outside the cases above, such as one made by a cast.
    return "";
}

template <>
std::optional<ImportedLayoutSource> fromRawName<ImportedLayoutSource>(std::string_view name) {
    if (name == "figma") return ImportedLayoutSource::figma;
    if (name == "illustrator") return ImportedLayoutSource::illustrator;
    if (name == "indesign") return ImportedLayoutSource::indesign;
    // The comparison is exact, so "Figma" with a capital also ends here.
    return std::nullopt;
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
