// The canvas colour rows and notes, the selected artwork's appearance and the section list
// against a real store: which rows show, the text colour sent to an imported text layer, the
// artwork's proportional resize, opacity, placement and removal, and removing, restoring,
// adding and reordering sections.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/inspector/StudioArtworkAppearance.hpp"
#include "spaces/inspector/StudioCanvasColorsPanel.hpp"
#include "spaces/inspector/StudioInspectorComposition.hpp"
#include "spaces/inspector/StudioSectionList.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/SpacesFixtures.hpp"

namespace StudioCanvasPanelsTests {

using namespace glyphmere;

namespace {

namespace CanvasColors = StudioCanvasColorsPanel;
namespace Artwork = StudioArtworkAppearance;
namespace List = StudioSectionList;

// The board holds two canvases: index 0 is the one TypeBoard::make supplies and index 1 is the
// imported fixture. The model starts on index 0, so a test has to call showImported before it
// checks imported behavior.
struct CanvasPanels : test::BoardEditorTest {
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    void SetUp() override {
        // The imported canvas has to be added before the board is opened, since the editor is then
        // created from the board's id alone.
        board.directions.push_back(test::fullImportedCanvas());
        open(board);
        model = editor(board.id);
    }
    // Reads the saved board and not the model, so a check made through it shows that the change
    // reached the store.
    const TypeDirection& storedCanvas(std::size_t index) { return stored(board.id)->directions[index]; }
    // Asks for the rows anew on every call, because the tab, the canvas and the selection each
    // change which rows there are.
    std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (const CanvasColors::Row& row : CanvasColors::rows(*model)) result.push_back(row.title);
        return result;
    }
    void showImported() { model->selectCanvas(board.directions[1].id); }
};

// Only the two sides are set. The resize test needs no canvas or store, so everything else keeps
// its default.
ImportedLayer artworkSized(double w, double h) {
    ImportedLayer layer;
    layer.width = w;
    layer.height = h;
    return layer;
}

}  // namespace

// The text row depends on the tab: it is missing at first and comes in front once the arrangement
// tab is chosen. Each row carries its own key and undo name, which the test passes on to
// colorBinding as they are.
TEST_F(CanvasPanels, ColourRowsAndTheirUndoNames) {
    EXPECT_EQ(titles(), (std::vector<std::string>{"Background", "Accent"}));
    model->editorSession().setInspectorTab(StudioEditorSession::arrangementTab);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Text", "Background", "Accent"}));
    const CanvasColors::Row text = CanvasColors::rows(*model).front();
    StudioInspector::colorBinding(*model, text.key, text.undoName).set("336699");
    EXPECT_EQ(storedCanvas(0).ink, "336699");
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Text Color");

    // Imported, nothing selected: the first text layer's colour, no accent.
    showImported();
    model->editorSession().setInspectorTab(StudioEditorSession::arrangementTab);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Text", "Background"}));
    // Kept so that the test can tell the two places apart: on an imported canvas the ink key
    // writes to the text layer's color, while the canvas's own ink has to stay as it was.
    const std::string ink = storedCanvas(1).ink;
    StudioInspector::colorBinding(*model, &TypeDirection::ink, "Change Text Color").set("ABCDEF");
    EXPECT_EQ(storedCanvas(1).importedLayout->layers[0].color, "ABCDEF");
    EXPECT_EQ(storedCanvas(1).ink, ink);

    // A shape selected: no text row, and a text colour write changes nothing.
    model->editorSession().setSelectedSection("frame");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Background"}));
    // The undo name is compared before and after the dropped write, so a write that saved nothing
    // but still registered an undo step under another name would be noticed.
    const std::string before = store->undoManager().undoActionName();
    StudioInspector::colorBinding(*model, &TypeDirection::ink, "Change Text Color").set("000000");
    EXPECT_EQ(storedCanvas(1).importedLayout->layers[0].color, "ABCDEF");
    EXPECT_EQ(store->undoManager().undoActionName(), before);
}

// Three writes give three undo steps, so typing isn't merged into one. The stored text is checked
// first because counting the steps takes them back.
TEST_F(CanvasPanels, EveryNotesChangeIsSavedAsItsOwnStep) {
    StudioBinding<std::string> notes = model->directionBinding(&TypeDirection::notes);
    for (const char* text : {"a", "ab", "abc"}) notes.set(text);
    EXPECT_EQ(storedCanvas(0).notes, "abc");
    EXPECT_EQ(undoSteps(), 3u);
}

