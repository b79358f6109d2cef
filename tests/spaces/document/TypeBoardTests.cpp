/*
 * Checks the records of the Spaces document: their defaults, the names shown for canvases and
 * spaces, the validity messages, the reading of older or broken JSON, and the saving of
 * checkpoints. Decoding and validity are separate steps here: decoding throws an Error for a
 * missing key or a wrong type, while validityProblem() returns a message for a record that decoded
 * well but breaks a rule. Both are compared by their full text.
 */
#include <gtest/gtest.h>

#include "spaces/store/StudioCheckpointSave.hpp"
#include "spaces/store/StudioState.hpp"
#include "support/SpacesFixtures.hpp"

namespace TypeBoardTests {

using namespace glyphmere;

namespace {

TypeBoard boardOfCanvases(std::initializer_list<const char*> names) {
    TypeBoard board = TypeBoard::make();
    // A new board already has one canvas, which has to go so that the board holds just the names
    // given, possibly none.
    board.directions.clear();
    for (const char* name : names) board.directions.push_back(TypeDirection::make(name));
    return board;
}

}  // namespace

TEST(TypeBoard, NewRecordsHaveTheirDefaults) {
    TypeBoard board = TypeBoard::make();
    EXPECT_TRUE(isUuid(board.id));
    EXPECT_EQ(board.name, "Untitled typeboard");
    // ASSERT, since the next line reads the first canvas.
    ASSERT_EQ(board.directions.size(), 1u);
    EXPECT_EQ(board.directions[0].name, "Canvas 1");
    EXPECT_TRUE(board.candidates.empty());
    EXPECT_FALSE(board.checkpoints.has_value());
    EXPECT_FALSE(board.selectedDirection.has_value());
    EXPECT_TRUE(board.isValid());

    DesignSpace space = DesignSpace::make();
    EXPECT_TRUE(isUuid(space.id));
    EXPECT_EQ(space.name, "Untitled space");
    EXPECT_TRUE(space.boards.empty());
    StudioState state;
    EXPECT_EQ(state.version, 1);
    EXPECT_FALSE(state.validityProblem());
}

// A name made of "Direction", one capital letter and any number of " copy" endings is shown as
// "Canvas" with the canvas's position counted from 1. "Direction B copy copy" is third and so
// becomes "Canvas 3". A small letter, two letters or a stray "!" leave the name as it is.
TEST(TypeBoard, LegacyCanvasNamesShowTheirPosition) {
    TypeBoard board = boardOfCanvases({"Direction A", "Poster", "Direction B copy copy", "Direction b",
                                       "Direction AB", "Canvas 7", "Direction C copy!"});
    std::vector<std::string> shown;
    for (const auto& canvas : board.directions) shown.push_back(board.canvasName(canvas));
    EXPECT_EQ(shown, (std::vector<std::string>{"Canvas 1", "Poster", "Canvas 3", "Direction b",
                                               "Direction AB", "Canvas 7", "Direction C copy!"}));
    // A canvas that is not on the board has no position and falls back to the first.
    EXPECT_EQ(board.canvasName(TypeDirection::make("Direction Z")), "Canvas 1");

    // The next number is one more than the highest shown, so gaps are not filled: 1, 2 and 4 give
    // 5. Older names count by what they show, so "Direction A" and "Direction B" stand for 1 and 2
    // and give 3.
    EXPECT_EQ(boardOfCanvases({"Canvas 1", "Canvas 2", "Canvas 4"}).nextCanvasName(), "Canvas 5");
    EXPECT_EQ(boardOfCanvases({"Canvas 3", "Poster"}).nextCanvasName(), "Canvas 4");
    EXPECT_EQ(boardOfCanvases({"Direction A", "Direction B"}).nextCanvasName(), "Canvas 3");
    EXPECT_EQ(boardOfCanvases({"Canvas 2", "Canvas 3"}).nextCanvasName(), "Canvas 4");
    EXPECT_EQ(boardOfCanvases({}).nextCanvasName(), "Canvas 1");
}

TEST(TypeBoard, ValidityCoversCanvasesAndCheckpoints) {
    TypeBoard empty = boardOfCanvases({});
    empty.name = "Empty";
    EXPECT_EQ(empty.validityProblem(), "The typeboard \"Empty\" has no canvas.");

    TypeBoard board = boardOfCanvases({"Home"});
    board.name = "Brand";
    // A copy, so the board's own canvas stays valid and the width of 100 can only be reported
    // through the checkpoint.
    TypeDirection broken = board.directions[0];
    broken.width = 100;
    board.checkpoints = std::vector<DirectionCheckpoint>{{makeUuid(), Date::now(), broken}};
    EXPECT_EQ(board.validityProblem(),
              "A checkpoint of the typeboard \"Brand\" is invalid. The canvas \"Home\" has "
              "a width outside 320 to 1,600.");
    // Leaves an empty list in place, not an absent one; both are valid.
    board.checkpoints->clear();
    EXPECT_TRUE(board.isValid());
    board.directions[0].styles.erase("Body");
    EXPECT_EQ(board.validityProblem(), "The canvas \"Home\" has no style for the role \"Body\".");
}

// Only the shown name is replaced. The stored name stays as it was, and a name in other capitals
// or an empty one is shown unchanged.
TEST(DesignSpace, OnlyTheExactDefaultNameIsShownAsMyProjects) {
    DesignSpace space = DesignSpace::make();
    space.name = "Zirazav Ozozav";
    EXPECT_EQ(space.displayName(), "My projects");
    EXPECT_EQ(space.name, "Zirazav Ozozav");
    space.name = "zirazav ozozav";
    EXPECT_EQ(space.displayName(), "zirazav ozozav");
    space.name = "";
    EXPECT_EQ(space.displayName(), "");
    EXPECT_EQ(Json(space)["name"], "");
}

// This file lacks the selections, the checkpoints and several style keys and has a key the records
// do not know. It must still decode, with the missing optional parts left unset.
TEST(StudioState, DecodesAWrittenFileAndItsOlderForms) {
    const char* file =
        R"({"version":1,"spaces":[{"id":"5b0c7a1e-9d3f-4a55-8e21-0c6f4b7d9a10","name":"Zirazav Ozozav",
      "boards":[{"id":"0F3C2A77-51B4-4C8E-9A1D-2E6B7C8D9E0F","name":"Brand","candidates":["Inter-Regular"],
      "future":{"kept":false},"directions":[{"id":"A1B2C3D4-E5F6-4708-9A0B-1C2D3E4F5A6B","name":"Direction A",
      "canvas":"Editorial","width":1200,"ink":"111111","paper":"FAFAFA","accent":"C59937","notes":"",
      "styles":{"Display":{"fontName":"Georgia","size":64,"leading":1.35,"tracking":0,"axes":{},"features":{},
      "text":"A new perspective."}}}]}]}]})";
    StudioState state = Json::parse(file).get<StudioState>();
    ASSERT_EQ(state.spaces.size(), 1u);
    // The file has this id in lower case; reading turns it into capitals, so it compares equal to
    // ids made here.
    EXPECT_EQ(state.spaces[0].id, "5B0C7A1E-9D3F-4A55-8E21-0C6F4B7D9A10");
    EXPECT_EQ(state.spaces[0].displayName(), "My projects");
    const TypeBoard& board = state.spaces[0].boards.at(0);
    EXPECT_FALSE(board.checkpoints.has_value());
    EXPECT_FALSE(state.selectedSpace || state.selectedBoard || board.selectedDirection);
    EXPECT_EQ(board.directions.at(0).canvas, CanvasKind::editorial);
    EXPECT_EQ(board.canvasName(board.directions[0]), "Canvas 1");
    // Decoding succeeds but the check refuses a canvas with only one role style.
    EXPECT_EQ(state.validityProblem(), "The canvas \"Direction A\" has no style for the role \"Heading\".");

    // Unset optional values are left out when written, not written as null, and the unknown key
    // "future" is dropped.
    Json written = state;
    EXPECT_FALSE(written.contains("selectedSpace") || written.contains("selectedBoard"));
    EXPECT_FALSE(written["spaces"][0]["boards"][0].contains("checkpoints"));
    EXPECT_FALSE(written["spaces"][0]["boards"][0].contains("future"));
    EXPECT_EQ(written.get<StudioState>(), state);
}

