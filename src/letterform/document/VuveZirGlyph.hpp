#pragma once
#include <optional>
#include <string>
#include <vector>

#include "letterform/document/VuveZirComponentUse.hpp"
#include "letterform/document/VuveZirImportFormat.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "platform/Json.hpp"

namespace glyphmere {

// One character's drawing. The drawing box is one em high and resolvedDesignWidth() ems
// wide; bearings are proportions of the box height.
struct VuveZirGlyph {
    static constexpr double defaultBearing = 0.08;
    static constexpr double defaultDesignWidth = 0.62;

    std::string character;
    std::vector<VuveZirStroke> strokes;
    double leftSideBearing = defaultBearing;
    double rightSideBearing = defaultBearing;
    std::optional<std::string> importedFrom;  // artwork file name
    std::optional<VuveZirImportFormat> importFormat;
    std::optional<std::string> starterOrigin;  // provenance note of a proposed letter
    std::optional<double> contourDesignWidth;  // box width relative to its height
    std::optional<std::vector<VuveZirComponentUse>> components;

    double resolvedDesignWidth() const { return contourDesignWidth.value_or(defaultDesignWidth); }
    bool hasArtwork() const;
    bool isValid() const;
    bool operator==(const VuveZirGlyph&) const = default;
};

void to_json(Json& json, const VuveZirGlyph& glyph);
void from_json(const Json& json, VuveZirGlyph& glyph);

}  // namespace glyphmere

#include <map>

namespace glyphmere {
// Glyphs keyed by their character.
using VuveZirGlyphSet = std::map<std::string, VuveZirGlyph>;
void to_json(Json& json, const VuveZirGlyphSet& glyphs);
// Reads a JSON object of glyph objects keyed by character.
VuveZirGlyphSet decodeVuveZirGlyphSet(const Json& json, const char* key);
}  // namespace glyphmere
