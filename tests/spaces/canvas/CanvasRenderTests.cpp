#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/document/TypeDirection.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"
#include "support/TemporaryHome.hpp"

using namespace glyphmere;

namespace {

TypeDirection figmaCanvas() {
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
    picture.artworkData = test::solidPng(32, 20);
    layout.layers = {background, outline, title, picture};
    canvas.importedLayout = layout;
    return canvas;
}

}  // namespace

TEST(CanvasDrawing, RendersEveryCanvasKindToPng) {
    auto folder = test::outputFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    for (CanvasKind kind : allCanvasKinds) {
        TypeDirection canvas = kind == CanvasKind::imported ? figmaCanvas() : TypeDirection::make("Canvas");
        canvas.canvas = kind;
        if (kind != CanvasKind::imported) canvas.width = 1200;
        CanvasPlan plan(canvas);
        EXPECT_FALSE(plan.elements.empty()) << rawName(kind);
        std::string name = rawName(kind);
        std::replace(name.begin(), name.end(), ' ', '-');
        auto path = folder / ("canvas-" + name + ".png");
        CanvasDrawing::writePng(plan, path);
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
    TypeDirection narrow = TypeDirection::make("Narrow");
    narrow.width = 390;
    CanvasDrawing::writePng(CanvasPlan(narrow), folder / "canvas-Website-390.png");
    TypeDirection scaled = TypeDirection::make("Scaled");
    scaled.canvas = CanvasKind::poster;
    scaled.width = 700;
    scaled.canvasScale = 0.5;
    CanvasDrawing::writePng(CanvasPlan(scaled), folder / "canvas-Poster-700-half.png");
}
