#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/KilledWriter.hpp"
#include "support/TestFiles.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

using test::readText;

namespace {

std::vector<fs::path> folderEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct AtomicFileTest : testing::Test {
    fs::path folder = Locations::makeTemporaryFolder("atomic-");
    fs::path file = folder / "library.json";
    ~AtomicFileTest() override {
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(folder);
    }
};
}  // namespace

TEST_F(AtomicFileTest, WritesNewFileAndKeepsPreviousBytesAsBackup) {
    AtomicFile::writeKeepingBackup(file, "first");
    EXPECT_EQ(readText(file), "first");
    EXPECT_FALSE(fs::exists(AtomicFile::backupPath(file)));

    AtomicFile::writeKeepingBackup(file, "second");
    EXPECT_EQ(readText(file), "second");
    EXPECT_EQ(readText(folder / "library.json.backup"), "first");
    // No temporary file is left behind.
    EXPECT_EQ(folderEntries(folder), (std::vector<fs::path>{"library.json", "library.json.backup"}));
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    AtomicFile::write(file, "old");
    AtomicFile::setFaultHook([&](const fs::path& target) {
        if (target == file) throw Error(ErrorDomain::file, "injected");
    });
    EXPECT_THROW(AtomicFile::writeKeepingBackup(file, "new"), Error);
    EXPECT_EQ(readText(file), "old");

    // A write that fails inside the file layer (the target is a folder) also keeps the rest.
    AtomicFile::setFaultHook(nullptr);
    fs::create_directory(folder / "blocked");
    EXPECT_THROW(AtomicFile::write(folder / "blocked", "x"), Error);
    for (const auto& name : folderEntries(folder)) {
        EXPECT_NE(name.string().front(), '.') << "temporary file left: " << name;
    }
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile) {
    AtomicFile::write(file, "a");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    AtomicFile::write(file, "b");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, RefusesToBackUpThroughASymbolicLink) {
    fs::path target = folder / "elsewhere.json";
    AtomicFile::write(target, "secret");
    fs::create_symlink(target, file);
    EXPECT_THROW(AtomicFile::writeKeepingBackup(file, "new"), Error);
    EXPECT_EQ(readText(target), "secret");
}

TEST_F(AtomicFileTest, CreatesTheDataFolderOrNamesTheOneInTheWay) {
    AtomicFile::createFolder(folder / "a" / "b");
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
    AtomicFile::createFolder(folder / "a");  // already there
    AtomicFile::write(folder / "blocker", "file");
    try {
        AtomicFile::createFolder(folder / "blocker");
        FAIL() << "a file in the folder's place must be refused";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), ErrorDomain::file);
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
    std::string before(256 * 1024, '0');
    AtomicFile::write(file, before);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> completed(0, 3);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
    for (int round = 0; round < 20; ++round) {
        test::KilledWriter writer([&](int index) {
            std::string bytes = content(static_cast<std::size_t>(index));
            AtomicFile::write(file, bytes);
            return bytes.front();
        });
        ASSERT_TRUE(writer.waitForSaves(static_cast<std::size_t>(completed(random))));
        usleep(static_cast<useconds_t>(delay(random)));
        ASSERT_TRUE(writer.kill());
        const std::size_t writes = writer.tags().size();
        const std::string now = readText(file);
        EXPECT_TRUE(now == (writes == 0 ? before : content(writes - 1)) || now == content(writes))
            << "round " << round << " after " << writes << " completed writes: " << now.size() << " bytes";
        before = now;
        for (const auto& name : folderEntries(folder)) {
            if (name.string().front() == '.') fs::remove(folder / name);
        }
    }
}
