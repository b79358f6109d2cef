// The canvas-alignment panel, the selected shape's appearance and the pairing against a real
// store: frames aligned at a canvas scale and on a resized imported artboard, the reset of a
// moved frame, the shape bindings' clamps, couplings and radius limit, and applying a pairing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/inspector/StudioPairing.hpp"
#include "spaces/inspector/StudioParagraphPanel.hpp"
#include "spaces/inspector/StudioShapeAppearance.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/SpacesFixtures.hpp"

namespace StudioArrangementPanelTests {

using namespace glyphmere;

namespace {

namespace Align = StudioCanvasAlignmentPanel;
namespace Shape = StudioShapeAppearance;

// Drives the alignment, shape and pairing functions through an editor model and checks what
// reaches the store. A test fills in board, calls start, sets a selection, makes an edit and reads
// the result through storedCanvas, the undo manager or the model's status. For another board it
// assigns board and calls start again, but the session's selection can outlive that call and has
// to be set anew. Moving clock between edits decides whether they may be joined by time, which
// lets undoSteps show what was recorded as a step of its own.
struct ArrangementPanels : test::BoardEditorTest {
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    void start() {
        open(board);
        model = editor(board.id);
    }
    // Reads the saved board, not the model's. An edit replaces that board, so copy the canvas or
    // call this again instead of keeping the reference across an edit.
    const TypeDirection& storedCanvas() { return stored(board.id)->directions[0]; }
};

// An imported canvas whose selected shape is a w × h rectangle with radius r.
TypeDirection shapeCanvas(double w, double h, double r, ImportedLayoutSource source) {
    // Layer 1 of the fixture is the one the tests select as section "frame". Its stroke fields are
    // cleared so that the tests begin with a shape without stroke.
    TypeDirection canvas = test::fullImportedCanvas();
    ImportedLayer& frame = canvas.importedLayout->layers[1];
    frame.width = w;
    frame.height = h;
    frame.radius = r;
    frame.strokeColor.reset();
    frame.strokeWidth.reset();
    frame.strokeOpacity.reset();
    canvas.importedSource = source;
    return canvas;
}

}  // namespace

TEST_F(ArrangementPanels, AlignmentAtScaleTwoStoresUnscaledOrigins) {
    // The arithmetic: a 100-wide frame at plan x 40 against a plan 800 wide, scale 2.
    const CanvasPoint origin = CanvasAlignment::savedOrigin(
        StudioCanvasAlignment::right, CanvasRect{40, 30, 100, 20}, CanvasSize{800, 600}, 2);
    // Right puts x at 800 − 100 = 700 on the plan, which scale 2 stores as 350; y is not aligned,
    // and 30 is stored as 15.
    EXPECT_EQ(origin.x, 350);
    EXPECT_EQ(origin.y, 15);

    board.directions[0].width = 400;
    board.directions[0].canvasScale = 2;
    start();
    // On a laid-out canvas nothing is aligned without a selected text: the call returns false and
    // leaves no undo step. An imported canvas differs, as there the edited text layer is taken.
    EXPECT_FALSE(Align::alignmentElement(*model));
    EXPECT_EQ(Align::note(*model), Align::selectNote);
    EXPECT_FALSE(Align::alignElement(*model, StudioCanvasAlignment::left));
    EXPECT_FALSE(store->undoManager().canUndo());

    const std::optional<CanvasElement> text = test::firstText(model->direction(), TypeRole::display);
    ASSERT_TRUE(text);
    model->selectText(*text);
    ASSERT_TRUE(Align::alignmentElement(*model));
    EXPECT_EQ(Align::note(*model), Align::movesNote);
    EXPECT_FALSE(Align::showsReset(*model));
    // Taken before the move, because a frame at the edge can widen the plan and the expected x
    // rests on the width at the time of the call.
    const CanvasSize plan = CanvasPlanCache::plan(model->direction()).size;
    ASSERT_TRUE(Align::alignElement(*model, StudioCanvasAlignment::right));
    const CanvasTextPosition stored = storedCanvas().textPositions->at(*text->textID);
    EXPECT_DOUBLE_EQ(stored.x, (plan.width - text->rect.width) / 2);
    EXPECT_DOUBLE_EQ(stored.y, text->rect.y / 2);
    EXPECT_EQ(store->undoManager().undoActionName(), "Align right");
    EXPECT_EQ(Align::buttonTitle(StudioCanvasAlignment::left), "Align left to canvas");

    // Twice to the same edge: saved again, no new step (the frame at the edge widening the laid-out
    // canvas does not push it further).
    clock += 5;
    Align::alignElement(*model, StudioCanvasAlignment::right);
    const CanvasTextPosition again = storedCanvas().textPositions->at(*text->textID);
    EXPECT_EQ(again, stored) << again.x << "," << again.y << " vs " << stored.x << "," << stored.y;
    Align::alignElement(*model, StudioCanvasAlignment::bottom);
    const CanvasTextPosition corner = storedCanvas().textPositions->at(*text->textID);
    clock += 5;
    Align::alignElement(*model, StudioCanvasAlignment::bottom);
    EXPECT_EQ(storedCanvas().textPositions->at(*text->textID), corner);
    // One step for right and one for bottom. The repeats came after the clock had moved on by 5,
    // so they were not merely joined to the step before: they added none.
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(ArrangementPanels, ResetFramePositionComesAndGoes) {
    start();
    const std::optional<CanvasElement> text = test::firstText(model->direction(), TypeRole::display);
    ASSERT_TRUE(text);
    model->selectText(*text);
    Align::alignElement(*model, StudioCanvasAlignment::bottom);
    ASSERT_TRUE(Align::showsReset(*model));
    Align::resetFramePosition(*model);
    // The reset takes out the text's entry instead of storing a new origin, and with it the offer
    // of a reset goes. The map itself has to remain, as it is dereferenced here.
    EXPECT_FALSE(storedCanvas().textPositions->contains(*text->textID));
    EXPECT_EQ(store->undoManager().undoActionName(), "Reset Text Position");
    EXPECT_FALSE(Align::showsReset(*model));
}

TEST_F(ArrangementPanels, ImportedAlignmentMovesTheLayerWithinTheResizedArtboard) {
    // Stored width 1440, artboard resized to 1200 × 900, scale 0.75.
    board.directions = {test::fullImportedCanvas()};
    board.selectedDirection = board.directions[0].id;
    start();
    // Nothing selected: the edited text layer.
    const std::optional<CanvasElement> element = Align::alignmentElement(*model);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->sectionID, "headline");
    const TypeDirection canvas = model->direction();  // a copy: aligning replaces the board
    const double s = *canvas.canvasScale;
    // 0.75 × 1200 = 900 and 0.75 × 900 = 675: layers are stored in artboard units, while the
    // extent and the element's rect are scaled.
    const CanvasSize artboard{s * *canvas.canvasWidth, s * *canvas.canvasHeight};
    EXPECT_EQ(Align::canvasExtent(canvas, *element), artboard);
    ASSERT_TRUE(Align::alignElement(*model, StudioCanvasAlignment::right));
    const ImportedLayer& moved = storedCanvas().importedLayout->layers[0];
    EXPECT_DOUBLE_EQ(moved.x, (artboard.width - element->rect.width) / s);
    // The stored width of 1440 would put the edge at 1080 instead of 900, which moves x by 180 /
    // 0.75 = 240; the tolerance of 1 rules that out.
    EXPECT_GT(std::fabs(moved.x - (s * canvas.width - element->rect.width) / s), 1);  // not the old edge
    EXPECT_DOUBLE_EQ(moved.y, element->rect.y / s);
    Align::alignElement(*model, StudioCanvasAlignment::bottom);
    EXPECT_DOUBLE_EQ(storedCanvas().importedLayout->layers[0].y,
                     (artboard.height - element->rect.height) / s);
    // A copy, as the next alignment replaces the stored board. The layer already sits at the right
    // and bottom edges, so right again must change nothing.
    const ImportedLayer atCorner = storedCanvas().importedLayout->layers[0];
    clock += 5;
    Align::alignElement(*model, StudioCanvasAlignment::right);  // again: it stays put
    EXPECT_EQ(storedCanvas().importedLayout->layers[0], atCorner);

    // A selected section moves that layer; the reset is never offered here.
    model->editorSession().setSelectedSection("frame");
    // A text ID is set as well, so the missing reset below comes from the canvas being imported
    // and not from an empty selection.
    model->editorSession().setSelectedTextID("anything");
    const std::optional<CanvasElement> frame = Align::alignmentElement(*model);
    if (frame) {  // a hidden section draws nothing to align
        Align::alignElement(*model, StudioCanvasAlignment::left);
        EXPECT_EQ(storedCanvas().importedLayout->layers[1].x, 0);
    }
    EXPECT_FALSE(Align::showsReset(*model));
}

TEST_F(ArrangementPanels, ShapeRadiusLimit) {
    struct Case {
        double w, h, r, limit;
    };
    // The limits fit half the shorter side, but at least 10 and at least the present radius: 40 ×
    // 300 gives 20, 12 × 12 gives 10 instead of 6, and 40 × 40 with radius 35 gives 35 instead of
    // 20, which keeps the radius in use within the range.
    for (const Case& c : {Case{40, 300, 0, 20}, Case{12, 12, 0, 10}, Case{40, 40, 35, 35}}) {
        board.directions = {shapeCanvas(c.w, c.h, c.r, ImportedLayoutSource::figma)};
        board.selectedDirection = board.directions[0].id;
        start();
        model->editorSession().setSelectedSection(std::nullopt);  // the retained session's
        EXPECT_EQ(Shape::radiusLimit(*model), 10) << "no shape selected";
        model->editorSession().setSelectedSection("frame");
        EXPECT_EQ(Shape::radiusLimit(*model), c.limit) << c.w << " x " << c.h;
    }
    // 40 × 40 with radius 35: after the radius is set to 5 the limit drops to 20.
    Shape::radius(*model).set(5);
    EXPECT_EQ(Shape::radiusLimit(*model), 20);
    board.directions = {shapeCanvas(40, 300, 0, ImportedLayoutSource::figma)};
    board.selectedDirection = board.directions[0].id;
    start();
    model->editorSession().setSelectedSection("frame");
    Shape::radius(*model).set(50);
    EXPECT_EQ(storedCanvas().importedLayout->layers[1].radius, 20);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Shape Corners");
}

TEST_F(ArrangementPanels, ShapeBindingsClampAndCouple) {
    board.directions = {shapeCanvas(200, 100, 0, ImportedLayoutSource::illustrator)};
    board.selectedDirection = board.directions[0].id;
    start();
    auto layer = [&]() -> const ImportedLayer& { return storedCanvas().importedLayout->layers[1]; };

    // Nothing selected: the defaults, and edits are dropped.
    EXPECT_EQ(Shape::fill(*model).get(), "000000");
    EXPECT_EQ(Shape::opacity(*model).get(), 100);
    Shape::opacity(*model).set(10);
    EXPECT_FALSE(store->undoManager().canUndo());
    EXPECT_EQ(Shape::layerName(*model), "Shape");

    model->editorSession().setSelectedSection("frame");
    EXPECT_EQ(Shape::layerName(*model), "Frame");
    EXPECT_EQ(Shape::stroke(*model).get(), "222222");
    EXPECT_EQ(Shape::strokeWidth(*model).get(), 0);
    EXPECT_FALSE(Shape::showsStrokeOpacity(*model));

    struct Case {
        std::function<void()> edit;
        std::function<bool(const ImportedLayer&)> holds;
        const char* what;
    };
    // The cases run in order on one layer and build on each other. NaN has to leave the 0 that -5
    // stored, and the stroke colour gets width 1 only because the width is still 0 by then. Moving
    // a case changes what the next one starts from.
    const Case cases[] = {
        {[&] { Shape::strokeWidth(*model).set(3); },
         [](const ImportedLayer& l) { return l.strokeWidth == 3 && l.strokeColor == "222222"; },
         "width 3 adds a stroke colour"},
        {[&] { Shape::strokeWidth(*model).set(1500); },
         [](const ImportedLayer& l) { return l.strokeWidth == 1000; }, "1500 stores 1000"},
        {[&] { Shape::strokeWidth(*model).set(-5); },
         [](const ImportedLayer& l) { return l.strokeWidth == 0; }, "-5 stores 0"},
        {[&] { Shape::strokeWidth(*model).set(std::numeric_limits<double>::quiet_NaN()); },
         [](const ImportedLayer& l) { return l.strokeWidth == 0; }, "NaN changes nothing"},
        {[&] { Shape::stroke(*model).set("C59937"); },
         [](const ImportedLayer& l) { return l.strokeColor == "C59937" && l.strokeWidth == 1; },
         "a stroke colour on width 0 gets width 1"},
        {[&] { Shape::strokeOpacity(*model).set(40); },
         [](const ImportedLayer& l) { return l.strokeOpacity == 0.4; }, "stroke opacity in percent"},
        {[&] { Shape::opacity(*model).set(150); }, [](const ImportedLayer& l) { return l.opacity == 1; },
         "150 % stores 1"},
        {[&] { Shape::fill(*model).set("ABCDEF"); },
         [](const ImportedLayer& l) { return l.color == "ABCDEF"; }, "fill"},
    };
    for (const Case& c : cases) {
        c.edit();
        EXPECT_TRUE(c.holds(layer())) << c.what;
    }
    EXPECT_TRUE(Shape::showsStrokeOpacity(*model));
    EXPECT_EQ(Shape::strokeOpacity(*model).get(), 40);

    // A new shape without stroke: width 0 leaves the colour absent.
    board.directions = {shapeCanvas(200, 100, 0, ImportedLayoutSource::figma)};
    board.selectedDirection = board.directions[0].id;
    start();
    model->editorSession().setSelectedSection("frame");
    Shape::strokeWidth(*model).set(0);
    EXPECT_EQ(layer().strokeWidth, 0);
    EXPECT_FALSE(layer().strokeColor);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Shape Stroke Width");

    // Quick opacity changes join; a corners change between them starts a new step.
    Shape::opacity(*model).set(50);
    clock += 0.2;
    Shape::opacity(*model).set(60);
    clock += 0.2;
    Shape::radius(*model).set(4);
    clock += 0.2;
    Shape::opacity(*model).set(70);
    // The count starts over with the second start(). Opacity 50 and 60 lie 0.2 apart and make one
    // step; 70 follows just as closely, but the corners change between them keeps it from joining.
    EXPECT_EQ(undoSteps(), 4u);  // width, opacity, corners, opacity
}

TEST_F(ArrangementPanels, TheNumericFieldClampsAndIgnoresNonFiniteValues) {
    // Hides the fixture's stored() in this test. The binding's two functions refer to this
    // variable, so it has to outlive field.
    double stored = 400;
    StudioBinding<double> field =
        Shape::clampedField({[&] { return stored; }, [&](double v) { stored = v; }}, 100, 900);
    field.set(50);
    EXPECT_EQ(stored, 100);
    // Infinity is dropped, not clamped: the 100 from the set before stays, where clamping would
    // give 900.
    field.set(std::numeric_limits<double>::infinity());
    EXPECT_EQ(stored, 100);
    field.set(950);
    EXPECT_EQ(stored, 900);
    EXPECT_EQ(field.get(), 900);
}

TEST_F(ArrangementPanels, ApplyingAPairing) {
    // Kept as it is before the pairing, for the size that must survive and the face that undo must
    // bring back. The liga setting is there to show that the old features go.
    TypeStyle body = board.directions[0].style(TypeRole::body);
    body.features = {{"liga", 0}};
    board.directions[0].styles["Body"] = body;
    board.candidates = {"Zilla-Regular", "Inter-Regular"};
    start();
    // The settings the library holds for the chosen face: an axis value of 500 and no features.
    // The pairing puts them into the style in place of the old ones, which is why liga is gone
    // afterwards.
    library.settings["Cantarell-Regular"] = StudioFaceSettings{{{2003265652, 500}}, {}};
    library.faces = {{"Inter-Regular", "Regular", "Inter"}, {"Cantarell-Regular", "Regular", "Cantarell"}};
    model->editorSession().setSelectedSection("S");
    const StudioFaceEntry reference{"Inter-Regular", "Regular", "Inter"};
    const StudioFaceEntry chosen{"Cantarell-Regular", "Regular", "Cantarell"};

    ASSERT_TRUE(StudioPairing::applyPairingSuggestion(*model, chosen, TypeRole::body, reference));
    const TypeStyle stored = storedCanvas().style(TypeRole::body);
    EXPECT_EQ(stored.fontName, "Cantarell-Regular");
    EXPECT_EQ(stored.axes, (std::map<std::int64_t, double>{{2003265652, 500}}));
    EXPECT_TRUE(stored.features.empty());
    EXPECT_EQ(stored.size, body.size);
    // The chosen face joins the list, Inter is not repeated although it is the reference, and the
    // order changes from Zilla, Inter to Cantarell, Inter, Zilla.
    EXPECT_EQ(this->stored(board.id)->candidates,
              (std::vector<std::string>{"Cantarell-Regular", "Inter-Regular", "Zilla-Regular"}));
    EXPECT_EQ(model->role(), TypeRole::body);
    EXPECT_FALSE(model->selectedSection());
    EXPECT_EQ(store->undoManager().undoActionName(), "Apply Pairing Suggestion");
    EXPECT_EQ(library.uses, std::vector<std::string>{"Cantarell-Regular"});
    EXPECT_EQ(model->status, "Paired Inter with Cantarell for Body");

    // One undo step takes back the face, its recorded use and the status line; redo brings
    // all three again.
    store->undoManager().undo();
    EXPECT_EQ(this->stored(board.id)->directions[0].style(TypeRole::body).fontName, body.fontName);
    EXPECT_TRUE(library.uses.empty());
    EXPECT_EQ(model->status, "");
    store->undoManager().redo();
    EXPECT_EQ(this->stored(board.id)->directions[0].style(TypeRole::body).fontName, "Cantarell-Regular");
    EXPECT_EQ(library.uses, std::vector<std::string>{"Cantarell-Regular"});
    EXPECT_EQ(model->status, "Paired Inter with Cantarell for Body");
    EXPECT_EQ(store->undoManager().undoActionName(), "Apply Pairing Suggestion");

    // With writes failing, the pairing has to leave nothing behind: the status takes the store's
    // error, no second use is recorded and the model still equals the stored board.
    failAllWrites();
    EXPECT_FALSE(StudioPairing::applyPairingSuggestion(*model, reference, TypeRole::heading, chosen));
    allowWrites();
    EXPECT_EQ(model->status, store->error());
    EXPECT_EQ(library.uses.size(), 1u);
    EXPECT_EQ(model->board(), *this->stored(board.id));
}

}  // namespace StudioArrangementPanelTests
