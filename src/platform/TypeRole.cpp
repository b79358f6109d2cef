#include "platform/TypeRole.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<TypeRole, 7> typeRoleNames{{
    {TypeRole::display, "Display"},
    {TypeRole::heading, "Heading"},
    {TypeRole::subheading, "Subheading"},
    {TypeRole::body, "Body"},
    {TypeRole::label, "UI label"},
    {TypeRole::caption, "Caption"},
    {TypeRole::mono, "Monospace"},
}};
static_assert(coversCasesInOrder(typeRoleNames));

}  // namespace

const char* rawName(TypeRole value) {
    return rawNameIn(typeRoleNames, value).data();
}

template <>
std::optional<TypeRole> fromRawName<TypeRole>(std::string_view name) {
    return fromRawNameIn(typeRoleNames, name);
}

}  // namespace glyphmere
