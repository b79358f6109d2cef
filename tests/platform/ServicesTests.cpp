#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AtomicFile.hpp"
#include "platform/Checksum.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/Uuid.hpp"
#include "support/TemporaryHome.hpp"

namespace ServicesTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace std::chrono_literals;

TEST(Locations, FollowTheEnvironment) {
    test::TemporaryHome home;
    EXPECT_EQ(Locations::home(), home.home());
    EXPECT_EQ(Locations::dataFolder(), home.dataFolder());
    EXPECT_EQ(Locations::configFolder(), home.home() / ".config/Glyphmere");
    EXPECT_EQ(Locations::runtimeFolder(), home.root() / "runtime");
    // A relative XDG value is ignored, as the base-directory rules say.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Locations::dataFolder(), home.home() / ".local/share/Quillnest");
    fs::path temporary = Locations::makeTemporaryFolder("loc-");
    EXPECT_TRUE(fs::is_directory(temporary));
    EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove_all(temporary);
}

// Without XDG_RUNTIME_DIR the predictable folder in the shared temporary folder is used only
// when it is a real 0700 folder of this user; anything planted there is left alone.
TEST(Locations, RuntimeFallbackIsAFolderOfOurOwnAlone) {
    test::TemporaryHome home;
    const std::optional<std::string> temporaryBefore =
        std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
    unsetenv("XDG_RUNTIME_DIR");
    struct Case {
        const char* name;
        std::function<void(const fs::path& predictable, const fs::path& victim)> plant;
        bool usesPredictable;
    };
    const std::vector<Case> cases = {
        {"nothing there", [](const fs::path&, const fs::path&) {}, true},
        {"our own private folder", [](const fs::path& at, const fs::path&) { ::mkdir(at.c_str(), 0700); },
         true},
        {"a link to another folder",
         [](const fs::path& at, const fs::path& victim) { fs::create_directory_symlink(victim, at); }, false},
        {"a folder open to others",
         [](const fs::path& at, const fs::path&) {
             ::mkdir(at.c_str(), 0700);
             ::chmod(at.c_str(), 0755);
         },
         false},
        {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; }, false},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.name);
        if (temporaryBefore)
            setenv("TMPDIR", temporaryBefore->c_str(), 1);
        else
            unsetenv("TMPDIR");
        const fs::path shared = Locations::makeTemporaryFolder("shared-tmp-");
        const fs::path victim = shared / "victim";
        ::mkdir(victim.c_str(), 0755);
        ::chmod(victim.c_str(), 0755);
        const fs::path predictable = shared / ("glyphmere-runtime-" + std::to_string(::getuid()));
        planted.plant(predictable, victim);
        setenv("TMPDIR", shared.c_str(), 1);
        const fs::path folder = Locations::runtimeFolder();
        EXPECT_EQ(folder == predictable, planted.usesPredictable) << folder;
        struct stat info {};
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
        EXPECT_EQ(Locations::runtimeFolder(), folder) << "the same folder for the whole process";
        ASSERT_EQ(::stat(victim.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << "the planted link's target keeps its mode";
        EXPECT_TRUE(fs::is_empty(victim));
        fs::remove_all(shared);
    }
    if (temporaryBefore)
        setenv("TMPDIR", temporaryBefore->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(Defaults, StoresValuesInOneFileAndAnnouncesChanges) {
    test::TemporaryHome home;
    fs::path file = Locations::configFolder() / "defaults.json";
    std::vector<std::string> changed;
    {
        Defaults defaults(file);
        auto connection =
            defaults.signalChanged().connect([&](const std::string& key) { changed.push_back(key); });
        EXPECT_EQ(defaults.doubleValue("previewSize", 48), 48);
        defaults.set("previewSize", 36.5);
        defaults.set("previewSize", 36.5);  // unchanged: no write, no signal
        defaults.set("glyphmere.appearance", "dark");
        defaults.remove("missing");
        EXPECT_EQ(changed, (std::vector<std::string>{"previewSize", "glyphmere.appearance"}));
    }
    Defaults reread(file);
    EXPECT_EQ(reread.doubleValue("previewSize", 0), 36.5);
    EXPECT_EQ(reread.stringValue("glyphmere.appearance", ""), "dark");
    EXPECT_EQ(reread.boolValue("glyphmere.appearance", true), true);  // wrong type gives the fallback
    reread.remove("previewSize");
    EXPECT_FALSE(Defaults(file).value("previewSize").has_value());

    // A suite is a file of its own.
    EXPECT_EQ(Defaults::suitePath("tour"), Locations::configFolder() / "tour.json");
}

// An unreadable settings file stays byte-identical through several starts, each with several
// changes: they hold for the run, the file is never written over, and each start says so once.
// Resetting the settings writes the run's values and keeps the unreadable bytes as the backup.
TEST(Defaults, UnreadableFileIsKeptAsBackupOnFirstWrite) {
    const std::string oversized = "{\"previewText\": \"" + std::string(16 * 1024 * 1024, 'a') + "\"}";
    // Valid JSON nested deeper than settings go, 200,006 and 20,006 bytes.
    auto nested = [](std::size_t levels) {
        return "{\"a\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not JSON", "{not json"},
        {"not an object", "[1, 2, 3]\n"},
        {"NUL and invalid UTF-8", std::string("{\"a\": \"\xff\0\"}", 11)},
        {"oversized", oversized},
        {"nested 100,000 levels", nested(100'000)},
        {"nested 10,000 levels", nested(10'000)},
    };
    for (const auto& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        test::TemporaryHome home;
        const fs::path file = Locations::configFolder() / "defaults.json";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << unreadable.bytes;
        std::ofstream(AtomicFile::backupPath(file)) << "{\"previewText\": \"earlier\"}";
        auto bytesOf = [](const fs::path& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        };
        for (int start = 0; start < 3; ++start) {
            Defaults defaults(file);
            EXPECT_FALSE(defaults.value("anything"));
            EXPECT_TRUE(defaults.heldUnreadable());
            const std::optional<std::string> message = defaults.takeUnreadableMessage();
            ASSERT_TRUE(message);
            EXPECT_NE(message->find("\"defaults.json\" could not be read"), std::string::npos) << *message;
            EXPECT_FALSE(defaults.takeUnreadableMessage());  // once
            defaults.set("previewText", "Hamburgefonstiv " + std::to_string(start));
            defaults.set("glyphmere.appearance", "dark");
            defaults.remove("glyphmere.appearance");
            defaults.set("previewSize", 36 + start);
            EXPECT_EQ(defaults.stringValue("previewText", ""), "Hamburgefonstiv " + std::to_string(start));
            EXPECT_EQ(bytesOf(file), unreadable.bytes);
            EXPECT_EQ(bytesOf(AtomicFile::backupPath(file)), "{\"previewText\": \"earlier\"}");
        }

        Defaults defaults(file);
        defaults.set("previewSize", 40);
        defaults.reset();
        EXPECT_FALSE(defaults.heldUnreadable());
        EXPECT_EQ(bytesOf(AtomicFile::backupPath(file)), unreadable.bytes);
        defaults.set("previewText", "after reset");
        Defaults reread(file);
        EXPECT_FALSE(reread.takeUnreadableMessage());
        EXPECT_EQ(reread.integerValue("previewSize", 0), 40);
        EXPECT_EQ(reread.stringValue("previewText", ""), "after reset");
    }
}

// A change writes no more than was read and changed: a compact file nested as deep as settings
// may go stays compact, and one written with line breaks keeps them.
TEST(Defaults, WritesNoMoreThanWasReadAndChanged) {
    const std::string deep = "{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}";
    const std::string indented = "{\n  \"previewText\": \"Hamburgefonstiv\"\n}\n";
    for (const std::string& read : {deep, indented}) {
        SCOPED_TRACE(read);
        test::TemporaryHome home;
        const fs::path file = Locations::configFolder() / "defaults.json";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << read;
        Defaults defaults(file);
        EXPECT_FALSE(defaults.heldUnreadable());
        defaults.set("previewSize", 36);
        const std::string change = ",\n  \"previewSize\": 36";
        EXPECT_LE(fs::file_size(file), read.size() + change.size());
        EXPECT_EQ(Defaults(file).integerValue("previewSize", 0), 36);
    }
}

// A settings file mended or removed from outside ends the hold: the next change is saved.
TEST(Defaults, UnreadableFileMendedFromOutsideIsReadAgain) {
    test::TemporaryHome home;
    const fs::path file = Locations::configFolder() / "defaults.json";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{not json";
    Defaults defaults(file);
    defaults.set("previewSize", 12);
    std::ofstream(file, std::ios::trunc) << "{\"previewText\": \"mended\", \"padding\": 1}";
    EXPECT_EQ(defaults.stringValue("previewText", ""), "mended");
    defaults.set("previewSize", 20);
    EXPECT_EQ(Defaults(file).integerValue("previewSize", 0), 20);
}

// Temporaries a killed writer left beside the settings file go when the file is next opened;
// other files that only look alike stay.
TEST(Defaults, StrayTemporariesAreRemovedAtOpening) {
    test::TemporaryHome home;
    const fs::path file = Locations::configFolder() / "defaults.json";
    fs::create_directories(file.parent_path());
    const fs::path folder = file.parent_path();
    const std::vector<std::string> strays = {".defaults.json.a1B2c3", ".defaults.json.backup.Zz9yY8"};
    const std::vector<std::string> kept = {".defaults.json.toolong7", "defaults.json.a1B2c3",
                                           ".tour.json.a1B2c3"};
    for (const auto& name : strays) std::ofstream(folder / name) << "partial";
    for (const auto& name : kept) std::ofstream(folder / name) << "other";
    Defaults defaults(file);
    for (const auto& name : strays) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// Two objects on one file, as two views that each open the suite: every write through one is
// read through the other, and a write keeps what the other wrote before it.
TEST(Defaults, TwoObjectsOnOneFileSeeEachOthersWrites) {
    test::TemporaryHome home;
    const fs::path file = Defaults::suitePath("Quillnest-sidebar-check-" + makeUuid());
    Defaults first(file);
    Defaults second(file);
    EXPECT_FALSE(first.value("workspaceSidebarCollapsed"));  // both have read the missing file
    EXPECT_FALSE(second.value("workspaceSidebarCollapsed"));

    const struct {
        Defaults& writer;
        Defaults& reader;
        const char* key;
        nlohmann::json value;
    } steps[] = {
        {first, second, "workspaceSidebarCollapsed", true},
        {second, first, "workspaceSidebarCollapsed", false},
        {first, second, "previewSize", 1},
        {first, second, "previewSize", 2},  // the same length again
        {second, first, "spacesInspectorMode", "slim"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " " + step.value.dump());
        step.writer.set(step.key, step.value);
        EXPECT_EQ(step.reader.value(step.key), step.value);
    }
    const Defaults third(file);
    EXPECT_EQ(third.boolValue("workspaceSidebarCollapsed", true), false);
    EXPECT_EQ(third.integerValue("previewSize", 0), 2);
    EXPECT_EQ(third.stringValue("spacesInspectorMode", ""), "slim");

    second.remove("previewSize");
    EXPECT_FALSE(first.value("previewSize"));
    fs::remove(file);
    EXPECT_FALSE(first.value("spacesInspectorMode"));  // a removed suite reads as empty
}

TEST(MainContext, RunsPostedDelayedAndRepeatingWorkOnTheMainThread) {
    std::vector<std::string> order;
    std::atomic<bool> workerPostRan = false;
    std::thread worker([&] {
        EXPECT_FALSE(MainContext::isMainThread());
        MainContext::post([&] {
            EXPECT_TRUE(MainContext::isMainThread());
            workerPostRan = true;
        });
    });
    worker.join();
    MainContext::postDelayed(30ms, [&] { order.push_back("delayed"); });
    unsigned cancelled = MainContext::postDelayed(10ms, [&] { order.push_back("cancelled"); });
    MainContext::cancel(cancelled);
    MainContext::post([&] { order.push_back("posted"); });
    int ticks = 0;
    {
        MainContext::RepeatingTimer timer(5ms, [&] { ++ticks; });
        EXPECT_TRUE(MainContext::runUntil([&] { return ticks >= 3 && order.size() == 2; }, 60s));
    }
    EXPECT_TRUE(workerPostRan);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "delayed"}));
    int stopped = ticks;
    EXPECT_FALSE(MainContext::runUntil([] { return false; }, 50ms));
    EXPECT_EQ(ticks, stopped);
}

TEST(NotificationHub, DeliversByNameOnTheMainContextUntilObservationEnds) {
    NotificationHub hub;
    std::vector<std::string> received;
    auto menu = hub.observe("GlyphmereMenu", [&](const Notification& n) {
        received.push_back(std::any_cast<std::string>(n.object));
    });
    {
        auto other =
            hub.observe("GlyphmereCanvasFocus", [&](const Notification&) { received.push_back("focus"); });
        hub.post("GlyphmereMenu", std::string("newSpace"));  // main thread: at once
        EXPECT_EQ(received, (std::vector<std::string>{"newSpace"}));
        std::thread([&] { hub.post("GlyphmereCanvasFocus"); }).join();
        EXPECT_EQ(received.size(), 1u);  // not yet: waits for the main context
        EXPECT_TRUE(MainContext::runUntil([&] { return received.size() == 2; }, 60s));
    }
    hub.post("GlyphmereCanvasFocus");
    menu.reset();
    hub.post("GlyphmereMenu", std::string("ignored"));
    EXPECT_EQ(received, (std::vector<std::string>{"newSpace", "focus"}));
}

TEST(NotificationHub, PostHereDeliversAtOnceOnAnyThread) {
    NotificationHub hub;
    std::optional<std::thread::id> deliveredOn;
    auto observation = hub.observe("GlyphmereFontsChanged",
                                   [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        hub.postHere("GlyphmereFontsChanged");
    }).join();
    EXPECT_EQ(deliveredOn, worker);
}

TEST(Checksum, Sha256OfBytesAndFiles) {
    EXPECT_EQ(Checksum::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Checksum::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    fs::path folder = Locations::makeTemporaryFolder("sha-");
    std::string big(3 * 1024 * 1024 + 17, 'x');  // spans several 1 MiB chunks
    std::ofstream(folder / "big.bin", std::ios::binary) << big;
    EXPECT_EQ(Checksum::sha256OfFile(folder / "big.bin"), Checksum::sha256(big));
    fs::create_symlink(folder / "big.bin", folder / "link.bin");
    EXPECT_THROW(Checksum::sha256OfFile(folder / "link.bin"), Error);
    EXPECT_THROW(Checksum::sha256OfFile(folder / "absent.bin"), Error);
    fs::remove_all(folder);
}

TEST(Uuid, IsRandomUpperCaseText) {
    std::string a = makeUuid(), b = makeUuid();
    EXPECT_NE(a, b);
    EXPECT_TRUE(isUuid(a));
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a.find_first_of("abcdef"), std::string::npos);
    EXPECT_FALSE(isUuid("not-a-uuid"));
    // Version 4, variant 10xx, and no two alike among many from two threads.
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(makeUuid());
    std::thread([&] {
        for (int i = 0; i < 2000; ++i) seen.insert(makeUuid());
    }).join();
    EXPECT_EQ(seen.size(), 4000u);
    for (const std::string& uuid : seen) {
        ASSERT_TRUE(isUuid(uuid)) << uuid;
        ASSERT_EQ(uuid[14], '4') << uuid;
        ASSERT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
    }
}

}  // namespace ServicesTests
