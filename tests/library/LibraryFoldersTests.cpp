// Watched folders: registration of their fonts, the add flow and live updates.
#include <atomic>
#include <fstream>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/folders/FontCatalogRegistration.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "support/FolderReads.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryFoldersTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// Fonts that the test fontconfig file leaves out, so only registration brings them in.
const fs::path notoFolder = "/usr/share/fonts/truetype/noto";
// These paths are built from notoFolder, so they must stay below it: constants in one file are
// initialised in the order they are written.
const fs::path osage = notoFolder / "NotoSansOsage-Regular.ttf";
const fs::path lao = notoFolder / "NotoLoopedLao-Regular.ttf";

// Looks up a face by PostScript name, not by file, so it tells whether the face can be used,
// whichever file supplies it.
bool catalogueHas(const Library& library, const std::string& postScriptName) {
    return library.availableFaceNames().count(postScriptName) > 0;
}

// Holds only paths; the tests create their own Library, since some need files in place first or
// pass other constructor arguments. The watched folder's name contains a space, which the paths
// and messages have to carry.
struct LibraryFolders : ::testing::Test {
    test::TemporaryHome home;
    fs::path data = home.root() / "data";
    fs::path watched = home.root() / "Type" / "Client Fonts";
    void SetUp() override {
        // The skip returns from SetUp, so the folder is not created and the test body does not
        // run.
        if (!fs::exists(osage) || !fs::exists(lao)) GTEST_SKIP() << "Noto fonts are not installed";
        fs::create_directories(watched);
    }
    // Runs even when an ASSERT ends a test early, so a hook cannot remain after the local
    // variables it refers to.
    void TearDown() override { AtomicFile::setFaultHook(nullptr); }
};

}  // namespace

TEST_F(LibraryFolders, RegisteringPrefersDesktopFilesAndSkipsAvailableFaces) {
    // Three copies of one font offer the same face, so only one of them may be registered. The
    // hidden folder and the text file must add nothing.
    fs::copy_file(osage, watched / "Osage.woff2");
    fs::copy_file(osage, watched / "Osage-subset.ttf");
    fs::copy_file(osage, watched / "Osage.TTF");
    fs::create_directories(watched / ".hidden");
    fs::copy_file(lao, watched / ".hidden" / "Lao.ttf");
    std::ofstream(watched / "notes.txt") << "not a font";

    // A lower rank is preferred. A web format adds 1 and a subset name adds 10, so x-subset.woff
    // gets 11, and a complete WOFF2 at 1 still beats a subset TTF at 10. The case of the extension
    // does not matter.
    EXPECT_EQ(FontCatalog::registrationRank("/a/x.otf"), 0);
    EXPECT_EQ(FontCatalog::registrationRank("/a/x.WOFF2"), 1);
    EXPECT_EQ(FontCatalog::registrationRank("/a/x-subset.ttf"), 10);
    EXPECT_EQ(FontCatalog::registrationRank("/a/x-subset.woff"), 11);

    // Osage.TTF has rank 0 and goes first; the other two copies then offer a face that is already
    // available. The result counts new registrations, so a second call returns 0, as does a folder
    // that does not exist.
    EXPECT_EQ(FontCatalog::registerFolder(watched.string()), 1);
    auto registered = FontCatalog::registeredFiles();
    EXPECT_EQ(registered.count((watched / "Osage.TTF").string()), 1u);
    EXPECT_EQ(registered.size(), 1u);
    EXPECT_EQ(FontCatalog::registerFolder(watched.string()), 0);
    EXPECT_EQ(FontCatalog::registerFolder((home.root() / "missing").string()), 0);

    // A changed file is registered again.
    fs::last_write_time(watched / "Osage.TTF",
                        fs::last_write_time(watched / "Osage.TTF") - std::chrono::hours(1));
    // Moving the time back by an hour is enough, so a file counts as changed when its time
    // differs, not only when it is newer. The result says whether anything changed, hence false on
    // the repeat.
    EXPECT_TRUE(FontCatalog::reconcileFolders({watched.string()}));
    EXPECT_EQ(FontCatalog::registeredFiles().count((watched / "Osage.TTF").string()), 1u);
    EXPECT_FALSE(FontCatalog::reconcileFolders({watched.string()}));

    // Outside every watched folder: dropped at the next reconciliation.
    EXPECT_TRUE(FontCatalog::reconcileFolders({}));
    EXPECT_TRUE(FontCatalog::registeredFiles().empty());
    EXPECT_FALSE(FontCatalog::reconcileFolders({}));
}

