#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirKerningGroup.hpp"
#include "letterform/document/VuveZirKerningPair.hpp"
#include "letterform/document/VuveZirMaster.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirRemixProvenance.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// One font project. glyphs, metrics, kerningGroups and kerningPairs are the working copy
// of the active master.
struct VuveZirProject {
    static constexpr const char* defaultName = "Untitled font";
    static constexpr const char* defaultPreviewText = "Hamburgefontsiv 0123";

    std::string id;
    std::string name = defaultName;
    std::vector<std::string> characters;  // the ordered character set
    VuveZirGlyphSet glyphs;
    VuveZirMetrics metrics;
    std::string previewText = defaultPreviewText;
    std::optional<VuveZirRemixProvenance> remixProvenance;
    std::optional<std::vector<VuveZirMaster>> masters;
    std::optional<std::string> activeMasterID;
    std::optional<std::vector<VuveZirKerningGroup>> kerningGroups;
    std::optional<std::vector<VuveZirKerningPair>> kerningPairs;
    std::optional<std::string> previewInkHex;  // six hexadecimal digits, no "#"

    // A new project with one empty glyph per character (the characters must be distinct);
    // a new random id when none is given.
    static VuveZirProject make(std::optional<std::string> id = std::nullopt, std::string name = defaultName,
                               std::vector<std::string> characters = starterCharacters());
    // A–Z, a–z, 0–9 and ". , ! ? & @ # - ' \" : ; ( )": 76 characters.
    static const std::vector<std::string>& starterCharacters();

    bool isValid() const;
    // The masters, the active master and the working copy's kerning and components.
    bool designIsValid() const;

    // The character's glyph with its components resolved, or nothing.
    std::optional<VuveZirGlyph> resolvedGlyph(const std::string& character) const;
    // The project with every resolvable composite resolved and without masters: what
    // previews and exporters read.
    VuveZirProject outputProject() const;
    // Characters of the set whose resolved glyph has artwork.
    int completedCount() const;

    double kerning(const std::string& left, const std::string& right) const;
    // Kerning expanded into character pairs over the given characters, sorted; throws
    // when more than 10,000 pairs would result.
    std::vector<VuveZirResolvedKern> resolvedKerning(const std::set<std::string>& characters) const;

    void captureActiveMaster();
    void addMaster(const std::string& name, double weight);
    void switchMaster(const std::string& id);

    bool operator==(const VuveZirProject&) const = default;
};

void to_json(Json& json, const VuveZirProject& project);
void from_json(const Json& json, VuveZirProject& project);

}  // namespace glyphmere