TEST(ArtworkResize, ProportionsAreKept) {
    struct Case {
        double w, h, typed;
        bool applies;
        double storedW, storedH;
    };
    // The factor is the typed width divided by the old one, limited so that both sides stay within
    // 1 to 10000. For 400 x 300 and 20000 it would be 50, but 10000 / 400 = 25 is the limit, which
    // gives 10000 x 7500. For a typed 0.5 the height needs at least 1 / 300, so the width ends at
    // 400 / 300. A 1 x 20000 layer would need a factor of at least 1 for its width and at most 0.5
    // for its height, so it is refused.
    const Case cases[] = {
        {400, 300, 800, true, 800, 600},
        {400, 300, 200, true, 200, 150},
        {400, 300, 20000, true, 10000, 7500},
        {400, 800, 20000, true, 5000, 10000},   // the height limits the factor
        {0.5, 800, 10, true, 6.25, 10000},      // a width below 1 scales by the ratio too
        {400, 300, 0.5, true, 400.0 / 300, 1},  // the height limits the factor from below
        {400, 300, 0, false, 400, 300},
        {400, 300, -3, false, 400, 300},
        {400, 300, std::numeric_limits<double>::infinity(), false, 400, 300},
        {1, 20000, 10, false, 1, 20000},  // no factor keeps both sides in range
    };
    for (const Case& c : cases) {
        ImportedLayer layer = artworkSized(c.w, c.h);
        // The return value tells whether the resize was applied. When it is false both sides must
        // still hold their old values, which the next two checks confirm.
        EXPECT_EQ(Artwork::resize(layer, c.typed), c.applies) << c.w << " x " << c.h << " to " << c.typed;
        EXPECT_DOUBLE_EQ(layer.width, c.storedW) << c.w << " x " << c.h << " to " << c.typed;
        EXPECT_DOUBLE_EQ(layer.height, c.storedH) << c.w << " x " << c.h << " to " << c.typed;
    }
}

TEST_F(CanvasPanels, ArtworkOpacityPlacementAndRemoval) {
    // Nothing selected: the getters' fallbacks, and changes are dropped.
    showImported();
    EXPECT_EQ(Artwork::layerName(*model), "Image");
    EXPECT_EQ(Artwork::width(*model).get(), 1);
    EXPECT_EQ(Artwork::opacity(*model).get(), 100);
    Artwork::width(*model).set(300);
    Artwork::remove(*model);
    // The count shows that the removal above was dropped: with nothing selected, the single
    // artwork must not be picked by default.
    EXPECT_EQ(storedCanvas(1).artworkLayers->size(), 1u);

    model->editorSession().setSelectedSection("art-1");
    EXPECT_EQ(Artwork::layerName(*model), "logo.png");
    Artwork::width(*model).set(400);
    // Only the width was set. The height follows from the artwork's 2:1 proportions, so 400 gives
    // 200.
    EXPECT_EQ((*storedCanvas(1).artworkLayers)[0].width, 400);
    EXPECT_EQ((*storedCanvas(1).artworkLayers)[0].height, 200);
    EXPECT_EQ(store->undoManager().undoActionName(), "Resize Artwork");

    struct Case {
        double percent, stored;
    };
    // A percentage is divided by 100 and held within 0 to 1, so 150 is stored as 1 and -5 as 0.
    // NaN is stored as 0, not dropped as an axis value would be. The closing 100 brings the
    // opacity back up from that 0.
    for (const Case c : {Case{37.4, 0.374}, Case{150, 1}, Case{-5, 0},
                         Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{100, 1}}) {
        Artwork::opacity(*model).set(c.percent);
        EXPECT_DOUBLE_EQ((*storedCanvas(1).artworkLayers)[0].opacity, c.stored) << c.percent;
    }
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Artwork Opacity");
    // The caption shows whole percents: the stored 0.374 keeps its fraction, while the text reads
    // 37%.
    EXPECT_EQ(Artwork::percentText(0.374), "37%");
    EXPECT_EQ(Artwork::percentText(1), "100%");

    EXPECT_TRUE(Artwork::inFront(*model).get());
    Artwork::inFront(*model).set(false);
    // The stored field is optional, so the comparison asks for an explicit false and would fail on
    // a field left unset.
    EXPECT_EQ((*storedCanvas(1).artworkLayers)[0].artworkInFront, std::optional<bool>(false));
    EXPECT_EQ(store->undoManager().undoActionName(), "Arrange Artwork");

    Artwork::remove(*model);
    // Removing the last artwork leaves an empty list, not an absent one. The selection is cleared
    // too, so it doesn't keep the id of a layer that is gone.
    EXPECT_TRUE(storedCanvas(1).artworkLayers && storedCanvas(1).artworkLayers->empty());
    EXPECT_FALSE(model->selectedSection());
    EXPECT_EQ(store->undoManager().undoActionName(), "Remove Artwork");
    store->undoManager().undo();
    EXPECT_EQ(storedCanvas(1).artworkLayers->size(), 1u);
}

