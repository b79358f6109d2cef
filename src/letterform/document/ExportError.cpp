/*
 * Turns a kind of export failure and its text into an exception. The constructor has message()
 * write the sentence from both, then keeps the text as payload just for the kinds whose sentence
 * quotes it. A stray text given with another kind therefore affects neither the sentence nor
 * equality.
 */
#include "letterform/document/ExportError.hpp"

namespace glyphmere::VuveZirTrueTypeExporter {

namespace {
// A newly added kind falls to the default and keeps its payload unless it is listed here.
bool carriesPayload(ExportError::Kind kind) {
    switch (kind) {
        case ExportError::Kind::invalidProject:
        case ExportError::Kind::noDrawnCharacters:
        case ExportError::Kind::coreTextRejectedFont:
            return false;
        default:
            return true;
    }
}
}  // namespace

// The base is initialised before the members, so message() reads payload while it is still whole;
// the move into payload_ comes after. The number given to the base is the enumerator's position
// plus one, 1 for openContours and 9 for coreTextRejectedFont, so reordering Kind changes it.
ExportError::ExportError(Kind kind, std::string payload)
    : Error(ErrorDomain::fontExport, message(kind, payload), static_cast<int>(kind) + 1),
      kind_(kind),
      payload_(carriesPayload(kind) ? std::move(payload) : std::string()) {}

std::string ExportError::message(Kind kind, const std::string& payload) {
    switch (kind) {
        case Kind::openContours:
            return "Close the open vector contours in " + payload +
                   " before exporting the font. SVG can preserve open paths.";
        case Kind::glyphTooComplex:
            return "The drawing for " + payload +
                   " contains too many separate strokes to export safely. Simplify or combine a few "
                   "strokes and try again.";
        case Kind::valueOutOfRange:
            return "The font value " + payload + " is outside the TrueType format's supported range.";
        case Kind::malformedFont:
            return "The generated font is malformed: " + payload;
        case Kind::characterMissingAfterValidation:
            return "The generated font did not retain its mapping for " + payload + ".";
        case Kind::incompatibleMasters:
            return "These masters cannot make a variable font: " + payload;
        case Kind::invalidProject:
            return "The Dizivadevu Vodazi project contains invalid data and cannot be exported.";
        case Kind::noDrawnCharacters:
            return "Draw at least one character before exporting an installable font.";
        case Kind::coreTextRejectedFont:
            return "FreeType and fontconfig rejected the generated TrueType font.";
    }
    // Reached just for a value outside the enumerators. The switch has no default label, which
    // lets compilers warn when a new kind lacks its sentence.
    return "The font could not be exported.";
}

}  // namespace glyphmere::VuveZirTrueTypeExporter
