/*
 * Adds typed characters to the project's set and gives them blank glyphs, both in the project's
 * own table and in the table of each master. The typed text waits in newCharacters_ until
 * addCharacters takes it, and mutate decides whether the enlarged project is kept.
 */
#include <algorithm>

#include "letterform/design/VuveZirDesignSheetModel.hpp"
#include "letterform/document/VuveZirDesign.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {
namespace {

// Canonical comparison treats a precomposed é and an e followed by a combining accent as the same
// character.
bool containsCharacter(const std::vector<std::string>& characters, const std::string& character) {
    return std::any_of(characters.begin(), characters.end(), [&](const std::string& existing) {
        return VuveZirText::canonicallyEqual(existing, character);
    });
}

// A blank glyph for the character, unless the table already holds a record for it (an
// orphan drawing of a character outside the set stays as it is).
void addBlankGlyph(VuveZirGlyphSet& glyphs, const std::string& character) {
    if (VuveZirDesign::findGlyph(glyphs, character) != nullptr) return;
    VuveZirGlyph blank;
    blank.character = character;
    glyphs.emplace(character, std::move(blank));
}

}  // namespace

void VuveZirDesignSheetModel::setNewCharacters(std::string text) {
    if (text == newCharacters_) return;
    newCharacters_ = std::move(text);
    emit();
}

void VuveZirDesignSheetModel::addCharacters() {
    std::vector<std::string> wanted;
    for (const std::string& character : VuveZirProofPreview::characters(newCharacters_))
        if (!VuveZirText::isBlank(character)) wanted.push_back(character);
    // Cleared before mutate so that its emit already shows an empty field. The text is gone even
    // if the edit is refused.
    newCharacters_.clear();
    mutate([&](VuveZirProject& copy) {
        for (const std::string& character : wanted) {
            // Tests the growing copy, so repeats in the typed text are skipped too: "AAB" adds A
            // and B once each.
            if (containsCharacter(copy.characters, character)) continue;
            copy.characters.push_back(character);
            addBlankGlyph(copy.glyphs, character);
            if (copy.masters)
                for (VuveZirMaster& master : *copy.masters) addBlankGlyph(master.glyphs, character);
        }
    });
}

std::string VuveZirDesignSheetModel::characterCountText() const {
    return std::to_string(project_.characters.size()) + " characters";
}

}  // namespace glyphmere