TEST_F(CanvasPanels, SectionListRemovesRestoresAddsAndReorders) {
    // This snapshot supplies the ids and titles for the steps below. It isn't updated by removals,
    // which is why its size can serve as the starting count.
    std::vector<CanvasSection> sections = List::sections(*model);
    ASSERT_GE(sections.size(), 3u);
    const CanvasPlan strip = List::strip(*model, 260);
    // The strip is as tall as its rows together, one rowHeight for each section, whatever the
    // width of 260 passed in.
    EXPECT_EQ(strip.size.height, List::rowHeight * static_cast<double>(sections.size()));
    EXPECT_EQ(List::removeLabel(sections[0]), "Remove " + sections[0].title);
    EXPECT_EQ(std::string(List::helpText(model->direction())), List::sectionsHelp);
    EXPECT_FALSE(List::canRestore(model->direction()));

    // Removing twice keeps the id once; restoring clears the whole set in one step.
    ASSERT_TRUE(List::remove(*model, sections[0].id));
    EXPECT_EQ(store->undoManager().undoActionName(), "Remove Section");
    ASSERT_TRUE(List::remove(*model, sections[1].id));
    // Removing a section that is already hidden still reports success. The hidden ids form a set,
    // so the second removal adds nothing and the list is two shorter, not three.
    ASSERT_TRUE(List::remove(*model, sections[1].id));
    EXPECT_EQ(storedCanvas(0).hiddenSections, (std::set<std::string>{sections[0].id, sections[1].id}));
    EXPECT_EQ(List::sections(*model).size(), sections.size() - 2);
    EXPECT_TRUE(List::canRestore(model->direction()));
    ASSERT_TRUE(List::restore(*model));
    // Restoring drops the set altogether instead of leaving an empty one. It saves under the
    // general name "Edit Typeboard", unlike removing, which has a name of its own.
    EXPECT_FALSE(storedCanvas(0).hiddenSections);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");

    // Added after the last section, selected and current.
    List::add(*model, TypeRole::caption);
    // The list has to be read again, because the earlier snapshot doesn't contain the added
    // section that back() must now return.
    sections = List::sections(*model);
    EXPECT_EQ(store->undoManager().undoActionName(), "Add Caption");
    EXPECT_EQ(model->selectedSection(), sections.back().id);
    EXPECT_EQ(model->role(), TypeRole::caption);

    // Reordering by the strip's move: after the target, then a drop on itself.
    const std::string first = sections.front().id;
    // The last argument, false, asks for the place after the target. The first section thus goes
    // from index 0 to index 1, and the former second one moves up to the front.
    model->moveSection(first, sections[1].id, false);
    EXPECT_EQ(List::sections(*model)[1].id, first);
    EXPECT_EQ(store->undoManager().undoActionName(), "Reorder Sections");
    // Counting the steps undoes them all. From here canUndo can only become true through something
    // select saves, and the check below shows that it saves nothing.
    const std::size_t steps = undoSteps();
    List::select(*model, first);
    EXPECT_EQ(model->selectedSection(), first);
    // Selecting from the list picks the section as a whole, so no single text within it stays
    // selected.
    EXPECT_FALSE(model->selectedTextID());
    EXPECT_FALSE(store->undoManager().canUndo());
    EXPECT_GT(steps, 0u);

    // Imported canvas: layers wording.
    showImported();
    EXPECT_EQ(std::string(List::helpText(model->direction())), List::layersHelp);
    // The fixture's own hidden entry is enough here; no section has to be removed first.
    EXPECT_TRUE(List::canRestore(model->direction()));  // the fixture hides "frame"
}

}  // namespace StudioCanvasPanelsTests
