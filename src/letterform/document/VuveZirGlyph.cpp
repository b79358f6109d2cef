/*
 * Tells whether a glyph holds any drawing and whether its values keep their limits, and moves
 * glyphs and whole glyph sets to and from JSON. A set is read by decodeVuveZirGlyphSet, which
 * builds its glyphs through the glyph's from_json, and that in turn reads the strokes and
 * component uses. Reading does not apply the limits, so a glyph that was read without error can
 * still fail isValid().
 */
#include "letterform/document/VuveZirGlyph.hpp"

#include <cmath>

#include "letterform/document/VuveZirCoding.hpp"
#include "letterform/document/VuveZirDistinctIds.hpp"
#include "letterform/document/VuveZirText.hpp"

namespace glyphmere {

// Lists that are present but empty count as no drawing, so a stroke without points, contours and
// vector paths does not make the glyph drawn.
bool VuveZirGlyph::hasArtwork() const {
    if (components && !components->empty()) return true;
    for (const VuveZirStroke& stroke : strokes) {
        if (!stroke.points.empty()) return true;
        if (stroke.contours && !stroke.contours->empty()) return true;
        if (stroke.vectorPaths && !stroke.vectorPaths->empty()) return true;
    }
    return false;
}

bool VuveZirGlyph::isValid() const {
    if (components) {
        if (components->size() > 16) return false;
        for (const VuveZirComponentUse& use : *components) {
            if (!use.isValid()) return false;
        }
        // The cap above keeps this list at 16 uses, so distinctIds compares them pairwise, at most
        // 120 times. The lambda returns a reference because distinctIds stores views of the ids
        // when a list is long, and views of returned copies would dangle.
        if (!distinctIds(*components,
                         [](const VuveZirComponentUse& use) -> const std::string& { return use.id; })) {
            return false;
        }
    }
    if (!VuveZirText::isOneCharacter(character)) return false;
    if (strokes.size() > 10000) return false;
    for (const VuveZirStroke& stroke : strokes) {
        if (!stroke.isValid()) return false;
    }
    // The range tests alone would let NaN through, since NaN < 0.02 and NaN > 3 are both false.
    // The limits themselves pass, and so does an absent width.
    if (contourDesignWidth &&
        (!std::isfinite(*contourDesignWidth) || *contourDesignWidth < 0.02 || *contourDesignWidth > 3)) {
        return false;
    }
    auto bearingIsValid = [](double b) { return std::isfinite(b) && b >= 0 && b <= 0.4; };
    if (!bearingIsValid(leftSideBearing) || !bearingIsValid(rightSideBearing)) return false;
    if (starterOrigin &&
        (VuveZirText::isBlank(*starterOrigin) || VuveZirText::characterCount(*starterOrigin) > 160)) {
        return false;
    }
    // File name and format go together: both absent is accepted, one without the other fails, and
    // so does an empty file name.
    if (importedFrom) {
        if (importedFrom->empty() || !importFormat) return false;
    } else if (importFormat) {
        return false;
    }
    return true;
}

void to_json(Json& json, const VuveZirGlyph& glyph) {
    json = Json::object();
    json["character"] = glyph.character;
    Json strokes = Json::array();
    for (const VuveZirStroke& stroke : glyph.strokes) strokes.push_back(stroke);
    json["strokes"] = std::move(strokes);
    json["leftSideBearing"] = glyph.leftSideBearing;
    json["rightSideBearing"] = glyph.rightSideBearing;
    VuveZirCoding::setOptional(json, "importedFrom", glyph.importedFrom);
    VuveZirCoding::setOptional(json, "importFormat", glyph.importFormat);
    VuveZirCoding::setOptional(json, "starterOrigin", glyph.starterOrigin);
    VuveZirCoding::setOptional(json, "contourDesignWidth", glyph.contourDesignWidth);
    // An empty list is still written as an empty array; only an absent one leaves the key out.
    if (glyph.components) {
        Json uses = Json::array();
        for (const VuveZirComponentUse& use : *glyph.components) uses.push_back(use);
        json["components"] = std::move(uses);
    }
}

void from_json(const Json& json, VuveZirGlyph& glyph) {
    using namespace VuveZirCoding;
    requireObject(json, "a glyph");
    glyph.character = requiredText(json, "character");
    glyph.strokes = requiredList<VuveZirStroke>(json, "strokes");
    glyph.leftSideBearing = requiredNumber(json, "leftSideBearing");
    glyph.rightSideBearing = requiredNumber(json, "rightSideBearing");
    glyph.importedFrom = optionalText(json, "importedFrom");
    const Json* format = optionalMember(json, "importFormat");
    glyph.importFormat =
        format ? std::optional<VuveZirImportFormat>(format->get<VuveZirImportFormat>()) : std::nullopt;
    glyph.starterOrigin = optionalText(json, "starterOrigin");
    glyph.contourDesignWidth = optionalNumber(json, "contourDesignWidth");
    glyph.components = optionalList<VuveZirComponentUse>(json, "components");
}

}  // namespace glyphmere

namespace glyphmere {

void to_json(Json& json, const VuveZirGlyphSet& glyphs) {
    json = Json::object();
    for (const auto& [character, glyph] : glyphs) json[character] = glyph;
}

// The key argument only names the value in the error text; nothing is looked up with it. Each map
// key is the JSON member name and is not compared with the character stored in the glyph.
VuveZirGlyphSet decodeVuveZirGlyphSet(const Json& json, const char* key) {
    if (!json.is_object()) VuveZirCoding::fail(std::string("The value of \"") + key + "\" is not an object.");
    VuveZirGlyphSet glyphs;
    for (auto it = json.begin(); it != json.end(); ++it)
        glyphs.emplace(it.key(), it.value().get<VuveZirGlyph>());
    return glyphs;
}

}  // namespace glyphmere