// One fault anywhere, however deep, must make the whole document fail to decode with a message
// naming the key or record concerned. Nothing is read in part or replaced by a default.
TEST(StudioState, BrokenDocumentsFailWholeWithTheirReason) {
    const Json valid = test::sampleState();
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* message;
    };
    // The fractional version shows that 1.5 is refused and not cut to 1, and the text "1" is not
    // taken for a number either.
    const Case cases[] = {
        {"no candidates", [](Json& j) { j["spaces"][0]["boards"][0].erase("candidates"); },
         "The key \"candidates\" is missing."},
        {"no spaces", [](Json& j) { j.erase("spaces"); }, "The key \"spaces\" is missing."},
        {"version text", [](Json& j) { j["version"] = "1"; },
         "The key \"version\" has a value of the wrong type."},
        {"fractional version", [](Json& j) { j["version"] = 1.5; },
         "The key \"version\" has a value of the wrong type."},
        {"board id", [](Json& j) { j["spaces"][0]["boards"][0]["id"] = "board"; },
         "The key \"id\" does not hold a valid identifier."},
        {"selected space", [](Json& j) { j["selectedSpace"] = 3; },
         "The key \"selectedSpace\" has a value of the wrong type."},
        {"checkpoint date", [](Json& j) { j["spaces"][0]["boards"][0]["checkpoints"][0]["date"] = "today"; },
         "The key \"date\" has a value of the wrong type."},
        {"checkpoint canvas",
         [](Json& j) { j["spaces"][0]["boards"][0]["checkpoints"][0].erase("direction"); },
         "The key \"direction\" is missing."},
        {"canvas list", [](Json& j) { j["spaces"][0]["boards"][0]["directions"] = Json::object(); },
         "The key \"directions\" has a value of the wrong type."},
        {"a canvas", [](Json& j) { j["spaces"][0]["boards"][0]["directions"][0] = "canvas"; },
         "A canvas is not a JSON object."},
        {"deep style",
         [](Json& j) { j["spaces"][0]["boards"][0]["directions"][1]["styles"]["Body"].erase("text"); },
         "The key \"text\" is missing."},
        {"not an object", [](Json& j) { j = Json::array(); }, "The Spaces document is not a JSON object."},
    };
    for (const auto& c : cases) {
        // Each edit works on its own copy, so one case's fault cannot cause the failure of the
        // next.
        Json json = valid;
        c.edit(json);
        try {
            json.get<StudioState>();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }

    StudioState later = test::sampleState();
    later.version = 2;
    EXPECT_EQ(later.validityProblem(),
              "The Spaces document has the format version 2, which this version of Glyphmere cannot read.");
    // The format version belongs to the document as a whole; boardProblem() looks past it and
    // finds nothing wrong with the boards.
    EXPECT_FALSE(later.boardProblem());
}

