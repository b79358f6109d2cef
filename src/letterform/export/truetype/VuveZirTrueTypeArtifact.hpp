#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphmere {

// One exported font: the complete file and what describes it.
struct VuveZirTrueTypeArtifact {
    std::vector<std::uint8_t> data;
    std::string familyName;
    std::string postScriptName;
    std::string suggestedFilename;
    // Every mapped character in glyph order: " " first, then the drawn ones by scalar.
    std::vector<std::string> mappedCharacters;
    // The project's characters the font leaves out, in the project's order.
    std::vector<std::string> skippedCharacters;
    std::vector<std::string> warnings;

    bool operator==(const VuveZirTrueTypeArtifact&) const = default;

    std::size_t exportedCharacterCount() const { return mappedCharacters.size(); }
    // The drawn characters in the font (every mapped character but the blank space).
    std::size_t exportedArtworkCharacterCount() const;

    // Writes data atomically: the destination holds either its old bytes or the whole font.
    void write(const std::filesystem::path& path) const;
};

// What an export would map and leave out, for the export review.
struct VuveZirTrueTypeExportScope {
    std::vector<std::string> mappedArtworkCharacters;
    std::vector<std::string> skippedCharacters;
    bool operator==(const VuveZirTrueTypeExportScope&) const = default;
};

// The platform's reading of a finished font.
struct VuveZirFontValidation {
    std::string familyName;
    std::string postScriptName;
    long glyphCount = 0;
    std::vector<std::string> verifiedCharacters;
    bool operator==(const VuveZirFontValidation&) const = default;
};

// One file of an SVG glyph set.
struct VuveZirSVGExportArtifact {
    std::string character;
    std::string suggestedFilename;
    std::vector<std::uint8_t> data;
    bool operator==(const VuveZirSVGExportArtifact&) const = default;
};

}  // namespace glyphmere
