// The toolbar row of the board editor: the menus' labels and enabled states, A/B
// compatibility, selectCanvas, showOnlyCurrent and swapAB with their undo steps, and the
// current-canvas reaction that keeps the view state consistent.
#include <gtest/gtest.h>

#include "app/shell/KeyboardShortcuts.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/editor/TypeBoardToolbarRow.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardToolbarRowTests {

using namespace glyphmere;

namespace {

struct ToolbarRow : test::BoardEditorTest {
    // A board of canvases of the given widths, the first selected.
    TypeBoard boardOf(const std::vector<double>& widths) {
        TypeBoard board = TypeBoard::make();
        board.directions.clear();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            TypeDirection canvas = TypeDirection::make("Canvas " + std::to_string(i + 1));
            canvas.width = widths[i];
            board.directions.push_back(canvas);
        }
        board.selectedDirection = board.directions.front().id;
        return board;
    }
    std::string undoName() const { return store->undoManager().undoActionName(); }
};

std::vector<std::string> labels(const std::vector<TypeBoardToolbarRow::CanvasRow>& rows) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(row.item.label);
    return result;
}

}  // namespace

TEST(ABCompatibility, FormatWidthArtboardAndScale) {
    TypeDirection a = TypeDirection::make("A");
    TypeDirection b = TypeDirection::make("B");
    b.name = "Other";
    EXPECT_TRUE(TypeBoardEditorModel::abCompatible(a, b));  // names and ids are not compared
    const std::vector<std::pair<std::string, std::function<void(TypeDirection&)>>> differences = {
        {"kind", [](TypeDirection& d) { d.canvas = CanvasKind::poster; }},
        {"width", [](TypeDirection& d) { d.width = 961; }},
        {"artboard width", [](TypeDirection& d) { d.canvasWidth = 800; }},
        {"artboard height", [](TypeDirection& d) { d.canvasHeight = 600; }},
        {"scale 1 against none", [](TypeDirection& d) { d.canvasScale = 1; }},
    };
    for (const auto& [name, change] : differences) {
        TypeDirection c = b;
        change(c);
        EXPECT_FALSE(TypeBoardEditorModel::abCompatible(a, c)) << name;
        TypeDirection d = a;
        change(d);
        EXPECT_TRUE(TypeBoardEditorModel::abCompatible(d, c)) << name;
    }
}

TEST_F(ToolbarRow, OneCanvasBoardDisablesTheShowingChoices) {
    TypeBoard board = boardOf({960});
    open(board);
    auto editor = this->editor(board.id);
    const TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    EXPECT_FALSE(row.only.enabled);
    EXPECT_EQ(row.only.label, "Only Canvas 1");
    EXPECT_FALSE(row.showEvery.enabled);
    EXPECT_FALSE(row.quickABEnabled);
    ASSERT_EQ(row.canvasRows.size(), 1u);
    EXPECT_EQ(row.canvasRows[0].item, (TypeBoardToolbarRow::Item{"\u2713 Canvas 1", false}));
    EXPECT_EQ(row.canvasesLabel, "Canvases");
    EXPECT_EQ(row.canvasesHelp, "1 shown. Choose visible canvases and A/B comparison.");
    EXPECT_EQ(row.canvasHelp, "Website \u00B7 960 px. Change format or width.");
    EXPECT_FALSE(row.swapShown);
    EXPECT_EQ(row.zoomLabel, "Fit width");
    std::vector<std::string> zooms;
    for (const auto& zoom : row.zoomChoices) zooms.push_back(zoom.label);
    EXPECT_EQ(zooms, (std::vector<std::string>{"Fit width of visible canvases", "25%", "50%", "75%", "100%",
                                               "150%", "200%", "300%"}));
    ASSERT_EQ(row.chips.size(), 1u);
    EXPECT_EQ(row.chips[0].value, "Editing");
    EXPECT_EQ(row.chips[0].help, "Edit and show Canvas 1");
}

TEST_F(ToolbarRow, InspectorLayoutMenuChecksTheCurrentModeOnly) {
    TypeBoard board = boardOf({960});
    open(board);
    auto editor = this->editor(board.id);
    editor->setInspectorMode(StudioInspectorMode::floating);
    const TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    EXPECT_EQ(row.layoutModes, (std::vector<TypeBoardToolbarRow::Item>{{"Full inspector", true},
                                                                       {"Slim tools", true},
                                                                       {"Hide inspector", true},
                                                                       {"\u2713 Float inspector", true}}));
    EXPECT_EQ(row.layoutHelp,
              "Inspector layout: Float inspector. Choose full, slim, hidden, floating, or canvas focus.");
    EXPECT_EQ(row.layoutAccessibilityLabel, "Inspector layout: Float inspector");
}

