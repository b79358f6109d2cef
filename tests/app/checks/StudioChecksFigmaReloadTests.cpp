#include <sstream>

#include <gtest/gtest.h>

#include "support/StudioChecksRowFaults.hpp"

#include "app/checks/StudioChecksFigmaReload.hpp"
#include "library/catalog/FontCatalog.hpp"
#include "spaces/checks/StudioChecksCarried.hpp"
#include "spaces/checks/StudioChecksDeletionUndo.hpp"
#include "spaces/checks/StudioChecksRun.hpp"
#include "spaces/checks/StudioChecksUndoHistory.hpp"
#include "spaces/store/StudioStore.hpp"

namespace StudioChecksFigmaReloadTests {

using namespace glyphmere;
using namespace glyphmere::StudioChecks;
using glyphmere::testsupport::expectEveryRowCanFail;

namespace {

const std::vector<Family>& installed() {
    static const std::vector<Family> families = FontCatalog::scan();
    return families;
}

TypeDirection importedCanvas(const std::string& fontName) {
    TypeDirection canvas = TypeDirection::make("Frame", {}, {});
    canvas.canvas = CanvasKind::imported;
    canvas.importedSource = ImportedLayoutSource::figma;
    ImportedLayer text;
    text.name = "Heading";
    text.width = 200;
    text.height = 40;
    text.color = "222222";
    TypeStyle style;
    style.fontName = fontName;
    style.size = 24;
    style.text = "Heading";
    text.style = style;
    canvas.importedLayout = ImportedLayout{400, 300, {text}};
    return canvas;
}

// The values of a passing run: a two-canvas import whose text maps to Helvetica's stand-in,
// and a reloaded board with Direction B selected and checkpointed.
FigmaReloadValues holding(int) {
    FigmaReloadValues v;
    v.clientBoardID = "K";
    v.addedBoardID = "K";
    v.clientSpace = "C";
    TypeDirection first = TypeDirection::make("Canvas 1", {"Georgia", "Helvetica"}, {});
    v.directionB = first.copy("Direction B");
    v.directionB.canvas = CanvasKind::custom;
    v.directionB.styles["Body"].underline = true;
    v.savedCanvases = 2;
    v.sourceTextElements = 1;
    v.board1.directions = {importedCanvas("NimbusSans-Regular"), importedCanvas("NimbusSans-Regular")};
    v.mappedFonts = {"NimbusSans-Regular", "Helvetica", "NimbusSans-Regular",
                     "Glyphmere Missing Font Fixture", "Glyphmere Missing Font Fixture"};
    v.mappedWarnings = std::vector<std::string>{"one", "two"};
    v.fontlessWarnings = std::vector<std::string>{"a", "b", "c", "d"};
    v.board1Decoded = v.board1;
    v.sourceFree = v.board1.directions.front();
    v.sourceFree.importedSource.reset();
    v.reloaded.id = "K";
    v.reloaded.directions = {first, v.directionB};
    v.reloaded.selectedDirection = v.directionB.id;
    v.reloaded.checkpoints = std::vector<DirectionCheckpoint>{{"P", Date{1}, v.directionB}};
    v.reopenedFocusedSpace = "C";
    v.reopenedFocusedBoard = "K";
    return v;
}

}  // namespace

GLYPHMERE_ROW_FAULTS(FigmaReload) {
    using V = FigmaReloadValues;
    expectEveryRowCanFail<V>(
        figmaReloadRows(), holding,
        {
            {473, [](V& v) { v.addedBoardID = "OTHER"; }},
            {496, [](V& v) { v.board1.directions.pop_back(); }},  // a canvas was lost
            {498, [](V& v) { v.board1.directions[0].importedLayout->layers[0].style.reset(); }},
            {499,
             [](V& v) { v.board1.directions[0].importedLayout->layers[0].style->fontName = "C059-Roman"; }},
            {517, [](V& v) { v.mappedFonts[2] = "HELVETICA"; }},  // the case-changed copy went unmatched
            {518, [](V& v) { v.mappedWarnings->pop_back(); }},    // the second missing layer used the cache
            {524, [](V& v) { v.board1Decoded.directions[0].importedLayout->layers[0].x += 1; }},
            {529, [](V& v) { v.sourceFree.canvas = CanvasKind::website; }},
            {530, [](V& v) { v.reloaded.selectedDirection = v.reloaded.directions[0].id; }},
            {531, [](V& v) { v.reloaded.directions[0].styles["Body"].fontName = "Courier"; }},
            {532, [](V& v) { v.reloaded.directions[1].styles["Body"].underline.reset(); }},
            {533, [](V& v) { v.reopenedFocusedBoard.reset(); }},
            {534, [](V& v) { v.reloaded.checkpoints.reset(); }},
        },
        covered);
    // 496, 498, 518, 530 and 533 also fail on each of their other terms.
    const std::vector<std::pair<int, std::function<void(V&)>>> others = {
        {496, [](V& v) { v.board1.directions[1].width = -1; }},
        {498, [](V& v) { v.board1.directions[0].importedSource = ImportedLayoutSource::illustrator; }},
        {498, [](V& v) { v.board1.directions[0].importedLayout.reset(); }},
        {498, [](V& v) { v.board1.directions.clear(); }},
        {518, [](V& v) { v.mappedFonts.back() = "NimbusSans-Regular"; }},
        {518, [](V& v) { v.fontlessWarnings->resize(2); }},  // the mapped import's lookups leaked in
        {518, [](V& v) { v.mappedWarnings.reset(); }},
        {530, [](V& v) { v.reloaded.directions.pop_back(); }},
        {533, [](V& v) { v.reopenedFocusedSpace = "OTHER"; }},
        {534, [](V& v) { v.reloaded.checkpoints->front().direction.notes = "Lost"; }},
    };
    for (const auto& [number, fault] : others) {
        SCOPED_TRACE(number);
        V broken = holding(number);
        fault(broken);
        EXPECT_THROW(figmaReloadRows().check(number, broken), Error);
    }
}

TEST(StudioChecksFigmaReload, APlatformFontNameMatchesItselfAndItsStandInOnly) {
    struct Case {
        const char* fontName;
        const char* platformName;
        bool names;
    };
    for (const Case& c : std::vector<Case>{{"Helvetica", "Helvetica", true},
                                           {"NimbusSans-Regular", "Helvetica", true},
                                           {"NimbusSans-Bold", "Helvetica", false},
                                           {"C059-Roman", "Helvetica", false},
                                           {"Inter", "Inter", true},
                                           {"NimbusSans-Regular", "Inter", false}}) {
        EXPECT_EQ(namesFont(c.fontName, c.platformName), c.names) << c.fontName << " / " << c.platformName;
    }
}

// The three groups in catalogue order on the main fixture store and the installed fonts.
TEST(StudioChecksFigmaReload, TheRoundTripReloadUndoAndDeletionGroupsPassOnTheMainFixtureStore) {
    std::ostringstream out;
    StudioChecks::Run run(installed(), out);
    openMainFixtureStore(run);
    figmaReloadGroup(run);

    CarriedFixtures& carried = run.carried();
    ASSERT_TRUE(carried.directionB && carried.savedClientBoard && carried.board1 && carried.reopenedStore);
    EXPECT_EQ(carried.directionB->name, "Direction B");
    EXPECT_EQ(carried.board1->directions.size(), 2u);
    // Another store on the file sees the saved client board exactly (Direction B, the
    // selection and the checkpoint with its date) and the focus.
    {
        StudioStore another(carried.mainStore->url());
        ASSERT_FALSE(another.state().spaces.empty());
        ASSERT_FALSE(another.state().spaces[0].boards.empty());
        EXPECT_EQ(another.state().spaces[0].boards[0], *carried.savedClientBoard);
        EXPECT_EQ(another.focusedSpace(), carried.clientSpace);
        EXPECT_EQ(another.focusedBoard(), carried.clientBoardID);
    }

    undoHistoryGroup(run);
    deletionUndoGroup(run);
    EXPECT_TRUE(carried.reopenedStore->state().spaces.empty());
    EXPECT_EQ(out.str(), "");
}

}  // namespace StudioChecksFigmaReloadTests
