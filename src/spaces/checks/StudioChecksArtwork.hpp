#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/checks/StudioChecks.hpp"
#include "spaces/document/ImportedLayer.hpp"
#include "spaces/document/TypeDirection.hpp"

namespace glyphmere::StudioChecks {

// What the imported shape and embedded artwork group records.
struct ArtworkValues {
    std::optional<std::size_t> shapeSelectedIndex;  // textLayerIndex with the Shape layer's id
    std::optional<std::size_t> noSelectionIndex;    // asked only when the first gave no index
    ImportedLayer decodedShape;                     // the Shape layer after a JSON round trip
    ImportedLayer pngLayer;                         // loaded from "artwork.png"
    ImportedLayer svgLayer;                         // loaded from "artwork.svg"
    TypeDirection artworkCanvas;
    TypeDirection roundTripped;  // decoded after both files were removed
    CanvasPlan artworkPlan;      // of the round-tripped canvas
    std::string placedPngLayerID;
};

const Rows<ArtworkValues>& artworkRows();

// Checks 606 to 643: the shape selection rule, shapes without strokes, PNG and SVG artwork
// in the fixture root, the JSON round trip without the files and the plan's image items.
// Keeps the Shape layer, the placed PNG layer, the round-tripped canvas and its plan.
void artworkGroup(Run& run);

// The Shape layer: "Shape", 0, 0, 100 × 100, colour "FFFFFF", nothing else.
ImportedLayer shapeLayer();

// A PNG of width × height pixels painted with one straight colour (components 0 to 1), drawn
// on an ARGB32 image surface and written by Cairo's PNG writer. Throws the direct failures
// "Could not create artwork fixture" and "Could not encode artwork fixture".
std::string filledPng(int width, int height, double red, double green, double blue, double alpha);

// The SVG fixture: 32 × 16 units holding one rect filled "#d44".
inline constexpr std::string_view artworkSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"16\" viewBox=\"0 0 32 16\">"
    "<rect width=\"32\" height=\"16\" fill=\"#d44\"/></svg>";

// True when the bytes are present and begin with the PNG signature.
bool startsAsPng(const std::optional<Data>& data);

// A value encoded to JSON text and decoded again.
template <class T>
T jsonRoundTrip(const T& value) {
    Json json = value;
    return Json::parse(json.dump()).template get<T>();
}

}  // namespace glyphmere::StudioChecks
