/*
 * Runs the save-failure and backup scenarios as ordinary tests, each inside its own temporary home
 * folder. A scenario gets a fixtures root and a stream, builds its stores below that root and
 * writes a PASS line, so its test compares the text exactly and then inspects what is left on
 * disk. Those disk checks come after the scenario returns, because they show whether moved
 * folders, blocked files and journals ended up where they belong. One test drives the obstruction
 * helper by itself and leaves its scope by an exception.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "platform/AtomicFile.hpp"
#include "spaces/checks/StudioChecksScenarios.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "support/TemporaryHome.hpp"

namespace StudioChecksScenariosTests {

using namespace glyphmere;
namespace fs = std::filesystem;

TEST(StudioChecksScenarios, SpacesSaveRollbackAndHistoryRecoveryPassAndPutTheirFoldersBack) {
    test::TemporaryHome home;
    fs::path root = home.root() / "fixtures";
    fs::create_directories(root);
    std::ostringstream out;
    // Both scenarios append to one stream, so the call order fixes the order of the two expected
    // lines.
    StudioChecks::checkSpacesSaveRollback(root, out);
    StudioChecks::checkSpacesHistoryRecovery(root, out);
    EXPECT_EQ(
        out.str(),
        "PASS: failed Spaces creates, edits, deletions, imports and selection roll back memory and undo "
        "while "
        "preserving saved data.\n"
        "PASS: failed Spaces undo/redo preserves data, focus, action names, both history stacks and grouped "
        "retry ordering.\n");
    for (const char* folder : {"spaces-save-failure", "history-recovery"}) {
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
        EXPECT_TRUE(fs::is_regular_file(root / folder / "spaces.json")) << folder;
    }
    EXPECT_FALSE(fs::exists(root / "spaces-save-failure-preserved"));
    EXPECT_FALSE(fs::exists(root / "history-recovery-held"));
}

TEST(StudioChecksScenarios, AnObstructionIsUndoneOnEveryWayOut) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "store";
    fs::path kept = home.root() / "store-kept";
    fs::create_directories(folder);
    StudioChecks::writeFile(folder / "spaces.json", "{}");
    try {
        // While this object lives, a plain file stands where the folder was, so nothing can be
        // created below that path; its destructor puts the folder back.
        StudioChecks::SaveObstruction obstruction(folder, kept);
        EXPECT_TRUE(fs::is_regular_file(folder));
        EXPECT_EQ(StudioChecks::readFile(folder), "Save obstruction");
        // Unwinding destroys the obstruction before the handler runs, so the checks after the try
        // block already see the restored folder.
        throw StudioChecks::checkError("A failed check after the move", 1328);
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 1328);
    }
    EXPECT_EQ(StudioChecks::readFile(folder / "spaces.json"), "{}");
    EXPECT_FALSE(fs::exists(kept));

    // A folder that cannot be moved leaves nothing to restore.
    EXPECT_THROW(StudioChecks::SaveObstruction(home.root() / "missing", kept), Error);
    EXPECT_FALSE(fs::exists(home.root() / "missing"));
}

TEST(StudioChecksBackupScenarios, BackupSafetyRefusesBadSourcesAndRollsALateFailureBack) {
    test::TemporaryHome home;
    fs::path root = home.root() / "fixtures";
    fs::create_directories(root);
    std::ostringstream out;
    StudioChecks::checkBackupSafety(root, out);
    EXPECT_EQ(
        out.str(),
        "PASS: backup export rejects unreadable/invalid sources; late import failures restore every source "
        "file and live state.\n");
    // Each source has a folder named after it, so library.json is looked for in
    // backup-corrupt-library.json.
    for (const char* name : {"library.json", "pro-library.json", "spaces.json", "vuve-zir.json"})
        EXPECT_TRUE(fs::is_regular_file(root / (std::string("backup-corrupt-") + name) / name)) << name;
}

TEST(StudioChecksBackupScenarios, CrashRecoveryFinishesRollsBackOrRefusesEachInterruption) {
    test::TemporaryHome home;
    fs::path root = home.root() / "fixtures";
    fs::create_directories(root);
    std::ostringstream out;
    StudioChecks::checkBackupCrashRecovery(root, out);
    EXPECT_EQ(
        out.str(),
        "PASS: interrupted backup imports roll back prepared writes, complete committed writes, restore "
        "missing files, and fail closed on damaged copies, non-file targets, or cleanup failure.\n");
    // The damaged case keeps its journal and partial file for repair; the refused removal is
    // lifted once the scenario ends, so nothing it leaves is held.
    EXPECT_TRUE(
        fs::exists(root / "backup-interrupted-damaged-stage" / ".glyphmere-backup-import-journal.json"));
    // The sentinel sits inside library.json, so that target is still a directory and recovery has
    // not cleared it away.
    EXPECT_TRUE(fs::exists(root / "backup-interrupted-non-file-target" / "library.json" / "sentinel"));
    EXPECT_FALSE(
        fs::exists(root / "backup-interrupted-cleanup-failure" / ".glyphmere-backup-import-journal.json"));
    // A removal in this same process would still fail if the scenario had left its refusal
    // switched on.
    fs::path probe = root / "probe";
    AtomicFile::write(probe, "x");
    EXPECT_NO_THROW(fs::remove(probe));
}

}  // namespace StudioChecksScenariosTests
