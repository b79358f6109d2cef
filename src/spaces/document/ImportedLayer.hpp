#pragma once
#include <optional>
#include <string>

#include "platform/Json.hpp"
#include "platform/Uuid.hpp"
#include "spaces/document/TypeStyle.hpp"

namespace glyphmere {

// One positioned rectangle of an imported layout (a text layer when it has a style, else
// a shape), or an embedded artwork layer of a canvas (PNG data, no style or stroke).
struct ImportedLayer {
    std::string id = makeUuid();
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string color;  // six hexadecimal digits; drawn with opacity as alpha
    double opacity = 1;
    double radius = 0;
    std::optional<TypeStyle> style;
    std::optional<std::string> strokeColor;
    std::optional<double> strokeOpacity;  // absent means 1
    std::optional<double> strokeWidth;
    std::optional<Data> artworkData;  // PNG bytes
    std::optional<bool> artworkInFront;

    // strokeWidth when both a stroke colour and a width are present, else 0.
    double visibleStrokeWidth() const;

    // The rules for a layer of an imported layout; nullopt when the layer passes.
    std::optional<std::string> importedLayerProblem() const;
    // The rules for an entry of a canvas's artwork layers; nullopt when it passes.
    std::optional<std::string> artworkProblem() const;
    bool isValidArtwork() const { return !artworkProblem(); }

    bool operator==(const ImportedLayer&) const = default;
};

void to_json(Json& json, const ImportedLayer& layer);
void from_json(const Json& json, ImportedLayer& layer);

}  // namespace glyphmere
