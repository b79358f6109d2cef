#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include <glib.h>
#include <gtest/gtest.h>

#include "library/Library.hpp"
#include "library/folders/FolderWatcher.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "support/FolderReads.hpp"
#include "support/FontFileBytes.hpp"
#include "support/TemporaryHome.hpp"

namespace FolderWatcherTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;

namespace {

void writeFile(const fs::path& path, const std::string& bytes = test::minimalFontBytes()) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Report {
    std::vector<std::string> errors;
    std::set<std::string> failed;
    std::vector<std::string> unreadable;
};

constexpr auto quick = 100ms;
constexpr auto ceiling = 60s;  // waits end at the event; this only bounds a broken watcher

// Collects the watcher's callbacks, which arrive on the main context.
struct Recorder {
    std::vector<Report> initialized;
    std::vector<Report> changed;

    FolderWatcher::Callback onInitialized() {
        return [this](const std::vector<std::string>& errors, const std::set<std::string>& failed,
                      const std::vector<std::string>& unreadable) {
            EXPECT_TRUE(MainContext::isMainThread());
            initialized.push_back({errors, failed, unreadable});
        };
    }
    FolderWatcher::Callback onChanged() {
        return [this](const std::vector<std::string>& errors, const std::set<std::string>& failed,
                      const std::vector<std::string>& unreadable) {
            EXPECT_TRUE(MainContext::isMainThread());
            changed.push_back({errors, failed, unreadable});
        };
    }
    bool waitForChanges(std::size_t count, std::chrono::milliseconds timeout) {
        return MainContext::runUntil([&] { return changed.size() >= count; }, timeout);
    }
    bool waitForInitialized(std::size_t count, std::chrono::milliseconds timeout = ceiling) {
        return MainContext::runUntil([&] { return initialized.size() >= count; }, timeout);
    }
};

struct Folder {
    fs::path path = Locations::makeTemporaryFolder("watch-");
    ~Folder() { fs::remove_all(path); }
};

}  // namespace

TEST(FolderWatcher, ReportsAdditionsReplacementsAndRemovals) {
    Folder folder;
    writeFile(folder.path / "kept.ttf");
    test::FolderReads reads(folder.path);
    Recorder recorder;
    FolderWatcher watcher(quick);
    watcher.configure({folder.path.string()}, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));
    EXPECT_TRUE(recorder.initialized[0].errors.empty());

    // A poll with no difference makes no call.
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_TRUE(recorder.changed.empty());

    writeFile(folder.path / "sub/added.otf");
    ASSERT_TRUE(recorder.waitForChanges(1, ceiling)) << "addition";

    writeFile(folder.path / "replacement.tmp", test::minimalFontBytes('b'));  // same size
    fs::rename(folder.path / "replacement.tmp", folder.path / "kept.ttf");
    ASSERT_TRUE(recorder.waitForChanges(2, ceiling)) << "replacement";

    fs::last_write_time(folder.path / "kept.ttf", fs::last_write_time(folder.path / "kept.ttf") + 2s);
    ASSERT_TRUE(recorder.waitForChanges(3, ceiling)) << "touch";

    fs::remove(folder.path / "sub/added.otf");
    ASSERT_TRUE(recorder.waitForChanges(4, ceiling)) << "removal";

    // Files the snapshot ignores change nothing.
    writeFile(folder.path / "notes.txt");
    writeFile(folder.path / ".hidden.ttf");
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_EQ(recorder.changed.size(), 4u);
    EXPECT_EQ(recorder.initialized.size(), 1u);
}

// How long the default interval makes a change wait is measured by bench/folder-watch.
TEST(FolderWatcher, KeepsPollingAtItsDefaultInterval) {
    Folder folder;
    Recorder recorder;
    FolderWatcher watcher;
    watcher.configure({folder.path.string()}, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));
    // The first poll has run; a later one finds the change.
    writeFile(folder.path / "new.ttf");
    ASSERT_TRUE(recorder.waitForChanges(1, ceiling));
    EXPECT_TRUE(recorder.changed[0].errors.empty());
}

