// spaces.json read on a worker thread: the store is loading, empty and writes nothing until
// the document is in; failures keep the file and give their sentence; a store that goes
// during the read stops it.
#include <chrono>
#include <thread>

#include "platform/AtomicFile.hpp"
#include "platform/MainContext.hpp"
#include "support/HeldRead.hpp"
#include "support/StateDifference.hpp"
#include "support/StudioStoreTestSupport.hpp"

namespace StudioStoreLoadingTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;
using glyphmere::test::boardNamed;
using glyphmere::test::HeldRead;
using glyphmere::test::spaceWith;
using glyphmere::test::StudioStoreTest;

namespace {

// Starts every error about an unreadable file. For malformed JSON the tests check no more than
// this, as the rest is not fixed here.
const std::string openingFailurePrefix = "Spaces could not be opened. The saved file has been preserved. ";

struct StudioStoreLoading : StudioStoreTest {
    // A file smaller than `from` bytes is read at once on the calling thread. The default of 0
    // sends every file to the worker.
    std::unique_ptr<StudioStore> openInBackground(std::uint64_t from = 0) {
        return std::make_unique<StudioStore>(url, std::nullopt, StoreOpening::inBackground(from));
    }
    StudioState document() const {
        StudioState state;
        state.spaces.push_back(spaceWith("Brand", {boardNamed("Poster"), boardNamed("Web")}));
        // Selected so that the loaded store has a focus to take over from the file.
        state.selectedSpace = state.spaces[0].id;
        return state;
    }
};

}  // namespace

TEST_F(StudioStoreLoading, TheDocumentComesFromAWorkerAndNothingIsWrittenBeforeItIsIn) {
    const StudioState written = document();
    writeDocument(written);
    const std::string bytes = *disk();
    // Must exist before the store, whose constructor starts the read. Until release the worker
    // stays in the read, which makes the loading state below steady enough to check.
    HeldRead held;
    auto store = openInBackground();
    int loadedSignals = 0;
    store->signalLoaded().connect([&] { ++loadedSignals; });
    ASSERT_TRUE(held.waitUntilReached());
    EXPECT_NE(held.reader(), std::this_thread::get_id());

    EXPECT_TRUE(store->loading());
    EXPECT_TRUE(store->readBlocked());
    EXPECT_TRUE(sameState(store->state(), StudioState{}));
    EXPECT_EQ(store->error(), "");
    // These calls are refused, not queued: after loading, the document equals the written one,
    // without a space called "New".
    EXPECT_FALSE(store->addSpace("New"));
    EXPECT_FALSE(store->createBoard(std::nullopt, "My projects", {}, {}));
    EXPECT_FALSE(store->save());
    // The read is still held, so this runs into its 50 ms limit and reports false with the store
    // still loading.
    EXPECT_FALSE(store->waitUntilLoaded(50ms));
    EXPECT_EQ(disk(), bytes);
    EXPECT_FALSE(fs::exists(AtomicFile::backupPath(url)));
    EXPECT_EQ(loadedSignals, 0);

    held.release();
    ASSERT_TRUE(store->waitUntilLoaded(20s));
    EXPECT_FALSE(store->loading());
    EXPECT_FALSE(store->readBlocked());
    EXPECT_EQ(store->error(), "");
    EXPECT_EQ(store->state(), written);
    EXPECT_EQ(store->focusedSpace(), written.selectedSpace);
    EXPECT_EQ(loadedSignals, 1);
    EXPECT_EQ(disk(), bytes);
    EXPECT_TRUE(store->addSpace("New"));
    // Brand from the file and New from the call above. The first save after loading keeps what was
    // read.
    EXPECT_EQ(Json::parse(*disk()).get<StudioState>().spaces.size(), 2u);
}

TEST_F(StudioStoreLoading, AFileUnderTheSizeIsReadAtOnce) {
    writeDocument(document());
    HeldRead slow(1ms);
    // The limit is 1,048,576 bytes and the small document lies below it, so the state is there
    // when the constructor returns, with no wait.
    auto store = openInBackground(1u << 20);
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(slow.reader(), std::this_thread::get_id());
    EXPECT_EQ(store->state().spaces.size(), 1u);
}

