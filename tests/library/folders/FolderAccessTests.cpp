/*
 * Drives FolderAccess against real folders in a temporary home and checks which calls it refuses,
 * with which code and text, and what it leaves in folder-access.json. The second constructor
 * argument chooses sandbox behaviour: there a folder needs a saved bookmark, and protected user
 * folders stay paused until they are chosen in the current run. Tests build several stores on one
 * data folder, so a later store knows only what an earlier one saved, as after a restart. Refusals
 * are told apart by code: 1 for an unreadable file, 2 for no bookmark, 3 for access that no longer
 * works, 4 for an unavailable folder and 5 for a paused one.
 */
#include <unistd.h>
#include <fstream>

#include <gtest/gtest.h>

#include "library/folders/FolderAccess.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Error.hpp"
#include "platform/Json.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace FolderAccessTests {

namespace fs = std::filesystem;
using namespace glyphmere;

namespace {

// The code of the store's error thrown by work, or -1 when it threw something else or nothing.
template <class Work>
int refusalCode(Work work, std::string* text = nullptr) {
    // Only Error is caught; an exception of another type goes on to the caller.
    try {
        work();
    } catch (const Error& error) {
        // The text is stored before the domain is compared, so it is filled even when the result
        // is -1. When nothing is thrown, the string keeps what an earlier call left in it.
        if (text) *text = error.what();
        // Codes are only unique within a domain, so an Error with code 4 from elsewhere gives -1
        // and cannot pass for an unavailable folder.
        return error.domain() == FolderAccess::errorDomain ? error.code() : -1;
    }
    return -1;
}

struct FolderAccessFixture : testing::Test {
    // Must stay the first member: members are initialised in declaration order, and the three
    // paths below are computed from it.
    test::TemporaryHome temporary;
    fs::path data = temporary.dataFolder();
    fs::path home = temporary.root() / "user";  // the protected home
    fs::path other = temporary.root() / "other";

    // The protected home is not created here, so a test that needs a real folder below it has to
    // create that folder first.
    void SetUp() override {
        fs::create_directories(data);
        fs::create_directories(other / "fonts");
    }
};

using FolderAccessTests = FolderAccessFixture;

}  // namespace

TEST_F(FolderAccessTests, AnUnreadableFileBlocksEverythingAndStaysUntouched) {
    // The contents fail at different depths: broken JSON, an array in place of an object, a value
    // that is not base64, and a value that is not a string. One bad entry is enough to block the
    // whole file.
    const std::vector<std::string> contents = {"{not json", "[]", "{\"/a\":\"*not base64*\"}", "{\"/a\":3}"};
    for (const std::string& content : contents) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the store below reads it.
        std::ofstream(data / "folder-access.json", std::ios::binary | std::ios::trunc) << content;
        FolderAccess access(data, false, home);
        EXPECT_TRUE(access.loadFailed()) << content;
        std::string text;
        // Both refusals carry code 1, so only the text shows whether reading or saving was
        // refused.
        EXPECT_EQ(refusalCode([&] { access.restore((other / "fonts").string()); }, &text), 1);
        EXPECT_EQ(text, "Saved folder permissions are unreadable and were preserved.");
        EXPECT_EQ(refusalCode([&] { access.remember(other / "fonts"); }, &text), 1);
        EXPECT_EQ(text, "Saved folder access could not be read. The existing file was preserved.");
        EXPECT_EQ(test::readText(data / "folder-access.json"), content);
    }
    // A linked file is refused as well, and the link is left alone.
    fs::remove(data / "folder-access.json");
    // The target holds a valid empty object, so the link itself is the only reason left for the
    // refusal.
    std::ofstream(other / "target.json") << "{}";
    fs::create_symlink(other / "target.json", data / "folder-access.json");
    FolderAccess linked(data, false, home);
    EXPECT_TRUE(linked.loadFailed());
    EXPECT_EQ(refusalCode([&] { linked.remember(other / "fonts"); }), 1);
    EXPECT_TRUE(fs::is_symlink(data / "folder-access.json"));
}