TEST_F(ToolbarRow, QuickABNeedsTheSameFormatWidthAndScale) {
    TypeBoard board = boardOf({960, 961});
    open(board);
    auto editor = this->editor(board.id);
    TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    EXPECT_TRUE(row.quickABEnabled);
    EXPECT_TRUE(row.abCandidates.empty());  // the menu shows the two hint lines

    TypeBoard three = boardOf({960, 960, 960});
    three.directions[2].canvasScale = 1;
    open(three);
    editor = this->editor(three.id);
    row = TypeBoardToolbarRow::of(*editor);
    EXPECT_EQ(labels(row.abCandidates), std::vector<std::string>{"Canvas 2"});
}

TEST_F(ToolbarRow, ChoosingAPartnerThenSwappingAndSwappingBack) {
    TypeBoard board = boardOf({960, 960, 390});
    const std::string a = board.directions[0].id, b = board.directions[1].id;
    open(board);
    auto editor = this->editor(board.id);
    editor->showEveryCanvas();
    editor->chooseABPartner(b);
    EXPECT_EQ(editor->shownCanvasIDs, std::set<std::string>{a});
    TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    EXPECT_EQ(row.canvasesLabel, "A/B");
    EXPECT_TRUE(row.swapShown);
    EXPECT_TRUE(row.only.enabled);  // one canvas visible, but a partner is set

    editor->swapAB();
    EXPECT_EQ(editor->direction().id, b);
    EXPECT_EQ(editor->abID, a);
    EXPECT_EQ(editor->shownCanvasIDs, std::set<std::string>{b});
    EXPECT_EQ(stored(board.id)->selectedDirection, b);  // stored (the store keeps no step for a selection)
    editor->swapAB();
    EXPECT_EQ(editor->direction().id, a);
    EXPECT_EQ(editor->abID, b);

    // A partner that is gone: nothing changes, and the button stays.
    TypeBoard without = editor->board();
    without.directions.erase(without.directions.begin() + 1);
    editor->setBoard(without);
    editor->save("Delete Canvas");
    editor->swapAB();
    EXPECT_EQ(editor->direction().id, a);
    EXPECT_EQ(editor->abID, b);
    EXPECT_TRUE(TypeBoardToolbarRow::of(*editor).swapShown);
}

TEST_F(ToolbarRow, SelectingKeepsTheCanvasLeftBehindOnTheBoard) {
    TypeBoard board = boardOf({960, 390, 768});
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    open(board);
    auto editor = this->editor(board.id);

    // The chip of the selected canvas: clears A/B and the frame controls, adds no undo step.
    editor->abID = b;
    editor->frameCanvasID = a;
    editor->selectCanvas(a);
    EXPECT_FALSE(editor->abID);
    EXPECT_FALSE(editor->frameCanvasID);
    EXPECT_FALSE(store->undoManager().canUndo());

    editor->selectCanvas(b);
    EXPECT_EQ(editor->direction().id, b);
    EXPECT_EQ(editor->shownCanvasIDs, (std::set<std::string>{a, b}));
    EXPECT_EQ(stored(board.id)->selectedDirection, b);
    TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    EXPECT_EQ(row.chips[0].value, "Shown");
    EXPECT_EQ(row.chips[1].value, "Editing");
    EXPECT_EQ(row.chips[2].value, "Hidden");
    EXPECT_FALSE(row.chips[2].marked);
    EXPECT_EQ(labels(row.canvasRows),
              (std::vector<std::string>{"\u2713 Canvas 1", "\u2713 Canvas 2", "Canvas 3"}));

    // Toggling shows a hidden canvas and ends A/B; the current canvas cannot be hidden.
    editor->abID = a;
    editor->toggleShown(c);
    EXPECT_TRUE(editor->shownCanvasIDs.contains(c));
    EXPECT_FALSE(editor->abID);
    editor->toggleShown(b);
    EXPECT_EQ(editor->visibleDirections().size(), 3u);
    EXPECT_FALSE(TypeBoardToolbarRow::of(*editor).showEvery.enabled);
    editor->toggleShown(a);
    EXPECT_FALSE(editor->shownCanvasIDs.contains(a));

    editor->showOnlyCurrent();
    EXPECT_EQ(editor->visibleDirections().size(), 1u);
    EXPECT_FALSE(TypeBoardToolbarRow::of(*editor).only.enabled);
    EXPECT_TRUE(TypeBoardToolbarRow::of(*editor).showEvery.enabled);
    editor->showEveryCanvas();
    EXPECT_TRUE(editor->showingAllCanvases());
    EXPECT_FALSE(TypeBoardToolbarRow::of(*editor).showEvery.enabled);
}

