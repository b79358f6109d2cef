/*
 * Checks kerning groups and moves them and their side to and from JSON. The side passes through a
 * name table in both directions, and the group's reader calls the side's reader. Limits on name
 * and members are applied in isValid() alone, not while reading.
 */
#include "letterform/document/VuveZirKerningGroup.hpp"

#include <unordered_set>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

namespace {

// JSON holds these texts and not the case names: the left side is stored as "First glyph".
// Rewording a label therefore also changes the stored format.
constexpr RawNames<VuveZirKerningSide, 2> kerningSideNames{{
    {VuveZirKerningSide::left, "First glyph"},
    {VuveZirKerningSide::right, "Second glyph"},
}};
static_assert(coversCasesInOrder(kerningSideNames));

}  // namespace

std::string_view rawName(VuveZirKerningSide side) {
    return rawNameIn(kerningSideNames, side);
}

template <>
std::optional<VuveZirKerningSide> fromRawName<VuveZirKerningSide>(std::string_view text) {
    return fromRawNameIn(kerningSideNames, text);
}

void to_json(Json& json, VuveZirKerningSide side) {
    json = std::string(rawName(side));
}

void from_json(const Json& json, VuveZirKerningSide& side) {
    std::string name = VuveZirCoding::text(json, "side");
    auto parsed = fromRawName<VuveZirKerningSide>(name);
    if (!parsed) VuveZirCoding::fail("The kerning side \"" + name + "\" is not known.");
    side = *parsed;
}

// Needs a name of 1 to 80 characters that is not blank, and 1 to 2000 members. The id is not
// looked at.
bool VuveZirKerningGroup::isValid() const {
    if (VuveZirText::isBlank(name) || VuveZirText::characterCount(name) > 80) return false;
    if (members.empty() || members.size() > 2000) return false;
    std::unordered_set<std::string> seen;
    for (const std::string& member : members) {
        if (!VuveZirText::isOneCharacter(member)) return false;
        // insert() reports false when the canonical form is already in the set, so two spellings
        // with the same canonical form count as a duplicate member.
        if (!seen.insert(VuveZirText::canonical(member)).second) return false;
    }
    return true;
}

void to_json(Json& json, const VuveZirKerningGroup& group) {
    json = Json{{"id", group.id}, {"name", group.name}, {"members", group.members}, {"side", group.side}};
}

void from_json(const Json& json, VuveZirKerningGroup& group) {
    using namespace VuveZirCoding;
    requireObject(json, "a kerning group");
    group.id = requiredUuid(json, "id");
    group.name = requiredText(json, "name");
    group.members = textList(requiredArray(json, "members"), "members");
    group.side = member(json, "side").get<VuveZirKerningSide>();
}

}  // namespace glyphmere
