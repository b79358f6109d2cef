#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/LibraryRecords.hpp"
#include "platform/MainContext.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryRecordsAloneTests {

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

// A change held for the one that follows it (an added folder waiting for its scan's Last
// Import) is written in the background after the store's longest wait when nothing follows:
// a crash during a long scan loses it no sooner than any other change.
TEST(LibraryRecordsAlone, AHeldChangeIsWrittenAfterTheLongestWaitInTheBackground) {
    test::TemporaryHome home;
    const fs::path url = home.root() / "data" / "library.json";
    struct Background final : LibraryRecords {
        explicit Background(fs::path url) : LibraryRecords(std::move(url), StoreSaving::inBackground()) {
            readRecords(StoreOpening::now());
        }
    } records(url);
    ASSERT_TRUE(
        records.updateSavedLater([](SavedLibrary& saved) { saved.folders.push_back("/fonts/Held"); }));
    EXPECT_TRUE(MainContext::runUntil(
        [&] { return fs::exists(url) && test::readText(url).find("Held") != std::string::npos; },
        std::chrono::seconds(60)))
        << "the held folder never reached library.json";
}

}  // namespace LibraryRecordsAloneTests
