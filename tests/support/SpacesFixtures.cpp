/*
 * Builds sample values for tests, from small pieces up to a whole studio state. A byte blob and a
 * basic layer feed an imported canvas with many of its fields filled in, and that canvas becomes
 * the selected direction of a board inside the state. Ids tie the parts together, so a renamed id
 * has to change wherever it is referenced.
 */
#include "support/SpacesFixtures.hpp"

namespace glyphmere::test {

// Only the eight-byte PNG signature is real; the rest is filler, so pngBytes(64) is 8 + 56 bytes
// and no decodable image. A length below 8 cuts the signature short.
Data pngBytes(std::size_t length) {
    Data data{{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}};
    data.bytes.resize(length, 0x42);
    return data;
}

ImportedLayer layer(std::string id, std::string name, double x, double y, double width, double height) {
    ImportedLayer result;
    result.id = std::move(id);
    result.name = std::move(name);
    result.x = x;
    result.y = y;
    result.width = width;
    result.height = height;
    result.color = "000000";
    return result;
}

TypeDirection fullImportedCanvas() {
    TypeDirection canvas = TypeDirection::make("Landing", {"Inter-Regular", "JetBrainsMono-Regular"});
    canvas.canvas = CanvasKind::imported;
    canvas.width = 1440;
    canvas.boardPosition = CanvasBoardPosition{120, 80.5};
    canvas.canvasScale = 0.75;
    canvas.canvasWidth = 1200;
    canvas.canvasHeight = 900;
    canvas.notes = "Headline pairs";
    canvas.blocks = std::vector<TypeRole>{TypeRole::display, TypeRole::body};
    canvas.addedBlocks = std::vector<LayoutBlock>{{"B1", TypeRole::caption}};
    // These entries refer to things defined elsewhere in this function: "headline" and "frame" are
    // layer ids, and B1 is the added block above.
    canvas.sectionOrder = std::vector<std::string>{"headline", "Figma layout:B1"};
    canvas.hiddenSections = std::set<std::string>{"frame"};

    TypeStyle layerStyle;
    layerStyle.fontName = "Inter-Bold";
    layerStyle.size = 48;
    layerStyle.text = "Hello / “world”";
    layerStyle.axes = {{2003265652, 650}};
    layerStyle.features = {{"ss01", 1}, {"kern", 0}};
    layerStyle.alignment = TextAlignmentOption::center;
    layerStyle.kerning = false;
    layerStyle.lineHeight = 56;
    layerStyle.paragraphSpacing = 4;
    layerStyle.wordSpacing = -1;
    layerStyle.indent = 12;
    layerStyle.casing = TextCaseOption::upper;
    layerStyle.underline = true;
    layerStyle.strikethrough = false;
    ImportedLayer text = layer("headline", "Headline", 40, 60, 800, 64);
    text.color = "111111";
    text.style = layerStyle;
    ImportedLayer shape = layer("frame", "Frame", 0, 0, 1200, 900);
    shape.color = "F4F1EA";
    shape.opacity = 0.9;
    shape.radius = 16;
    shape.strokeColor = "c59937";
    shape.strokeOpacity = 0.5;
    shape.strokeWidth = 2;
    // The layout size matches canvasWidth and canvasHeight, and the frame layer covers it fully.
    canvas.importedLayout = ImportedLayout{1200, 900, {text, shape}};

    ImportedLayer art = layer("art-1", "logo.png", 10, 10, 200, 100);
    art.artworkData = pngBytes(64);
    art.artworkInFront = true;
    canvas.artworkLayers = std::vector<ImportedLayer>{art};
    canvas.importedSource = ImportedLayoutSource::illustrator;
    canvas.importWarnings = std::vector<std::string>{"A font was substituted."};
    // Text and position overrides share one key, so both apply to the same item; the value
    // contains a line break.
    canvas.textOverrides = std::map<std::string, std::string>{{"Website:hero|Display|0", "Hi\nthere"}};
    canvas.textPositions =
        std::map<std::string, CanvasTextPosition>{{"Website:hero|Display|0", {-20, 35.25}}};
    return canvas;
}

StudioState sampleState() {
    TypeBoard board = TypeBoard::make();
    board.name = "Brand";
    board.directions.push_back(fullImportedCanvas());
    // Index 1 is the imported canvas only because make() is expected to supply one direction
    // before the push_back.
    board.selectedDirection = board.directions[1].id;
    board.candidates = {"Inter-Regular", "Cantarell-Regular"};
    // The checkpoint is built from the starting direction, not the selected one. The fraction .125
    // is exact in binary, so the literal itself carries no rounding.
    board.checkpoints = std::vector<DirectionCheckpoint>{
        {"8C1D2E3F-0000-4000-8000-000000000001", Date{787'363'200.125}, board.directions[0]}};

    DesignSpace first = DesignSpace::make();
    first.name = "Zirazav Ozozav";
    // The board is copied here, so finish editing it before this line.
    first.boards = {board, TypeBoard::make()};
    DesignSpace second = DesignSpace::make();

    StudioState state;
    state.spaces = {first, second};
    // Both selections point at the filled-in entries; the second space stays as make() left it.
    state.selectedSpace = first.id;
    state.selectedBoard = board.id;
    return state;
}

}  // namespace glyphmere::test
