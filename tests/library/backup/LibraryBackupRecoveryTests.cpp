#include <fstream>

#include <gtest/gtest.h>

#include "library/backup/LibraryBackupTools.hpp"
#include "platform/Error.hpp"
#include "support/TemporaryHome.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

TEST(LibraryBackupRecovery, WithoutJournalDoesNothingAndAJournalBlocks) {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::create_directories(folder);
    EXPECT_EQ(LibraryBackupTools::recoverPendingImport(folder), LibraryBackupTools::RecoveryResult::none);
    std::ofstream(folder / LibraryBackupTools::importJournalName) << "{}";
    EXPECT_THROW(LibraryBackupTools::recoverPendingImport(folder), Error);
    EXPECT_TRUE(fs::exists(folder / LibraryBackupTools::importJournalName));
}
