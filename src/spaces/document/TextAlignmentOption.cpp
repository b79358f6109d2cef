#include "spaces/document/TextAlignmentOption.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

const char* rawName(TextAlignmentOption value) {
    switch (value) {
        case TextAlignmentOption::left:
            return "Left";
        case TextAlignmentOption::center:
            return "Center";
        case TextAlignmentOption::right:
            return "Right";
        case TextAlignmentOption::justified:
            return "Justified";
    }
    return "";
}

template <>
std::optional<TextAlignmentOption> fromRawName<TextAlignmentOption>(std::string_view name) {
    if (name == "Left") return TextAlignmentOption::left;
    if (name == "Center") return TextAlignmentOption::center;
    if (name == "Right") return TextAlignmentOption::right;
    if (name == "Justified") return TextAlignmentOption::justified;
    return std::nullopt;
}

void to_json(Json& json, TextAlignmentOption value) {
    json = rawName(value);
}

void from_json(const Json& json, TextAlignmentOption& value) {
    value = SpacesCoding::enumFromJson<TextAlignmentOption>(json, "text alignment");
}

}  // namespace glyphmere
