/*
 * Merges a backup into a folder of four data files, makes the commit fail or die at chosen points,
 * and checks what is left on disk and in memory. changingBackup() supplies a backup that alters
 * each file, classify() sorts the files into old and new, and all() gives the uniform result to
 * compare with. The BackupCommit tests stay in one process and inject errors through the writer or
 * the operation hook of AtomicFile. The crash test merges in a forked child, ends it part way and
 * reopens the folder. A mixture of old and new files is a failure there.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupSupport.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryBackupCommitTests {

// A weak symbol: its address is null unless the program is linked with a sanitizer runtime that
// defines it, so it has to be tested before it is called.
extern "C" __attribute__((weak)) void __sanitizer_purge_allocator();

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace glyphmere::LibraryBackupTools;
using glyphmere::test::readText;

namespace {

// A backup that changes all four files when merged into the fixture folder.
LibraryBackup changingBackup() {
    // Each part must differ from the fixture, otherwise a merged file would have its old bytes and
    // be classified as "old". The renamed space and project come in beside the existing ones,
    // giving two of each after the merge, which classify() relies on.
    LibraryBackup backup;
    backup.library.favorites = {"Zilla Slab"};
    backup.library.collections = {{"Editorial", {"Gelasio"}}};
    backup.pro.notes = {{"Gelasio-Regular", "headlines"}};
    StudioState spaces = test::fixtureSpaces();
    spaces.spaces[0].name = "Agency";
    backup.spaces = Json(spaces);
    VuveZirState vuveZir = test::fixtureVuveZir();
    vuveZir.projects[0].name = "Imported sketch";
    backup.vuveZir = Json(vuveZir);
    return backup;
}

// The data files of a folder as "old" (the fixture's bytes) or "new" (what the merge writes);
// anything else is reported by name.
std::map<std::string, std::string> classify(const fs::path& folder,
                                            const std::map<std::string, std::string>& before,
                                            const LibraryBackup& backup) {
    // The expected library and pro files are computed with the merge functions themselves and
    // compared byte for byte. The other two files are recognised by their count of two spaces or
    // projects.
    const std::string newLibrary =
        JsonEncoder::encodeCompact(Json(mergedLibrary(test::fixtureLibrary(), backup.library)));
    const std::string newPro = JsonEncoder::encodeCompact(Json(mergedPro(test::fixturePro(), backup.pro)));
    std::map<std::string, std::string> kinds;
    for (const auto& [name, bytes] : test::dataFilesIn(folder)) {
        std::string kind = "other";
        // Tested first, so a count of two is only looked at in a file that has changed. at()
        // throws for a name the fixture doesn't have.
        if (bytes == before.at(name)) {
            kind = "old";
        } else if (name == "library.json") {
            if (bytes == newLibrary) kind = "new";
        } else if (name == "pro-library.json") {
            if (bytes == newPro) kind = "new";
        } else if (name == "spaces.json") {
            // A file that can't be decoded stays "other" and so matches neither all("old") nor
            // all("new"). A half written file is reported this way instead of ending the test with
            // an exception.
            try {
                if (Json::parse(bytes).get<StudioState>().spaces.size() == 2) kind = "new";
            } catch (const std::exception&) {
            }
        } else if (name == "vuve-zir.json") {
            try {
                if (VuveZirState::decoded(bytes).projects.size() == 2) kind = "new";
            } catch (const std::exception&) {
            }
        }
        kinds[name] = kind;
    }
    return kinds;
}

// The uniform result for the four names. A data file missing from the folder has no entry in
// classify()'s map, so it also makes the comparison fail.
std::map<std::string, std::string> all(const std::string& kind) {
    std::map<std::string, std::string> kinds;
    for (const std::string& name : test::backupDataFiles) kinds[name] = kind;
    return kinds;
}

// The order of the members matters: the folder is inside home, and library is declared after home
// so that it is closed before home goes away. The files are written before the library is opened
// on them.
struct BackupCommit : testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    std::map<std::string, std::string> before = test::fixtureFiles();
    LibraryAlone library;
    LibraryBackup backup = changingBackup();

    BackupCommit() {
        test::writeFiles(folder, before);
        library.open(folder / "library.json");
    }
    ~BackupCommit() override { AtomicFile::setOperationHook(nullptr); }

    // The states held in memory, encoded as text so that two moments can be compared with one map
    // comparison. They are read from the open library and its stores, not from the files.
    std::map<std::string, std::string> liveStates() {
        return {{"library.json", JsonEncoder::encodeCompact(Json(library->saved()))},
                {"pro-library.json", JsonEncoder::encodeCompact(Json(library->pro()))},
                {"spaces.json", Json(library->studio().state()).dump()},
                {"vuve-zir.json", library->vuveZir().state().encoded()}};
    }
    // Finds the staging folder of a running import by the start of its name, and returns an empty
    // path if there is none. It is called from inside a failing write, while the stage still
    // exists.
    fs::path stage() const {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_directory() && entry.path().filename().string().starts_with(stageNamePrefix))
                return entry.path();
        return {};
    }
};

}  // namespace

// Every way the commit can fail, through the writer and the file-operation seam: the message,
// whether saving is blocked, the data files and the live states afterwards.
TEST_F(BackupCommit, FailuresEndInTheOldOrTheNewStateOrBlockSaving) {
    const Error diskFull("Test.Disk", "The disk is full.");
    const FileWriter atomic = [](const fs::path& path, std::string_view bytes) {
        AtomicFile::write(path, bytes);
    };
    // A writer that works for other files and fails on the named one. The optional first action
    // runs just before the error, which lets a case damage the journal or the stage exactly when
    // recovery is about to need it. Both parameters are captured by value because the writer
    // outlives this call.
    const auto failingOn = [&](const std::string& name, std::function<void()> first = {}) -> FileWriter {
        return [&, name, first](const fs::path& path, std::string_view bytes) {
            if (path.filename() == name) {
                if (first) first();
                throw diskFull;
            }
            AtomicFile::write(path, bytes);
        };
    };
    // Fails one matching operation. With occurrence 2 the first match passes, the second throws,
    // and the third passes again, so a recovery that repeats the operation can succeed. The count
    // is shared through a pointer because copies of the hook must go on counting together.
    const auto failOperation = [&](AtomicFile::Operation kind, std::function<bool(const fs::path&)> matches,
                                   int occurrence = 1) {
        auto seen = std::make_shared<int>(0);
        AtomicFile::setOperationHook([=](AtomicFile::Operation operation, const fs::path& path) {
            if (operation == kind && matches(path) && ++*seen == occurrence) throw diskFull;
        });
    };
    const std::string folderText = folder.string();

    struct Case {
        const char* what;
        std::function<void()> setup;
        FileWriter writer;
        std::string message;  // the thrown message, or its beginning when it ends in "…"
        bool blocked;
        const char* files;  // "old", "new" or "" (not determined)
        // What is in memory has to agree with the files: merged values after a commit that holds,
        // the earlier ones otherwise.
        bool merged;        // live states hold the merged values
    };
    const std::vector<Case> cases = {
        {"a write fails; recovery rolls back",
         {},
         failingOn("spaces.json"),
         "Backup import did not finish. Existing data was restored. The disk is full.",
         false,
         "old",
         false},
        {"a journal of an earlier import", [&] { AtomicFile::write(journalURL(folder), "{}"); }, atomic,
         "Backup import preparation left a recovery journal. Restart Glyphmere before editing. An earlier "
         "backup "
         "import still needs recovery. Relaunch Glyphmere before importing another backup.",
         true, "old", false},
        {"staging fails before the journal exists",
         [&] {
             // Fails a write directly inside the staging folder. No journal exists yet, so there
             // is nothing to recover: the error passes through unchanged and saving stays
             // possible.
             failOperation(AtomicFile::Operation::write, [](const fs::path& path) {
                 return path.parent_path().filename().string().starts_with(stageNamePrefix);
             });
         },
         atomic, "The disk is full.", false, "old", false},
        {"the daily copy fails", [&] { AtomicFile::write(folder / "Backups", "a file"); }, atomic, "…", false,
         "old", false},
        {"a write fails and the journal is gone",
         {},
         failingOn("pro-library.json", [&] { fs::remove(journalURL(folder)); }),
         "Backup import state could not be verified after a write error. Restart Glyphmere before editing. "
         "The disk "
         "is full.",
         true,
         "",
         false},
        {"a write fails and the recovery fails",
         {},
         failingOn("pro-library.json", [&] { AtomicFile::write(stage() / "old-library.json", "altered"); }),
         "Backup import stopped and automatic recovery could not finish. Restart Glyphmere; staged copies "
         "remain in " +
             folderText + ". A staged backup recovery copy is damaged.…",
         true,
         "",
         false},
        {"the commit's sync fails after it reached the disk; recovery completes",
         [&] {
             // The first sync of the journal passes and the second fails. By then the commit can
             // be read back from the journal, so recovery carries it forward. The merge returns
             // without an error and the new files stand.
             failOperation(
                 AtomicFile::Operation::sync, [&](const fs::path& p) { return p == journalURL(folder); }, 2);
         },
         atomic, "", false, "new", true},
        {"the journal cannot be removed",
         [&] {
             // The data is already complete, so it is kept. Saving is still blocked, because the
             // journal that remains would be acted on at the next start and could undo or
             // overwrite later edits.
             failOperation(AtomicFile::Operation::remove,
                           [&](const fs::path& p) { return p == journalURL(folder); });
         },
         atomic,
         "Backup import data was saved, but recovery cleanup did not finish. Restart Glyphmere before "
         "editing; staged "
         "copies remain in " +
             folderText + ". The disk is full.",
         true, "new", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same files. The hook is cleared and the library closed before
        // the folder is removed, then the files are written and opened again.
        AtomicFile::setOperationHook(nullptr);
        library.reset();
        fs::remove_all(folder);
        test::writeFiles(folder, before);
        library.open(folder / "library.json");
        // Taken before the setup and the merge, to compare with when the merge must not have
        // touched the states in memory.
        const std::map<std::string, std::string> live = liveStates();
        if (c.setup) c.setup();

        std::string thrown;
        try {
            merge(backup, *library, c.writer);
        } catch (const Error& error) {
            thrown = error.what();
            // The injected error may come through as it is. Otherwise the error must be the
            // backup's own, except where the message is only "…" and the cause is left open.
            if (error.domain() != "Test.Disk" && c.message != "…") {
                EXPECT_EQ(error.domain(), backupErrorDomain);
            }
        }
        // The checks below save again, and those writes must not meet the injected failure.
        AtomicFile::setOperationHook(nullptr);
        // The ellipsis takes three bytes in UTF-8, so three are cut off to get the beginning. A
        // message of "…" alone leaves an empty beginning and asks only that something was thrown.
        if (c.message.ends_with("…"))
            EXPECT_TRUE(thrown.starts_with(c.message.substr(0, c.message.size() - 3)) && !thrown.empty())
                << thrown;
        else
            EXPECT_EQ(thrown, c.message);

        if (std::string(c.files) != "") {
            EXPECT_EQ(classify(folder, before, backup), all(c.files));
        }
        EXPECT_EQ(library->librarySaveBlocked(), c.blocked);
        // The file put in place of the "Backups" folder is taken away before the saves below are
        // tried.
        if (fs::is_regular_file(folder / "Backups")) fs::remove(folder / "Backups");
        // A block has to reach each store: the same text stands in the library's message, its
        // recovery error and the studio's error, and all four saves refuse. A save that went
        // through could be lost or mixed in when the next start recovers.
        if (c.blocked) {
            EXPECT_EQ(library->message(), thrown);
            EXPECT_EQ(library->backupRecoveryError(), thrown);
            EXPECT_EQ(library->studio().error(), thrown);
            EXPECT_TRUE(!library->save() && !library->savePro() && !library->studio().save() &&
                        !library->vuveZir().save());
        } else {
            EXPECT_TRUE(library->save() && library->savePro() && library->studio().save());
        }
        if (c.merged) {
            EXPECT_EQ(library->studio().state().spaces.size(), 2u);
            EXPECT_EQ(library->vuveZir().state().projects.size(), 2u);
            EXPECT_TRUE(library->saved().favorites.contains("Zilla Slab"));
        } else {
            EXPECT_EQ(liveStates(), live);
        }
    }
}

// Goes through restore(), with the answer of the file panel supplied by the test. The error of the
// merge must arrive in the library's message behind its own introduction, and not as an exception
// to the caller.
TEST_F(BackupCommit, ABlockedImportIsReportedInTheStatusLine) {
    AtomicFile::write(journalURL(folder), "{}");
    test::AnsweringBackupPanels panels;
    panels.openAnswer = home.root() / "backup.json";
    AtomicFile::write(*panels.openAnswer, backup.encoded());
    restore(*library);
    EXPECT_EQ(
        library->message(),
        "Backup could not be imported: Backup import preparation left a recovery journal. Restart Glyphmere "
        "before editing. An earlier backup import still needs recovery. Relaunch Glyphmere before importing "
        "another backup.");
    EXPECT_FALSE(library->vuveZir().save());
    EXPECT_EQ(classify(folder, before, backup), all("old"));
}

// A merge killed anywhere leaves the next start with the old files or the merged ones, never a
// mix: (a) the seam ends the child before its Nth file operation, for every N; (b) the child is
// killed at random moments.
TEST(BackupMergeCrash, KilledMergeLeavesTheOldOrTheNewFiles) {
    const LibraryBackup backup = changingBackup();
    const std::string backupText = backup.encoded();
    // A fixed seed, so the random numbers are the same in each run. The delays made from them
    // still depend on the measured length of a merge.
    std::mt19937 random(20261215);
    // A starting value of 1 ms, replaced when the sweep below finishes a merge and can measure it.
    std::chrono::microseconds fullMerge{1000};

    // Runs one merge in a child; stopAt > 0 ends it before that file operation, otherwise the
    // parent kills it after a random delay once it has started. Returns whether it finished.
    const auto round = [&](int stopAt) -> bool {
        test::TemporaryHome home;
        const fs::path folder = home.root() / "data";
        const std::map<std::string, std::string> before = test::fixtureFiles();
        test::writeFiles(folder, before);

        int ends[2];
        // The child reports over this pipe: "s" when it is about to merge, "d" when the merge has
        // returned.
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        // Lets the sanitizer's allocator give back freed memory, so that the many forks that
        // follow have less to carry.
        if (__sanitizer_purge_allocator) __sanitizer_purge_allocator();
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            try {
                Library library(folder / "library.json");
                HandedStores libraryStores{library};
                const LibraryBackup document = LibraryBackup::decode(backupText);
                int operations = 0;
                // Installed after the library has been opened, so the operations counted are those
                // that follow. With stopAt 3, two operations run and the process ends before the
                // third.
                if (stopAt > 0) {
                    AtomicFile::setOperationHook([&](AtomicFile::Operation, const fs::path&) {
                        // _exit ends the process without destructors or exit handlers, as a crash
                        // would. The child's copies of the parent's objects, home among them, are
                        // not destroyed either.
                        if (++operations >= stopAt) _exit(0);
                    });
                }
                if (::write(ends[1], "s", 1) != 1) _exit(2);
                merge(document, library);
            } catch (...) {
                // The exit codes tell the failures apart: 3 for an exception, 2 for a report that
                // couldn't be written. A stop at the chosen operation and a finished merge both
                // give 0, and only the "d" separates them.
                _exit(3);
            }
            _exit(::write(ends[1], "d", 1) == 1 ? 0 : 2);
        }
        EXPECT_GT(child, 0);
        ::close(ends[1]);
        std::string report;
        // With wait it takes a single byte and allows up to 60 seconds for it. Without wait it
        // takes whatever is there and returns at once when the pipe is empty or closed. Calls
        // interrupted by a signal are repeated.
        const auto readReport = [&](bool wait) {
            for (;;) {
                pollfd ready{ends[0], POLLIN, 0};
                const int polled = poll(&ready, 1, wait ? 60'000 : 0);
                if (polled < 0 && errno == EINTR) continue;
                if (polled <= 0) return;
                char byte = 0;
                const ssize_t count = ::read(ends[0], &byte, 1);
                if (count < 0 && errno == EINTR) continue;
                if (count != 1) return;
                report.push_back(byte);
                if (wait) return;
            }
        };
        // Waits for the "s" first, so that the delay is counted from the start of the merge and
        // not spent on opening the library.
        if (stopAt == 0) {
            readReport(true);
            EXPECT_EQ(report, "s") << "the child did not start its merge within 60 s";
            std::uniform_int_distribution<long> delay(0, fullMerge.count());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        // The child is collected before the rest of the report is read. After its end no more
        // bytes can come, so reading without waiting gets all of them.
        EXPECT_EQ(waitpid(child, &status, 0), child);
        readReport(false);
        ::close(ends[0]);
        // Checked only for chosen stops. A child killed at random may have died from the signal or
        // finished just before it, and both are fine.
        if (stopAt > 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        const bool finished = report == "sd";
        // Measured from before the fork, so it includes opening the library and is longer than the
        // merge alone. Random delays up to this length therefore also reach the end of the merge
        // and beyond.
        if (stopAt > 0 && finished)
            fullMerge = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);

        // The next start settles whatever the child left.
        Library reopened(folder / "library.json");
        HandedStores reopenedStores{reopened};
        EXPECT_FALSE(reopened.librarySaveBlocked() || reopened.proSaveBlocked()) << reopened.message();
        EXPECT_FALSE(reopened.studio().readBlocked()) << reopened.studio().error();
        EXPECT_FALSE(reopened.vuveZir().readBlocked()) << reopened.vuveZir().error();
        // symlink_status looks at the path itself, so an entry of whatever kind left in the
        // journal's place would be noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(journalURL(folder))));
        const std::map<std::string, std::string> kinds = classify(folder, before, backup);
        EXPECT_TRUE(kinds == all("old") || kinds == all("new"))
            << "stop " << stopAt << ": " << Json(kinds).dump();
        // Once the merge has returned, the old files are no longer an acceptable result.
        if (finished) {
            EXPECT_EQ(kinds, all("new"));
        }
        // The child may have died before making a daily copy, so a missing one is accepted. One
        // that exists must hold the complete bytes from before the merge, not part of them or
        // merged data.
        for (const std::string& name : test::backupDataFiles) {
            const fs::path copy = folder / "Backups" / BackupCopy::datedName(folder / name);
            if (fs::exists(copy)) {
                EXPECT_EQ(readText(copy), before.at(name)) << name;
            }
        }
        return finished;
    };

    // Moves the stop one operation further each time until a round finishes. For a merge of N
    // operations the rounds 1 to N each end before one of them, and round N + 1 is the first to
    // get through.
    int stopAt = 1;
    for (; !round(stopAt); ++stopAt) {
        // Ends the sweep if the number of operations is far beyond what a merge needs, instead of
        // forking without end.
        ASSERT_LT(stopAt, 400) << "the merge never got through";
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_GT(stopAt, 20);  // the seam saw the whole merge: copies, stage, journal, writes
    // Random kills can also fall inside an operation, which the counted stops can't do. The loop
    // ends at the first failure, so its output isn't buried under later rounds.
    for (int kill = 0; kill < 200 && !testing::Test::HasFailure(); ++kill) round(0);
}

}  // namespace LibraryBackupCommitTests
