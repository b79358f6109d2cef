// Content edits of the board editor: reorders, nudges, artwork import, text edits, font
// drops and added roles, each committed to a real store.
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Locations.hpp"
#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardEditorContentTests {

using namespace glyphmere;

namespace {

// Builds an artwork layer whose id doubles as its name, so a test can tell layers apart by id
// alone. The bytes come from a fixture and stand in for the picture; position and size are given
// directly, not read from them.
ImportedLayer editorArtwork(const std::string& id, double x, double y, double width, double height) {
    ImportedLayer layer = test::layer(id, id, x, y, width, height);
    layer.artworkData = test::pngBytes(64);
    return layer;
}

// An imported canvas with one text layer and an artboard of width x height.
TypeDirection editorImportedCanvas(double width, double height) {
    // The canvas size and the layout size below are set from the same width and height, so the two
    // agree from the start.
    TypeDirection canvas = TypeDirection::make("Imported");
    canvas.canvas = CanvasKind::imported;
    canvas.width = width;
    ImportedLayer text = test::layer("text", "Title", 10, 10, 100, 40);
    // The style is what makes this a text layer. "box" gets none and so serves as the non-text
    // object in the tests below.
    text.style = canvas.style(TypeRole::heading);
    // Tests rely on this order: "text" is layers[0] and "box" is layers[1]. Layers that a test or
    // an edit appends come after them.
    canvas.importedLayout = ImportedLayout{width, height, {text, test::layer("box", "Box", 0, 0, 20, 20)}};
    return canvas;
}

// Writes a real w by h PNG in one flat colour, for imports that must read true pixel sizes. The
// name is used exactly as given, including the case of its extension. The drawing context is
// released before the surface is written, and the surface after it.
std::filesystem::path editorPNG(const std::filesystem::path& folder, const std::string& name, int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::filesystem::path file = folder / name;
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return file;
}

// Fixture for one board and one editor on it. A test calls start() first, acts through model, then
// reads the result back from the store, so an edit that stayed in the editor's working copy would
// not pass.
struct EditorContent : test::BoardEditorTest {
    // The board as it was opened. Later edits do not reach this copy; tests use it for ids, which
    // stay valid, and read current content through storedCanvas().
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    // Order matters: the canvases go in before the board is opened, and the board is opened before
    // an editor is asked for by its id. The board's selectedDirection is left as it was; a
    // selection that names no canvas edits the first one.
    void start(std::vector<TypeDirection> canvases) {
        board.directions = std::move(canvases);
        open(board);
        model = editor(board.id);
    }
    const TypeDirection& storedCanvas(std::size_t i = 0) { return stored(board.id)->directions[i]; }
    // Ids of the first canvas's stored artwork, in layer order. A canvas with no artwork list
    // gives an empty result instead of failing.
    std::vector<std::string> artworkOrder() {
        std::vector<std::string> ids;
        for (const ImportedLayer& l : storedCanvas().artworkLayers.value_or(std::vector<ImportedLayer>{}))
            ids.push_back(l.id);
        return ids;
    }
};

}  // namespace

TEST_F(EditorContent, ArtworkLayerReorders) {
    TypeDirection canvas = TypeDirection::make();
    canvas.artworkLayers = std::vector<ImportedLayer>{
        editorArtwork("A", 0, 0, 10, 10), editorArtwork("B", 0, 0, 10, 10), editorArtwork("C", 0, 0, 10, 10)};
    start({canvas});
    struct Case {
        std::string moved, target;
        bool before;
        std::vector<std::string> order;
    };
    // The cases run in sequence on one canvas, each starting from the order the last one left.
    // Moving A after C turns A B C into B C A, and A before B then gives A B C again. The two
    // refused moves at the end must leave C A B alone.
    const Case cases[] = {
        {"A", "C", false, {"B", "C", "A"}},
        {"A", "B", true, {"A", "B", "C"}},
        {"C", "A", true, {"C", "A", "B"}},
        {"C", "C", true, {"C", "A", "B"}},             // onto itself
        {"B", "Website:hero", true, {"C", "A", "B"}},  // onto what is not an artwork layer
    };
    for (const Case& c : cases) {
        model->moveSection(c.moved, c.target, c.before);
        EXPECT_EQ(artworkOrder(), c.order) << c.moved << " onto " << c.target;
    }
    EXPECT_EQ(model->selectedSection(), "C");  // the refused moves select nothing
    EXPECT_EQ(store->undoManager().undoActionName(), "Reorder Artwork");
    // Five moves were asked for but the last two were refused, so three steps remain.
    EXPECT_EQ(undoSteps(), 3u);
}