// save adds a checkpoint of the canvas to a copy of the board, passes that to the callback
// standing in for the store and reports the board the callback returns. Whether it counts as saved
// depends on that returned board.
TEST(StudioCheckpointSave, KeepsTheNewestFiftyAndReportsWhatTheStoreKept) {
    TypeBoard board = TypeBoard::make();
    const TypeDirection& canvas = board.directions[0];
    // A store that keeps whatever it is given.
    auto accept = [](const TypeBoard& changed) { return changed; };

    auto first = StudioCheckpointSave::save(canvas, board, accept);
    EXPECT_TRUE(first.saved);
    ASSERT_TRUE(first.board.checkpoints && first.board.checkpoints->size() == 1);
    const DirectionCheckpoint& kept = first.board.checkpoints->front();
    EXPECT_EQ(kept.direction, canvas);
    EXPECT_TRUE(isUuid(kept.id));

    auto second = StudioCheckpointSave::save(canvas, first.board, accept);
    ASSERT_EQ(second.board.checkpoints->size(), 2u);
    EXPECT_NE((*second.board.checkpoints)[0].id, (*second.board.checkpoints)[1].id);
    // Not strictly less, because two saves in quick succession may get the same time.
    EXPECT_LE((*second.board.checkpoints)[0].date, (*second.board.checkpoints)[1].date);

    TypeBoard full = board;
    full.checkpoints.emplace();
    // Fills the list to its limit of 50 with dates rising from 0 to 49, so the first entry is the
    // oldest.
    for (int i = 0; i < 50; ++i) full.checkpoints->push_back({makeUuid(), Date{double(i)}, canvas});
    const std::string oldest = full.checkpoints->front().id;
    const std::string secondOldest = (*full.checkpoints)[1].id;
    int calls = 0;
    auto outcome = StudioCheckpointSave::save(canvas, full, [&](const TypeBoard& changed) {
        ++calls;
        return changed;
    });
    // The store must be asked once, with the new checkpoint added and the list already trimmed,
    // and not once for each step.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(outcome.board.checkpoints->size(), 50u);
    // The 51st checkpoint pushes out the oldest, so the former second entry is now first and the
    // count stays at 50.
    EXPECT_EQ(outcome.board.checkpoints->front().id, secondOldest);
    EXPECT_NE(outcome.board.checkpoints->back().id, oldest);
    EXPECT_TRUE(outcome.saved);

    // This store returns the board without the new checkpoint. No error is thrown, so the outcome
    // must find out by itself that nothing was saved and hand back the board as the store has it.
    auto refused = StudioCheckpointSave::save(canvas, board, [&](const TypeBoard&) { return board; });
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.board, board);
}

}  // namespace TypeBoardTests
