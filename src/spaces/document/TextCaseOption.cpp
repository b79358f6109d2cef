#include "spaces/document/TextCaseOption.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

const char* rawName(TextCaseOption value) {
    switch (value) {
        case TextCaseOption::original:
            return "Original";
        case TextCaseOption::upper:
            return "UPPERCASE";
        case TextCaseOption::lower:
            return "lowercase";
    }
    return "";
}

template <>
std::optional<TextCaseOption> fromRawName<TextCaseOption>(std::string_view name) {
    if (name == "Original") return TextCaseOption::original;
    if (name == "UPPERCASE") return TextCaseOption::upper;
    if (name == "lowercase") return TextCaseOption::lower;
    return std::nullopt;
}

void to_json(Json& json, TextCaseOption value) {
    json = rawName(value);
}

void from_json(const Json& json, TextCaseOption& value) {
    value = SpacesCoding::enumFromJson<TextCaseOption>(json, "text case");
}

}  // namespace glyphmere
