// One canvas on the board: the header row's thresholds and actions, and which callbacks the
// interactive canvas gets for the canvas being edited and for the others.
#include <gtest/gtest.h>

#include "spaces/editor/CanvasBoardItem.hpp"
#include "spaces/editor/CanvasWorkspace.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace CanvasBoardItemTests {

using namespace glyphmere;

namespace {

// Holds the editor and a local copy of the board. Edits made through the editor do not reach that
// copy, so tests read the result with stored(board.id).
struct BoardItem : test::BoardEditorTest {
    std::unique_ptr<TypeBoardEditorModel> e;
    TypeBoard board;

    // Needs at least one canvas, since the first one becomes the selected and therefore the edited
    // canvas. The board has to be opened before the editor for its id is made.
    void openBoard(std::vector<TypeDirection> canvases) {
        board = TypeBoard::make();
        board.directions = std::move(canvases);
        board.selectedDirection = board.directions.front().id;
        open(board);
        e = editor(board.id);
    }
};

// The default width of 1280 replaces the narrower one from make(), so that the zoom values in the
// header test give round widths.
TypeDirection boardCanvas(const std::string& name, CanvasKind kind = CanvasKind::website,
                          double width = 1280) {
    TypeDirection canvas = TypeDirection::make(name);
    canvas.canvas = kind;
    canvas.width = width;
    return canvas;
}

// Which callbacks are set, in the order of CanvasPreview's fields.
std::vector<std::string> presentCallbacks(const CanvasPreview& p) {
    // Testing a callback as a condition only asks whether it is set; none of them is called here.
    std::vector<std::string> set;
    if (p.onSelect) set.push_back("onSelect");
    if (p.onMove) set.push_back("onMove");
    if (p.onAddRole) set.push_back("onAddRole");
    if (p.onTranslate) set.push_back("onTranslate");
    if (p.onArtworkTranslate) set.push_back("onArtworkTranslate");
    if (p.onImportArtwork) set.push_back("onImportArtwork");
    if (p.onTextSelect) set.push_back("onTextSelect");
    if (p.onTextEdit) set.push_back("onTextEdit");
    if (p.acceptsFont) set.push_back("acceptsFont");
    if (p.onDropFont) set.push_back("onDropFont");
    return set;
}

}  // namespace

TEST_F(BoardItem, HeaderShowsMoreAsTheArtboardIsDrawnWider) {
    openBoard({boardCanvas("First"), boardCanvas("Second")});
    const CanvasPlan plan = CanvasPlanCache::plan(board.directions[0]);
    // The zoom values below are worked out for this width, so a different artboard would make the
    // whole table meaningless.
    ASSERT_EQ(plan.artboardSize.width, 1280);
    using T = CanvasBoardHeader::Trailing;
    struct Case {
        double zoom;
        bool size;
        T editing, other;  // the trailing action of the edited canvas and of another one
    };
    // 1280 × zoom: 159.9, 160, 279.9, 280 points.
    const std::vector<Case> table = {
        {159.9 / 1280, false, T::none, T::none},
        {0.125, false, T::onlyThis, T::hide},
        {279.9 / 1280, false, T::onlyThis, T::hide},
        {0.21875, true, T::onlyThis, T::hide},
    };
    // Both canvases must be shown; with only one, the edited canvas would have no trailing action
    // at any zoom, as the end of this test checks.
    e->shownCanvasIDs = {board.directions[0].id, board.directions[1].id};
    for (const Case& c : table) {
        const CanvasBoardHeader edited = CanvasBoardItem::header(*e, board.directions[0], plan, c.zoom);
        const CanvasBoardHeader other = CanvasBoardItem::header(*e, board.directions[1], plan, c.zoom);
        EXPECT_EQ(edited.sizeText.has_value(), c.size) << c.zoom;
        EXPECT_EQ(other.sizeText.has_value(), c.size) << c.zoom;
        EXPECT_EQ(edited.trailing, c.editing) << c.zoom;
        EXPECT_EQ(other.trailing, c.other) << c.zoom;
        // 159.9 / 1280 is rounded, so the width is compared with a small tolerance.
        EXPECT_DOUBLE_EQ(edited.width, 1280 * c.zoom);
    }
    const CanvasBoardHeader edited = CanvasBoardItem::header(*e, board.directions[0], plan, 1);
    EXPECT_TRUE(edited.editing);
    EXPECT_EQ(edited.nameHelp, edited.name + " (editing)");
    EXPECT_EQ(edited.nameAccessibilityLabel, edited.name + ", Editing");
    // The height depends on the content, so it is taken from the plan and put through the text
    // helper instead of being written out.
    EXPECT_EQ(*edited.sizeText, "1280 \u00D7 " + CanvasWorkspaceTexts::truncated(plan.artboardSize.height));
    const CanvasBoardHeader other = CanvasBoardItem::header(*e, board.directions[1], plan, 1);
    EXPECT_FALSE(other.editing);
    EXPECT_EQ(other.nameHelp, other.name + " (click to edit)");
    EXPECT_EQ(other.nameAccessibilityLabel, other.name + ", Click to edit");
    EXPECT_EQ(other.hideText, "Hide " + other.name);

    // Alone on the board, the edited canvas has no trailing action at all.
    e->shownCanvasIDs = {board.directions[0].id};
    EXPECT_EQ(CanvasBoardItem::header(*e, board.directions[0], plan, 1).trailing, T::none);
    // The width never reaches zero here: at zoom 0 the product is 0 and the header reports 1.
    EXPECT_EQ(CanvasBoardItem::header(*e, board.directions[0], plan, 0).width, 1);
}

