// The typeboard row's menus against a real store: what the menus show, new, duplicated,
// restored and deleted canvases with their undo names, checkpoints up to the limit, the
// shortlist as candidates, font collections of the three scopes, the renames and the
// artwork panel.
#include <fstream>

#include <gtest/gtest.h>

#include "spaces/editor/EditorTestSupport.hpp"
#include "spaces/editor/StudioPanels.hpp"
#include "spaces/editor/TypeBoardMenuActions.hpp"
#include "spaces/editor/TypeBoardMenus.hpp"
#include "spaces/inspector/StudioPairing.hpp"
#include "support/CanvasTestSupport.hpp"
#include "support/SpacesFixtures.hpp"
#include "ui/NestNaming.hpp"

namespace TypeBoardMenuActionsTests {

using namespace glyphmere;
namespace Actions = TypeBoardMenuActions;

namespace {

struct BoardMenus : test::BoardEditorTest {
    TypeBoard board;
    std::unique_ptr<TypeBoardEditorModel> model;

    // Opens a board of canvases with the names, the first selected, with an editor on it.
    void start(const std::vector<std::string>& names) {
        board = TypeBoard::make();
        board.name = "Launch";
        board.directions.clear();
        for (const std::string& name : names) board.directions.push_back(TypeDirection::make(name));
        board.selectedDirection = board.directions.front().id;
        open(board);
        model = this->editor(board.id);
    }
    const TypeBoard& storedBoard() { return *stored(board.id); }
    std::string undoName() const { return store->undoManager().undoActionName(); }
    void TearDown() override {
        StudioPanels::setFilePresenter(nullptr);
        allowWrites();
    }
};

DirectionCheckpoint checkpointOf(const TypeDirection& canvas, int n) {
    DirectionCheckpoint checkpoint;
    checkpoint.id = makeUuid();
    checkpoint.date = Date{1000.0 * n};
    checkpoint.direction = canvas;
    return checkpoint;
}

}  // namespace

TEST_F(BoardMenus, MenuLabelsCountsAndEnabledStates) {
    start({"Canvas 1"});
    TypeBoardMenus menus = TypeBoardMenus::of(*model, "de_DE", "UTC");
    EXPECT_EQ(menus.countLabel, "1 canvas");
    EXPECT_EQ(menus.handoffLabel, "Developer handoff for this typeboard (1 canvas)\u2026");
    EXPECT_EQ(menus.figmaLabel, "Editable Figma layout for this typeboard (1 canvas)\u2026");
    EXPECT_EQ(menus.previewPDFLabel, "Preview PDF for Canvas 1\u2026");
    EXPECT_EQ(menus.checkpointCount, "0 of 50 checkpoints saved");
    EXPECT_FALSE(menus.deleteCanvasEnabled);
    EXPECT_FALSE(menus.restoreEnabled);
    EXPECT_TRUE(menus.restore.empty());

    TypeBoard two = model->board();
    TypeDirection legacy = TypeDirection::make("Direction B copy");
    two.directions.push_back(legacy);
    two.selectedDirection = legacy.id;
    two.checkpoints =
        std::vector<DirectionCheckpoint>{checkpointOf(two.directions[0], 1), checkpointOf(legacy, 2)};
    (*two.checkpoints)[1].date = Date::fromUnixTime(1'700'000'000);  // 2023-11-14 22:13 UTC
    model->setBoard(two);
    menus = TypeBoardMenus::of(*model, "de_DE", "UTC");
    EXPECT_EQ(menus.countLabel, "2 canvases");
    EXPECT_EQ(menus.previewPDFLabel, "Preview PDF for Canvas 2\u2026");  // the display name
    EXPECT_EQ(menus.checkpointCount, "2 of 50 checkpoints saved");
    EXPECT_TRUE(menus.deleteCanvasEnabled);
    EXPECT_TRUE(menus.restoreEnabled);
    ASSERT_EQ(menus.restore.size(), 2u);  // newest first, under the stored name
    EXPECT_EQ(menus.restore[0].id, (*two.checkpoints)[1].id);
    EXPECT_EQ(menus.restore[0].label, "Direction B copy, 14.11.23, 22:13");
    EXPECT_EQ(menus.restore[1].id, (*two.checkpoints)[0].id);
    EXPECT_EQ(checkpointDateText(Date::fromUnixTime(1'700'000'000), "en_GB", "UTC"), "14/11/2023, 22:13");
}

TEST_F(BoardMenus, BlankAndDuplicatedCanvasesTakeTheNextDefaultName) {
    start({"Canvas 1", "Direction A"});  // shown as "Canvas 1" and "Canvas 2"
    const TypeDirection source = model->direction();
    Actions::addBlankCanvas(*model);
    const TypeBoard& added = storedBoard();
    ASSERT_EQ(added.directions.size(), 3u);
    EXPECT_EQ(added.directions.back().name, "Canvas 3");
    EXPECT_EQ(added.directions.back().canvas, TypeDirection::make().canvas);
    EXPECT_EQ(added.selectedDirection, added.directions.back().id);
    EXPECT_TRUE(model->summaryCanvasIDs.contains(added.directions.back().id));
    EXPECT_TRUE(model->shownCanvasIDs.contains(added.directions.back().id));
    EXPECT_EQ(undoName(), "Add Canvas");

    TypeBoard moved = model->board();
    moved.selectedDirection = source.id;
    moved.directions[0].boardPosition = CanvasBoardPosition{300, 80};
    model->setBoard(moved);
    model->save("Move Canvas");
    Actions::duplicateCurrentCanvas(*model);
    const TypeBoard& duplicated = storedBoard();
    ASSERT_EQ(duplicated.directions.size(), 4u);
    const TypeDirection& copy = duplicated.directions.back();
    EXPECT_EQ(copy.name, "Canvas 4");
    EXPECT_NE(copy.id, source.id);
    EXPECT_FALSE(copy.boardPosition);
    EXPECT_EQ(copy.styles, source.styles);
    EXPECT_EQ(duplicated.directions[0], moved.directions[0]);  // the source is unchanged
    EXPECT_EQ(duplicated.selectedDirection, copy.id);
    EXPECT_EQ(undoName(), "Duplicate Canvas");
}

TEST_F(BoardMenus, FiftyCheckpointsDropTheOldestAndRestoreAddsACanvas) {
    start({"Canvas 1", "Canvas 2"});
    TypeBoard full = model->board();
    full.checkpoints.emplace();
    for (int i = 0; i < 50; ++i) full.checkpoints->push_back(checkpointOf(full.directions[0], i));
    model->setBoard(full);
    ASSERT_TRUE(model->save()) << store->error();

    Actions::saveCheckpoint(*model);
    // A copy: the store's state is replaced by the next save.
    const std::vector<DirectionCheckpoint> kept = *storedBoard().checkpoints;
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept.front().id, (*full.checkpoints)[1].id);  // the oldest went
    EXPECT_EQ(kept.back().direction, model->direction());
    EXPECT_EQ(model->board(), storedBoard());
    EXPECT_EQ(model->status, "Checkpoint saved. 50 of 50 kept.");
    EXPECT_EQ(undoName(), "Save Checkpoint");
    EXPECT_EQ(TypeBoardMenus::of(*model).checkpointCount, "50 of 50 checkpoints saved");

    // Restoring the newest: a new canvas after the others, current, the list unchanged.
    TypeBoard renamed = model->board();
    renamed.directions[0].name = "Hero";
    model->setBoard(renamed);
    model->save();
    Actions::restoreCheckpoint(*model, kept.back().id);
    const TypeBoard& restored = storedBoard();
    ASSERT_EQ(restored.directions.size(), 3u);
    EXPECT_EQ(restored.directions.back().name, "Canvas 1 restored");  // the stored canvas's name
    EXPECT_NE(restored.directions.back().id, restored.directions[0].id);
    EXPECT_EQ(restored.selectedDirection, restored.directions.back().id);
    EXPECT_EQ(restored.checkpoints->size(), 50u);
    EXPECT_TRUE(model->summaryCanvasIDs.contains(restored.directions.back().id));
    EXPECT_EQ(undoName(), "Edit Typeboard");
    Actions::restoreCheckpoint(*model, "no such checkpoint");
    EXPECT_EQ(storedBoard().directions.size(), 3u);

    // A refused write: the working copy takes the stored board and the status the error.
    const TypeBoard before = storedBoard();
    failAllWrites();
    Actions::saveCheckpoint(*model);
    allowWrites();
    ASSERT_FALSE(store->error().empty());
    EXPECT_EQ(model->status, "Checkpoint could not be saved: " + store->error());
    EXPECT_EQ(model->board(), before);

    // A typeboard gone from the store answers the board the editor was made with, no error.
    ASSERT_TRUE(store->removeBoard(spaceID, board.id));
    ASSERT_TRUE(store->error().empty());  // a successful save clears it
    Actions::saveCheckpoint(*model);
    EXPECT_EQ(model->status, "Checkpoint could not be saved");
    EXPECT_EQ(model->board(), model->savedBoard());
}

TEST_F(BoardMenus, DeletingTheCurrentCanvas) {
    start({"Canvas 1", "Canvas 2", "Canvas 3"});
    const std::string a = board.directions[0].id, b = board.directions[1].id, c = board.directions[2].id;
    model->selectCanvas(c);
    model->summaryCanvasIDs = {c};
    model->abID = b;
    Actions::deleteCurrentCanvas(*model);
    const TypeBoard& left = storedBoard();
    ASSERT_EQ(left.directions.size(), 2u);
    EXPECT_EQ(left.selectedDirection, a);  // the first remaining canvas
    EXPECT_EQ(model->shownCanvasIDs, (std::set<std::string>{a}));
    EXPECT_EQ(model->summaryCanvasIDs, (std::set<std::string>{a}));  // refilled once empty
    EXPECT_FALSE(model->abID);
    EXPECT_EQ(undoName(), "Delete Canvas");

    Actions::deleteCurrentCanvas(*model);
    ASSERT_EQ(storedBoard().directions.size(), 1u);
    EXPECT_EQ(storedBoard().directions[0].id, b);
    EXPECT_FALSE(TypeBoardMenus::of(*model).deleteCanvasEnabled);
    Actions::deleteCurrentCanvas(*model);  // the last canvas stays
    EXPECT_EQ(storedBoard().directions.size(), 1u);

    Actions::deleteTypeboard(*model);
    EXPECT_TRUE(model->showDelete);
    EXPECT_TRUE(stored(board.id));  // only the confirmation deletes it
}

TEST_F(BoardMenus, ShortlistFontsBecomeSortedCandidatesOnce) {
    start({"Canvas 1"});
    TypeBoard withCandidates = model->board();
    withCandidates.candidates = {"Zilla-Regular", "Inter-Regular", "Inter-Regular"};
    model->setBoard(withCandidates);
    model->save();
    library.shortlist = {"Inter-Regular", "\u00C9lan-Bold", "Cantarell-Regular", "cantarell-Bold"};
    Actions::addShortlistAsCandidates(*model);
    // Plain code-point order: upper case before lower case before accented letters.
    EXPECT_EQ(storedBoard().candidates,
              (std::vector<std::string>{"Cantarell-Regular", "Inter-Regular", "Zilla-Regular",
                                        "cantarell-Bold", "\u00C9lan-Bold"}));
    EXPECT_EQ(undoName(), "Edit Typeboard");
    library.shortlist.clear();
    const std::size_t steps = undoSteps();
    store->undoManager().redo();
    for (std::size_t i = 1; i < steps; ++i) store->undoManager().redo();
    model->setSavedBoard(storedBoard());
    Actions::addShortlistAsCandidates(*model);  // nothing new: the store ignores an unchanged board
    EXPECT_EQ(store->undoManager().undoActionName(), "Edit Typeboard");
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(BoardMenus, FontCollectionsOfTheThreeScopes) {
    start({"Canvas 1", "Canvas 2"});
    // The first canvas uses Inter and Cantarell for its roles and a font nobody has.
    TypeBoard fonted = model->board();
    for (TypeRole role : allTypeRoles) {
        TypeStyle style = fonted.directions[0].style(role);
        style.fontName = role == TypeRole::body   ? "Cantarell-Regular"
                         : role == TypeRole::mono ? "Missing-Mono"
                                                  : "Inter-Regular";
        fonted.directions[0].styles[rawName(role)] = style;
        TypeStyle other = fonted.directions[1].style(role);
        other.fontName = "Missing-Sans";
        fonted.directions[1].styles[rawName(role)] = other;
    }
    model->setBoard(fonted);
    model->save();
    library.installed = {"Inter-Regular", "Cantarell-Regular", "DejaVuSans"};
    library.familyOf = {
        {"Inter-Regular", "Inter"}, {"Cantarell-Regular", "Cantarell"}, {"DejaVuSans", "DejaVu Sans"}};

    std::vector<Actions::CollectionRequest> asked;
    std::optional<std::string> answer;
    std::function<std::optional<std::string>(const std::string&)> validation;
    const Actions::CollectionPrompt prompt = [&](const Actions::CollectionRequest& request, auto validate,
                                                 auto done) {
        asked.push_back(request);
        validation = validate;
        done(answer);
    };

    // The canvas: two of its three fonts are installed.
    answer = "Launch \u2014 Canvas 1";
    Actions::createCollection(*model, CollectionScope::canvas, prompt);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].source, "\u201CCanvas 1\u201D");
    EXPECT_EQ(asked[0].suggestedName, "Launch \u2014 Canvas 1");
    EXPECT_EQ(asked[0].families, 2);
    EXPECT_EQ(asked[0].unavailable, 1);
    EXPECT_EQ(
        NestNaming::collectionInformativeText(asked[0].families, asked[0].source, asked[0].unavailable),
        "Save 2 font families used in \u201CCanvas 1\u201D as a Library collection. 1 unavailable font is "
        "not currently in the Library and will be skipped.");
    EXPECT_EQ(model->status,
              "Created \u201CLaunch \u2014 Canvas 1\u201D with 2 font families; available in Library and "
              "font filters");
    EXPECT_EQ(library.created.at("Launch \u2014 Canvas 1"), (std::set<std::string>{"Cantarell", "Inter"}));
    EXPECT_EQ(validation("Launch \u2014 Canvas 1"),
              std::string("A collection with this name already exists."));
    EXPECT_EQ(validation("Another"), std::nullopt);

    // A canvas none of whose fonts is installed stops before the prompt.
    model->selectCanvas(model->board().directions[1].id);
    model->status.clear();
    Actions::createCollection(*model, CollectionScope::canvas, prompt);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(model->status, "No fonts in this scope are currently available in the Library");

    // The typeboard: the union of its canvases; a cancelled prompt changes nothing.
    model->status = "before";
    answer.reset();
    Actions::createCollection(*model, CollectionScope::typeboard, prompt);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].source, "the \u201CLaunch\u201D typeboard");
    EXPECT_EQ(asked[1].suggestedName, "Launch fonts");
    EXPECT_EQ(asked[1].names,
              (std::set<std::string>{"Cantarell-Regular", "Inter-Regular", "Missing-Mono", "Missing-Sans"}));
    EXPECT_EQ(asked[1].unavailable, 2);
    EXPECT_EQ(model->status, "before");
    EXPECT_EQ(library.created.size(), 1u);

    // The project: the stored typeboards with this one's working copy in its place.
    TypeBoard other = TypeBoard::make();
    TypeStyle dejavu = other.directions[0].style(TypeRole::display);
    dejavu.fontName = "DejaVuSans";
    other.directions[0].styles = {{"Display", dejavu}};
    TypeBoard staleSelf = board;  // as stored when the editor was made
    auto projectEditor = std::make_unique<TypeBoardEditorModel>(
        library, storedBoard(), "Acme",
        [staleSelf, other] {
            return std::vector<TypeBoard>{staleSelf, other};
        },
        StudioBinding<bool>{[this] { return focus; }, [this](bool v) { focus = v; }},
        StudioBinding<bool>{[this] { return collapsed; }, [this](bool v) { collapsed = v; }},
        [this](const TypeBoard& b, const std::string& action) {
            store->update(spaceID, b, action);
            return *stored(b.id);
        },
        [] {});
    answer = "Acme fonts";
    Actions::createCollection(*projectEditor, CollectionScope::project, prompt);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].source, "the \u201CAcme\u201D project");
    EXPECT_EQ(asked[2].suggestedName, "Acme fonts");
    EXPECT_TRUE(asked[2].names.contains("Cantarell-Regular"));  // from the working copy
    EXPECT_TRUE(asked[2].names.contains("DejaVuSans"));
    EXPECT_EQ(asked[2].families, 3);
    EXPECT_EQ(projectEditor->status,
              "Created \u201CAcme fonts\u201D with 3 font families; available in Library and font filters");

    // The Library's other answers.
    struct Case {
        std::string name;
        bool saveFails;
        std::string status;
    };
    library.familyOf = {{"Inter-Regular", "Inter"}};
    for (const Case& c : std::vector<Case>{
             {"Solo", false,
              "Created \u201CSolo\u201D with 1 font family; available in Library and font filters"},
             {"", false, "Enter a collection name"},
             {"Solo", false, "A collection with that name already exists"},
             {"Broken", true, "Library could not be saved: the disk is full."}}) {
        library.collectionSaveFails = c.saveFails;
        answer = c.name;
        model->selectCanvas(model->board().directions[0].id);
        Actions::createCollection(*model, CollectionScope::canvas, prompt);
        EXPECT_EQ(model->status, c.status) << c.name;
    }
    library.familyOf.clear();
    Actions::finishCollection(*model, asked[0], std::string("Late"));
    EXPECT_EQ(model->status, "No fonts in this scope are currently available in the Library");
}

