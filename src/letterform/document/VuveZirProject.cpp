/*
 * Creates, checks and converts whole projects. make() builds a project with one empty glyph per
 * character, and from_json fills one from stored data; neither calls isValid(), so a caller that
 * needs the limits kept must do so. isValid() runs its own checks on name, characters, metrics and
 * preview, and calls designIsValid() for the drawing and kerning.
 */
#include "letterform/document/VuveZirProject.hpp"

#include <unordered_set>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirText.hpp"
#include "platform/Uuid.hpp"

namespace glyphmere {
namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

// The list is built on the first call and shared afterwards. The loop makes one string per char,
// which works because all of the characters are ASCII; a character of several UTF-8 bytes would be
// split into broken pieces.
const std::vector<std::string>& VuveZirProject::starterCharacters() {
    static const std::vector<std::string> characters = [] {
        const std::string all =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!?&@#-'\":;()";
        std::vector<std::string> list;
        for (char c : all) list.emplace_back(1, c);
        return list;
    }();
    return characters;
}

// A given id is taken as it is, without a check. Metrics and the other members not set here keep
// their defaults.
VuveZirProject VuveZirProject::make(std::optional<std::string> id, std::string name,
                                    std::vector<std::string> characters) {
    VuveZirProject project;
    project.id = id ? std::move(*id) : makeUuid();
    project.name = std::move(name);
    for (const std::string& character : characters) {
        VuveZirGlyph glyph;
        glyph.character = character;
        // emplace keeps the first glyph for a repeated character, so {"A", "A"} gives one glyph
        // but two list entries, which isValid() then refuses.
        project.glyphs.emplace(character, std::move(glyph));
    }
    // Moved only after the loop, which still reads the strings.
    project.characters = std::move(characters);
    return project;
}

bool VuveZirProject::isValid() const {
    if (VuveZirText::isBlank(name) || VuveZirText::characterCount(name) > 200) return false;
    if (characters.empty() || characters.size() > 2000) return false;
    std::unordered_set<std::string> seen;
    seen.reserve(characters.size());
    for (const std::string& character : characters) {
        if (!VuveZirText::isOneCharacter(character)) return false;
        // Characters are compared in canonical form, so two spellings of the same character count
        // as a duplicate even when their bytes differ.
        if (!seen.insert(VuveZirText::canonical(character)).second) return false;
    }
    if (!metrics.isValid()) return false;
    // Only the upper limit applies; an empty preview text is valid.
    if (VuveZirText::characterCount(previewText) > 2000) return false;
    // The glyphs themselves are checked once, with the kerning, by designIsValid().
    if (remixProvenance && !remixProvenance->isValid()) return false;
    if (!designIsValid()) return false;
    // The colour is six hex digits in either case, without a "#": "1A2b3C" passes, while "#1A2B3"
    // has the right length but fails on its first character.
    if (previewInkHex) {
        if (previewInkHex->size() != 6) return false;
        for (char c : *previewInkHex) {
            if (!isHexDigit(c)) return false;
        }
    }
    return true;
}

void to_json(Json& json, const VuveZirProject& project) {
    json = Json::object();
    json["id"] = project.id;
    json["name"] = project.name;
    json["characters"] = project.characters;
    json["glyphs"] = project.glyphs;
    json["metrics"] = project.metrics;
    json["previewText"] = project.previewText;
    VuveZirCoding::setOptional(json, "remixProvenance", project.remixProvenance);
    VuveZirCoding::setOptional(json, "masters", project.masters);
    VuveZirCoding::setOptional(json, "activeMasterID", project.activeMasterID);
    VuveZirCoding::setOptional(json, "kerningGroups", project.kerningGroups);
    VuveZirCoding::setOptional(json, "kerningPairs", project.kerningPairs);
    VuveZirCoding::setOptional(json, "previewInkHex", project.previewInkHex);
}

// Members are assigned one by one, so an error partway leaves the earlier ones already replaced in
// the target.
void from_json(const Json& json, VuveZirProject& project) {
    using namespace VuveZirCoding;
    requireObject(json, "a project");
    project.id = requiredUuid(json, "id");
    project.name = requiredText(json, "name");
    project.characters = textList(requiredArray(json, "characters"), "characters");
    project.glyphs = decodeVuveZirGlyphSet(requiredObjectMember(json, "glyphs"), "glyphs");
    project.metrics = requiredObjectMember(json, "metrics").get<VuveZirMetrics>();
    project.previewText = requiredText(json, "previewText");
    // A null pointer here means there is no provenance to read, and the member is reset to empty.
    const Json* provenance = optionalMember(json, "remixProvenance");
    project.remixProvenance =
        provenance ? std::optional(provenance->get<VuveZirRemixProvenance>()) : std::nullopt;
    project.masters = optionalList<VuveZirMaster>(json, "masters");
    // The id is read on its own; it is not matched against the masters here.
    project.activeMasterID = optionalUuid(json, "activeMasterID");
    project.kerningGroups = optionalList<VuveZirKerningGroup>(json, "kerningGroups");
    project.kerningPairs = optionalList<VuveZirKerningPair>(json, "kerningPairs");
    project.previewInkHex = optionalText(json, "previewInkHex");
}

}  // namespace glyphmere