TEST_F(EditorContent, ImportedLayerReorders) {
    TypeDirection imported = editorImportedCanvas(600, 400);
    imported.importedLayout->layers.push_back(test::layer("third", "Third", 0, 0, 5, 5));
    start({imported});
    // With before set to false the layer lands behind its target: text, box, third becomes box,
    // third, text.
    model->moveSection("text", "third", false);
    const auto& layers = storedCanvas().importedLayout->layers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[2].id, "text");
    EXPECT_EQ(storedCanvas().importedLayout->width, 600);
    EXPECT_EQ(store->undoManager().undoActionName(), "Reorder Layers");

    // Onto itself it falls through to the sections: no step, but the layer is selected.
    model->moveSection("box", "box", true);
    EXPECT_EQ(model->selectedSection(), "box");
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(EditorContent, SectionReorderKeepsOnlyVisibleSections) {
    TypeDirection canvas = TypeDirection::make();
    start({canvas});
    // The section ids come from the computed plan, since a fresh canvas has no list of its own to
    // read here. At least three are needed so that two are still visible once one is hidden.
    const CanvasPlan plan = CanvasPlanCache::plan(model->direction());
    ASSERT_GE(plan.sections.size(), 3u);
    const std::string hidden = plan.sections[1].id;
    TypeBoard edited = model->board();
    edited.directions[0].hiddenSections = std::set<std::string>{hidden};
    model->setBoard(edited);
    model->save();
    const CanvasPlan shown = CanvasPlanCache::plan(model->direction());
    const std::string first = shown.sections.front().id;
    const std::string last = shown.sections.back().id;
    // Moves the first visible section behind the last. This writes an explicit sectionOrder built
    // from the visible sections, so the hidden id must be absent and the length must match the
    // plan taken after hiding.
    model->moveSection(first, last, false);
    ASSERT_TRUE(storedCanvas().sectionOrder);
    EXPECT_EQ(storedCanvas().sectionOrder->back(), first);
    EXPECT_EQ(std::count(storedCanvas().sectionOrder->begin(), storedCanvas().sectionOrder->end(), hidden),
              0);
    EXPECT_EQ(storedCanvas().sectionOrder->size(), shown.sections.size());
    EXPECT_EQ(store->undoManager().undoActionName(), "Reorder Sections");
}

TEST_F(EditorContent, AddedRoles) {
    TypeDirection wide = editorImportedCanvas(300, 400);
    TypeDirection narrow = editorImportedCanvas(40, 400);
    TypeDirection website = TypeDirection::make("Web");
    start({wide, narrow, website});

    // Without a target the text layer goes on top of the layout with a margin of 24 on both sides:
    // 300 - 2 * 24 = 252 wide.
    model->addRole(TypeRole::display, std::nullopt, false);
    const ImportedLayer& added = storedCanvas(0).importedLayout->layers.back();
    EXPECT_EQ(added.x, 24);
    EXPECT_EQ(added.y, 24);
    EXPECT_EQ(added.width, 252);
    EXPECT_EQ(added.height, 128);
    EXPECT_EQ(added.name, "Display");
    EXPECT_EQ(model->selectedSection(), added.id);
    EXPECT_EQ(store->undoManager().undoActionName(), "Add Text Layer");

    TypeBoard edited = model->board();
    // Changing the selected canvas in the working board is enough to redirect the next addRole; no
    // separate save is needed before it.
    edited.selectedDirection = narrow.id;
    model->setBoard(edited);
    model->addRole(TypeRole::caption, std::nullopt, false);
    // On a canvas 40 wide the same margins would leave 40 - 48 = -8, so the width is held at 1.
    EXPECT_EQ(storedCanvas(1).importedLayout->layers.back().width, 1);

    edited = model->board();
    edited.selectedDirection = website.id;
    model->setBoard(edited);
    // No target and an unknown target must act alike: the new section goes to the end and is
    // selected, even though before is true. The second pass runs on the canvas the first one
    // extended, so it checks the end again.
    for (const std::optional<std::string>& target :
         {std::optional<std::string>{}, std::optional<std::string>{"nope"}}) {
        model->addRole(TypeRole::mono, target, true);
        const CanvasPlan plan = CanvasPlanCache::plan(storedCanvas(2));
        EXPECT_EQ(plan.sections.back().id, *model->selectedSection());
        EXPECT_EQ(model->role(), TypeRole::mono);
        EXPECT_EQ(store->undoManager().undoActionName(), "Add Monospace");
    }
}