TEST_F(BoardMenus, RenamesCommitAndARefusedInlineRenameKeepsEditing) {
    start({"Canvas 1"});
    Actions::rename(*model, std::nullopt);  // a cancelled prompt
    EXPECT_EQ(storedBoard().name, "Launch");
    EXPECT_FALSE(store->undoManager().canUndo());
    Actions::rename(*model, std::string("Spring"));
    EXPECT_EQ(storedBoard().name, "Spring");
    EXPECT_EQ(undoName(), "Rename Typeboard");

    NestEditableNameModel label([] {},
                                [this](const std::string& name) -> std::optional<std::string> {
                                    if (Actions::renameInline(*model, name)) return std::nullopt;
                                    return std::string();
                                });
    label.startRename("Spring");
    label.setDraft("  Summer \n");
    label.commit();
    EXPECT_FALSE(label.editing());
    EXPECT_EQ(storedBoard().name, "Summer");  // trimmed by the label

    failAllWrites();
    label.startRename("Summer");
    label.setDraft("Autumn");
    label.commit();
    allowWrites();
    EXPECT_TRUE(label.editing());  // refused: the label stays in editing
    EXPECT_TRUE(label.invalid());
    EXPECT_EQ(storedBoard().name, "Summer");
    EXPECT_EQ(model->board().name, "Summer");  // the stored board is back in the working copy
}

