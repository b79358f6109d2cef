// The board editor's selection: the current and visible canvases, which layer or text an
// edit reaches, the scope sentence and the fonts the Library lacks; and the adoption of a
// stored board by a session kept from an earlier editor.
#include <gtest/gtest.h>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardEditorSelectionTests {

using namespace glyphmere;

namespace {

struct EditorSelection : test::BoardEditorTest {};

}  // namespace

TEST_F(EditorSelection, CurrentAndVisibleCanvases) {
    TypeBoard board = TypeBoard::make();
    board.directions.push_back(TypeDirection::make("Canvas 2"));
    board.directions.push_back(TypeDirection::make("Canvas 3"));
    const std::string second = board.directions[1].id;
    board.selectedDirection = second;
    open(board);
    auto editor = this->editor(board.id);
    EXPECT_EQ(editor->directionIndex(), 1u);
    EXPECT_EQ(editor->shownCanvasIDs, std::set<std::string>{second});

    // A selection that names no canvas edits the first one.
    TypeBoard edited = editor->board();
    edited.selectedDirection = "gone";
    editor->setBoard(edited);
    EXPECT_EQ(editor->directionIndex(), 0u);
    edited.selectedDirection.reset();
    editor->setBoard(edited);
    EXPECT_EQ(editor->directionIndex(), 0u);

    // The current canvas is always visible; others only when shown; unknown ids are ignored.
    editor->shownCanvasIDs = {};
    EXPECT_EQ(editor->visibleDirections().size(), 1u);
    EXPECT_FALSE(editor->showingAllCanvases());
    editor->shownCanvasIDs = {board.directions[2].id, "unknown"};
    ASSERT_EQ(editor->visibleDirections().size(), 2u);
    EXPECT_EQ(editor->visibleDirections()[1].id, board.directions[2].id);
    for (const TypeDirection& d : board.directions) editor->shownCanvasIDs.insert(d.id);
    EXPECT_TRUE(editor->showingAllCanvases());

    // Hiding the edited canvas does nothing; hiding another is not an edit.
    editor->hideCanvas(board.directions[0].id);
    EXPECT_TRUE(editor->shownCanvasIDs.contains(board.directions[0].id));
    editor->hideCanvas(board.directions[2].id);
    EXPECT_FALSE(editor->shownCanvasIDs.contains(board.directions[2].id));
    EXPECT_FALSE(store->undoManager().canUndo());
}

// A board opens again as it was left: the next editor of the typeboard (after a restart too,
// the set being kept in the settings) shows the canvases the last one showed, less any deleted
// since; a typeboard never shown opens on its selected canvas.
TEST_F(EditorSelection, NextEditorShowsTheCanvasesShownLast) {
    TypeBoard board = TypeBoard::make();
    board.directions.push_back(TypeDirection::make("Canvas 2"));
    board.directions.push_back(TypeDirection::make("Canvas 3"));
    const std::string first = board.directions[0].id, third = board.directions[2].id;
    open(board);
    editor(board.id)->showEveryCanvas();
    EXPECT_EQ(editor(board.id)->shownCanvasIDs.size(), 3u);

    auto hiding = editor(board.id);
    hiding->hideCanvas(board.directions[1].id);
    EXPECT_EQ(editor(board.id)->shownCanvasIDs, (std::set<std::string>{first, third}));

    TypeBoard fewer = *stored(board.id);
    fewer.directions.pop_back();
    EXPECT_EQ(editor(fewer)->shownCanvasIDs, std::set<std::string>{first});

    TypeBoard other = TypeBoard::make();
    other.directions.push_back(TypeDirection::make("Canvas 2"));
    EXPECT_EQ(editor(other)->shownCanvasIDs, std::set<std::string>{other.directions[0].id});
}

TEST_F(EditorSelection, OneCanvasBoardShowsAllOnlyWhenItsIDIsShown) {
    TypeBoard board = TypeBoard::make();
    open(board);
    auto editor = this->editor(board.id);
    EXPECT_TRUE(editor->showingAllCanvases());  // the first canvas starts shown
    editor->shownCanvasIDs.clear();
    EXPECT_FALSE(editor->showingAllCanvases());
}