TEST_F(EditorContent, NudgesStopAtTheirLimitsEachAStepOfItsOwn) {
    TypeDirection imported = editorImportedCanvas(1000, 800);
    imported.artworkLayers = std::vector<ImportedLayer>{editorArtwork("art", 100, 100, 200, 100),
                                                        editorArtwork("wide", 0, 0, 1500, 100)};
    start({imported});
    // The limits for artwork are taken from the plan's artboard, so the expected values follow the
    // size the editor really clamps against.
    const CanvasSize artboard = CanvasPlanCache::plan(model->direction()).artboardSize;
    struct Case {
        std::string id;
        double dx, dy;
        double x, y;
    };
    // Positions carry over between cases. "art" goes from 100, 100 to 110, 95, then to the far
    // corner less its own size, then back to 0, 0. "text" starts at 10, 10, so -500 stops at 0
    // while y becomes 13, and y stays there in the last case.
    const Case cases[] = {
        {"art", 10, -5, 110, 95},     {"art", 5000, 5000, artboard.width - 200, artboard.height - 100},
        {"art", -5000, -5000, 0, 0},  {"wide", 50, 0, 0, 0},  // wider than the artboard: pinned at 0
        {"text", -500, 3, 0, 13},                             // an imported layer stops at 0
        {"text", 1e9, 0, 100000, 13},                         // and at 100000
    };
    std::size_t steps = 0;
    for (const Case& c : cases) {
        model->moveLayer(c.id, c.dx, c.dy);
        const TypeDirection& canvas = storedCanvas();
        // The id may belong to artwork or to an imported layer, so both lists are searched. The
        // pointer is looked up anew for each case because the nudge has just stored a new state.
        const ImportedLayer* layer = nullptr;
        for (const ImportedLayer& l : canvas.artworkLayers.value())
            if (l.id == c.id) layer = &l;
        for (const ImportedLayer& l : canvas.importedLayout->layers)
            if (l.id == c.id) layer = &l;
        ASSERT_TRUE(layer);
        EXPECT_DOUBLE_EQ(layer->x, c.x) << c.id << " " << c.dx;
        EXPECT_DOUBLE_EQ(layer->y, c.y) << c.id << " " << c.dy;
    }
    (void)steps;
    // Every nudge that moved something is its own step, though they came at once.
    EXPECT_EQ(undoSteps(), 5u);
}

TEST_F(EditorContent, ArtworkImportFitsPlacesAndSelects) {
    TypeDirection first = TypeDirection::make("First");
    // The import targets the second canvas while the first is being edited, which lets the checks
    // below show that a drop also switches the selection.
    start({first, editorImportedCanvas(1000, 800)});
    const std::string target = board.directions[1].id;
    const std::filesystem::path folder = Locations::makeTemporaryFolder("editor-artwork-");
    const std::filesystem::path big = editorPNG(folder, "big.png", 2000, 1000);
    // The upper-case extension checks that the file type is recognised regardless of case.
    const std::filesystem::path small = editorPNG(folder, "Small.PNG", 100, 100);

    // The drop point is the centre of the picture. 2000 x 1000 is scaled by 0.4 to 800 x 400,
    // keeping its proportions, so its corner lies at 500 - 400 = 100 and 400 - 200 = 200.
    model->importArtwork(big, target, {500, 400});
    ASSERT_FALSE(model->artworkImportError) << *model->artworkImportError;
    const ImportedLayer& fitted = storedCanvas(1).artworkLayers->back();
    EXPECT_DOUBLE_EQ(fitted.width, 800);
    EXPECT_DOUBLE_EQ(fitted.height, 400);
    EXPECT_DOUBLE_EQ(fitted.x, 100);
    EXPECT_DOUBLE_EQ(fitted.y, 200);
    EXPECT_EQ(stored(board.id)->selectedDirection, target);  // the canvas dropped on is selected
    EXPECT_TRUE(model->shownCanvasIDs.contains(target));
    EXPECT_EQ(model->selectedSection(), fitted.id);
    EXPECT_EQ(model->editorSession().inspectorTab(), "Arrangement");
    EXPECT_EQ(model->status, "Imported big as an image layer");
    EXPECT_EQ(store->undoManager().undoActionName(), "Import Artwork");

    // Near the corner the whole picture stays inside; a small one keeps its size.
    model->importArtwork(small, target, {995, 795});
    const ImportedLayer& corner = storedCanvas(1).artworkLayers->back();
    EXPECT_DOUBLE_EQ(corner.width, 100);
    EXPECT_DOUBLE_EQ(corner.x, 900);
    EXPECT_DOUBLE_EQ(corner.y, 700);

    // A rejected file changes nothing and names its problem.
    const std::filesystem::path text = folder / "notes.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import looks at the file.
    std::ofstream(text) << "hello";
    const TypeBoard before = model->board();
    model->importArtwork(text, target, {0, 0});
    EXPECT_EQ(model->artworkImportError, "Choose an SVG, PNG, JPEG, TIFF, HEIC, BMP, or GIF image.");
    EXPECT_EQ(model->board(), before);
    std::filesystem::remove_all(folder);
}