TEST_F(BoardItem, OnlyTheEditedCanvasGetsItsIdSelectionAndEditingCallbacks) {
    openBoard({boardCanvas("Native"), boardCanvas("Other"), test::fullImportedCanvas()});
    // A selection has to exist first, otherwise a missing section on the other canvases would
    // prove nothing.
    e->editorSession().setSelectedSection(std::string("hero"));
    // The names must be in the order in which presentCallbacks tests them, because the lists are
    // compared element by element.
    const std::vector<std::string> always = {"onSelect",     "onMove",      "onImportArtwork",
                                             "onTextSelect", "acceptsFont", "onDropFont"};
    // Index 0 is the edited canvas and is checked separately. Index 2 is imported, yet gets the
    // same callbacks as the native one at index 1, so the kind makes no difference until a canvas
    // is being edited.
    for (std::size_t i = 1; i < 3; ++i) {
        const TypeDirection& canvas = board.directions[i];
        const CanvasPreview p = CanvasBoardItem::preview(*e, canvas, CanvasPlanCache::plan(canvas), 0.5);
        EXPECT_EQ(p.zoom, 0.5);
        EXPECT_FALSE(p.directionID) << i;
        EXPECT_FALSE(p.selectedSection) << i;
        EXPECT_EQ(presentCallbacks(p), always) << i;
    }
    const CanvasPreview native =
        CanvasBoardItem::preview(*e, board.directions[0], CanvasPlanCache::plan(board.directions[0]), 1);
    EXPECT_EQ(native.directionID, board.directions[0].id);
    EXPECT_EQ(native.selectedSection, "hero");
    // Being edited adds onAddRole, onArtworkTranslate and onTextEdit. onTranslate is still absent,
    // because this canvas is native.
    EXPECT_EQ(
        presentCallbacks(native),
        (std::vector<std::string>{"onSelect", "onMove", "onAddRole", "onArtworkTranslate", "onImportArtwork",
                                  "onTextSelect", "onTextEdit", "acceptsFont", "onDropFont"}));
    // Changing the selection makes the imported canvas the edited one, and only now does it get
    // onTranslate, which completes the set of ten.
    e->selectCanvas(board.directions[2].id);
    const TypeDirection& imported = e->direction();
    ASSERT_EQ(imported.canvas, CanvasKind::imported);
    EXPECT_EQ(presentCallbacks(CanvasBoardItem::preview(*e, imported, CanvasPlanCache::plan(imported), 1)),
              (std::vector<std::string>{"onSelect", "onMove", "onAddRole", "onTranslate",
                                        "onArtworkTranslate", "onImportArtwork", "onTextSelect", "onTextEdit",
                                        "acceptsFont", "onDropFont"}));
}

TEST_F(BoardItem, CallbacksReachTheEditorForTheirCanvas) {
    openBoard({boardCanvas("First"), boardCanvas("Second")});
    // The fake library decides what counts as installed, so one listed and one unlisted name cover
    // both answers of acceptsFont.
    library.installed = {"Inter-Regular"};
    const TypeDirection& second = board.directions[1];
    // The preview belongs to the second canvas while the first is being edited, so its callbacks
    // have to act on their own canvas and not on the current one.
    CanvasPreview p = CanvasBoardItem::preview(*e, second, CanvasPlanCache::plan(second), 1);
    EXPECT_TRUE(p.acceptsFont("Inter-Regular"));
    EXPECT_FALSE(p.acceptsFont("Missing-Regular"));

    // A section click clears the frame canvas and shows the arrangement.
    e->frameCanvasID = second.id;
    // A text is selected beforehand so that the section click has something to clear.
    e->editorSession().setSelectedTextID(std::string("t1"));
    p.onSelect("hero");
    EXPECT_FALSE(e->frameCanvasID);
    EXPECT_EQ(e->selectedSection(), "hero");
    EXPECT_FALSE(e->selectedTextID());
    EXPECT_EQ(e->editorSession().inspectorTab(), StudioEditorSession::arrangementTab);

    // A font dropped on the other canvas changes that canvas.
    const std::optional<CanvasElement> body = test::firstText(second, TypeRole::body);
    // The element is dereferenced below, so the test cannot go on without it.
    ASSERT_TRUE(body);
    // The section click above cleared this value; it is set again to show that selecting a text
    // clears it too.
    e->frameCanvasID = second.id;
    p.onTextSelect(*body);
    EXPECT_FALSE(e->frameCanvasID);
    EXPECT_EQ(e->editorSession().inspectorTab(), StudioEditorSession::typographyTab);
    EXPECT_TRUE(p.onDropFont("Inter-Regular", *body));
    // Read from the store, since the local board still holds the old fonts. Checking the first
    // canvas as well shows that the drop did not go to the edited one.
    EXPECT_EQ(stored(board.id)->directions[1].style(TypeRole::body).fontName, "Inter-Regular");
    EXPECT_NE(stored(board.id)->directions[0].style(TypeRole::body).fontName, "Inter-Regular");
}

}  // namespace CanvasBoardItemTests
