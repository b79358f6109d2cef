/*
 * Checks the daily backup copies of a library file and the check for an unfinished import, using
 * real files in a temporary home.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "library/LibraryBackupTools.hpp"
#include "platform/Error.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {
// The unnamed stream is closed when the statement ends, so the text is on disk before the next
// call reads it.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(LibraryBackupTools, MakesOneDatedCopyPerDayHoldingTheFirstVersion) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::path file = folder / "library.json";
    // A source that does not exist is no error, and it must not leave an empty Backups folder
    // behind.
    LibraryBackupTools::preserve(file);  // nothing there yet
    EXPECT_FALSE(fs::exists(folder / "Backups"));

    fs::create_directories(folder);
    writeText(file, "first");
    LibraryBackupTools::preserve(file);
    writeText(file, "second");
    // The day's copy already exists, so this call must leave it alone: "first" stays, though the
    // file now says "second".
    LibraryBackupTools::preserve(file);
    fs::path copy = folder / "Backups" / LibraryBackupTools::datedName(file);
    EXPECT_EQ(readText(copy), "first");
    // Exactly one entry also shows that no temporary file was left beside the copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Backups"), fs::directory_iterator()), 1);
    // Only the length is compared, so the test does not depend on the day: ten characters of date,
    // a hyphen and twelve of file name make 23.
    EXPECT_EQ(LibraryBackupTools::datedName(file).size(), std::string("2026-12-15-library.json").size());
}

TEST(LibraryBackupTools, RefusesFoldersAndLinks) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    // Makes a folder that bears the library file's name, so the path exists but is not a regular
    // file.
    fs::create_directories(folder / "library.json");
    EXPECT_THROW(LibraryBackupTools::preserve(folder / "library.json"), Error);
    writeText(folder / "real.json", "x");
    // The link leads to an ordinary file and is still refused, so the path itself is judged and
    // not what it points to.
    fs::create_symlink(folder / "real.json", folder / "pro-library.json");
    EXPECT_THROW(LibraryBackupTools::preserve(folder / "pro-library.json"), Error);
    EXPECT_FALSE(fs::exists(folder / "Backups" / LibraryBackupTools::datedName(folder / "pro-library.json")));
}

TEST(LibraryBackupTools, RecoveryWithoutJournalDoesNothingAndAJournalBlocks) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::create_directories(folder);
    EXPECT_EQ(LibraryBackupTools::recoverPendingImport(folder), LibraryBackupTools::RecoveryResult::none);
    // Even an empty JSON object counts as a journal. Recovery must stop with an error and keep the
    // journal, which the last check reads back unchanged.
    writeText(folder / LibraryBackupTools::importJournalName, "{}");
    EXPECT_THROW(LibraryBackupTools::recoverPendingImport(folder), Error);
    EXPECT_EQ(readText(folder / LibraryBackupTools::importJournalName), "{}");
}
