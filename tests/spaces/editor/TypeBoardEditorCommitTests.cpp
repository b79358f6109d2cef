// The board editor's commit path and bindings against a real store: undo names, joined quick
// edits, where a style edit lands, and a refused save springing back.
#include <gtest/gtest.h>

#include "spaces/canvas/CanvasPlan.hpp"
#include "spaces/canvas/CanvasPlanCache.hpp"
#include "spaces/editor/EditorTestSupport.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardEditorCommitTests {

using namespace glyphmere;

namespace {

// Opens one fresh typeboard in the store and an editor model on it. Edits go through the model's
// bindings, and the checks read the stored board, so they show what was saved and not just what
// the model holds.
struct EditorCommit : test::BoardEditorTest {
    // Keeps the values from before the edits, for comparison after undoing.
    TypeBoard board = TypeBoard::make();
    std::unique_ptr<TypeBoardEditorModel> model;

    // The board must be in the store first, because the editor is made from its id alone.
    void SetUp() override {
        open(board);
        model = editor(board.id);
    }
    // Looks the board up again on each call, so a check after an edit sees the latest save.
    const TypeDirection& storedCanvas() { return stored(board.id)->directions[0]; }
};

}  // namespace

TEST_F(EditorCommit, StyleFieldsCommitUnderTheirNames) {
    EXPECT_EQ(TypeBoardEditorModel::styleActionName(&TypeStyle::size), "Change Size");
    EXPECT_EQ(TypeBoardEditorModel::styleActionName(&TypeStyle::tracking), "Change Letter Spacing");
    EXPECT_EQ(TypeBoardEditorModel::styleActionName(&TypeStyle::text), "Change Sample Text");
    // Leading and font name have no action name of their own and share the general one.
    EXPECT_EQ(TypeBoardEditorModel::styleActionName(&TypeStyle::leading), "Edit Typography");
    EXPECT_EQ(TypeBoardEditorModel::styleActionName(&TypeStyle::fontName), "Edit Typography");

    model->styleBinding(&TypeStyle::leading).set(1.6);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typography");
    // An optional field commits under the typeboard's general name, unlike the plain style field
    // above.
    model->optionalStyleBinding(&TypeStyle::lineHeight, 80.0).set(90);
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
    model->directionBinding(&TypeDirection::notes).set("Notes");
    EXPECT_EQ(storedCanvas().notes, "Notes");
    EXPECT_EQ(model->directionBinding(&TypeDirection::notes).get(), "Notes");
}