TEST_F(EditorContent, ArtworkBeyondTheLayerLimitIsRefusedWhenStored) {
    TypeDirection canvas = TypeDirection::make();
    std::vector<ImportedLayer> layers;
    // Fills the canvas to 128 layers with distinct ids, so the one import that follows would make
    // 129.
    for (int i = 0; i < 128; ++i) layers.push_back(editorArtwork("a" + std::to_string(i), 0, 0, 10, 10));
    canvas.artworkLayers = layers;
    start({canvas});
    const std::filesystem::path folder = Locations::makeTemporaryFolder("editor-artwork-");
    model->importArtwork(editorPNG(folder, "one.png", 10, 10), canvas.id, {5, 5});
    ASSERT_TRUE(model->artworkImportError);
    // The refusal comes from the store, and the editor passes on the store's own message. The
    // working board must fall back to 128 layers as well, or it would differ from what is stored.
    EXPECT_EQ(*model->artworkImportError, store->error());
    EXPECT_EQ(model->board().directions[0].artworkLayers->size(), 128u);
    std::filesystem::remove_all(folder);
}

TEST_F(EditorContent, CanvasTextEdits) {
    start({TypeDirection::make(), editorImportedCanvas(600, 400)});
    const std::string web = board.directions[0].id;
    const std::string imported = board.directions[1].id;
    std::optional<CanvasElement> element;
    // Picks a text that has both an id and a role. The loop does not stop at a match, so the last
    // one in the plan is used.
    for (const CanvasElement& e : CanvasPlanCache::plan(model->direction()).elements)
        if (e.isText() && e.textID && e.role) element = e;
    ASSERT_TRUE(element);

    // The limit is inclusive: 200,000 bytes are stored, while one more is refused with a status
    // message and leaves the earlier text in place.
    const std::string limit(200'000, 'a');
    model->editText(*element, limit, web);
    EXPECT_EQ(storedCanvas().textOverrides->at(*element->textID), limit);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Canvas Text");
    model->editText(*element, limit + "a", web);
    EXPECT_EQ(model->status, "Canvas text must be smaller than 200 KB");
    EXPECT_EQ(storedCanvas().textOverrides->at(*element->textID), limit);

    CanvasElement roleless = *element;
    roleless.role.reset();
    // Taken before the store is replaced: the accepted edit counts as one step and the refused one
    // adds nothing.
    const std::size_t steps = undoSteps();
    // A new store brings its own undo history, so the edits below are counted from zero. The
    // library must be pointed at it and the editor made again, since both were set up with the
    // previous store.
    store = makeStore();
    library.store = store.get();
    model = editor(board.id);
    model->editText(roleless, "ignored", web);
    CanvasElement layer;
    layer.sectionID = "text";
    // For an imported canvas the section id names the layer, and the text goes into that layer's
    // style instead of the canvas's textOverrides.
    model->editText(layer, "New title", imported);
    EXPECT_EQ(storedCanvas(1).importedLayout->layers[0].style->text, "New title");
    layer.sectionID = "box";  // not a text layer
    model->editText(layer, "No", imported);
    model->editText(layer, "No", "no such canvas");
    // Of the four edits sent to the new store, only "New title" counts. An element without a role,
    // a layer without text and an unknown canvas are passed over.
    EXPECT_EQ(undoSteps(), 1u);
    EXPECT_EQ(steps, 1u);
}

TEST_F(EditorContent, FontDrops) {
    start({TypeDirection::make(), editorImportedCanvas(600, 400)});
    library.installed = {"Inter-Regular"};
    // Axis and feature values kept by the library for this font. A drop carries them into the
    // style along with the font name, which the axes check below confirms.
    library.settings["Inter-Regular"] = {{{2003265652, 500}}, {{"ss01", 1}}};
    std::optional<CanvasElement> element;
    for (const CanvasElement& e : CanvasPlanCache::plan(model->direction()).elements)
        if (e.isText() && e.role == TypeRole::body) element = e;
    ASSERT_TRUE(element);

    // Two silent refusals: a font that is not installed, and an element with no role to change.
    // Neither sets a status nor leaves an undo step.
    EXPECT_FALSE(model->dropFont("Missing-Font", *element, board.directions[0].id));
    CanvasElement roleless = *element;
    roleless.role.reset();
    EXPECT_FALSE(model->dropFont("Inter-Regular", roleless, board.directions[0].id));
    EXPECT_EQ(model->status, "");
    EXPECT_FALSE(store->undoManager().canUndo());

    // Dropping on a text with a role changes the style of that role on the canvas, not just the
    // one element, and records one use of the font.
    ASSERT_TRUE(model->dropFont("Inter-Regular", *element, board.directions[0].id));
    const TypeStyle body = storedCanvas().style(TypeRole::body);
    EXPECT_EQ(body.fontName, "Inter-Regular");
    EXPECT_EQ(body.axes.at(2003265652), 500);
    EXPECT_EQ(model->status, "Changed font for the Body role");
    EXPECT_EQ(library.uses, std::vector<std::string>{"Inter-Regular"});
    EXPECT_EQ(store->undoManager().undoActionName(), "Drop Font");

    CanvasElement layer;
    layer.sectionID = "text";
    // On an imported canvas the element needs no role; its section id finds the text layer. This
    // is the second recorded use.
    ASSERT_TRUE(model->dropFont("Inter-Regular", layer, board.directions[1].id));
    EXPECT_EQ(model->status, "Changed font for this text layer");

    // Not stored: the board springs back and the drop reports false.
    failAllWrites();
    // A copy, not a reference, so that it still holds the state before the failed drop when it is
    // compared below.
    TypeDirection canvas = storedCanvas();
    // The body role already has Inter-Regular from the drop above, so another role is aimed at to
    // give the failing write a real change to carry.
    element->role = TypeRole::heading;
    EXPECT_FALSE(model->dropFont("Inter-Regular", *element, board.directions[0].id));
    allowWrites();
    EXPECT_EQ(model->status, "Font change could not be saved.");
    EXPECT_EQ(model->board().directions[0], canvas);
    EXPECT_EQ(library.uses.size(), 2u);  // a refused drop records no use
}

TEST_F(EditorContent, SelectingRolesAndTexts) {
    start({TypeDirection::make()});
    // Search text and inspector tab start at values that selectRole must change; otherwise the
    // checks on them would prove nothing.
    model->editorSession().setFontSearch("Inter");
    model->editorSession().setInspectorTab("Arrangement");
    model->selectRole(TypeRole::heading);
    EXPECT_EQ(model->role(), TypeRole::heading);
    EXPECT_EQ(model->editorSession().fontSearch(), "");
    EXPECT_EQ(model->editorSession().inspectorTab(), "Typography");
    ASSERT_TRUE(model->selectedText());
    EXPECT_EQ(model->selectedText()->role, TypeRole::heading);

    TypeBoard edited = model->board();
    edited.directions[0].canvas = CanvasKind::custom;
    // A custom canvas with a single body block has no text in the mono role. Selecting that role
    // must then clear the section and text selection left by the heading, so that nothing points
    // at a text of another role.
    edited.directions[0].blocks = std::vector<TypeRole>{TypeRole::body};
    model->setBoard(edited);
    model->selectRole(TypeRole::mono);  // no text carries it
    EXPECT_FALSE(model->selectedSection());
    EXPECT_FALSE(model->selectedTextID());
}

}  // namespace TypeBoardEditorContentTests