TEST_F(ToolbarRow, CanvasMenuFormatsAndWidths) {
    TypeBoard board = boardOf({960});
    board.directions.push_back(test::fullImportedCanvas());
    open(board);
    auto editor = this->editor(board.id);
    TypeBoardToolbarRow row = TypeBoardToolbarRow::of(*editor);
    ASSERT_EQ(row.formats.size(), 6u);  // no imported layout: no imported kind
    EXPECT_EQ(row.formats[4].label, "Type system");
    EXPECT_EQ(row.widths.size(), 4u);
    EXPECT_EQ(row.widths[1], (TypeBoardToolbarRow::Width{"Tablet (768)", 768}));

    editor->directionBinding(&TypeDirection::width).set(768);
    EXPECT_EQ(stored(board.id)->directions[0].width, 768);
    EXPECT_EQ(undoName(), "Edit Typeboard");
    editor->directionBinding(&TypeDirection::width).set(768);  // again: no new step
    store->undoManager().undo();
    EXPECT_EQ(stored(board.id)->directions[0].width, 960);
    EXPECT_FALSE(store->undoManager().canUndo());
    editor->adoptSavedBoard(*stored(board.id));

    editor->selectCanvas(board.directions[1].id);
    row = TypeBoardToolbarRow::of(*editor);
    ASSERT_EQ(row.formats.size(), 7u);
    EXPECT_EQ(row.formats[6].kind, CanvasKind::imported);
    EXPECT_EQ(row.formats[6].label, editor->direction().canvasDisplayName());
    EXPECT_TRUE(row.widths.empty());
    if (editor->direction().importedSource == ImportedLayoutSource::figma) {
        EXPECT_EQ(row.formats[6].label, "Figma layout");
    }

    TypeBoard illustrator = editor->board();
    illustrator.directions[1].importedSource = ImportedLayoutSource::illustrator;
    editor->setBoard(illustrator);
    row = TypeBoardToolbarRow::of(*editor);
    EXPECT_NE(row.canvasHelp.find(" pt. Change format or width."), std::string::npos) << row.canvasHelp;
}

TEST_F(ToolbarRow, CurrentCanvasChangeResetsTheSelectionState) {
    TypeBoard board = boardOf({960, 960, 390});
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    ImportedLayer logo = test::layer("logo", "Logo", 0, 0, 10, 10);
    logo.artworkData = test::pngBytes(64);
    board.directions[1].artworkLayers = std::vector<ImportedLayer>{logo};
    open(board);
    auto editor = this->editor(board.id);
    StudioEditorSession& session = editor->editorSession();
    session.setSelectedSection(std::string("logo"));
    session.setSelectedTextID(std::string("text"));
    editor->frameCanvasID = a;
    editor->draggedSection = std::string("logo");
    editor->soloViewport = CanvasSoloViewport{a, 1, 2};
    editor->abID = b;
    editor->selectCanvas(c);
    EXPECT_FALSE(session.selectedSection());  // no layer "logo" on the new canvas
    EXPECT_FALSE(session.selectedTextID());
    EXPECT_FALSE(editor->frameCanvasID);
    EXPECT_FALSE(editor->draggedSection);
    EXPECT_FALSE(editor->soloViewport);  // the shown set changed

    // A selected artwork layer survives onto a canvas that has a layer of that id.
    editor->selectCanvas(a);
    session.setSelectedSection(std::string("logo"));
    TypeBoard moved = editor->board();
    moved.selectedDirection = b;
    editor->abID = c;  // a partner of another width stops being one
    editor->setBoard(moved);
    EXPECT_EQ(session.selectedSection(), std::string("logo"));
    EXPECT_TRUE(editor->shownCanvasIDs.contains(b));
    EXPECT_FALSE(editor->abID);

    // A format change of the current canvas ends A/B and clears the selection.
    editor->abID = a;
    editor->directionBinding(&TypeDirection::canvas).set(CanvasKind::poster);
    EXPECT_FALSE(editor->abID);
    EXPECT_FALSE(session.selectedSection());
}

TEST(SwapShortcut, CtrlBackslashIsFree) {
    EXPECT_EQ(std::string(TypeBoardToolbarTexts::swapHelp), "Swap A/B (Ctrl+\\)");
    for (const auto* table : {&KeyboardShortcuts::table(), &KeyboardShortcuts::canvasTable(),
                              &KeyboardShortcuts::letterformTable()})
        for (const KeyboardShortcut& shortcut : *table)
            for (const std::string& accelerator : shortcut.accelerators)
                EXPECT_NE(accelerator, TypeBoardToolbarTexts::swapAccelerator) << shortcut.title;
}

}  // namespace TypeBoardToolbarRowTests
