#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/StoreFile.hpp"
#include "support/TestFiles.hpp"

namespace StoreFileTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;
using test::readText;

namespace {

constexpr auto storeFileCeiling = 60s;
// A delay no test waits for: only the longest wait can make such a request land.
constexpr std::chrono::milliseconds storeFileHour = 1h;

// A store's file over a document of plain text: every snapshot is its text as it is when taken,
// its encoder counted (and, once asked to, held until let go) on the queue.
struct StoreFileTest : testing::Test {
    fs::path folder = Locations::makeTemporaryFolder("store-file-");
    fs::path url = folder / "store.json";
    std::string document = "v0";
    std::vector<StoreFile::Outcome> outcomes;
    bool blocked = false;  // the snapshot answers none

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> encoded;  // under the lock
    bool holdNext = false;
    bool held = false;
    bool open = true;

    std::unique_ptr<StoreFile> file = std::make_unique<StoreFile>(
        url, "test.store-file", [this] { return snapshot(); },
        [this](const StoreFile::Outcome& outcome) { outcomes.push_back(outcome); });

    ~StoreFileTest() override {
        letGo();
        file.reset();
        AtomicFile::setFaultHook(nullptr);
        fs::remove_all(folder);
    }

    std::optional<StoreFile::Encoder> snapshot() {
        if (blocked) return std::nullopt;
        bool hold = std::exchange(holdNext, false);
        if (hold) {
            std::lock_guard lock(mutex);
            open = false;
        }
        return StoreFile::Encoder([this, text = document, hold] {
            std::unique_lock lock(mutex);
            if (hold) {
                held = true;
                changed.notify_all();
                changed.wait(lock, [this] { return open; });
            }
            encoded.push_back(text);
            return text;
        });
    }
    // Lets a held encoder go on.
    void letGo() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void waitUntilHeld() {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, storeFileCeiling, [this] { return held; }))
            << "the held encoder runs";
    }
    std::vector<std::string> encodedSoFar() {
        std::lock_guard lock(mutex);
        return encoded;
    }
    void failWrites() {
        AtomicFile::setFaultHook([this](const fs::path& path) {
            if (path == url)
                throw Error(ErrorDomain::file,
                            "The file \"store.json\" could not be saved (No space left on device).");
        });
    }
    bool settled() {
        return MainContext::runUntil([&] { return !file->outstanding(); }, storeFileCeiling);
    }
};

}  // namespace

// Requests made while a write runs replace one another: only the newest is encoded and
// written after it, and only its outcome is told.
TEST_F(StoreFileTest, OnlyTheNewestOfTheRequestsWaitingBehindAWriteLands) {
    document = "v1";
    holdNext = true;
    file->writeInBackground();
    waitUntilHeld();
    for (const char* text : {"v2", "v3", "v4"}) {
        document = text;
        file->writeInBackground();
    }
    letGo();
    ASSERT_TRUE(settled());
    EXPECT_EQ(readText(url), "v4");
    EXPECT_EQ(encodedSoFar(), (std::vector<std::string>{"v1", "v4"})) << "v2 and v3 are skipped unencoded";
    ASSERT_EQ(outcomes.size(), 1u) << "the overtaken write's outcome is not told";
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_EQ(file->finishedRevision(), file->queuedRevision());

    // Each write at once tells its own outcome.
    for (const char* text : {"v5", "v6"}) {
        document = text;
        EXPECT_TRUE(file->writeNow());
        EXPECT_EQ(readText(url), text);
    }
    EXPECT_EQ(outcomes.size(), 3u);
}

// A write at once overtakes the requests waiting behind a running write: it follows that
// write, the waiting one is dropped, and only its own outcome is told.
TEST_F(StoreFileTest, AWriteAtOnceDropsTheRequestWaitingBehindARunningWrite) {
    document = "v1";
    holdNext = true;
    file->writeInBackground();
    waitUntilHeld();
    document = "v2";
    file->writeInBackground();
    document = "v3";
    letGo();
    EXPECT_TRUE(file->writeNow());
    EXPECT_EQ(readText(url), "v3");
    ASSERT_TRUE(settled());
    EXPECT_EQ(readText(url), "v3") << "the running write's completion writes nothing after it";
    EXPECT_EQ(encodedSoFar(), (std::vector<std::string>{"v1", "v3"}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].written);
}

// When the application is about to end, a debounced request is written at once, and so is
// every later one.
TEST_F(StoreFileTest, TheApplicationsEndWritesAtOnce) {
    document = "waiting";
    file->writeLater(storeFileHour);
    ASSERT_TRUE(file->pending());
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    EXPECT_EQ(readText(url), "waiting");
    EXPECT_FALSE(file->outstanding());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].written);
    document = "after";
    file->writeLater(storeFileHour);
    EXPECT_EQ(readText(url), "after");
}