TEST_F(BoardMenus, ArtworkComesFromThePanelAtTheArtboardsCentre) {
    start({"Canvas 1"});
    const std::filesystem::path file = folder / "Logo.PNG";
    {
        const Data png = test::solidPng(40, 20);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.bytes.data()),
                  static_cast<std::streamsize>(png.bytes.size()));
    }
    std::vector<StudioPanels::FileRequest> requests;
    std::optional<std::filesystem::path> chosen;
    StudioPanels::setFilePresenter(
        [&](const StudioPanels::FileRequest& request, StudioPanels::FileAnswer answer) {
            requests.push_back(request);
            answer(chosen);
        });

    Actions::chooseArtwork(*model);  // cancelled
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, StudioPanels::FileRequest::Kind::open);
    EXPECT_TRUE(requests[0].title.empty());
    EXPECT_EQ(requests[0].message, std::string(TypeBoardMenuTexts::artworkMessage));
    EXPECT_EQ(requests[0].extensions, (std::vector<std::string>{"bmp", "gif", "heic", "heif", "jpeg", "jpg",
                                                                "png", "svg", "tif", "tiff"}));
    EXPECT_FALSE(store->undoManager().canUndo());

    chosen = file;
    Actions::chooseArtwork(*model);
    const TypeDirection& canvas = storedBoard().directions[0];
    ASSERT_TRUE(canvas.artworkLayers && canvas.artworkLayers->size() == 1);
    const ImportedLayer& layer = canvas.artworkLayers->front();
    const CanvasSize artboard = CanvasPlanCache::plan(canvas).artboardSize;
    EXPECT_DOUBLE_EQ(layer.x + layer.width / 2, artboard.width / 2);
    EXPECT_DOUBLE_EQ(layer.y + layer.height / 2, artboard.height / 2);
    EXPECT_EQ(undoName(), "Import Artwork");
    EXPECT_EQ(model->status, "Imported Logo as an image layer");

    // An answer after the editor is gone does nothing.
    StudioPanels::FileAnswer late;
    StudioPanels::setFilePresenter(
        [&](const StudioPanels::FileRequest&, StudioPanels::FileAnswer answer) { late = answer; });
    Actions::chooseArtwork(*model);
    model.reset();
    late(file);
    EXPECT_EQ(storedBoard().directions[0].artworkLayers->size(), 1u);
}

