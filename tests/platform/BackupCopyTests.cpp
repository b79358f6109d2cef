/*
 * Checks that BackupCopy keeps the first version of a file from a given day and throws an Error
 * when it cannot copy. The fixture gives each test its own temporary folder, and copy() works out
 * where the dated copy of its file belongs. AtomicFile's fault hook is state shared by the
 * process, so it is cleared both in the test and in the destructor.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "support/TestFiles.hpp"

namespace BackupCopyTests {

namespace fs = std::filesystem;
using namespace glyphmere;

using test::readText;

namespace {

struct PreserveTest : testing::Test {
    fs::path folder = Locations::makeTemporaryFolder("preserve-");
    fs::path file = folder / "spaces.json";
    fs::path copy() const { return folder / "Backups" / BackupCopy::datedName(file); }
    // The hook goes first, so an injected failure cannot reach later tests, even when an ASSERT
    // ends this one early.
    ~PreserveTest() override {
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(folder);
    }
};
}  // namespace

TEST_F(PreserveTest, MakesOneDatedCopyPerDay) {
    // With no source file yet, preserve does nothing and does not even create the Backups folder.
    BackupCopy::preserve(file);
    EXPECT_FALSE(fs::exists(folder / "Backups"));

    AtomicFile::write(file, "first");
    BackupCopy::preserve(file);
    std::string name = copy().filename().string();
    // The date differs from day to day, so only the shape is compared: ten characters of date,
    // then "-spaces.json".
    ASSERT_EQ(name.size(), std::string("2026-12-15-spaces.json").size());
    EXPECT_EQ(name[4], '-');
    EXPECT_EQ(name.substr(10), "-spaces.json");
    EXPECT_EQ(readText(copy()), "first");

    // A second call on the same day leaves the existing copy alone, so it still reads "first".
    AtomicFile::write(file, "second");
    BackupCopy::preserve(file);
    EXPECT_EQ(readText(copy()), "first");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Backups"), fs::directory_iterator()), 1);
}

TEST_F(PreserveTest, RefusesWhatIsNotARegularFileAndReportsFailedCopies) {
    AtomicFile::write(folder / "target.json", "{}");
    // The link points to a readable regular file, so the refusal is due to the link itself.
    fs::create_symlink(folder / "target.json", file);
    try {
        BackupCopy::preserve(file);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "Glyphmere.InputFile");
        EXPECT_EQ(error.description(),
                  "Choose a regular file. Symbolic links and special files are not supported.");
    }
    EXPECT_FALSE(fs::exists(folder / "Backups"));

    fs::remove(file);
    AtomicFile::write(file, "bytes");
    AtomicFile::setFaultHook([](const fs::path&) { throw Error(ErrorDomain::file, "injected"); });
    EXPECT_THROW(BackupCopy::preserve(file), Error);
    EXPECT_FALSE(fs::exists(copy()));
    AtomicFile::setFaultHook(nullptr);

    // A file where the folder should be.
    fs::path other = folder / "sub" / "spaces.json";
    // This write also has to create the missing "sub" folder.
    AtomicFile::write(other, "bytes");
    AtomicFile::write(folder / "sub" / "Backups", "not a folder");
    EXPECT_THROW(BackupCopy::preserve(other), Error);
}

}  // namespace BackupCopyTests