TEST(FolderWatcher, RestartsOnlyForAnotherConfiguration) {
    Folder folder;
    fs::create_directories(folder.path / "a");
    fs::create_directories(folder.path / "b");
    std::vector<std::string> roots = {(folder.path / "a").string(), (folder.path / "b").string()};
    test::FolderReads reads(folder.path / "a");
    Recorder recorder;
    FolderWatcher watcher(quick);
    watcher.configure(roots, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));
    // The same configuration goes on polling: a restart would report its first poll again.
    watcher.configure(roots, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_EQ(recorder.initialized.size(), 1u);

    watcher.configure({roots[1], roots[0]}, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(2));
    watcher.configure({roots[1], roots[0]}, {roots[0]}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(3));

    // No roots: an empty report at once, and polling stops, so that the same empty
    // configuration is not the one it polls by and reports again.
    watcher.configure({}, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(4));
    EXPECT_TRUE(recorder.initialized[3].errors.empty());
    EXPECT_TRUE(recorder.initialized[3].failed.empty());
    watcher.configure({}, {}, recorder.onInitialized(), recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(5));
    EXPECT_TRUE(recorder.initialized[4].errors.empty());
    EXPECT_TRUE(recorder.changed.empty());
}

TEST(FolderWatcher, ReportsAFailedProtectedRootOnceAndAnUnprotectedOneEachTimeItChanges) {
    Folder folder;
    fs::path guarded = folder.path / "guarded";
    fs::path open = folder.path / "open";
    fs::create_directories(guarded);
    fs::create_directories(open);
    test::FolderReads reads(open);
    Recorder recorder;
    FolderWatcher watcher(quick);
    watcher.configure({guarded.string(), open.string()}, {guarded.string()}, recorder.onInitialized(),
                      recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));

    fs::remove_all(guarded);
    ASSERT_TRUE(recorder.waitForChanges(1, ceiling));
    EXPECT_EQ(recorder.changed[0].failed, std::set<std::string>{guarded.string()});
    EXPECT_EQ(recorder.changed[0].errors,
              std::vector<std::string>{guarded.string() + ": Folder unavailable"});

    // The suppressed root is no longer polled: its error line goes away, which is one change.
    ASSERT_TRUE(recorder.waitForChanges(2, ceiling));
    EXPECT_TRUE(recorder.changed[1].errors.empty());
    EXPECT_TRUE(recorder.changed[1].failed.empty());
    fs::create_directories(guarded);
    writeFile(guarded / "back.ttf");
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_EQ(recorder.changed.size(), 2u);

    // An unprotected root that disappears is reported through its error line, not paused.
    fs::remove_all(open);
    ASSERT_TRUE(recorder.waitForChanges(3, ceiling));
    EXPECT_EQ(recorder.changed[2].errors, std::vector<std::string>{open.string() + ": Folder unavailable"});
    EXPECT_TRUE(recorder.changed[2].failed.empty());
    fs::create_directories(open);
    ASSERT_TRUE(recorder.waitForChanges(4, ceiling));
}

TEST(FolderWatcher, FirstPollReportsAMissingProtectedRootThroughInitialized) {
    Folder folder;
    fs::path missing = folder.path / "missing";
    fs::path other = folder.path / "other";
    fs::create_directories(other);
    test::FolderReads reads(other);
    Recorder recorder;
    FolderWatcher watcher(quick);
    watcher.configure({missing.string(), other.string()}, {missing.string()}, recorder.onInitialized(),
                      recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));
    EXPECT_EQ(recorder.initialized[0].failed, std::set<std::string>{missing.string()});
    EXPECT_EQ(recorder.initialized[0].errors,
              std::vector<std::string>{missing.string() + ": Folder unavailable"});
    // The next poll reads only the other root: the error line vanishes (one change), then
    // the polls go on without a word.
    ASSERT_TRUE(recorder.waitForChanges(1, ceiling));
    EXPECT_TRUE(recorder.changed[0].errors.empty());
    ASSERT_TRUE(reads.waitForAWholeWalk());
    EXPECT_EQ(recorder.changed.size(), 1u);
}