TEST_F(LibraryFolders, AddedFolderIsRegisteredScannedAndBecomesTheLastImport) {
    fs::copy_file(osage, watched / "Osage.ttf");
    Library library(data / "library.json");
    // The call returns while the scan is still running, so the catalogue and the import record can
    // be checked only after the wait. The second argument is empty because no earlier folder is
    // being replaced.
    library.addChosenFolder(watched, std::nullopt);
    EXPECT_TRUE(library.loading());
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));

    EXPECT_EQ(library.saved().folders, std::vector<std::string>{watched.string()});
    EXPECT_TRUE(catalogueHas(library, "NotoSansOsage-Regular"));
    EXPECT_EQ(library.message(),
              "Watching Client Fonts and its subfolders. Loaded 1 new font files; changes update "
              "automatically while "
              "Glyphmere is open.");
    // Asserted rather than expected, because the next line reads the value.
    ASSERT_TRUE(library.saved().lastImportNames.has_value());
    EXPECT_EQ(*library.saved().lastImportNames, std::set<std::string>{"NotoSansOsage-Regular"});
    EXPECT_EQ(library.saved().lastImportSource, "Client Fonts");
    EXPECT_EQ(library.resolvedFolders(), std::vector<std::string>{watched.string()});
    EXPECT_TRUE(library.showTools());
    EXPECT_EQ(library.toolsTab(), "Folders");

    // Adding it again saves nothing, still scans and reports no new file.
    std::string before = library.saved().lastImportDate ? "dated" : "";
    library.addChosenFolder(watched, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_EQ(library.saved().folders.size(), 1u);
    EXPECT_NE(library.message().find("Loaded 0 new font files"), std::string::npos) << library.message();

    // A reload of a fresh Library restores the folder and registers nothing new.
    Library again(data / "library.json");
    again.reload(true);
    ASSERT_TRUE(again.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_TRUE(catalogueHas(again, "NotoSansOsage-Regular"));
    EXPECT_EQ(again.resolvedFolders(), std::vector<std::string>{watched.string()});

    // Stopping the watch saves and reloads; the folder's fonts leave the catalogue.
    EXPECT_TRUE(again.stopWatchingFolder(watched.string()));
    ASSERT_TRUE(again.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_TRUE(again.saved().folders.empty());
    EXPECT_FALSE(catalogueHas(again, "NotoSansOsage-Regular"));
}

// The added folder reaches library.json in one write, with its Last Import; a program that
// ends while the folder's scan runs (the application ending, or the Library) writes the folder.
TEST_F(LibraryFolders, AddedFolderIsWrittenOnceAndKeptWhenTheProgramEndsMidScan) {
    fs::copy_file(osage, watched / "Osage.ttf");
    const fs::path file = data / "library.json";
    // Atomic, so the count holds whichever thread does the writing.
    std::atomic<int> writes = 0;
    // This hook only counts and never throws, so the writes go ahead. It compares the full path,
    // which leaves other files out of the count.
    AtomicFile::setFaultHook([&](const fs::path& path) { writes += path == file; });
    {
        // The library ends inside this block, so a write made by its destructor would be counted
        // too.
        Library library(file);
        library.addChosenFolder(watched, std::nullopt);
        ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    }
    // Cleared before the later saves, which must not add to the count.
    AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(writes, 1) << "library.json was written " << writes << " times";
    Json stored = Json::parse(test::readText(file));
    EXPECT_EQ(stored["folders"], Json::array({watched.string()}));
    EXPECT_EQ(stored["lastImportNames"], Json::array({"NotoSansOsage-Regular"}));

    const fs::path second = home.root() / "Type" / "Second";
    fs::create_directories(second);
    for (const bool applicationEnds : {true, false}) {
        SCOPED_TRACE(applicationEnds ? "the application ends" : "the Library ends");
        // With the file gone, finding it again below proves that this ending wrote it.
        fs::remove(file);
        auto library = std::make_unique<Library>(file);
        library->addChosenFolder(second, std::nullopt);
        // The scan must still be running here; once it had finished, the folder could have been
        // saved in the ordinary way and the check would prove nothing.
        ASSERT_TRUE(library->loading());
        if (applicationEnds)
            NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
        else
            library.reset();
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(Json::parse(test::readText(file))["folders"], Json::array({second.string()}));
        // After the notification the Library still exists, so its scan is allowed to finish before
        // the next round deletes the file. In the other round the pointer is already empty.
        if (library) {
            ASSERT_TRUE(library->waitUntilLoaded(std::chrono::seconds(60)));
        }
    }
}

TEST_F(LibraryFolders, AddingWhileALoadRunsOnlyQueues) {
    Library library(data / "library.json");
    // Starts a load, so that the folder arrives while one is running.
    library.reload(false);
    library.addChosenFolder(watched, std::nullopt);
    EXPECT_EQ(
        library.folderStatus(),
        "Folder added. Its first scan is queued behind the current scan; live watching starts when that scan "
        "finishes.");
    // Both requests are remembered: another load, and the registration of the new folder's fonts.
    EXPECT_TRUE(library.queuedReload());
    EXPECT_TRUE(library.queuedRegistration());
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_EQ(library.saved().folders, std::vector<std::string>{watched.string()});
}

TEST_F(LibraryFolders, RelocatingKeepsTheActivationSwitch) {
    fs::path moved = home.root() / "Moved";
    fs::create_directories(moved);
    Library library(data / "library.json");
    // Writes the old folder and its switch straight into the record, so no scan is running when
    // the move begins.
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) {
        saved.folders = {watched.string()};
        saved.autoActivateFolders = std::set<std::string>{watched.string()};
    }));
    // Giving the old path makes this a replacement: the new path takes its place both in the
    // folder list and among the folders with activation on. The record is checked before the wait,
    // so it must change at once and not when the scan ends.
    library.addChosenFolder(moved, watched.string());
    EXPECT_EQ(library.saved().folders, std::vector<std::string>{moved.string()});
    EXPECT_EQ(library.saved().autoActivateFolders, std::set<std::string>{moved.string()});
    EXPECT_EQ(library.message(), "Watching Moved. The previous folder location has been replaced.");
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
}