TEST_F(StudioStoreLoading, AFileThatCannotBeReadBlocksTheStoreOnceReadAndStaysAsItWas) {
    StudioState overlong = document();
    // One character over the limit of 1,000, in the second board, so a check of the first board
    // alone would miss it.
    overlong.spaces[0].boards[1].directions[0].name = std::string(1001, 'n');
    StudioState overlongSpace = document();
    // The expected sentence is the whole error, which shows that the long name is not quoted in
    // it.
    overlongSpace.spaces[0].name = std::string(5'000'000, 'n');
    const struct {
        const char* label;
        std::string bytes;
        std::string sentence;  // empty: any
    } cases[] = {
        {"malformed", "{\"version\": 1, \"spaces\": [", ""},
        {"a canvas name over 1,000 characters", Json(overlong).dump(),
         openingFailurePrefix + "The canvas name is longer than 1,000 characters."},
        {"a space name of 5 MB", Json(overlongSpace).dump(),
         openingFailurePrefix + "The space name is longer than 1,000 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::create_directories(url.parent_path());
        AtomicFile::write(url, c.bytes);
        auto store = openInBackground();
        // Nothing holds the read here. The store is still loading even if the worker is done,
        // because the result reaches it through the main loop, which has not run yet.
        EXPECT_TRUE(store->loading());
        ASSERT_TRUE(store->waitUntilLoaded(20s));
        EXPECT_TRUE(store->readBlocked());
        EXPECT_TRUE(store->error().starts_with(openingFailurePrefix)) << store->error();
        if (!c.sentence.empty()) {
            EXPECT_EQ(store->error(), c.sentence);
        }
        EXPECT_TRUE(sameState(store->state(), StudioState{}));
        // The state is empty after the failure, so a save let through now would replace the
        // unreadable file with an empty document.
        EXPECT_FALSE(store->addSpace("New"));
        EXPECT_FALSE(store->save());
        EXPECT_EQ(disk(), c.bytes);
        EXPECT_FALSE(fs::exists(AtomicFile::backupPath(url)));
    }
}

TEST_F(StudioStoreLoading, ABackupRecoveryDuringTheReadKeepsItsBlockAndMessage) {
    writeDocument(document());
    HeldRead held;
    auto store = openInBackground();
    ASSERT_TRUE(held.waitUntilReached());
    // The read goes on and ends well, but its result must neither lift this block nor replace the
    // message, and the document is not taken in.
    store->blockForBackupRecovery("The backup could not be restored.");
    held.release();
    ASSERT_TRUE(store->waitUntilLoaded(20s));
    EXPECT_TRUE(store->readBlocked());
    EXPECT_EQ(store->error(), "The backup could not be restored.");
    EXPECT_TRUE(sameState(store->state(), StudioState{}));
}

// A store that goes while its file is read stops the read at its next piece; its result
// never arrives.
TEST_F(StudioStoreLoading, AStoreThatGoesDuringTheReadStopsIt) {
    StudioState big;
    big.spaces.push_back(spaceWith("Big", {}));
    // Enough boards to make the read long: more than 15 pieces of 256 KiB means at least 16 ×
    // 262,144 = 4,194,304 bytes. With a short file, a read that was stopped would look the same as
    // one that had finished.
    for (int i = 0; i < 4000; ++i) big.spaces[0].boards.push_back(boardNamed("Board " + std::to_string(i)));
    writeDocument(big);
    const std::string bytes = *disk();
    const std::size_t pieces = bytes.size() / (256 * 1024);
    ASSERT_GT(pieces, 15u);
    // Held at its first piece until it is asked to stop.
    HeldRead held;
    auto store = openInBackground();
    ASSERT_TRUE(held.waitUntilReached());
    store.reset();
    // Counted once the store is gone. The same count further down shows that no piece was read
    // after that.
    const int piecesAtTheEnd = held.pieces();
    EXPECT_LT(piecesAtTheEnd, static_cast<int>(pieces)) << "the read was not stopped";
    // Whatever the worker posted runs now (and must not reach the store that went).
    bool drained = false;
    // Runs after the callbacks already waiting, so once `drained` is set, a result posted by the
    // worker has had its turn.
    MainContext::postAfterIdle([&] { drained = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return drained; }, 20s));
    EXPECT_EQ(held.pieces(), piecesAtTheEnd);
    EXPECT_EQ(disk(), bytes);
}

}  // namespace StudioStoreLoadingTests
