/*
 * Maps the text alignment enum to its stored names in both directions, so JSON holds a word such
 * as "Center" rather than a number.
 */
#include "spaces/document/TextAlignmentOption.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<TextAlignmentOption, 4> textAlignmentNames{{
    {TextAlignmentOption::left, "Left"},
    {TextAlignmentOption::center, "Center"},
    {TextAlignmentOption::right, "Right"},
    {TextAlignmentOption::justified, "Justified"},
}};
// Checks the table against the enum at compile time, so change the two together.
static_assert(coversCasesInOrder(textAlignmentNames));

}  // namespace

const char* rawName(TextAlignmentOption value) {
    return rawNameIn(textAlignmentNames, value).data();
}

template <>
std::optional<TextAlignmentOption> fromRawName<TextAlignmentOption>(std::string_view name) {
    return fromRawNameIn(textAlignmentNames, name);
}

void to_json(Json& json, TextAlignmentOption value) {
    json = rawName(value);
}

void from_json(const Json& json, TextAlignmentOption& value) {
    // enumFromJson throws before the assignment, so a failed read leaves `value` unchanged.
    value = SpacesCoding::enumFromJson<TextAlignmentOption>(json, "text alignment");
}

}  // namespace glyphmere
