/*
 * Converts the text case enum to and from its stored names with a single table that rawName and
 * fromRawName share.
 */
#include "spaces/document/TextCaseOption.hpp"

#include "spaces/document/SpacesEnumCoding.hpp"

namespace glyphmere {

namespace {

// These spellings are the stored form, capitals included, so changing one makes JSON written with
// the old name fail in from_json.
constexpr RawNames<TextCaseOption, 3> textCaseNames{{
    {TextCaseOption::original, "Original"},
    {TextCaseOption::upper, "UPPERCASE"},
    {TextCaseOption::lower, "lowercase"},
}};
static_assert(coversCasesInOrder(textCaseNames));

}  // namespace

const char* rawName(TextCaseOption value) {
    return rawNameIn(textCaseNames, value).data();
}

template <>
std::optional<TextCaseOption> fromRawName<TextCaseOption>(std::string_view name) {
    return fromRawNameIn(textCaseNames, name);
}

void to_json(Json& json, TextCaseOption value) {
    json = rawName(value);
}

void from_json(const Json& json, TextCaseOption& value) {
    value = SpacesCoding::enumFromJson<TextCaseOption>(json, "text case");
}

}  // namespace glyphmere