TEST_F(BoardMenus, SummaryAndWebFontCheckStartFromTheShownCanvases) {
    start({"Canvas 1", "Canvas 2", "Canvas 3"});
    const std::string a = board.directions[0].id, c = board.directions[2].id;
    model->selectCanvas(c);
    model->summaryCanvasIDs = {board.directions[1].id};
    Actions::openFontSummary(*model);
    EXPECT_EQ(model->summaryCanvasIDs, (std::set<std::string>{a, c}));
    EXPECT_TRUE(model->showFontSummary);
    model->summaryCanvasIDs.clear();
    model->hideCanvas(a);
    Actions::openWebFontAudit(*model);
    EXPECT_EQ(model->summaryCanvasIDs, (std::set<std::string>{c}));
    EXPECT_TRUE(model->showWebFontAudit);
}

TEST_F(BoardMenus, APairingTheStoreDoesNotKeepSaysSo) {
    start({"Canvas 1"});
    library.installed = {"Inter-Regular", "Cantarell-Regular"};
    const StudioFaceEntry reference{"Inter-Regular", "Regular", "Inter"};
    const StudioFaceEntry chosen{"Cantarell-Regular", "Regular", "Cantarell"};
    ASSERT_TRUE(store->removeBoard(spaceID, board.id));  // no store error for a gone typeboard
    EXPECT_FALSE(StudioPairing::applyPairingSuggestion(*model, chosen, TypeRole::body, reference));
    EXPECT_EQ(model->status, "Pairing could not be saved.");
    EXPECT_TRUE(library.uses.empty());
    EXPECT_EQ(model->board(), model->savedBoard());
}

}  // namespace TypeBoardMenuActionsTests
