#pragma once
#include <string>

#include "platform/Error.hpp"

namespace glyphmere {

namespace ErrorDomain {
inline constexpr const char* fontExport = "Glyphmere.FontExport";
}

namespace VuveZirTrueTypeExporter {

// The one failure of every font export. The first six kinds carry one text (a character,
// the words naming a value, or a detail); what() is the complete user sentence.
class ExportError : public Error {
public:
    enum class Kind {
        openContours,
        glyphTooComplex,
        valueOutOfRange,
        malformedFont,
        characterMissingAfterValidation,
        incompatibleMasters,
        invalidProject,
        noDrawnCharacters,
        coreTextRejectedFont,
    };

    ExportError(Kind kind, std::string payload = {});

    static ExportError openContours(const std::string& character) { return {Kind::openContours, character}; }
    static ExportError glyphTooComplex(const std::string& character) {
        return {Kind::glyphTooComplex, character};
    }
    static ExportError valueOutOfRange(const std::string& words) { return {Kind::valueOutOfRange, words}; }
    static ExportError malformedFont(const std::string& detail) { return {Kind::malformedFont, detail}; }
    static ExportError characterMissingAfterValidation(const std::string& character) {
        return {Kind::characterMissingAfterValidation, character};
    }
    static ExportError incompatibleMasters(const std::string& detail) {
        return {Kind::incompatibleMasters, detail};
    }
    static ExportError invalidProject() { return {Kind::invalidProject}; }
    static ExportError noDrawnCharacters() { return {Kind::noDrawnCharacters}; }
    static ExportError coreTextRejectedFont() { return {Kind::coreTextRejectedFont}; }

    Kind kind() const noexcept { return kind_; }
    // The character, words or detail of the first six kinds; empty for the others.
    const std::string& payload() const noexcept { return payload_; }

    bool operator==(const ExportError& other) const {
        return kind_ == other.kind_ && payload_ == other.payload_;
    }

    static std::string message(Kind kind, const std::string& payload);

private:
    Kind kind_;
    std::string payload_;
};

}  // namespace VuveZirTrueTypeExporter
}  // namespace glyphmere
