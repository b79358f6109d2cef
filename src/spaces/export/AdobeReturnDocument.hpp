#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.hpp"

namespace glyphmere {

// The return document ("quillnest-adobe-return", version 1) that the Adobe return bridge
// script writes: Illustrator artboards or InDesign pages with their text frames and simple
// shapes as axis-aligned rectangles in points, y downwards from the canvas's top edge.
// Colours are sRGB components and alpha from 0 to 1.

struct AdobeReturnColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
    bool operator==(const AdobeReturnColor&) const = default;
};

struct AdobeReturnLayer {
    std::string kind;  // "text" or "shape"
    std::string name;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    AdobeReturnColor color;  // fill of a shape, text colour of a frame; alpha is the opacity
    std::optional<double> radius;
    std::optional<AdobeReturnColor> stroke;
    std::optional<double> strokeWidth;
    std::optional<std::string> text;
    std::optional<std::string> fontName;
    std::optional<std::string> fontFamily;
    std::optional<std::string> fontStyle;
    std::optional<double> fontSize;
    std::optional<double> lineHeight;
    std::optional<double> trackingPoints;
    std::optional<double> trackingThousandths;
    std::optional<std::string> alignment;
    std::optional<double> paragraphSpacing;
    std::optional<double> wordSpacing;
    std::optional<double> firstLineIndent;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;
    std::optional<bool> kerning;
    std::optional<std::map<std::string, double>> axes;
    std::optional<std::map<std::string, std::int64_t>> features;
    std::optional<std::vector<std::string>> warnings;
    bool operator==(const AdobeReturnLayer&) const = default;
};

struct AdobeReturnCanvas {
    std::string name;
    double width = 0;
    double height = 0;
    AdobeReturnColor paper;  // alpha carried, not used
    std::vector<AdobeReturnLayer> layers;
    std::optional<std::vector<std::string>> warnings;
    bool operator==(const AdobeReturnCanvas&) const = default;
};

struct AdobeReturnDocument {
    std::string format;
    std::int64_t version = 0;
    std::string sourceApplication;  // "Illustrator" or "InDesign"
    std::string name;               // the Adobe document's name without its extension
    std::vector<AdobeReturnCanvas> canvases;
    std::optional<std::vector<std::string>> warnings;
    bool operator==(const AdobeReturnDocument&) const = default;
};

// Encoding with keys equal to the field names; absent optional fields are left out.
// Reading goes through AdobeTypeSystemReturnBridge::decode.
void to_json(Json& json, const AdobeReturnColor& color);
void to_json(Json& json, const AdobeReturnLayer& layer);
void to_json(Json& json, const AdobeReturnCanvas& canvas);
void to_json(Json& json, const AdobeReturnDocument& document);

}  // namespace glyphmere
