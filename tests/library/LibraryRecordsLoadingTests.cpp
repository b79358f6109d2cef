// library.json and pro-library.json read on a worker thread: until both are in, the Library
// shows none of their records, refuses every save with its sentence and writes nothing; then
// the records and the catalogue arrive. Failures keep the file and say so, as a read at once.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "platform/MainContext.hpp"
#include "support/HeldRead.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryRecordsLoadingTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;
using test::HeldRead;
using test::readText;

namespace {

constexpr const char* stillReadingSentence =
    "Your library is still being read. Changes can be saved once it has loaded.";
constexpr const char* unreadableLibrarySentence =
    "Could not read your library. The existing file was preserved; restore it from a backup before making "
    "changes.";

struct LibraryRecordsLoading : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::path libraryFile = folder / "library.json";
    fs::path proFile = folder / "pro-library.json";

    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::unique_ptr<Library> openInBackground() {
        return std::make_unique<Library>(libraryFile, FolderWatcher::defaultInterval,
                                         StoreOpening::inBackground(0));
    }
};

}  // namespace

TEST_F(LibraryRecordsLoading, TheRecordsComeFromAWorkerAndNoSaveReachesTheFilesBeforeThey) {
    const std::string libraryBytes =
        R"({"favorites":["Inter"],"overrides":{},"folders":[],"collections":{"Work":["Inter","Lato"]}})";
    ProState pro;
    pro.notes["Inter-Regular"] = "body";
    const std::string proBytes = Json(pro).dump();
    write(libraryFile, libraryBytes);
    write(proFile, proBytes);
    HeldRead held;
    auto library = openInBackground();
    ASSERT_TRUE(held.waitUntilReached());
    EXPECT_NE(held.reader(), std::this_thread::get_id());

    EXPECT_TRUE(library->recordsLoading());
    EXPECT_TRUE(library->librarySaveBlocked());
    EXPECT_TRUE(library->proSaveBlocked());
    EXPECT_EQ(library->saved(), SavedLibrary{});
    EXPECT_FALSE(library->updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Lato"); }));
    EXPECT_EQ(library->message(), stillReadingSentence);
    EXPECT_FALSE(library->updatePro([](ProState& pro) { pro.notes["Lato-Regular"] = "n"; }));
    EXPECT_FALSE(library->save());
    EXPECT_FALSE(library->savePro());
    EXPECT_EQ(library->saved(), SavedLibrary{});
    EXPECT_FALSE(library->waitUntilRecordsRead(50ms));
    EXPECT_EQ(readText(libraryFile), libraryBytes);
    EXPECT_EQ(readText(proFile), proBytes);

    held.release();
    ASSERT_TRUE(library->waitUntilRecordsRead(20s));
    EXPECT_FALSE(library->recordsLoading());
    EXPECT_FALSE(library->librarySaveBlocked());
    EXPECT_EQ(library->saved().favorites, (std::set<std::string>{"Inter"}));
    ASSERT_TRUE(library->saved().collections.find("Work"));
    EXPECT_EQ(library->saved().collections.find("Work")->toSet(), (std::set<std::string>{"Inter", "Lato"}));
    EXPECT_EQ(library->pro().notes.at("Inter-Regular"), "body");
    EXPECT_EQ(readText(libraryFile), libraryBytes);
    // The catalogue waited for the records and loads now.
    EXPECT_TRUE(library->waitUntilLoaded(20s));

    EXPECT_TRUE(library->updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Lato"); }));
    EXPECT_EQ(Json::parse(readText(libraryFile))["favorites"], Json::parse(R"(["Inter","Lato"])"));
    EXPECT_EQ(Json::parse(readText(libraryFile))["collections"], Json::parse(R"({"Work":["Inter","Lato"]})"));
}

TEST_F(LibraryRecordsLoading, AnUnreadableLibraryReadOnAWorkerStaysAsItWasAndSaysSo) {
    const std::string bytes = R"({"favorites":["Inter"],"overrides":{},"folders":[],"collections":{)";
    write(libraryFile, bytes);
    auto library = openInBackground();
    ASSERT_TRUE(library->waitUntilRecordsRead(20s));
    EXPECT_TRUE(library->librarySaveBlocked());
    EXPECT_EQ(library->message(), unreadableLibrarySentence);
    EXPECT_EQ(library->saved(), SavedLibrary{});
    EXPECT_FALSE(library->updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Lato"); }));
    EXPECT_EQ(readText(libraryFile), bytes);
    EXPECT_FALSE(fs::exists(folder / "Backups"));
}

TEST_F(LibraryRecordsLoading, ALibraryThatGoesDuringTheReadStopsIt) {
    std::string bytes = R"({"favorites":[],"overrides":{},"folders":[],"collections":{)";
    for (int i = 0; i < 100'000; ++i)
        bytes += (i ? ",\"Collection " : "\"Collection ") + std::to_string(i) + "\":[\"Inter\"]";
    bytes += "}}";
    write(libraryFile, bytes);
    const std::size_t allPieces = bytes.size() / (256 * 1024);
    ASSERT_GT(allPieces, 8u);
    // Held at its first piece until it is asked to stop.
    HeldRead held;
    auto library = openInBackground();
    ASSERT_TRUE(held.waitUntilReached());
    library.reset();
    const int pieces = held.pieces();
    EXPECT_LT(pieces, static_cast<int>(allPieces)) << "the read was not stopped";
    // Whatever the worker posted runs now (and must not reach the Library that went).
    bool drained = false;
    MainContext::postAfterIdle([&] { drained = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return drained; }, 20s));
    EXPECT_EQ(held.pieces(), pieces);
    EXPECT_EQ(readText(libraryFile), bytes);
}

}  // namespace LibraryRecordsLoadingTests