TEST_F(EditorCommit, TenQuickSizeChangesMakeOneStepARoleSwitchSplitsThem) {
    auto size = model->styleBinding(&TypeStyle::size);
    for (int i = 0; i < 10; ++i) {
        size.set(40 + i);
        clock += 0.08;  // ten changes within 0.8 s
    }
    // The last of the sizes 40 to 49 is the one stored, though all ten joined into one undo step.
    EXPECT_EQ(storedCanvas().style(TypeRole::display).size, 49);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Size");
    EXPECT_EQ(undoSteps(), 1u);
    // Counting the steps also undoes them, so the style is back to the one the board was made
    // with.
    EXPECT_EQ(storedCanvas().style(TypeRole::display), board.directions[0].style(TypeRole::display));

    // Reopened: two drags with a role switch between them are two steps.
    store = makeStore();
    // The library must point at the new store before the editor is made. The binding is then taken
    // again, since the old one belonged to the replaced model.
    library.store = store.get();
    model = editor(board.id);
    size = model->styleBinding(&TypeStyle::size);
    size.set(50);
    clock += 0.1;
    // The pause before 20 is 0.1 s, the same as between 20 and 21, which do join. So it is the
    // role switch that splits the steps: 50 is one, 20 and 21 the other.
    model->selectRole(TypeRole::body);
    size.set(20);
    clock += 0.1;
    size.set(21);
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(EditorCommit, OptionalFieldsAndKerning) {
    auto lineHeight = model->optionalStyleBinding(&TypeStyle::lineHeight, 72.0);
    EXPECT_EQ(lineHeight.get(), 72);  // unset reads as the default
    lineHeight.set(72);               // writing the default stores it
    EXPECT_EQ(storedCanvas().style(TypeRole::display).lineHeight, 72);

    TypeStyle kerned = model->style();
    // Kerning is switched on through the raw font feature here, and the binding has to read that
    // as on.
    kerned.features["kern"] = 1;
    model->setStyle(kerned);
    model->save();
    auto kerning = model->kerningBinding();
    EXPECT_TRUE(kerning.get());
    kerning.set(false);
    EXPECT_FALSE(kerning.get());
    EXPECT_EQ(storedCanvas().style(TypeRole::display).kerning, false);
    // Turning kerning off also removes the raw feature, so the two settings can't contradict each
    // other.
    EXPECT_FALSE(storedCanvas().style(TypeRole::display).features.contains("kern"));
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
}

TEST_F(EditorCommit, ASelectedTextKeepsTheRolesSampleAndTakesItsOwnText) {
    const std::optional<CanvasElement> text = test::firstText(model->direction(), TypeRole::heading);
    ASSERT_TRUE(text);
    const std::string roleSample = model->direction().style(TypeRole::heading).text;
    model->selectText(*text);

    model->styleBinding(&TypeStyle::size).set(33);
    EXPECT_EQ(storedCanvas().style(TypeRole::heading).size, 33);
    EXPECT_EQ(storedCanvas().style(TypeRole::heading).text, roleSample);
    // A size edit must not store an override, or this text would stop following the role's sample.
    EXPECT_FALSE(storedCanvas().textOverrides && storedCanvas().textOverrides->contains(*text->textID));

    model->styleBinding(&TypeStyle::text).set(std::string("Only this one"));
    EXPECT_EQ(storedCanvas().textOverrides->at(*text->textID), "Only this one");
    EXPECT_EQ(storedCanvas().style(TypeRole::heading).text, roleSample);
    EXPECT_EQ(store->undoManager().undoActionName(), "Change Sample Text");

    // Without a selected text the role's own sample changes.
    model->editorSession().setSelectedTextID(std::nullopt);
    model->styleBinding(&TypeStyle::text).set(std::string("Role sample"));
    EXPECT_EQ(storedCanvas().style(TypeRole::heading).text, "Role sample");
}

TEST_F(EditorCommit, ATextLayerOfAnImportedCanvasTakesEveryStyleEdit) {
    TypeBoard imported = TypeBoard::make();
    imported.directions = {test::fullImportedCanvas()};
    open(imported);
    // The local variable hides the fixture's method of the same name, hence the explicit this.
    auto editor = this->editor(imported.id);
    // A copy from before the edit, to show that the size went to the layer's own style and left
    // the role styles alone.
    const auto roles = editor->direction().styles;
    editor->styleBinding(&TypeStyle::size).set(60);
    const TypeDirection& canvas = stored(imported.id)->directions[0];
    EXPECT_EQ(canvas.importedLayout->layers[0].style->size, 60);
    EXPECT_EQ(canvas.styles, roles);
}

TEST_F(EditorCommit, ARefusedSaveSpringsBack) {
    const TypeBoard before = model->board();
    failAllWrites();
    auto size = model->styleBinding(&TypeStyle::size);
    size.set(77);
    // Writes are allowed again only after the edit was refused; the later save then succeeds
    // because nothing differs from the stored board.
    allowWrites();
    EXPECT_EQ(model->board(), before);
    // The binding reads through the model, so a control bound to it shows the old size again.
    EXPECT_EQ(size.get(), before.directions[0].style(TypeRole::display).size);
    EXPECT_FALSE(store->error().empty());

    // An unchanged board is "stored" without a step.
    EXPECT_TRUE(model->save("Edit Typeboard"));
    EXPECT_FALSE(store->undoManager().canUndo());
}

TEST_F(EditorCommit, AGoneTypeboardAnswersTheBoardTheEditorWasMadeWith) {
    // The board is removed behind the model's back, so the edit below has no stored board to land
    // on and the model falls back to its saved one.
    ASSERT_TRUE(store->removeBoard(spaceID, board.id));
    model->styleBinding(&TypeStyle::size).set(12);
    EXPECT_EQ(model->board(), model->savedBoard());
}

}  // namespace TypeBoardEditorCommitTests
