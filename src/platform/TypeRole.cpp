/*
 * Ties each type role to its stored name, default size and sample text. Names go both ways through
 * one table, so writing and reading can't drift apart; sizes and samples come from switches over
 * the role.
 */
#include "platform/TypeRole.hpp"

namespace glyphmere {

namespace {

// These spellings are the stored ids, and some differ from the enumerator, as "UI label" does for
// label, so changing one stops names already stored from being recognised.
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
    // The pointer leads into static data, so it stays valid and the caller must not free it.
    return rawNameIn(typeRoleNames, value).data();
}

template <>
std::optional<TypeRole> fromRawName<TypeRole>(std::string_view name) {
    return fromRawNameIn(typeRoleNames, name);
}

double size(TypeRole role) {
    switch (role) {
        case TypeRole::display:
            return 64;
        case TypeRole::heading:
            return 36;
        case TypeRole::subheading:
            return 24;
        case TypeRole::body:
            return 18;
        case TypeRole::label:
            return 14;
        case TypeRole::caption:
            return 12;
        case TypeRole::mono:
            return 14;
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which gets the body
    // size.
    return 18;
}

const char* sample(TypeRole role) {
    switch (role) {
        case TypeRole::display:
            return "A new perspective.";
        case TypeRole::heading:
            return "Designed for everyday life";
        case TypeRole::subheading:
            return "Details make the difference";
        case TypeRole::body:
            return "Good design begins with a clear idea. Explore a collection of considered objects, useful "
                   "tools, and stories about the way we live.";
        case TypeRole::label:
            return "Explore collection";
        case TypeRole::caption:
            return "Studio Journal, September 2026";
        case TypeRole::mono:
            return "0123456789  /  Aa Bb Cc  /  { type: true }";
    }
    // An out-of-range role yields an empty string, never null.
    return "";
}

}  // namespace glyphmere