TEST_F(FolderAccessTests, ProtectedUserFoldersArePausedUntilChosenAgain) {
    struct Case {
        fs::path path;
        bool paused;
    };
    // A folder counts when it lies in a protected folder or contains one, which is why the home,
    // its parent and "/" are listed. "Desktopish" shows that whole path components are compared,
    // not string prefixes, and Music shows that lying in the home is not enough.
    const std::vector<Case> cases = {
        {home / "Desktop/fonts", true},
        {home / "Downloads/fonts", true},
        {home / "Documents/fonts", true},
        {home / "Documents", true},
        {home, true},
        {home.parent_path(), true},
        {"/", true},
        {home / "Desktopish", false},
        {other / "fonts", false},
        {home / "Music/fonts", false},
    };
    // Inside the sandbox, where the folders come through the document portal.
    FolderAccess access(data, true, home);
    for (const Case& c : cases) {
        EXPECT_EQ(access.needsExplicitResume(c.path.string()), c.paused) << c.path;
        EXPECT_EQ(access.shouldPauseWatchOnError(c.path.string()), c.paused) << c.path;
    }
    // Outside it nothing asks for these folders: they are watched, and paused only once they fail.
    FolderAccess local(data, false, home);
    for (const Case& c : cases) EXPECT_FALSE(local.needsExplicitResume(c.path.string())) << c.path;
    EXPECT_TRUE(local.shouldPauseWatchOnError((home / "Desktop/fonts").string()));
    fs::create_directories(home / "Documents/fonts");
    EXPECT_EQ(local.restore((home / "Documents/fonts").string()), (home / "Documents/fonts").string());
    local.pauseWatchAfterError((home / "Documents/fonts").string());
    // The folder still exists and could be restored a moment ago, so code 5 comes from the
    // recorded watch error alone, even outside the sandbox.
    EXPECT_EQ(refusalCode([&] { local.restore((home / "Documents/fonts").string()); }), 5);

    fs::create_directories(home / "Desktop/fonts");
    std::string desktop = (home / "Desktop/fonts").string();
    // One folder exists and the other does not, yet both must report the pause: it is decided
    // before the folder is looked for.
    for (const std::string& path : {desktop, (home / "Downloads/missing").string()}) {
        std::string text;
        try {
            access.restore(path);
            // Without this line a restore that throws nothing would pass unnoticed, because the
            // checks are in the handler.
            ADD_FAILURE() << path;
        } catch (const Error& error) {
            EXPECT_TRUE(FolderAccess::isPaused(error)) << path;
            text = error.what();
        }
        EXPECT_NE(text.find(fs::path(path).filename().string() + " is paused"), std::string::npos) << text;
    }
    // Choosing the folder lifts the pause for this store and saves its bookmark, which the last
    // check of this test relies on.
    access.remember(home / "Desktop/fonts");
    EXPECT_EQ(access.restore(desktop), desktop);

    // A watch error pauses it again until it is chosen once more.
    access.pauseWatchAfterError(desktop);
    EXPECT_EQ(refusalCode([&] { access.restore(desktop); }), 5);
    access.remember(home / "Desktop/fonts");
    EXPECT_EQ(access.restore(desktop), desktop);

    // A new run pauses it again although its bookmark is saved.
    FolderAccess nextRun(data, true, home);
    EXPECT_EQ(refusalCode([&] { nextRun.restore(desktop); }), 5);
}

TEST_F(FolderAccessTests, RestoresFoldersOutsideTheSandbox) {
    FolderAccess access(data, false, home);
    std::string fonts = (other / "fonts").string();
    EXPECT_EQ(access.restore(fonts), fonts);  // no bookmark needed

    fs::create_directory_symlink(other / "fonts", other / "linked");
    // The path comes back as it was given; the link is accepted but not replaced by its target.
    EXPECT_EQ(access.restore((other / "linked").string()), (other / "linked").string());

    // Inside the data folder (a managed "Google Fonts" family folder), even when missing.
    std::string managed = (data / "Google Fonts/Inter").string();
    // Nothing creates this folder. The same absence outside the data folder is refused with code 4
    // below.
    EXPECT_EQ(access.restore(managed), managed);
    EXPECT_EQ(FolderAccess(data, true, home).restore(managed), managed);

    std::string text;
    EXPECT_EQ(refusalCode([&] { access.restore((other / "missing").string()); }, &text), 4);
    EXPECT_EQ(
        text,
        "The watched folder missing is unavailable at its saved location. Reconnect its volume or choose "
        "its new location in Live folders.");
    std::ofstream(other / "plain-file") << "x";
    // A regular file at the path is treated like a missing folder.
    EXPECT_EQ(refusalCode([&] { access.restore((other / "plain-file").string()); }), 4);

    if (geteuid() != 0) {  // the superuser can list any folder
        fs::create_directories(other / "closed");
        // The folder exists but cannot be listed, which gives code 3 and not the code 4 of a
        // missing one.
        fs::permissions(other / "closed", fs::perms::none);
        EXPECT_EQ(refusalCode([&] { access.restore((other / "closed").string()); }, &text), 3);
        EXPECT_EQ(text,
                  "Saved access is no longer valid for closed. Choose that folder again in Live folders.");
        // Gives the owner access back so that the folder can be opened and deleted again.
        fs::permissions(other / "closed", fs::perms::owner_all);
    }
}

