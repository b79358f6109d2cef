/*
 * Tests file replacement in a real temporary folder: contents, backup, modes, links, and what is
 * left when a write fails or its writer is killed. A write puts its bytes into a hidden temporary
 * beside the target and then renames it into place, so readers find either the old file or the new
 * one. The tests reach into that path through hooks: one makes a write fail, one records
 * operations, and one stops a writer while its temporary exists. Hooks are set through static
 * calls, so they have to be cleared before the next test.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/KilledWriter.hpp"
#include "support/TestFiles.hpp"

namespace AtomicFileTests {

namespace fs = std::filesystem;
using namespace glyphmere;

using test::readText;

namespace {

// A directory is listed in no particular order, so the names are sorted to make whole-list
// comparisons possible.
std::vector<fs::path> folderEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct AtomicFileTest : testing::Test {
    // Declared before the file path, which is built from it.
    fs::path folder = Locations::makeTemporaryFolder("atomic-");
    fs::path file = folder / "library.json";
    ~AtomicFileTest() override {
        // The hook may capture the fixture itself, so it must not outlive it.
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(folder);
    }
};
}  // namespace

TEST_F(AtomicFileTest, WritesNewFileAndKeepsPreviousBytesAsBackup) {
    AtomicFile::writeKeepingBackup(file, "first");
    EXPECT_EQ(readText(file), "first");
    // The first write replaces nothing, so there are no earlier bytes to keep and no backup
    // appears.
    EXPECT_FALSE(fs::exists(AtomicFile::backupPath(file)));

    AtomicFile::writeKeepingBackup(file, "second");
    EXPECT_EQ(readText(file), "second");
    // The name is spelled out here to pin the suffix itself, which a check through backupPath
    // could not do.
    EXPECT_EQ(readText(folder / "library.json.backup"), "first");
    // No temporary file is left behind.
    EXPECT_EQ(folderEntries(folder), (std::vector<fs::path>{"library.json", "library.json.backup"}));
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    AtomicFile::write(file, "old");
    AtomicFile::setFaultHook([&](const fs::path& target) {
        // Only the data file is hit. The backup has a different path, so its write goes through
        // and the failure comes in the second step.
        if (target == file) throw Error(ErrorDomain::file, "injected");
    });
    EXPECT_THROW(AtomicFile::writeKeepingBackup(file, "new"), Error);
    EXPECT_EQ(readText(file), "old");

    // A write that fails inside the file layer (the target is a folder) also keeps the rest.
    AtomicFile::setFaultHook(nullptr);
    // A file cannot be renamed over a folder, so this write fails without the help of a hook.
    fs::create_directory(folder / "blocked");
    EXPECT_THROW(AtomicFile::write(folder / "blocked", "x"), Error);
    for (const auto& name : folderEntries(folder)) {
        // Temporaries begin with a dot and no other file in this test does, so the first character
        // is enough to find them.
        EXPECT_NE(name.string().front(), '.') << "temporary file left: " << name;
    }
}

TEST_F(AtomicFileTest, ReportsEveryWriteToTheOperationHook) {
    AtomicFile::write(file, "old");
    std::vector<std::pair<AtomicFile::Operation, fs::path>> seen;
    AtomicFile::setOperationHook([&](AtomicFile::Operation kind, const fs::path& path) {
        // Recorded before the throw, so the failed write appears in the list as well.
        seen.emplace_back(kind, path);
        if (path == file) throw Error(ErrorDomain::file, "injected");
    });
    EXPECT_THROW(AtomicFile::writeKeepingBackup(file, "new"), Error);
    // Reporting only calls the hook. No such file exists, and nothing is renamed.
    AtomicFile::reportOperation(AtomicFile::Operation::rename, folder / "elsewhere");
    AtomicFile::setOperationHook(nullptr);
    AtomicFile::reportOperation(AtomicFile::Operation::remove, file);  // no hook: nothing happens
    EXPECT_EQ(readText(file), "old");
    EXPECT_EQ(readText(AtomicFile::backupPath(file)), "old");
    // The backup has to come first: after the data file is replaced, its old bytes could no longer
    // be copied. A failure between the two steps therefore leaves "old" in both files.
    const std::vector<std::pair<AtomicFile::Operation, fs::path>> expected = {
        {AtomicFile::Operation::write, AtomicFile::backupPath(file)},
        {AtomicFile::Operation::write, file},
        {AtomicFile::Operation::rename, folder / "elsewhere"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile) {
    AtomicFile::write(file, "a");
    // Owner-only access differs from what a new file gets under a common umask such as 022, so
    // finding it again shows that it was carried over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    AtomicFile::write(file, "b");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, RefusesToBackUpThroughASymbolicLink) {
    fs::path target = folder / "elsewhere.json";
    AtomicFile::write(target, "secret");
    // The link stands at the data file's own path. The write is refused as a whole, and the file
    // it points to keeps its bytes.
    fs::create_symlink(target, file);
    EXPECT_THROW(AtomicFile::writeKeepingBackup(file, "new"), Error);
    EXPECT_EQ(readText(target), "secret");
}

TEST_F(AtomicFileTest, CreatesTheDataFolderOrNamesTheOneInTheWay) {
    AtomicFile::createFolder(folder / "a" / "b");
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
    AtomicFile::createFolder(folder / "a");  // already there
    AtomicFile::write(folder / "blocker", "file");
    // Caught by hand because the domain and the message are checked too. FAIL is reached only if
    // nothing was thrown.
    try {
        AtomicFile::createFolder(folder / "blocker");
        FAIL() << "a file in the folder's place must be refused";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), ErrorDomain::file);
        // The message names the folder without its path. The reason in the brackets comes from the
        // system, so the check stops before it.
        EXPECT_EQ(std::string(error.what()).rfind("The folder \"blocker\" could not be created (", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(readText(folder / "blocker"), "file");
}

// A writer killed at any moment leaves the bytes of its last completed write or of the one
// under way, never a mix.
TEST_F(AtomicFileTest, InterruptedWriterNeverTearsTheFile) {
    // Write i fills the file with one letter of eight, so each differs from the one before.
    auto content = [](std::size_t write) { return std::string(256 * 1024, char('a' + write % 8)); };
    // The writers use only the letters a to h, so a file full of zeros is known to be from before
    // the first write.
    std::string before(256 * 1024, '0');
    AtomicFile::write(file, before);
    // A fixed seed repeats the same waits in each run, though the moment of the kill still depends
    // on scheduling.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> completed(0, 3);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
    for (int round = 0; round < 20; ++round) {
        test::KilledWriter writer([&](int index) {
            std::string bytes = content(static_cast<std::size_t>(index));
            AtomicFile::write(file, bytes);
            // This letter is the writer's report that the save is complete; the test counts these
            // reports.
            return bytes.front();
        });
        ASSERT_TRUE(writer.waitForSaves(static_cast<std::size_t>(completed(random))));
        // Up to three milliseconds more, so that the kill falls at different points of the
        // following write.
        usleep(static_cast<useconds_t>(delay(random)));
        ASSERT_TRUE(writer.kill());
        const std::size_t writes = writer.tags().size();
        const std::string now = readText(file);
        // The write under way may already have been renamed into place without being reported, so
        // two contents are valid. With two reports these are all "b", from write 1, or all "c",
        // from write 2.
        EXPECT_TRUE(now == (writes == 0 ? before : content(writes - 1)) || now == content(writes))
            << "round " << round << " after " << writes << " completed writes: " << now.size() << " bytes";
        // The next writer counts from 0 again, so the bytes found now become the ones to expect if
        // it completes nothing.
        before = now;
        // A killed writer cannot tidy up, so its temporary is removed here to start each round
        // clean.
        for (const auto& name : folderEntries(folder)) {
            if (name.string().front() == '.') fs::remove(folder / name);
        }
    }
}

// A writer killed between making its temporary and renaming it leaves the temporary; it is
// removed on the next opening once no writer holds the folder, and nothing that merely looks
// like one is touched.
TEST_F(AtomicFileTest, RemovesOnlyTheTemporariesOfDeadWriters) {
    AtomicFile::write(file, "saved");
    const fs::path outside = folder / "outside";
    AtomicFile::write(outside, "kept");
    // A real temporary is called dot, target name, dot and six letters or digits. Most of these
    // miss by one detail: five or seven characters, a hyphen, no leading dot, another file's name.
    // "Folder" and "Linked" do have six letters, so only their being a directory and a link can
    // save them.
    const std::vector<std::string> lookAlikes = {".library.json.Ab1Cd",        ".library.json.Ab1Cd2e",
                                                 ".library.json.Ab-Cd2",       "library.json.Ab1Cd2",
                                                 ".library.jsonXAb1Cd2",       ".pro-library.json.Ab1Cd2",
                                                 ".library.json.backup.Ab1Cd", ".library.json.bak.Ab1Cd2",
                                                 ".library.json.Folder",       ".library.json.Linked"};
    for (const std::string& name : lookAlikes) {
        if (name == ".library.json.Folder")
            fs::create_directory(folder / name);
        else if (name == ".library.json.Linked")
            fs::create_symlink(outside, folder / name);
        else
            std::ofstream(folder / name) << "look-alike";
    }
    // Taken after the look-alikes are made, so whatever appears later belongs to a writer.
    const std::vector<fs::path> before = folderEntries(folder);

    // Each writer stops inside its write, its temporary on disk, and reports that as a save.
    auto stuckWriter = [](const fs::path& target) {
        return [target](int index) -> char {
            // The first call reports one save. Any later call blocks, so the writer stays alive
            // until it is killed.
            if (index > 0)
                for (;;) ::pause();
            // Outlives this call: the stuck thread still touches it after the wait ends.
            struct Signal {
                std::mutex mutex;
                std::condition_variable made;
                bool temporaryMade = false;
            };
            auto signal = std::make_shared<Signal>();
            AtomicFile::setTemporaryHook([signal](const fs::path&) {
                {
                    // The lock is released before the notification, so the woken thread can take
                    // the mutex at once.
                    std::lock_guard lock(signal->mutex);
                    signal->temporaryMade = true;
                }
                signal->made.notify_all();
                // Keeps the write from reaching its rename. The loop is needed because pause
                // returns after a handled signal.
                for (;;) ::pause();
            });
            // The write does not come back, so it gets its own detached thread and this one can
            // still return its report.
            std::thread([target] { AtomicFile::write(target, "unfinished"); }).detach();
            std::unique_lock lock(signal->mutex);
            // The flag covers both a signal sent before the wait began and a wake-up without one.
            signal->made.wait(lock, [&] { return signal->temporaryMade; });
            return 't';
        };
    };
    auto strays = [&] {
        std::vector<fs::path> found;
        for (const fs::path& name : folderEntries(folder))
            if (std::find(before.begin(), before.end(), name) == before.end()) found.push_back(name);
        return found;
    };
    {
        // One writer is stuck on the data file and one on its backup: a single call for the data
        // file has to deal with the temporaries of both.
        test::KilledWriter ofFile(stuckWriter(file));
        test::KilledWriter ofBackup(stuckWriter(AtomicFile::backupPath(file)));
        ASSERT_TRUE(ofFile.waitForSaves(1));
        ASSERT_TRUE(ofBackup.waitForSaves(1));
        // Without this check the later ones could pass simply because no temporary was ever made.
        ASSERT_EQ(strays().size(), 2u);

        // Live writers hold the folder: nothing is removed.
        AtomicFile::removeStrayTemporaries(file);
        EXPECT_EQ(strays().size(), 2u);

        // Both must be dead before the next call, since a living writer in the folder holds back
        // the removal.
        ASSERT_TRUE(ofFile.kill());
        ASSERT_TRUE(ofBackup.kill());
    }
    AtomicFile::removeStrayTemporaries(file);
    EXPECT_EQ(strays(), std::vector<fs::path>{});
    EXPECT_EQ(folderEntries(folder), before);
    EXPECT_EQ(readText(file), "saved");
    EXPECT_EQ(readText(outside), "kept");
}

// New folders of data files are the user's alone and folders that exist keep their mode; new
// files follow the umask and a replaced file keeps the mode it had.
TEST_F(AtomicFileTest, FoldersArePrivateAndNewFilesFollowTheUmask) {
    struct Case {
        mode_t umask;
        mode_t newFile;
    };
    // The umask belongs to the whole process, so the old value is kept and put back at the end for
    // the tests that follow.
    const mode_t before = ::umask(022);
    for (const Case& with : {Case{000, 0666}, Case{022, 0644}, Case{077, 0600}}) {
        SCOPED_TRACE("umask " + std::to_string(with.umask));
        // The number is printed in decimal, so 022 gives "umask-18". The mode is then set with
        // chmod, because mkdir would reduce it by the umask still in force.
        const fs::path root = folder / ("umask-" + std::to_string(with.umask));
        ::mkdir(root.c_str(), 0755);
        ::chmod(root.c_str(), 0755);
        ::umask(with.umask);
        // Neither folder above the file exists yet, so the write has to create both before the
        // file itself.
        const fs::path made = root / "data" / "Quillnest" / "spaces.json";
        AtomicFile::write(made, "{}");
        AtomicFile::createFolder(root / "data" / "Quillnest" / "Backups");
        struct stat info {};
        for (const fs::path& created :
             {root / "data", root / "data" / "Quillnest", root / "data" / "Quillnest" / "Backups"}) {
            ASSERT_EQ(::stat(created.c_str(), &info), 0);
            // All three umasks leave the owner's bits alone, so the result is 0700 each time. The
            // mask 07777 also catches special bits such as sticky.
            EXPECT_EQ(info.st_mode & 07777, 0700u & ~with.umask) << created;
        }
        ASSERT_EQ(::stat(root.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << "an existing folder is never changed";
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // A new file starts from 0666 less the umask: with 022 that is 0644, with 077 it is 0600.
        EXPECT_EQ(info.st_mode & 07777, with.newFile);
        ::chmod(made.c_str(), 0640);
        // None of the three umasks would give a new file 0640, so this mode can only come from the
        // file being replaced.
        AtomicFile::write(made, "{\"a\": 1}");
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << "a replaced file keeps its mode";
        AtomicFile::createFolder(root / "exports", AtomicFile::sharedFolderMode);
        ASSERT_EQ(::stat((root / "exports").c_str(), &info), 0);
        // Shared folders start from 0755 instead, and the umask still applies: 077 brings them
        // down to 0700.
        EXPECT_EQ(info.st_mode & 07777, 0755u & ~with.umask);
    }
    ::umask(before);
}

}  // namespace AtomicFileTests
