/*
 * Holds the rules for the two uses of a layer and its JSON form. A layer of an imported layout
 * goes through importedLayerProblem(), an entry of a canvas's artwork through artworkProblem();
 * the two differ on embedded data, styles and strokes, and share the frame check. Both stop at the
 * first broken rule and return a sentence for it. Reading JSON runs neither, so a layer that has
 * just been read may still break them.
 */
#include "spaces/document/ImportedLayer.hpp"

#include <cmath>

#include "platform/FiniteRange.hpp"
#include "spaces/document/SpacesCoding.hpp"
#include "spaces/document/SpacesText.hpp"

namespace glyphmere {
namespace {

bool isSixHexDigits(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // holds for non-ASCII bytes on many platforms.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Position, size and opacity, shared by imported and artwork layers.
bool frameIsSane(const ImportedLayer& layer) {
    // Positions may be negative, but a width or height of 0 fails, as the least size is 0.01.
    return finiteWithin(layer.x, -100'000, 100'000) && finiteWithin(layer.y, -100'000, 100'000) &&
           finiteWithin(layer.width, 0.01, 100'000) && finiteWithin(layer.height, 0.01, 100'000) &&
           finiteWithin(layer.opacity, 0, 1);
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// 16 * 1024 * 1024 bytes; exactly that many still pass.
constexpr std::size_t maximumArtworkBytes = 16'777'216;
constexpr unsigned char pngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

double ImportedLayer::visibleStrokeWidth() const {
    // Tests whether a width is present, not whether it is non-zero.
    return strokeColor && strokeWidth ? *strokeWidth : 0;
}

std::optional<std::string> ImportedLayer::importedLayerProblem() const {
    const std::string layer = "The layer " + quoted(name);
    if (!frameIsSane(*this)) return layer + " has a position, size or opacity out of range.";
    if (!finiteWithin(radius, 0, 10'000)) return layer + " has a corner radius outside 0 to 10,000.";
    if (strokeColor && !isSixHexDigits(*strokeColor)) {
        return layer + " has a stroke colour that is not six hexadecimal digits.";
    }
    if (strokeWidth) {
        if (!finiteWithin(*strokeWidth, 0, 1'000)) return layer + " has a stroke width outside 0 to 1,000.";
        // A width of 0 needs no colour, while 2 without a colour is refused. A colour without a
        // width passes and shows as width 0.
        if (*strokeWidth != 0 && !strokeColor) return layer + " has a stroke width but no stroke colour.";
    }
    if (!finiteWithin(strokeOpacity, 0, 1)) return layer + " has a stroke opacity outside 0 to 1.";
    if (artworkData) return layer + " carries embedded artwork, which belongs in the canvas artwork.";
    // From here on the rules concern text layers only; a shape has passed by now.
    if (style) {
        const std::string text = "The text layer " + quoted(name);
        // Presence alone counts: even a stroke width of 0, which a shape may have, is refused on a
        // text layer.
        if (strokeColor || strokeWidth || strokeOpacity) return text + " has a stroke.";
        if (!finiteWithin(style->size, 1, 1'000)) return text + " has a font size outside 1 to 1,000.";
        // size() counts UTF-8 bytes, so letters outside ASCII use up the limit faster: 100,001
        // two-byte letters make 200,002 bytes.
        if (style->text.size() > SpacesText::maximumTextBytes) {
            return text + " has a text longer than 200,000 bytes.";
        }
        if (!finiteWithin(style->tracking, -100, 100))
            return text + " has a letter spacing outside -100 to 100.";
        if (!finiteWithin(style->lineHeight, 1, 2'000))
            return text + " has a line height outside 1 to 2,000.";
        // Axis values have no range here, they need only be finite.
        for (const auto& [tag, value] : style->axes) {
            if (!std::isfinite(value))
                return text + " has a variation axis value that is not a finite number.";
        }
        if (!finiteWithin(style->paragraphSpacing, -1'000, 1'000) ||
            !finiteWithin(style->wordSpacing, -1'000, 1'000) || !finiteWithin(style->indent, -1'000, 1'000)) {
            return text + " has a paragraph spacing, word spacing or indent outside -1,000 to 1,000.";
        }
    }
    return std::nullopt;
}

std::optional<std::string> ImportedLayer::artworkProblem() const {
    if (name.empty()) return "An artwork layer has no name.";
    // Counted in characters, unlike the byte limit on a layer's text.
    if (SpacesText::characterCount(name) > 1'024)
        return "An artwork layer has a name longer than 1,024 characters.";
    const std::string artwork = "The artwork " + quoted(name);
    if (!artworkData) return artwork + " has no embedded image.";
    const auto& bytes = artworkData->bytes;
    if (bytes.size() > maximumArtworkBytes) return artwork + " is larger than 16 MB.";
    // The size test comes first so that std::equal has eight bytes to read. With 9 as the minimum,
    // a bare signature with nothing after it fails too. Only the signature is compared; the
    // picture is not decoded here.
    if (bytes.size() < 9 || !std::equal(std::begin(pngSignature), std::end(pngSignature), bytes.begin())) {
        return artwork + " is not a PNG image.";
    }
    if (!frameIsSane(*this)) return artwork + " has a position, size or opacity out of range.";
    // These are presence tests as well, so an opacity or width of 0 is refused like any other
    // value.
    if (style || strokeColor || strokeOpacity || strokeWidth)
        return artwork + " carries a text style or a stroke.";
    return std::nullopt;
}

void to_json(Json& out, const ImportedLayer& layer) {
    using SpacesCoding::finite;
    // Built aside so that a failure leaves `out` untouched.
    Json json = Json::object();
    json["id"] = layer.id;
    json["name"] = layer.name;
    json["x"] = finite(layer.x, "x");
    json["y"] = finite(layer.y, "y");
    json["width"] = finite(layer.width, "width");
    json["height"] = finite(layer.height, "height");
    json["color"] = layer.color;
    json["opacity"] = finite(layer.opacity, "opacity");
    json["radius"] = finite(layer.radius, "radius");
    // Absent optionals get no key at all, which keeps "not set" apart from a stored 0 or false.
    if (layer.style) json["style"] = *layer.style;
    if (layer.strokeColor) json["strokeColor"] = *layer.strokeColor;
    if (layer.strokeOpacity) json["strokeOpacity"] = finite(*layer.strokeOpacity, "strokeOpacity");
    if (layer.strokeWidth) json["strokeWidth"] = finite(*layer.strokeWidth, "strokeWidth");
    if (layer.artworkData) json["artworkData"] = *layer.artworkData;
    if (layer.artworkInFront) json["artworkInFront"] = *layer.artworkInFront;
    out = std::move(json);
}

void from_json(const Json& json, ImportedLayer& layer) {
    using namespace SpacesCoding;
    requireObject(json, "A layer");
    ImportedLayer result;
    result.id = text(json, "id");
    result.name = text(json, "name");
    result.x = number(json, "x");
    result.y = number(json, "y");
    result.width = number(json, "width");
    result.height = number(json, "height");
    result.color = text(json, "color");
    result.opacity = number(json, "opacity");
    result.radius = number(json, "radius");
    // A null style leaves the optional empty, which makes the layer a shape rather than a text.
    if (const Json& style = member(json, "style"); !style.is_null()) result.style = style.get<TypeStyle>();
    result.strokeColor = optionalText(json, "strokeColor");
    result.strokeOpacity = optionalNumber(json, "strokeOpacity");
    result.strokeWidth = optionalNumber(json, "strokeWidth");
    if (const Json& data = member(json, "artworkData"); !data.is_null())
        result.artworkData = data.get<Data>();
    result.artworkInFront = optionalBoolean(json, "artworkInFront");
    // Reached only when each member has been read; an exception before this leaves the caller's
    // layer unchanged.
    layer = std::move(result);
}

}  // namespace glyphmere