TEST_F(FolderAccessTests, TheSandboxNeedsASavedBookmark) {
    FolderAccess access(data, true, home);
    std::string fonts = (other / "fonts").string();
    std::string text;
    EXPECT_EQ(refusalCode([&] { access.restore(fonts); }, &text), 2);
    EXPECT_EQ(text, "Access is not saved for fonts. Choose that folder again in Live folders.");
    // The missing folder has no bookmark either; being absent takes precedence, so the code is 4
    // and not 2.
    EXPECT_EQ(refusalCode([&] { access.restore((other / "missing").string()); }), 4);
    // A missing folder that touches a protected one is paused, not "unavailable".
    EXPECT_EQ(refusalCode([&] { access.restore((home / "Documents/missing").string()); }), 5);

    access.remember(other / "fonts");
    EXPECT_EQ(access.restore(fonts), fonts);
    // This folder is not a protected one, so the saved bookmark is enough in a new run and no new
    // choice is needed.
    FolderAccess nextRun(data, true, home);
    EXPECT_EQ(nextRun.restore(fonts), fonts);
    fs::remove_all(other / "fonts");
    EXPECT_EQ(refusalCode([&] { nextRun.restore(fonts); }), 4);  // already started, now gone
    // A fresh store has not started access yet, so this covers the path through the saved
    // bookmark, while the line above covers access that was already started.
    EXPECT_EQ(refusalCode([&] { FolderAccess(data, true, home).restore(fonts); }), 4);
    fs::create_directories(other / "fonts");
    // The bookmark outlives the folder's absence: once a folder is back at the path, the entry
    // saved before works again.
    EXPECT_EQ(FolderAccess(data, true, home).restore(fonts), fonts);
}

TEST_F(FolderAccessTests, BookmarksPersistAndARecreatedFolderRenewsItsBookmark) {
    std::string fonts = (other / "fonts").string();
    {
        FolderAccess access(data, false, home);
        access.remember(fs::path(fonts + "/"));  // keyed without the trailing "/"
    }
    Json saved = Json::parse(test::readText(data / "folder-access.json"));
    ASSERT_TRUE(saved.is_object());
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_TRUE(saved.contains(fonts));
    std::vector<std::uint8_t> first = saved[fonts].get<Data>().bytes;

    fs::rename(other / "fonts", other / "old");  // same path, another folder (the old one
    fs::create_directories(other / "fonts");     // still exists, so its inode is not reused)
    fs::remove_all(other / "old");
    FolderAccess access(data, false, home);
    // Opening the store only reads the old bookmark; the restore in the next line is what renews
    // it.
    EXPECT_EQ(access.bookmarks().at(fonts), first);
    EXPECT_EQ(access.restore(fonts), fonts);
    std::vector<std::uint8_t> renewed =
        Json::parse(test::readText(data / "folder-access.json"))[fonts].get<Data>().bytes;
    // A bookmark records the device and inode beside the path, so the new folder gives other bytes
    // although its path is equal.
    EXPECT_NE(renewed, first);
    // The renewal has to reach both the file and the copy in memory.
    EXPECT_EQ(access.bookmarks().at(fonts), renewed);
}

TEST_F(FolderAccessTests, AFailedSaveLeavesBookmarksAndFileAsTheyWere) {
    FolderAccess access(data, false, home);
    access.remember(other / "fonts");
    std::string before = test::readText(data / "folder-access.json");
    auto bookmarks = access.bookmarks();
    fs::create_directories(other / "more");
    // The hook is shared by the whole process and makes the next atomic write throw. It has to be
    // cleared before other tests save; EXPECT_THROW does not end the test, so the reset is reached
    // even when that check fails.
    AtomicFile::setFaultHook(
        [](const fs::path&) { throw Error(ErrorDomain::file, "The disk is full.", 28); });
    EXPECT_THROW(access.remember(other / "more"), Error);
    AtomicFile::setFaultHook(nullptr);
    // Memory must not run ahead of the file: the folder that could not be saved is missing from
    // both.
    EXPECT_EQ(access.bookmarks(), bookmarks);
    EXPECT_EQ(test::readText(data / "folder-access.json"), before);
    // A folder that does not exist cannot be remembered.
    EXPECT_THROW(access.remember(other / "missing"), Error);
    EXPECT_EQ(access.bookmarks(), bookmarks);
}

TEST_F(FolderAccessTests, FoldersTheKernelMakesUpAreNeverWatched) {
    FolderAccess access(data, false, home);
    for (const char* folder : {"/proc", "/proc/self", "/sys", "/sys/kernel"}) {
        // Skips a folder that this system does not have, since a missing one would be refused for
        // another reason.
        if (!fs::is_directory(folder)) continue;
        std::string text;
        EXPECT_EQ(refusalCode([&] { access.remember(folder); }, &text), FolderAccess::pseudoFileSystemCode)
            << folder;
        EXPECT_NE(text.find("cannot be watched"), std::string::npos) << text;
        EXPECT_EQ(refusalCode([&] { access.restore(folder); }), FolderAccess::pseudoFileSystemCode) << folder;
    }
    // The refused remember must not leave an entry behind.
    EXPECT_FALSE(access.bookmarks().count("/proc"));
    // A refusal does not spoil the store: an ordinary folder can still be remembered and restored.
    access.remember(other / "fonts");
    EXPECT_EQ(access.restore((other / "fonts").string()), (other / "fonts").string());
}

