/*
 * Draws canvases to PNG files in the test output folder, so that a crash or an almost empty image
 * shows up as a failure and the pictures can be looked at afterwards. Each canvas goes through a
 * CanvasPlan, and CanvasDrawing writes that plan out. The test covers each kind in allCanvasKinds,
 * then a narrow canvas and a scaled poster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/TemporaryHome.hpp"
#include "spaces/CanvasDrawing.hpp"
#include "spaces/CanvasPlan.hpp"
#include "spaces/SpacesFixtures.hpp"
#include "spaces/TypeDirection.hpp"

using namespace glyphmere;

namespace {

// A tiny opaque 2x2 PNG.
Data twoByTwoPng() {
    const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00,
        0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x19, 0x18, 0x18, 0xFE,
        0x03, 0x00, 0x1D, 0xF2, 0x03, 0xFD, 0x5C, 0x8A, 0x36, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44,
        0xAE, 0x42, 0x60, 0x82};
    return Data{std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes))};
}

// Four layers give the renderer different things to draw: a filled band, a stroked box whose
// opacity is 0, styled text and a picture. They all lie within the 800 by 600 layout; the picture,
// for instance, ends at 740 across and 460 down.
TypeDirection importedCanvas() {
    TypeDirection canvas = TypeDirection::make("Imported");
    canvas.canvas = CanvasKind::imported;
    canvas.width = 800;
    canvas.importedSource = ImportedLayoutSource::figma;
    ImportedLayout layout;
    layout.width = 800;
    layout.height = 600;
    ImportedLayer background = test::layer("bg", "Background", 0, 0, 800, 220);
    background.color = "C59937";
    ImportedLayer outline = test::layer("box", "Box", 40, 260, 300, 200);
    outline.color = "FFFFFF";
    outline.opacity = 0;
    outline.strokeColor = "222222";
    outline.strokeWidth = 2;
    outline.radius = 12;
    ImportedLayer title = test::layer("title", "Title", 40, 40, 600, 20);
    title.color = "222222";
    TypeStyle style = canvas.style(TypeRole::heading);
    style.text = "An imported frame with its own layers";
    title.style = style;
    ImportedLayer picture = test::layer("picture", "Picture", 420, 260, 320, 200);
    picture.artworkData = twoByTwoPng();
    layout.layers = {background, outline, title, picture};
    canvas.importedLayout = layout;
    return canvas;
}

}  // namespace

TEST(CanvasDrawing, RendersEveryCanvasKindToPng) {
    auto folder = test::outputFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    for (CanvasKind kind : allCanvasKinds) {
        TypeDirection canvas = kind == CanvasKind::imported ? importedCanvas() : TypeDirection::make("Canvas");
        canvas.canvas = kind;
        // The imported canvas keeps its own 800, which matches the width of its layout.
        if (kind != CanvasKind::imported) canvas.width = 1200;
        CanvasPlan plan(canvas);
        EXPECT_FALSE(plan.elements.empty()) << rawName(kind);
        std::string name = rawName(kind);
        // Raw names may hold spaces, which become hyphens in the file name.
        std::replace(name.begin(), name.end(), ' ', '-');
        auto path = folder / ("canvas-" + name + ".png");
        CanvasDrawing::writePng(plan, path);
        // file_size throws when the file is absent, so a PNG that was not written fails here too.
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    // These last two images have no size check; they fail the test only if planning or writing
    // throws.
    TypeDirection narrow = TypeDirection::make("Narrow");
    narrow.width = 390;
    CanvasDrawing::writePng(CanvasPlan(narrow), folder / "canvas-Website-390.png");
    TypeDirection scaled = TypeDirection::make("Scaled");
    scaled.canvas = CanvasKind::poster;
    scaled.width = 700;
    scaled.canvasScale = 0.5;
    CanvasDrawing::writePng(CanvasPlan(scaled), folder / "canvas-Poster-700-half.png");
}