TEST_F(EditorSelection, SelectionPrecedenceOnAnImportedCanvas) {
    TypeBoard board = TypeBoard::make();
    board.directions = {test::fullImportedCanvas()};
    open(board);
    auto editor = this->editor(board.id);
    StudioEditorSession& session = editor->editorSession();

    // Nothing selected: the first text layer.
    EXPECT_EQ(editor->importedLayerIndex(), 0u);
    EXPECT_EQ(editor->style().fontName, "Inter-Bold");
    EXPECT_EQ(editor->editingTitle(), "Headline");
    EXPECT_EQ(editor->editingScopeLabel(),
              "Editing layer: \u201CHeadline\u201D. This affects 1 text object.");
    EXPECT_FALSE(editor->importedNonTextSelected());

    // A shape: the shape sentence; style falls back to the role's and edits are ignored.
    session.setSelectedSection("frame");
    EXPECT_EQ(editor->selectedImportedShapeIndex(), 1u);
    EXPECT_TRUE(editor->importedNonTextSelected());
    EXPECT_EQ(editor->editingScopeLabel(), "Editing object: \u201CFrame\u201D. This affects 1 shape.");
    EXPECT_EQ(editor->style(), editor->direction().style(TypeRole::display));
    EXPECT_EQ(editor->editingTitle(), "Display");
    const TypeBoard before = editor->board();
    auto size = editor->styleBinding(&TypeStyle::size);
    size.set(99);
    EXPECT_EQ(editor->board(), before);
    EXPECT_FALSE(store->undoManager().canUndo());

    // Artwork: the image sentence.
    session.setSelectedSection("art-1");
    EXPECT_EQ(editor->selectedArtworkIndex(), 0u);
    EXPECT_FALSE(editor->selectedImportedShape());
    EXPECT_EQ(editor->editingScopeLabel(), "Editing object: \u201Clogo.png\u201D. This affects 1 image.");

    // The shape's own appearance changes through its own operation.
    session.setSelectedSection("frame");
    editor->updateSelectedShape("Change Fill", [](ImportedLayer& layer) { layer.color = "00FF00"; });
    EXPECT_EQ(stored(board.id)->directions[0].importedLayout->layers[1].color, "00FF00");
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Fill");
}

TEST_F(EditorSelection, ImportedCanvasWithoutTextLayersAndArtworkOnAWebsite) {
    TypeBoard board = TypeBoard::make();
    TypeDirection imported = test::fullImportedCanvas();
    imported.importedLayout->layers.erase(imported.importedLayout->layers.begin());
    board.directions = {imported};
    open(board);
    auto editor = this->editor(board.id);
    EXPECT_TRUE(editor->importedNonTextSelected());
    EXPECT_EQ(editor->editingScopeLabel(), "Select an imported text layer or object");
    EXPECT_EQ(editor->style(), editor->direction().style(TypeRole::display));

    TypeBoard website = TypeBoard::make();
    ImportedLayer art = test::layer("art-9", "Mark", 10, 10, 40, 40);
    art.artworkData = test::pngBytes(64);
    website.directions[0].artworkLayers = std::vector<ImportedLayer>{art};
    open(website);
    auto other = this->editor(website.id);
    other->editorSession().setSelectedSection("art-9");
    EXPECT_EQ(other->editingScopeLabel(), "Editing object: \u201CMark\u201D. This affects 1 image.");
    EXPECT_EQ(other->style(), other->direction().style(TypeRole::display));
}

TEST_F(EditorSelection, RoleScopeSentenceCountsTheRolesTexts) {
    TypeBoard board = TypeBoard::make();
    open(board);
    auto editor = this->editor(board.id);
    const CanvasPlan plan = CanvasPlanCache::plan(editor->direction());
    for (TypeRole role : allTypeRoles) {
        std::size_t n = 0;
        for (const CanvasElement& e : plan.elements) n += e.role == role && e.isText();
        editor->editorSession().setRole(role);
        EXPECT_EQ(editor->editingScopeLabel(), std::string("Editing role: ") + rawName(role) +
                                                   ". This affects " + std::to_string(n) + " text " +
                                                   (n == 1 ? "object" : "objects") + ".");
    }
    // A role that no text carries: 0 and the plural.
    TypeDirection empty = editor->direction();
    empty.canvas = CanvasKind::custom;
    empty.blocks = std::vector<TypeRole>{TypeRole::body};
    TypeBoard edited = editor->board();
    edited.directions[0] = empty;
    editor->setBoard(edited);
    editor->editorSession().setRole(TypeRole::mono);
    EXPECT_EQ(editor->editingScopeLabel(), "Editing role: Monospace. This affects 0 text objects.");
}

