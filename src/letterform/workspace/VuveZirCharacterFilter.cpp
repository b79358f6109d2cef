/*
 * Decides which characters of a project are listed, which one a typed text means, and in what
 * order glyph navigation walks them. The lists are built afresh from the project on each call, so
 * they follow its order and current artwork.
 */
#include "letterform/workspace/VuveZirCharacterFilter.hpp"

#include <unordered_set>

#include <unicode/unistr.h>

#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

namespace {

constexpr RawNames<VuveZirCharacterFilter, 3> characterFilterNames{{
    {VuveZirCharacterFilter::all, "All"},
    {VuveZirCharacterFilter::drawn, "Drawn"},
    {VuveZirCharacterFilter::empty, "Empty"},
}};
static_assert(coversCasesInOrder(characterFilterNames));

bool isDrawn(const VuveZirProject& project, const std::string& character) {
    const auto glyph = project.resolvedGlyph(character);
    return glyph && glyph->hasArtwork();
}

// Normalises before folding, so that precomposed and combining spellings of a letter lead to the
// same key.
icu::UnicodeString folded(std::string_view text) {
    const std::string canonical = VuveZirText::canonical(text);
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(canonical);
    unicode.foldCase();
    return unicode;
}

}  // namespace

std::string_view rawName(VuveZirCharacterFilter filter) {
    return rawNameIn(characterFilterNames, filter);
}

template <>
std::optional<VuveZirCharacterFilter> fromRawName<VuveZirCharacterFilter>(std::string_view text) {
    return fromRawNameIn(characterFilterNames, text);
}

std::vector<std::string> characters(VuveZirCharacterFilter filter, const VuveZirProject& project) {
    std::vector<std::string> shown;
    for (const std::string& character : project.characters) {
        if (filter == VuveZirCharacterFilter::all ||
            isDrawn(project, character) == (filter == VuveZirCharacterFilter::drawn))
            shown.push_back(character);
    }
    return shown;
}

namespace VuveZirCharacterNavigation {

std::optional<std::string> match(std::string_view text, const std::vector<std::string>& characters) {
    const std::string typed = VuveZirText::trimmed(text);
    if (!VuveZirText::isOneCharacter(typed)) return std::nullopt;
    // The exact pass has to finish before case is ignored: with "a" and "A" in the project, typing
    // "A" must return "A" although "a" comes first.
    for (const std::string& character : characters) {
        if (VuveZirText::canonicallyEqual(character, typed)) return character;
    }
    const icu::UnicodeString key = folded(typed);
    for (const std::string& character : characters) {
        if (folded(character) == key) return character;
    }
    return std::nullopt;
}

std::vector<std::string> sequence(const std::string& selectedCharacter, const VuveZirProject& project,
                                  VuveZirCharacterFilter filter) {
    const std::vector<std::string> shown = characters(filter, project);
    const std::unordered_set<std::string> visible(shown.begin(), shown.end());
    std::vector<std::string> order;
    for (const std::string& character : project.characters) {
        // Keeps the selected character even when the filter hides it, so that navigation has a
        // position to step from. With A B C D, B and D drawn and C selected, the drawn filter
        // yields B C D. A selection that is not in the project is not added.
        if (character == selectedCharacter || visible.contains(character)) order.push_back(character);
    }
    return order;
}

}  // namespace VuveZirCharacterNavigation
}  // namespace glyphmere