TEST(FolderAccess, IsPausedOnlyForItsOwnPausedError) {
    // Both the domain and the code must match. The checks below change one at a time: the same
    // domain with codes 1 to 4, then code 5 in another domain.
    EXPECT_TRUE(FolderAccess::isPaused(Error("Quillnest", "paused", 5)));
    for (int code : {1, 2, 3, 4}) EXPECT_FALSE(FolderAccess::isPaused(Error("Quillnest", "other", code)));
    EXPECT_FALSE(FolderAccess::isPaused(Error("Glyphmere.InputFile", "other", 5)));
    EXPECT_FALSE(FolderAccess::isPaused(std::runtime_error("plain")));
}

namespace {
// Runs the test from another working folder and goes back at the end.
struct WorkingFolder {
    // The old folder is read in the initialiser, before the body changes it.
    explicit WorkingFolder(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous); }
    fs::path previous;
};
}  // namespace

// A saved path that is not absolute is refused by name; it is never taken from the working
// folder, even where that folder holds a readable folder of that name.
TEST_F(FolderAccessTests, PathsThatAreNotAbsoluteAreNeverResolved) {
    fs::create_directories(other / "elsewhere");
    // Makes "fonts" and "elsewhere" name real, readable folders, so resolving a relative path
    // would succeed and show up as a missing refusal.
    WorkingFolder working(other);
    const std::string fonts = (other / "fonts").string();
    // Builds a well-formed bookmark, base64 over a JSON object, so the file loads and only the
    // relative paths are at issue.
    auto bookmark = [](const std::string& path) {
        const std::string text = Json{{"path", path}, {"device", 0}, {"inode", 0}}.dump();
        return JsonCoding::base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    // Two entries have a relative key with an absolute bookmark; the third has an absolute key
    // with a relative bookmark. Only the first two are ignored, which leaves one bookmark.
    const std::string file =
        Json{{"fonts", bookmark(fonts)}, {"./elsewhere", bookmark(fonts)}, {fonts, bookmark("elsewhere")}}
            .dump();
    std::ofstream(data / "folder-access.json", std::ios::binary) << file;

    for (bool sandboxed : {false, true}) {
        SCOPED_TRACE(sandboxed);
        FolderAccess access(data, sandboxed, home);
        EXPECT_FALSE(access.loadFailed());
        EXPECT_EQ(access.ignoredPaths(), (std::vector<std::string>{"./elsewhere", "fonts"}));
        EXPECT_EQ(access.bookmarks().size(), 1u);
        // The last two names have no entry in the file, so the refusal depends on the form of the
        // path and not on a stored key.
        for (const std::string relative : {"fonts", "./elsewhere", "elsewhere", ""}) {
            std::string text;
            EXPECT_EQ(refusalCode([&] { access.restore(relative); }, &text), FolderAccess::notAbsoluteCode)
                << relative;
            EXPECT_EQ(text, "The saved folder path \"" + relative + "\" is not absolute and was ignored.");
        }
        EXPECT_EQ(refusalCode([&] { access.remember("fonts"); }), FolderAccess::notAbsoluteCode);
        // A bookmark that holds a relative path leads nowhere: outside the sandbox the saved
        // folder is read at its own path, inside it has no valid access.
        if (sandboxed)
            EXPECT_EQ(refusalCode([&] { access.restore(fonts); }), 3);
        else
            EXPECT_EQ(access.restore(fonts), fonts);
    }
    // Ignored entries are not cleaned out of the file, and none of the calls above, in either
    // mode, rewrites it.
    EXPECT_EQ(test::readText(data / "folder-access.json"), file);
}

TEST_F(FolderAccessTests, OpeningRemovesStrayTemporariesOfItsFile) {
    std::ofstream(data / ".folder-access.json.x1Y2z3") << "partial";
    // This suffix has five characters where the one above has six, so the name does not fit the
    // pattern of the store's temporaries and the file must stay.
    std::ofstream(data / ".folder-access.json.x1Y2z") << "other";
    FolderAccess access(data, false, home);
    EXPECT_FALSE(fs::exists(data / ".folder-access.json.x1Y2z3"));
    EXPECT_TRUE(fs::exists(data / ".folder-access.json.x1Y2z"));
}

}  // namespace FolderAccessTests
