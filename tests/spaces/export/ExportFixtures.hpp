#pragma once
#include <string>
#include <vector>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace glyphmere::test {

// A style in a font at a size with a text.
inline TypeStyle styleIn(std::string font, double size = 16, std::string text = "Text") {
    TypeStyle style;
    style.fontName = std::move(font);
    style.size = size;
    style.text = std::move(text);
    return style;
}

// A text layer named `name` (its section title) drawn in the style.
inline ImportedLayer textLayer(std::string id, std::string name, TypeStyle style) {
    ImportedLayer result = layer(std::move(id), std::move(name), 10, 10, 300, 40);
    result.style = std::move(style);
    return result;
}

// An imported Figma canvas of the layers, and embedded artwork layers drawn behind them.
inline TypeDirection importedCanvas(std::vector<ImportedLayer> layers,
                                    std::vector<ImportedLayer> artwork = {}) {
    TypeDirection canvas = TypeDirection::make("Imported");
    canvas.canvas = CanvasKind::imported;
    canvas.importedSource = ImportedLayoutSource::figma;
    canvas.width = 800;
    canvas.canvasWidth = 800;
    canvas.canvasHeight = 600;
    canvas.importedLayout = ImportedLayout{800, 600, std::move(layers)};
    if (!artwork.empty()) canvas.artworkLayers = std::move(artwork);
    return canvas;
}

// An artwork layer holding a small decodable picture.
inline ImportedLayer artworkLayer(std::string id) {
    ImportedLayer result = layer(id, id + ".png", 0, 0, 20, 20);
    result.artworkData = solidPng(4, 4);
    return result;
}

// A Custom layout canvas drawing one block per role given, each in its role style.
inline TypeDirection customCanvas(std::string name, std::vector<TypeRole> blocks) {
    TypeDirection canvas = TypeDirection::make(std::move(name));
    canvas.canvas = CanvasKind::custom;
    canvas.blocks = std::move(blocks);
    return canvas;
}

inline TypeBoard boardOf(std::string name, std::vector<TypeDirection> canvases) {
    TypeBoard board = TypeBoard::make();
    board.name = std::move(name);
    board.directions = std::move(canvases);
    return board;
}

}  // namespace glyphmere::test