// A held change makes no request of its own: the next request writes it, and so do flush()
// and the application's end.
TEST_F(StoreFileTest, AHeldChangeIsWrittenByTheNextWriteOrAtTheEnd) {
    document = "held";
    file->hold();
    EXPECT_TRUE(file->unsaved());
    EXPECT_FALSE(fs::exists(url)) << "holding writes nothing";
    document = "next";
    ASSERT_TRUE(file->writeNow());
    EXPECT_FALSE(file->held());
    EXPECT_FALSE(file->unsaved());
    document = "at the end";
    file->hold();
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    EXPECT_EQ(readText(url), "at the end");
    EXPECT_FALSE(file->unsaved());
    EXPECT_EQ(encodedSoFar(), (std::vector<std::string>{"next", "at the end"}));
}

// A failed write replaces nothing and is told; the document stays unsaved until a write
// lands, which the next flush (and the application's end) makes.
TEST_F(StoreFileTest, AFailedWriteKeepsTheOldFileAndIsWrittenAgain) {
    document = "kept";
    ASSERT_TRUE(file->writeNow());
    failWrites();
    document = "newer";
    file->writeInBackground();
    ASSERT_TRUE(settled());
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].written);
    EXPECT_EQ(outcomes[1].failure, "The file \"store.json\" could not be saved (No space left on device).");
    EXPECT_EQ(readText(url), "kept");
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".store.json.")) << "a temporary is left";
    EXPECT_TRUE(file->failed());
    EXPECT_TRUE(file->unsaved());
    EXPECT_EQ(file->failure(), outcomes[1].failure);

    // Still failing: flush says so.
    EXPECT_FALSE(file->flush());
    EXPECT_EQ(readText(url), "kept");
    // The space freed: the application's end writes it.
    AtomicFile::setFaultHook(nullptr);
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    EXPECT_EQ(readText(url), "newer");
    EXPECT_FALSE(file->failed());
    EXPECT_FALSE(file->unsaved());
    EXPECT_TRUE(outcomes.back().written);
}

// The dated copy in "Backups" refused: the failure is known to be the copy's, and the file is kept.
TEST_F(StoreFileTest, AFailedBackupCopyIsKnownAsSuch) {
    document = "kept";
    ASSERT_TRUE(file->writeNow());
    fs::remove_all(folder / "Backups");
    AtomicFile::setFaultHook([this](const fs::path& path) {
        if (path.parent_path() == folder / "Backups")
            throw Error(ErrorDomain::file, "The file \"" + path.filename().string() +
                                               "\" could not be saved (No space left on device).");
    });
    document = "newer";
    EXPECT_FALSE(file->writeNow());
    ASSERT_TRUE(file->failed());
    EXPECT_TRUE(file->failedAtCopy()) << file->failure();
    EXPECT_EQ(readText(url), "kept");
    AtomicFile::setFaultHook(nullptr);
    EXPECT_TRUE(file->flush());
    EXPECT_FALSE(file->failedAtCopy());
    EXPECT_EQ(readText(url), "newer");
}

// After a failed write, a document that is again what the file holds (the change was rolled
// back) is saved: nothing needs to be written.
TEST_F(StoreFileTest, ADocumentTheFileHoldsIsSavedAfterAFailure) {
    document = "kept";
    ASSERT_TRUE(file->writeNow());
    failWrites();
    document = "refused";
    EXPECT_FALSE(file->writeNow());
    document = "kept";
    EXPECT_TRUE(file->flush()) << "the file holds the document although writes still fail";
    EXPECT_FALSE(file->unsaved());
    EXPECT_EQ(readText(url), "kept");
}

// A copy goes to another file, whatever the store's own file can take; with nothing to write,
// it is refused.
TEST_F(StoreFileTest, ACopyIsWrittenElsewhere) {
    document = "kept";
    ASSERT_TRUE(file->writeNow());
    failWrites();
    document = "newer";
    EXPECT_FALSE(file->writeNow());
    const fs::path copy = folder / "elsewhere" / "copy.json";
    file->writeCopy(copy);
    EXPECT_EQ(readText(copy), "newer");
    EXPECT_EQ(readText(url), "kept");
    EXPECT_TRUE(file->unsaved()) << "a copy does not save the store's own file";
    blocked = true;
    EXPECT_THROW(file->writeCopy(folder / "other.json"), Error);
    EXPECT_FALSE(fs::exists(folder / "other.json"));
}

// Requests that keep coming, each a debounce of an hour, still land: none waits longer than the
// longest wait after the first of them.
TEST_F(StoreFileTest, TheLongestWaitHoldsWhileRequestsKeepComing) {
    int edits = 0;
    MainContext::RepeatingTimer editing(10ms, [&] {
        document = "edit " + std::to_string(++edits);
        file->writeLater(storeFileHour);
    });
    auto landed = [&] {
        int count = 0;
        for (const StoreFile::Outcome& outcome : outcomes) count += outcome.written ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(MainContext::runUntil([&] { return landed() >= 1; }, storeFileCeiling))
        << "no write landed within a minute while requests kept coming (" << edits << " requests)";
    editing.stop();
    EXPECT_TRUE(readText(url).starts_with("edit "));
}

}  // namespace StoreFileTests