TEST_F(EditorSelection, TheEditedStyleTakesTheSelectedTextsText) {
    TypeBoard board = TypeBoard::make();
    open(board);
    auto editor = this->editor(board.id);
    const std::optional<CanvasElement> text = test::firstText(editor->direction(), TypeRole::body);
    ASSERT_TRUE(text);
    editor->selectText(*text);
    EXPECT_EQ(editor->role(), TypeRole::body);
    ASSERT_TRUE(editor->selectedText());
    EXPECT_EQ(editor->style().text, text->style->text);  // the element's own text

    TypeBoard edited = editor->board();
    edited.directions[0].setCanvasText("Override", *text->textID);
    editor->setBoard(edited);
    EXPECT_EQ(editor->style().text, "Override");  // the override wins

    editor->editorSession().setSelectedTextID(std::nullopt);
    EXPECT_EQ(editor->style().text, editor->direction().style(TypeRole::body).text);
}

TEST_F(EditorSelection, MissingFontsOnceEachInCodePointOrder) {
    TypeBoard board = TypeBoard::make();
    TypeDirection& canvas = board.directions[0];
    const char* fonts[] = {"zeta-Regular",      "Alpha-Bold",   "zeta-Regular", "Beta-Book",
                           "Installed-Regular", "zeta-Regular", "alpha-Light"};
    std::size_t i = 0;
    for (TypeRole role : allTypeRoles) {
        TypeStyle style = canvas.style(role);
        style.fontName = fonts[i++];
        canvas.styles[rawName(role)] = style;
    }
    open(board);
    library.installed = {"Installed-Regular"};
    auto editor = this->editor(board.id);
    EXPECT_EQ(editor->missingFonts(),
              (std::vector<std::string>{"Alpha-Bold", "Beta-Book", "alpha-Light", "zeta-Regular"}));

    TypeBoard imported = TypeBoard::make();
    imported.directions = {test::fullImportedCanvas()};
    open(imported);
    auto other = this->editor(imported.id);
    EXPECT_EQ(other->missingFonts(), (std::vector<std::string>{"Inter-Bold"}));  // layer styles only
}

TEST_F(EditorSelection, ARetainedSessionAdoptsTheStoredBoard) {
    TypeBoard board = TypeBoard::make();
    board.directions.push_back(TypeDirection::make("Canvas 2"));
    open(board);
    const std::string second = board.directions[1].id;
    {
        auto editor = this->editor(board.id);
        editor->editorSession().setRole(TypeRole::caption);
        TypeBoard edited = editor->board();
        edited.selectedDirection = second;
        editor->setBoard(edited);
        editor->save("Select Canvas");
    }
    // While no editor is open the typeboard changes: renamed, its second canvas removed.
    TypeBoard changed = *stored(board.id);
    changed.name = "Changed elsewhere";
    changed.directions.pop_back();
    changed.selectedDirection.reset();
    ASSERT_TRUE(store->update(spaceID, changed, "Edit Typeboard"));

    auto editor = this->editor(board.id);
    EXPECT_EQ(editor->board(), changed);           // not the stale working copy
    EXPECT_EQ(editor->role(), TypeRole::caption);  // the selection survives
    EXPECT_EQ(editor->shownCanvasIDs, std::set<std::string>{changed.directions[0].id});
    // The next commit keeps what was changed meanwhile.
    editor->styleBinding(&TypeStyle::size).set(30);
    EXPECT_EQ(stored(board.id)->name, "Changed elsewhere");
    EXPECT_EQ(stored(board.id)->directions.size(), 1u);
}

TEST_F(EditorSelection, OfferedFacesComeFromTheFilterWithTheSessionsFilters) {
    TypeBoard board = TypeBoard::make();
    open(board);
    library.offered = {"A", "B"};
    auto editor = this->editor(board.id);
    EXPECT_EQ(editor->faces(), library.offered);
}

}  // namespace TypeBoardEditorSelectionTests
