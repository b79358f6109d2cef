#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/LibraryRecords.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// The records with nothing of the catalogue or the view around them.
struct Records final : LibraryRecords {
    explicit Records(fs::path url) : LibraryRecords(std::move(url), StoreSaving::now()) {
        signalMessage().connect([this](const LibraryMessage& message) { said.push_back(message); });
        readRecords(StoreOpening::now());
    }
    std::vector<LibraryMessage> said;
};

}  // namespace

TEST(LibraryRecordsAlone, EditsAndReportsWithoutTheOtherParts) {
    test::TemporaryHome home;
    const fs::path url = home.root() / "data" / "library.json";
    Records records(url);
    ASSERT_TRUE(records.said.empty());
    ASSERT_TRUE(records.toggleFavorite("Alpha"));
    EXPECT_NE(test::readText(url).find("Alpha"), std::string::npos);

    // A refused write leaves as one message, and the record stays as it was.
    records.setLibrarySaveBlocked(true);
    EXPECT_FALSE(records.toggleFavorite("Beta"));
    EXPECT_EQ(records.saved().favorites, (std::set<std::string>{"Alpha"}));
    ASSERT_EQ(records.said.size(), 1u);
    EXPECT_EQ(records.said.front().kind, LibraryMessage::Kind::say);
    EXPECT_NE(records.said.front().sentence.find("Restore it from a backup"), std::string::npos);
}

TEST(LibraryRecordsAlone, UnreadableRecordIsSaidOnReading) {
    test::TemporaryHome home;
    const fs::path url = home.root() / "data" / "library.json";
    fs::create_directories(url.parent_path());
    std::ofstream(url) << "{not json";
    Records records(url);
    ASSERT_EQ(records.said.size(), 1u);
    EXPECT_NE(records.said.front().sentence.find("Could not read your library"), std::string::npos);
    EXPECT_TRUE(records.librarySaveBlocked());
    EXPECT_EQ(test::readText(url), "{not json");
}
