/*
 * Checks that the shell's services act on the one Library they own: a command given through the
 * services is read back from the Library, and a change made in the Library is seen through the
 * services. The fixture hands over a small made-up catalogue, so no fonts are scanned. Records and
 * spaces are written in the background, so a test that reads a file first runs the main loop until
 * the write is done. Export reaches its dialogs through replaceable static hooks, which must be
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include "app/shell/LibraryServices.hpp"
#include "app/shell/UndoTarget.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupSupport.hpp"
#include "library/tools/FontExporter.hpp"
#include "platform/Error.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryTestCatalog.hpp"
#include "support/StudioStoreTestSupport.hpp"
#include "support/TemporaryHome.hpp"

namespace LibraryServicesTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using test::catalogFamily;

namespace {

// The members depend on each other in this order: the folder needs the home, the services need the
// folder, and library refers to an object that the services own.
struct LibraryServicesTest : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    LibraryServices services{folder / "library.json"};
    Library& library = *services.library();
    int changes = 0;

    void SetUp() override {
        // None of these faces has a file behind it. Names are built from family and style, such as
        // Alpha-Regular.
        library.acceptCatalog({catalogFamily("Alpha", {"Bold", "Regular"}), catalogFamily("Beta", {"Italic"}),
                               catalogFamily("Gamma", {"Regular"})});
        // Connected after the catalogue is accepted, so changes starts at zero for each test body.
        services.signalChanged().connect([this] { ++changes; });
    }
};

}  // namespace

TEST_F(LibraryServicesTest, OwnsTheLibraryOnTheGivenLocation) {
    EXPECT_EQ(library.saveURL(), folder / "library.json");
    // True means the save was accepted. The file may not exist until the wait below has ended.
    EXPECT_TRUE(services.save());
    // The program writes its records in the background.
    ASSERT_TRUE(
        MainContext::runUntil([&] { return !library.recordsSaveOutstanding(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(fs::exists(folder / "library.json"));
}

TEST_F(LibraryServicesTest, WorkspaceSelectionAndVisibilityAreTheLibrarys) {
    services.setWorkspace(WorkspaceMode::spaces);
    EXPECT_EQ(library.workspace(), WorkspaceMode::spaces);
    EXPECT_EQ(services.workspace(), WorkspaceMode::spaces);
    EXPECT_GT(changes, 0);

    // Catalogue order; a name the catalogue no longer holds comes last.
    library.setSelectedFamilies({"Gamma", "Alpha", "Zulu"});
    EXPECT_EQ(services.selectedFamilies(), (std::vector<std::string>{"Alpha", "Gamma", "Zulu"}));
    services.deselectFamilies();
    EXPECT_TRUE(library.selectedFamilies().empty());

    // The search narrows what is visible to Beta, so selecting the visible families replaces the
    // empty selection with that one.
    library.setSearch("beta");
    EXPECT_TRUE(services.hasVisibleFamilies());
    services.selectVisibleFamilies();
    EXPECT_EQ(library.selectedFamilies(), (std::set<std::string>{"Beta"}));
    library.setSearch("nothing matches this");
    EXPECT_FALSE(services.hasVisibleFamilies());
    // Clears the search, which is what had hidden the families.
    services.clearFiltersPreservingSection();
    EXPECT_EQ(library.search(), "");
    EXPECT_TRUE(services.hasVisibleFamilies());
    EXPECT_FALSE(services.loading());
}

TEST_F(LibraryServicesTest, FlagsMessagesAndInspectorReachTheModel) {
    services.setMessage("m");
    services.setResultNotice("n");
    EXPECT_EQ(library.message(), "m");
    EXPECT_EQ(library.resultNotice(), "n");

    services.setComparison({"Alpha", "Beta"});
    services.setShowCompare(true);
    EXPECT_EQ(library.comparison(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(library.showCompare());
    services.toggleShowAdvanced();
    EXPECT_TRUE(library.showAdvanced());
    services.toggleShowAdvanced();
    EXPECT_FALSE(library.showAdvanced());

    services.inspect(std::nullopt);
    EXPECT_FALSE(library.detail());
    // An unknown name is not an error: the inspector just stays empty.
    services.inspect("Nowhere");
    EXPECT_FALSE(library.detail());
    services.inspect("Beta");
    ASSERT_TRUE(library.detail());
    EXPECT_EQ(library.detail()->name, "Beta");

    services.openTools("Tags");
    EXPECT_TRUE(library.showTools());
    EXPECT_EQ(library.toolsTab(), "Tags");
}

TEST_F(LibraryServicesTest, FavouritesAreStoredThroughTheRecord) {
    // Replaces the whole set, so a name left out is no longer a favourite.
    services.setFavorites({"Beta"});
    EXPECT_EQ(library.saved().favorites, (std::set<std::string>{"Beta"}));
    EXPECT_EQ(services.favorites(), (std::set<std::string>{"Beta"}));
    library.setSelection("Favorites");
    // Fills the cached list with one family, so that the next change has something out of date to
    // drop.
    EXPECT_EQ(library.filtered().size(), 1u);
    services.setFavorites({"Alpha", "Beta"});
    EXPECT_EQ(library.filtered().size(), 2u);  // the cached catalogue was dropped
    ASSERT_TRUE(services.save());
    ASSERT_TRUE(
        MainContext::runUntil([&] { return !library.recordsSaveOutstanding(); }, std::chrono::seconds(60)));
    // A second Library on the same file sees only what was written. Opened before the wait above,
    // it could still read the earlier record.
    Library reread(folder / "library.json");
    HandedStores rereadStores{reread};
    EXPECT_EQ(reread.saved().favorites, (std::set<std::string>{"Alpha", "Beta"}));
}

TEST_F(LibraryServicesTest, TypeboardSeedsAndChosenFaces) {
    // Bold comes first in the catalogue, yet Regular is chosen. A family that is not in the
    // catalogue gives its own name back.
    EXPECT_EQ(services.chosenFaceName("Alpha"), "Alpha-Regular");
    EXPECT_EQ(services.chosenFaceName("Unknown"), "Unknown");
    library.setSelectedFamilies({"Beta"});
    // Beta has no regular face, so its only face, Beta-Italic, becomes the seed.
    EXPECT_EQ(services.contextualTypeboardSeed(), (TypeboardSeed{{"Beta-Italic"}, "Selected Library fonts"}));
    services.pairSelection({"Beta-Italic"}, "Selected Library fonts");
    // The Library either drafts the typeboard or files it at once.
    std::size_t boards = 0;
    // Counts across the spaces, because the test does not know which one a filed board would go
    // to.
    for (const DesignSpace& space : library.studio().state().spaces) boards += space.boards.size();
    EXPECT_TRUE(library.typeboardDraft() || boards == 1);
}

TEST_F(LibraryServicesTest, StoresBesideTheLibraryFile) {
    // There is no space yet, so one is made with the board's name and holds that board.
    services.createBoard("Window QA", {"Alpha-Regular"});
    ASSERT_EQ(library.studio().state().spaces.size(), 1u);
    EXPECT_EQ(library.studio().state().spaces.front().name, "Window QA");
    EXPECT_EQ(library.studio().url().parent_path(), folder);

    UndoTarget* undo = services.studioUndoManager();
    ASSERT_NE(undo, nullptr);
    // The same object comes back each time, so a menu may keep the pointer and stay connected to
    // it.
    EXPECT_EQ(undo, services.studioUndoManager());
    // Taken after the board was created, so that only the removal can raise the count.
    const int before = changes;
    // A copy, not a reference: removeBoard changes the list this space is in, while its ids are
    // still needed.
    const DesignSpace space = library.studio().state().spaces.front();
    ASSERT_EQ(space.boards.size(), 1u);
    ASSERT_TRUE(library.studio().removeBoard(space.id, space.boards.front().id));
    EXPECT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoMenuTitle().rfind("Undo", 0), 0u);
    EXPECT_GT(changes, before);  // the undo manager's changes revalidate the menus

    services.addVuveZirProject("Window QA");
    EXPECT_TRUE(library.vuveZir().selectedProject());
}

TEST_F(LibraryServicesTest, ExportReportsWhenDone) {
    // Without a folder chooser nothing is exported and nothing is said.
    FontExporter::setFolderChooser({});
    library.setSelectedFamilies({"Alpha"});
    // False does not tell the two cases in this test apart, since the export with a folder returns
    // it too. The messages show what happened.
    EXPECT_FALSE(services.exportSelectedFonts());
    EXPECT_TRUE(library.message().empty() && library.resultNotice().empty());

    const fs::path destination = home.root() / "exports";
    fs::create_directories(destination);
    // Answers at once with the folder, in place of a dialog. The lambda refers to a local
    // variable, so it must not stay installed after the test.
    FontExporter::setFolderChooser([&](const std::string&, auto reply) { reply(destination); });
    FontExporter::setRevealer([](const fs::path&) {});
    EXPECT_FALSE(services.exportSelectedFonts());
    // The synthetic faces have no files: the report is a failure, told in the message.
    EXPECT_FALSE(library.message().empty() && library.resultNotice().empty());
    // The hooks are shared by the whole process, so they are cleared for the tests that follow.
    FontExporter::setFolderChooser({});
    FontExporter::setRevealer({});
}

TEST_F(LibraryServicesTest, BackupCommandsRunTheBackupOperations) {
    test::AnsweringBackupPanels panels;
    panels.saveAnswer = home.root() / "Glyphmere-library.json";
    services.exportBackup();
    EXPECT_EQ(panels.proposedNames, std::vector<std::string>{"Glyphmere-library.json"});
    EXPECT_TRUE(fs::is_regular_file(*panels.saveAnswer));
    // Only the start is compared, because a summary of the content follows the colon.
    EXPECT_TRUE(library.message().starts_with("Backup saved to Glyphmere-library.json: "))
        << library.message();
    // Restores from the file just written, so the first half of the test supplies the input of the
    // second.
    panels.openAnswer = panels.saveAnswer;
    panels.confirm = false;
    services.restoreBackup();
    EXPECT_EQ(panels.openMessages.size(), 1u);
    // The backup was read far enough to ask for confirmation once, and the answer was no.
    EXPECT_EQ(panels.confirmations.size(), 1u);
}

TEST_F(LibraryServicesTest, MissingFacilitiesSaySo) {
    EXPECT_TRUE(services.canImportLegacyPreferences());
    // Being able to import does not cover a missing file: that is reported by throwing.
    EXPECT_THROW(services.importLegacyPreferences(home.home() / "none.plist"), Error);
    EXPECT_TRUE(services.clearTemporaryActivations().empty());
}

// The program's Spaces store writes a commit off the main loop: the loop goes on dispatching
// after the change returns and before the file has it. Quitting writes what is still to come.
TEST_F(LibraryServicesTest, SpacesSavesLeaveTheMainLoopFree) {
    StudioStore& studio = library.studio();
    std::vector<std::string> events;
    // Joins repeats that follow each other, so hundreds of turns of the loop count as one "idle"
    // and the order can be compared exactly.
    const auto note = [&](const std::string& event) {
        if (events.empty() || events.back() != event) events.push_back(event);
    };
    studio.signalSavedAt().connect([&] { note("saved"); });
    std::vector<TypeBoard> boards;
    // Large enough that the write takes a while, which gives the loop time to turn before it ends.
    for (int i = 0; i < 2'000; ++i) boards.push_back(test::boardNamed("Board " + std::to_string(i)));
    DesignSpace space = test::spaceWith("Large", std::move(boards));

    ASSERT_TRUE(studio.importSpace(space)) << studio.error();
    note("returned");
    // Posts itself again on each turn until the store has a save time, so it keeps showing that
    // the loop is still running.
    std::function<void()> idle = [&] {
        if (studio.savedAt()) return;
        note("idle");
        MainContext::post(idle);
    };
    MainContext::post(idle);
    ASSERT_TRUE(
        MainContext::runUntil([&] { return studio.savedAt().has_value(); }, std::chrono::seconds(120)));
    // A write done inside importSpace would put "saved" before "returned", and one that blocked
    // the loop would leave out "idle".
    EXPECT_EQ(events, (std::vector<std::string>{"returned", "idle", "saved"}));
    const fs::path file = folder / "spaces.json";
    // Board 1999 is the last of the 2,000, so finding it shows that the list was written to its
    // end. The quotes keep a longer name from matching.
    EXPECT_NE(test::fileBytes(file).value_or("").find("\"Board 1999\""), std::string::npos);

    ASSERT_TRUE(studio.renameSpace(space.id, "Renamed before quitting"));
    // No loop runs between this and the next read, so the notification itself must finish the
    // write before post() returns.
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    EXPECT_NE(test::fileBytes(file).value_or("").find("\"Renamed before quitting\""), std::string::npos);
}

}  // namespace LibraryServicesTests
