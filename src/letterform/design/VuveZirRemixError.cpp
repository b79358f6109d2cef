/*
 * Turns each failure of the remix engine into an error that carries its finished user sentence.
 * The sentence is built once, in the constructor, and handed to the base class with the domain and
 * the numeric value of the case.
 */
#include "letterform/design/VuveZirRemixError.hpp"

namespace glyphmere::VuveZirRemixEngine {
namespace {

// The switch has no default; the empty text after it answers only a value outside the enumeration.
std::string sentence(RemixError::Case kind, const std::string& name) {
    switch (kind) {
        case RemixError::Case::unavailableFont:
            return "The font face \u201C" + name +
                   "\u201D is no longer available. Refresh the Library and choose another face.";
        case RemixError::Case::invalidRecipe:
            return "Choose two installed font faces and a blend amount between 0% and 100%.";
        case RemixError::Case::invalidProjectName:
            return "Enter a project name between 1 and 200 characters.";
        case RemixError::Case::invalidCharacters:
            return "The starter character list must contain unique, single characters.";
        case RemixError::Case::noSupportedCharacters:
            return "The selected sources and balance do not provide any of the requested characters.";
        case RemixError::Case::incompatibleLetterforms:
            return "These fonts use different alphabets: one draws lowercase letters as capitals. Choose "
                   "Alternate glyphs, or two fonts with compatible lowercase designs.";
    }
    return "";
}

}  // namespace

// The base class is initialised first, so sentence() reads the name before the last initialiser
// moves it away.
RemixError::RemixError(Case kind, std::string name)
    : Error(domain, sentence(kind, name), static_cast<int>(kind)),
      kind_(kind),
      name_(kind == Case::unavailableFont ? std::move(name) : std::string()) {}

// The other cases store an empty name, so comparing both members is enough.
bool RemixError::operator==(const RemixError& other) const {
    return kind_ == other.kind_ && name_ == other.name_;
}

}  // namespace glyphmere::VuveZirRemixEngine