TEST_F(LibraryFolders, BlockedRecordRefusesFolderEdits) {
    fs::create_directories(data);
    // Text that is not JSON blocks the record: edits are refused and saved() stays equal to an
    // empty record.
    std::ofstream(data / "library.json") << "invalid-json";
    Library library(data / "library.json");
    EXPECT_FALSE(library.stopWatchingFolder(watched.string()));
    EXPECT_FALSE(library.setFolderActivation(watched.string(), true));
    EXPECT_EQ(library.saved(), SavedLibrary{});
    // This call returns nothing, so the refusal is read from the folder list, which stays empty,
    // and from the fact that no load starts.
    library.addChosenFolder(watched, std::nullopt);
    EXPECT_TRUE(library.saved().folders.empty());
    EXPECT_FALSE(library.loading());
}

TEST_F(LibraryFolders, FontAddedToALiveFolderReachesTheCatalogue) {
    Library library(data / "library.json", std::chrono::milliseconds(150));
    library.addChosenFolder(watched, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_FALSE(catalogueHas(library, "NotoLoopedLao-Regular"));
    // Let the watcher take its first snapshot, which changes nothing.
    test::FolderReads reads(watched);
    // Without this wait Lao.ttf could arrive before the first snapshot and become part of it, and
    // then no change would be noticed.
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_EQ(library.folderStatus(), "");

    // The status passes through "Changes detected" on the way; record it as it is announced,
    // since under load the refresh can finish within one turn of the main loop.
    bool seen = false;
    auto watching = library.signalChanged().connect([&](LibraryProperty property) {
        if (property == LibraryProperty::folderStatus &&
            library.folderStatus() == "Changes detected; refreshing\u2026")
            seen = true;
    });
    fs::copy_file(lao, watched / "Lao.ttf");
    // Both conditions are needed: the face must be in the catalogue and the refresh must have
    // ended, or the final status below might not be set yet. Running the main loop is what lets
    // the update arrive.
    ASSERT_TRUE(MainContext::runUntil(
        [&] { return !library.loading() && catalogueHas(library, "NotoLoopedLao-Regular"); },
        std::chrono::seconds(60)));
    EXPECT_TRUE(seen);
    // The handler writes to seen, which is declared after library and so is destroyed before it;
    // disconnecting rules out a late call.
    watching.disconnect();
    EXPECT_EQ(library.folderStatus(), "Up to date");

    // A folder that goes away is reported in the status line and its fonts leave.
    fs::remove_all(watched);
    // The first wait is for the status and the second for the catalogue, because the font leaves
    // only when a reload has finished.
    EXPECT_TRUE(MainContext::runUntil(
        [&] { return library.folderStatus() == watched.string() + ": Folder unavailable"; },
        std::chrono::seconds(60)))
        << library.folderStatus();
    EXPECT_TRUE(MainContext::runUntil(
        [&] { return !library.loading() && !catalogueHas(library, "NotoLoopedLao-Regular"); },
        std::chrono::seconds(60)));
}

TEST_F(LibraryFolders, FailedProtectedRootIsPausedWithoutAReload) {
    Library library(data / "library.json");
    // The folder goes into the record by hand, and the reload that follows resolves it, which
    // gives the pause something to take away.
    ASSERT_TRUE(library.updateSaved([&](SavedLibrary& saved) { saved.folders = {watched.string()}; }));
    library.reload(false);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    ASSERT_EQ(library.resolvedFolders(), std::vector<std::string>{watched.string()});
    // Pausing takes the folder out of the resolved list and the path map in the same call. No load
    // may start from it, which is why loading() is checked at once.
    library.pauseProtectedWatchRoots({watched.string()});
    EXPECT_EQ(library.pausedFolders(), std::set<std::string>{watched.string()});
    EXPECT_TRUE(library.resolvedFolders().empty());
    EXPECT_TRUE(library.savedPathsByResolvedFolder().empty());
    EXPECT_FALSE(library.loading());
    // Paused until chosen again.
    library.reload(false);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_EQ(library.pausedFolders(), std::set<std::string>{watched.string()});
}

TEST_F(LibraryFolders, ActivationSwitchActivatesFolderFontsButLeavesHandActivatedOnes) {
    // Two folders with one font each, so that a font activated by its folder's switch can be told
    // from one activated by hand.
    fs::copy_file(osage, watched / "Osage.ttf");
    fs::path other = home.root() / "Other";
    fs::create_directories(other);
    fs::copy_file(lao, other / "Lao.ttf");
    Library library(data / "library.json");
    library.addChosenFolder(watched, std::nullopt);
    // Waiting between the two additions keeps the second folder from being queued behind the first
    // scan.
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    library.addChosenFolder(other, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    ActivationManager& manager = ActivationManager::shared();
    const std::string osageFile = (watched / "Osage.ttf").string();
    const std::string laoFile = (other / "Lao.ttf").string();
    ASSERT_TRUE(catalogueHas(library, "NotoLoopedLao-Regular"));

    manager.activate(laoFile);  // by hand
    ASSERT_TRUE(manager.owns(laoFile));

    EXPECT_TRUE(library.setFolderActivation(watched.string(), true));
    EXPECT_TRUE(library.setFolderActivation(other.string(), true));
    EXPECT_EQ(library.saved().autoActivateFolders, (std::set<std::string>{watched.string(), other.string()}));
    // Both switches are on, but Lao was already active, so the library does not list it as its own
    // doing. That list decides what switching off may undo.
    EXPECT_EQ(library.autoActivatedPaths(), std::set<std::string>{osageFile}) << library.folderStatus();
    EXPECT_TRUE(manager.owns(osageFile));
    EXPECT_EQ(library.autoActivatedStamps().count(osageFile), 1u);

    // Switching off ends only the activations in the library's own list: Osage goes, Lao stays.
    // The stamps kept for those paths are cleared with them.
    EXPECT_TRUE(library.setFolderActivation(watched.string(), false));
    EXPECT_TRUE(library.setFolderActivation(other.string(), false));
    EXPECT_TRUE(library.autoActivatedPaths().empty());
    EXPECT_TRUE(library.autoActivatedStamps().empty());
    EXPECT_FALSE(manager.owns(osageFile));
    EXPECT_TRUE(manager.owns(laoFile));  // still the user's
    // The manager is shared across tests, so the activation made by hand has to be undone here or
    // it would last beyond this test.
    manager.deactivate(laoFile, true);

    // Fonts auto-activated from a folder that is no longer watched end with the next reload.
    EXPECT_TRUE(library.setFolderActivation(watched.string(), true));
    ASSERT_TRUE(manager.owns(osageFile));
    EXPECT_TRUE(library.stopWatchingFolder(watched.string()));
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_FALSE(manager.owns(osageFile));
    EXPECT_TRUE(library.autoActivatedPaths().empty());
}

// Activation for other applications switched on for a watched folder that can no longer be
// reached since the last scan: no font is activated, and the folder status says why.
TEST_F(LibraryFolders, ActivatingAFolderThatCannotBeRestoredSaysWhy) {
    fs::copy_file(osage, watched / "Osage.ttf");
    Library library(data / "library.json");
    library.addChosenFolder(watched, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    // Keeps a copy of the message left by the scan, to show at the end that the failure did not
    // replace it.
    const std::string message = library.message();

    // Renaming the parent folder makes the saved path vanish while the font itself still exists
    // elsewhere, much as when a volume is unplugged.
    fs::rename(watched.parent_path(), home.root() / "Unplugged");
    // Returns true although nothing can be activated: the switch is stored, and the trouble is
    // told through the status alone.
    ASSERT_TRUE(library.setFolderActivation(watched.string(), true));
    EXPECT_TRUE(library.autoActivatedPaths().empty());
    // The font must not be activated at its new place either; the library does not follow the
    // move.
    EXPECT_FALSE(ActivationManager::shared().owns(
        (home.root() / "Unplugged" / "Client Fonts" / "Osage.ttf").string()));
    EXPECT_EQ(library.folderStatus(),
              "The watched folder Client Fonts is unavailable at its saved location. Reconnect its volume or "
              "choose its new location in Live folders.");
    EXPECT_EQ(library.message(), message) << "told once, in the status";
}

TEST_F(LibraryFolders, SavedFolderAccessPathsThatAreNotAbsoluteAreNamedInTheMessage) {
    fs::create_directories(data);
    // The key is a relative path, which is the part under test. Both files are written before the
    // Library is created, so it starts from them.
    std::ofstream(data / "folder-access.json") << R"({"fonts/relative": "e30="})";
    std::ofstream(data / "library.json")
        << R"({"favorites": [], "overrides": {}, "collections": {}, "folders": [")" + watched.string() +
               R"("]})";
    Library library(data / "library.json");
    library.reload(true);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    // Searches for the sentence instead of comparing the whole message, which may also carry text
    // from the load.
    EXPECT_NE(
        library.message().find("The saved folder path \"fonts/relative\" is not absolute and was ignored."),
        std::string::npos)
        << library.message();
}

}  // namespace LibraryFoldersTests