TEST(FolderWatcher, DropsCallbacksOnceDestroyed) {
    Folder folder;
    Recorder recorder;
    {
        FolderWatcher watcher(quick);
        watcher.configure({folder.path.string()}, {}, recorder.onInitialized(), recorder.onChanged());
        // Wait until the first poll has posted its callback, then destroy the watcher before
        // the main context runs it.
        auto deadline = std::chrono::steady_clock::now() + ceiling;
        while (!g_main_context_pending(nullptr) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_TRUE(g_main_context_pending(nullptr)) << "the first poll's callback was never posted";
    }
    // Everything posted runs now, and drops what the watcher posted.
    auto ran = std::make_shared<bool>(false);
    MainContext::postAfterIdle([ran] { *ran = true; });
    ASSERT_TRUE(MainContext::runUntil([&] { return *ran; }, ceiling));
    EXPECT_TRUE(recorder.initialized.empty());
}

// A watched folder with a font reached through a symbolic link and a file that is not a font.
TEST(LiveFolderSkippedFile, IsNamedInTheStatusAndTheFolderStaysWatched) {
    // A font the test fontconfig file leaves out, so only registration brings it in.
    const fs::path osage = "/usr/share/fonts/truetype/noto/NotoSansOsage-Regular.ttf";
    if (!fs::exists(osage)) GTEST_SKIP() << "Noto fonts are not installed";
    test::TemporaryHome home;
    const fs::path watched = home.root() / "Type";
    fs::create_directories(watched);
    fs::create_symlink(osage, watched / "Osage.ttf");
    std::ofstream(watched / "Broken.ttf") << "This is not a font.\n";

    Library library(home.root() / "data" / "library.json", std::chrono::milliseconds(150));
    library.addChosenFolder(watched, std::nullopt);
    ASSERT_TRUE(library.waitUntilLoaded(std::chrono::seconds(60)));
    EXPECT_TRUE(library.availableFaceNames().count("NotoSansOsage-Regular"));

    const std::string expected = (watched / "Broken.ttf").string() + ": not a font file";
    EXPECT_TRUE(
        MainContext::runUntil([&] { return library.folderStatus() == expected; }, std::chrono::seconds(60)))
        << library.folderStatus();
    EXPECT_TRUE(library.pausedFolders().empty());
    EXPECT_EQ(library.resolvedFolders(), std::vector<std::string>{watched.string()});
    EXPECT_TRUE(library.availableFaceNames().count("NotoSansOsage-Regular"));
}

// A font file that cannot be registered is named in the watcher's lines after the walk's
// errors, and its repair is a change like any other.
TEST(FolderWatcher, NamesSkippedFilesAndReportsTheirRepair) {
    Folder folder;
    const fs::path broken = folder.path / "broken.ttf";
    writeFile(broken, "plain text");
    const fs::path missing = folder.path / "missing";
    Recorder recorder;
    FolderWatcher watcher(quick);
    watcher.configure({missing.string(), folder.path.string()}, {}, recorder.onInitialized(),
                      recorder.onChanged());
    ASSERT_TRUE(recorder.waitForInitialized(1));
    EXPECT_EQ(recorder.initialized[0].errors,
              (std::vector<std::string>{missing.string() + ": Folder unavailable",
                                        broken.string() + ": not a font file"}));
    EXPECT_EQ(recorder.initialized[0].unreadable,
              std::vector<std::string>{broken.string() + ": not a font file"});

    writeFile(broken);
    ASSERT_TRUE(recorder.waitForChanges(1, ceiling));
    EXPECT_EQ(recorder.changed[0].errors,
              std::vector<std::string>{missing.string() + ": Folder unavailable"});
    EXPECT_TRUE(recorder.changed[0].unreadable.empty());
}

}  // namespace FolderWatcherTests
