// The inspector pane's composition for the editor's state, its canvas name and colour rows,
// and the selection header: text layers, the scope popover's texts and the role chips.
#include <gtest/gtest.h>

#include "spaces/document/CanvasDragPayload.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/export/StudioRoleScope.hpp"
#include "spaces/inspector/StudioInspectorComposition.hpp"
#include "spaces/inspector/StudioSelectionHeader.hpp"
#include "support/SpacesFixtures.hpp"

namespace StudioInspectorCompositionTests {

using namespace glyphmere;

namespace {

using Item = StudioInspectorItem;

// Wraps the base fixture so that a test can start from a single canvas: it puts the canvas alone
// on a board, saves the board and returns an editor for it. A test may call it more than once, and
// each call gives an editor for a board of its own.
struct InspectorComposition : test::BoardEditorTest {
    std::unique_ptr<TypeBoardEditorModel> open(TypeDirection canvas) {
        TypeBoard board = TypeBoard::make();
        board.directions = {std::move(canvas)};
        // The qualified name is needed: this class's own open hides the base one, and it takes a
        // canvas, not a board.
        test::BoardEditorTest::open(board);
        return editor(board.id);
    }
};

// Takes out the fixture's first layer, its only text layer, and leaves the shape. The warnings are
// cleared as well, so the import notes must be missing from the composition, unlike in the other
// imported cases.
TypeDirection importedWithoutText() {
    TypeDirection canvas = test::fullImportedCanvas();
    canvas.importedLayout->layers.erase(canvas.importedLayout->layers.begin());
    canvas.importWarnings.reset();
    return canvas;
}

// Artwork isn't tied to imported canvases. This one has a template canvas with an artwork layer,
// which lets the test tell the artwork's panel from anything that comes with an import.
TypeDirection websiteWithArtwork() {
    TypeDirection canvas = TypeDirection::make("Site");
    ImportedLayer art = test::layer("art-1", "logo.png", 10, 10, 200, 100);
    art.artworkData = test::pngBytes(64);
    canvas.artworkLayers = std::vector<ImportedLayer>{art};
    return canvas;
}

// The order is that of the pane from top to bottom, and the comparison depends on it. An imported
// canvas has the same panels with the headline panel in front.
const std::vector<StudioTextPanel> templatePanels = {
    StudioTextPanel::character, StudioTextPanel::textColor, StudioTextPanel::paragraph,
    StudioTextPanel::featuresGroup, StudioTextPanel::proofingGroup};

}  // namespace

TEST_F(InspectorComposition, FollowsCanvasSelectionAndTab) {
    using Content = StudioTypographyContent;
    std::vector<StudioTextPanel> importedPanels = templatePanels;
    importedPanels.insert(importedPanels.begin(), StudioTextPanel::headline);
    // The selection decides the content. Without one, an imported canvas falls back on its first
    // text layer, but an id that matches nothing doesn't: it gives the caption asking for a layer.
    // A shape or an artwork adds its appearance item above the tab's content and leaves the
    // typography content empty. "Arrangement" swaps the typography tab for the sections and the
    // object group, and an unknown tab value such as "Layers" is treated as Typography.
    const struct {
        const char* name;
        TypeDirection canvas;
        std::optional<std::string> selected;
        std::string tab;
        std::vector<Item> items;
        Content content;
        std::vector<StudioTextPanel> panels;
        std::optional<std::string> headline;
    } cases[] = {
        {"imported canvas, nothing selected: its first text layer",
         test::fullImportedCanvas(),
         std::nullopt,
         "Typography",
         {Item::canvasName, Item::tabSwitch, Item::importNotes, Item::typographyTab, Item::divider,
          Item::canvasGroup},
         Content::textPanels,
         importedPanels,
         "Headline"},
        {"imported canvas without text layers",
         importedWithoutText(),
         std::nullopt,
         "Typography",
         {Item::canvasName, Item::tabSwitch, Item::typographyTab, Item::divider, Item::canvasGroup},
         Content::selectLayerCaption,
         {},
         std::nullopt},
        {"imported canvas, an id that matches nothing",
         test::fullImportedCanvas(),
         "nothing",
         "Typography",
         {Item::canvasName, Item::tabSwitch, Item::importNotes, Item::typographyTab, Item::divider,
          Item::canvasGroup},
         Content::selectLayerCaption,
         {},
         std::nullopt},
        {"a shape, Typography",
         test::fullImportedCanvas(),
         "frame",
         "Typography",
         {Item::canvasName, Item::tabSwitch, Item::importNotes, Item::shapeAppearance, Item::divider,
          Item::typographyTab, Item::divider, Item::canvasGroup},
         Content::nothing,
         {},
         std::nullopt},
        {"a shape, Arrangement",
         test::fullImportedCanvas(),
         "frame",
         "Arrangement",
         {Item::canvasName, Item::tabSwitch, Item::importNotes, Item::shapeAppearance, Item::divider,
          Item::layoutSections, Item::divider, Item::objectGroup, Item::canvasGroup},
         Content::nothing,
         {},
         std::nullopt},
        {"artwork on a website canvas",
         websiteWithArtwork(),
         "art-1",
         "Typography",
         {Item::canvasName, Item::tabSwitch, Item::artworkAppearance, Item::divider, Item::typographyTab,
          Item::divider, Item::canvasGroup},
         Content::nothing,
         {},
         std::nullopt},
        {"a website canvas on an unknown tab value",
         TypeDirection::make("Site"),
         std::nullopt,
         "Layers",
         {Item::canvasName, Item::tabSwitch, Item::typographyTab, Item::divider, Item::canvasGroup},
         Content::textPanels,
         templatePanels,
         std::nullopt},
        {"a website canvas on Arrangement: Object before Canvas",
         TypeDirection::make("Site"),
         std::nullopt,
         "Arrangement",
         {Item::canvasName, Item::tabSwitch, Item::layoutSections, Item::divider, Item::objectGroup,
          Item::canvasGroup},
         Content::textPanels,
         templatePanels,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new board and editor, so no selection or tab carries over from the case
        // before.
        auto editor = open(c.canvas);
        // Selection and tab have to be set before the composition is made: it is a value worked
        // out from the editor's state at that moment and doesn't follow later changes.
        editor->editorSession().setSelectedSection(c.selected);
        editor->editorSession().setInspectorTab(c.tab);
        const StudioInspectorComposition composition = StudioInspectorComposition::of(*editor);
        EXPECT_EQ(composition.items, c.items);
        EXPECT_EQ(composition.typography, c.content);
        EXPECT_EQ(composition.textPanels, c.panels);
        // Only the first case expects a headline: it is the name of the text layer being edited,
        // so it is absent wherever no such layer was found and on website canvases.
        EXPECT_EQ(composition.headline, c.headline);
        EXPECT_EQ(composition.importedCanvas, c.canvas.canvas == CanvasKind::imported);
    }
}

TEST(StudioInspectorNotes, TitleCountsNotesAndListsAllOnlyForSeveral) {
    // No list and an empty list mean the same: there are no notes to show, so the item is left out
    // of the pane.
    EXPECT_EQ(StudioInspector::importNotes(std::nullopt), std::nullopt);
    EXPECT_EQ(StudioInspector::importNotes(std::vector<std::string>{}), std::nullopt);
    // The second field is the first note. The third holds all notes joined by line breaks and is
    // set only when there are several, since for a single note it would repeat the second. The
    // word "note" also takes its plural from the count.
    EXPECT_EQ(StudioInspector::importNotes(std::vector<std::string>{"A font was substituted."}),
              (StudioImportNotes{"Import result (1 note)", "A font was substituted.", std::nullopt}));
    EXPECT_EQ(StudioInspector::importNotes(std::vector<std::string>{"One", "Two", "Three"}),
              (StudioImportNotes{"Import result (3 notes)", "One", "One\nTwo\nThree"}));
}

TEST_F(InspectorComposition, CanvasNameShowsLegacyNamesAndSavesEachRename) {
    // A name of this old form is replaced only for display, here by "Canvas 1" for the board's
    // first canvas. Names the user types are shown and saved as they are.
    TypeDirection canvas = TypeDirection::make("Direction B copy");
    auto editor = open(canvas);
    EXPECT_EQ(StudioInspector::canvasName(*editor), "Canvas 1");
    // Two calls stand for two keystrokes in the name field. Each is saved at once and is an undo
    // step of its own, so the count at the end is 2.
    StudioInspector::renameCanvas(*editor, "Canvas 1x");
    StudioInspector::renameCanvas(*editor, "Canvas 1xy");
    EXPECT_EQ(stored(editor->board().id)->directions[0].name, "Canvas 1xy");
    EXPECT_EQ(StudioInspector::canvasName(*editor), "Canvas 1xy");
    EXPECT_EQ(store->undoManager().undoActionName(), "Rename Canvas");
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(InspectorComposition, TextColorFollowsTheEditedLayerOnImportedCanvases) {
    auto editor = open(test::fullImportedCanvas());
    // The binding is asked for the canvas's ink, but on an imported canvas it reads and writes the
    // color of the text layer being edited. That layer is looked up again on each use, which is
    // why the same binding can be used after the selection changes below.
    StudioBinding<std::string> color =
        StudioInspector::colorBinding(*editor, &TypeDirection::ink, "Change Text Color");
    EXPECT_EQ(color.get(), "111111");  // the first text layer
    color.set("AABBCC");
    const TypeDirection& saved = stored(editor->board().id)->directions[0];
    EXPECT_EQ(saved.importedLayout->layers[0].color, "AABBCC");
    // The canvas's own ink is compared with a newly built fixture, so the test doesn't depend on
    // what that color is.
    EXPECT_EQ(saved.ink, test::fullImportedCanvas().ink);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Text Color");

    // With a shape selected a text colour write changes nothing.
    editor->editorSession().setSelectedSection(std::string("frame"));
    color.set("000000");
    EXPECT_EQ(stored(editor->board().id)->directions[0].importedLayout->layers[0].color, "AABBCC");
    // Only the first write left a step. The one made with the shape selected was dropped before it
    // reached the undo history.
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(InspectorComposition, ImportedHeaderOffersTextLayersAndExplainsTheScope) {
    TypeDirection canvas = test::fullImportedCanvas();
    // A copy of the text layer with another id and no name. The copy is made before push_back,
    // which may move the layers in memory and would leave a reference into the list dangling.
    ImportedLayer unnamed = canvas.importedLayout->layers[0];
    unnamed.id = "second";
    unnamed.name = "";
    canvas.importedLayout->layers.push_back(unnamed);
    auto editor = open(canvas);
    // Only the text layers are offered, in the canvas's order, and the shape "frame" is left out.
    // An empty name is passed on as it is, without a substitute title.
    EXPECT_EQ(StudioSelectionHeader::layerOptions(*editor),
              (std::vector<StudioLayerOption>{{"headline", "Headline"}, {"second", ""}}));
    // Nothing is selected yet, but the header already names the first text layer, the one that
    // typography changes would go to.
    EXPECT_EQ(StudioSelectionHeader::selectedLayerID(*editor), "headline");
    EXPECT_EQ(StudioSelectionHeader::scopeExplanation(*editor),
              "Typography, color and text content change only this imported layer.");
    StudioSelectionHeader::chooseLayer(*editor, "second");
    EXPECT_EQ(editor->selectedSection(), "second");
    EXPECT_EQ(StudioSelectionHeader::selectedLayerID(*editor), "second");
    // Choosing a layer changes only the selection, so there is nothing to undo.
    EXPECT_FALSE(store->undoManager().canUndo());

    // The shape can be selected by the same call although it isn't among the options. The header
    // then shows an empty id, not the first text layer, and gives no explanation of the scope.
    StudioSelectionHeader::chooseLayer(*editor, "frame");
    EXPECT_EQ(StudioSelectionHeader::selectedLayerID(*editor), "");
    EXPECT_EQ(StudioSelectionHeader::scopeExplanation(*editor), std::nullopt);

    auto bare = open(importedWithoutText());
    EXPECT_TRUE(StudioSelectionHeader::layerOptions(*bare).empty());
    EXPECT_EQ(bare->editingScopeLabel(), "Select an imported text layer or object");
}

TEST_F(InspectorComposition, RoleChipsCountLocateAndAdd) {
    TypeDirection canvas = TypeDirection::make("Site");
    canvas.canvas = CanvasKind::custom;
    // Only two roles are listed, which leaves others without any text. The test needs both kinds
    // of chip: one that locates its texts and one that adds a role.
    canvas.blocks = std::vector<TypeRole>{TypeRole::display, TypeRole::body};
    TypeStyle display = canvas.style(TypeRole::display);
    // A fractional size is needed to see how the chip shortens it; a whole number would look the
    // same truncated or rounded.
    display.size = 17.6;
    canvas.styles["Display"] = display;
    auto editor = open(canvas);
    editor->editorSession().setRole(TypeRole::body);

    // The chips are a snapshot of this moment. Counts and the current mark aren't updated by the
    // activations further down.
    const std::vector<StudioRoleChip> chips = StudioSelectionHeader::roleChips(*editor);
    ASSERT_EQ(chips.size(), allTypeRoles.size());
    const StudioRoleChip* missing = nullptr;
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const StudioRoleChip& chip = chips[i];
        SCOPED_TRACE(chip.title);
        EXPECT_EQ(chip.role, allTypeRoles[i]);
        // The expected count comes from the same function that tells how many texts a role change
        // reaches, so the chip and the scope can't disagree unnoticed.
        EXPECT_EQ(chip.count, StudioRoleScope::affectedTextCount(chip.role, editor->direction()));
        EXPECT_EQ(chip.current, chip.role == TypeRole::body);
        EXPECT_EQ(chip.dragString, CanvasDragPayload::roleString(editor->direction().id, chip.role));
        if (chip.count == 0) {
            EXPECT_EQ(chip.status, "Add");
            EXPECT_EQ(chip.accessibilityLabel, "Add " + chip.title + " to canvas");
            EXPECT_EQ(chip.tooltip, "Click to add this role at the end of the canvas, or drag to place it");
            // Keeps the first role without texts for the last part of the test. The pointer goes
            // into chips, which stays alive and unchanged until the test ends.
            if (!missing) missing = &chip;
        } else {
            EXPECT_EQ(chip.accessibilityLabel,
                      "Select " + chip.title + ", " + std::to_string(chip.count) + " text objects");
            EXPECT_EQ(chip.tooltip, "Click to locate this role; drag to add another");
        }
    }
    // Has to be above zero, since a chip without texts would show "Add" instead of a count and a
    // size.
    ASSERT_GT(chips[0].count, 0u);
    EXPECT_EQ(chips[0].status, std::to_string(chips[0].count) + "\u00D7 at 17");  // 17.6 truncated
    ASSERT_NE(missing, nullptr);

    // A chip of a role with texts locates it without saving.
    editor->editorSession().setInspectorTab("Arrangement");
    // The tab was set to Arrangement first, so that the return to Typography is a visible effect
    // of the click. The click also selects one of the role's texts and makes the role current, all
    // without an undo step.
    StudioSelectionHeader::activate(*editor, chips[0]);
    EXPECT_EQ(editor->role(), TypeRole::display);
    EXPECT_EQ(editor->editorSession().inspectorTab(), "Typography");
    EXPECT_TRUE(editor->selectedTextID().has_value());
    EXPECT_FALSE(store->undoManager().canUndo());

    // A missing role's chip adds it at the end under "Add " and its name.
    const StudioRoleChip add = *missing;
    // The count of 0 in the chip decides that the click adds a text. The new role becomes current,
    // and its count, read again from the canvas, is above zero.
    StudioSelectionHeader::activate(*editor, add);
    EXPECT_EQ(store->undoManager().undoActionName(), "Add " + add.title);
    EXPECT_EQ(editor->role(), add.role);
    EXPECT_GT(StudioRoleScope::affectedTextCount(add.role, editor->direction()), 0u);
    EXPECT_EQ(StudioSelectionHeader::roleMenuAccessibilityLabel(*editor), "Type role: " + add.title);
    // On a template canvas one style serves all texts of a role, so the explanation is longer than
    // the one for an imported layer, where a change stays within that layer.
    EXPECT_EQ(
        StudioSelectionHeader::scopeExplanation(*editor),
        "Font, size and spacing change every use of this role. Text color changes canvas text; selected "
        "text content changes only that object.");
}

}  // namespace StudioInspectorCompositionTests
