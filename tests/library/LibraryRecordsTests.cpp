#include <chrono>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/folders/FolderAccess.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/Locations.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/LibraryShellStub.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryRecordsTests {

namespace fs = std::filesystem;
using namespace glyphmere;

using test::readText;

namespace {

constexpr const char* libraryUnreadable =
    "Could not read your library. The existing file was preserved; restore it from a backup before making "
    "changes.";
constexpr const char* proUnreadable =
    "Could not read advanced library settings. Existing settings were preserved.";
constexpr const char* libraryBlocked =
    "The unreadable library file was preserved. Restore it from a backup before saving changes.";

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Fixture : ::testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::path libraryFile = folder / "library.json";
    fs::path proFile = folder / "pro-library.json";
};

}  // namespace

using LibraryRecordsTest = Fixture;

TEST_F(LibraryRecordsTest, StartsEmptyAndTheFirstSaveCreatesFolderAndFile) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_EQ(library.saved(), SavedLibrary{});
    EXPECT_EQ(library.pro(), ProState{});
    EXPECT_EQ(library.message(), "");
    EXPECT_FALSE(library.librarySaveBlocked());
    EXPECT_FALSE(library.proSaveBlocked());
    EXPECT_EQ(library.proURL(), folder / "pro-library.json");
    EXPECT_FALSE(fs::exists(folder));

    EXPECT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Inter"); }));
    EXPECT_EQ(Json::parse(readText(libraryFile))["favorites"], Json::array({"Inter"}));
    EXPECT_TRUE(library.updatePro([](ProState& pro) { pro.notes["Inter-Regular"] = "body"; }));

    Library again(libraryFile);
    HandedStores againStores{again};
    EXPECT_EQ(again.saved(), library.saved());
    EXPECT_EQ(again.pro(), library.pro());
}

TEST_F(LibraryRecordsTest, DefaultLocationIsTheDataFolder) {
    Library library;
    EXPECT_EQ(library.saveURL(), Locations::dataFolder() / "library.json");
    EXPECT_EQ(library.saveURL().parent_path().filename(), "Quillnest");
    EXPECT_EQ(library.proURL().parent_path(), library.saveURL().parent_path());
}

TEST_F(LibraryRecordsTest, UnreadableLibraryIsNeverOverwritten) {
    for (const std::string& bytes :
         {std::string("invalid-json"),
          std::string(R"({"favorites":[],"overrides":{"A":"serif"},"collections":{},"folders":[]})"),
          std::string(R"({"favorites":[],"overrides":{},"collections":{}})")}) {
        writeText(libraryFile, bytes);
        Library library(libraryFile);
        HandedStores libraryStores{library};
        EXPECT_TRUE(library.librarySaveBlocked());
        EXPECT_FALSE(library.proSaveBlocked());
        EXPECT_EQ(library.message(), libraryUnreadable);
        EXPECT_EQ(library.saved(), SavedLibrary{});

        EXPECT_FALSE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Inter"); }));
        EXPECT_FALSE(library.updateSaved([](SavedLibrary& saved) { saved.collections.set("New", {}); }));
        EXPECT_EQ(library.saved(), SavedLibrary{});
        EXPECT_EQ(library.message(), libraryBlocked);
        EXPECT_EQ(readText(libraryFile), bytes);
        EXPECT_FALSE(fs::exists(folder / "Backups" / LibraryBackupTools::datedName(libraryFile)));
        // The other record still saves.
        EXPECT_TRUE(library.updatePro([](ProState& pro) { pro.notes["A"] = "n"; }));
    }
}

TEST_F(LibraryRecordsTest, LinkedLibraryFileIsUnreadable) {
    writeText(folder / "elsewhere.json",
              R"({"favorites":["A"],"overrides":{},"collections":{},"folders":[]})");
    fs::create_symlink(folder / "elsewhere.json", libraryFile);
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_TRUE(library.librarySaveBlocked());
    EXPECT_EQ(library.saved(), SavedLibrary{});
    EXPECT_FALSE(library.save());
    EXPECT_TRUE(fs::is_symlink(libraryFile));
}

TEST_F(LibraryRecordsTest, BothUnreadableReportsBoth) {
    writeText(libraryFile, "invalid-json");
    writeText(proFile, R"({"familyOverrides":{},"mainPreviews":{},"tags":{},"axes":{},"features":{}})");
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_TRUE(library.librarySaveBlocked());
    EXPECT_TRUE(library.proSaveBlocked());
    EXPECT_EQ(library.message(), std::string(libraryUnreadable) + "\n" + proUnreadable);
    EXPECT_FALSE(library.updatePro([](ProState& pro) { pro.notes["A"] = "n"; }));
    EXPECT_EQ(library.message(), "Pro settings could not be read. The existing file has been preserved.");
    EXPECT_EQ(library.pro(), ProState{});
}

TEST_F(LibraryRecordsTest, FailedRecoveryReadsNothingAndBlocksBoth) {
    writeText(libraryFile, R"({"favorites":["A"],"overrides":{},"collections":{},"folders":[]})");
    writeText(folder / LibraryBackupTools::importJournalName, "{}");
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_TRUE(library.librarySaveBlocked());
    EXPECT_TRUE(library.proSaveBlocked());
    ASSERT_TRUE(library.backupRecoveryError().has_value());
    EXPECT_TRUE(library.message().starts_with(
        "Backup import recovery needs attention. Saved files were preserved and editing is disabled. "));
    EXPECT_EQ(library.message(), *library.backupRecoveryError());
    EXPECT_EQ(library.saved(), SavedLibrary{});
    // A Spaces store created afterwards refuses every change.
    EXPECT_TRUE(library.studio().readBlocked());
    EXPECT_EQ(&library.studio(), &library.studio());
    EXPECT_TRUE(library.vuveZir().readBlocked());
}

TEST_F(LibraryRecordsTest, StoresLieBesideTheLibraryRecord) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_EQ(library.studio().url(), folder / "spaces.json");
    EXPECT_FALSE(library.studio().readBlocked());
    EXPECT_EQ(library.vuveZir().url(), folder / "vuve-zir.json");
    EXPECT_FALSE(library.vuveZir().readBlocked());
    EXPECT_EQ(library.folderAccess().file(), folder / "folder-access.json");
}

TEST_F(LibraryRecordsTest, FailedSaveRollsTheUpdateBack) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Inter"); }));
    std::string onDisk = readText(libraryFile);
    SavedLibrary before = library.saved();

    AtomicFile::setFaultHook([](const fs::path&) { throw Error(ErrorDomain::file, "The disk is full."); });
    EXPECT_FALSE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Cantarell"); }));
    AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(library.saved(), before);
    // The day's dated copy was the write that failed.
    EXPECT_EQ(library.message(),
              "Could not save your library: The disk is full. \"library.json\" itself was left as it was.");
    EXPECT_EQ(readText(libraryFile), onDisk);

    // A folder in the file's place stops the dated copy, so nothing is written.
    Library pro(libraryFile);
    HandedStores proStores{pro};
    fs::create_directories(proFile);
    EXPECT_FALSE(pro.updatePro([](ProState& state) { state.notes["A"] = "n"; }));
    EXPECT_TRUE(pro.message().starts_with("Could not save settings: ")) << pro.message();
    EXPECT_EQ(pro.pro(), ProState{});
}

// A full disk at the day's dated copy: the message names the copy and says that the record itself
// was left as it was, which it was.
TEST_F(LibraryRecordsTest, FullDiskAtTheDatedCopySaysTheRecordIsIntact) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Inter"); }));
    ASSERT_TRUE(library.updatePro([](ProState& state) { state.notes["A"] = "n"; }));
    const struct {
        fs::path file;
        std::function<bool()> change;
        std::string prefix;
    } cases[] = {
        {libraryFile,
         [&] {
             return library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Cantarell"); });
         },
         "Could not save your library: "},
        {proFile, [&] { return library.updatePro([](ProState& state) { state.notes["B"] = "m"; }); },
         "Could not save settings: "},
    };
    for (const auto& full : cases) {
        SCOPED_TRACE(full.file.filename().string());
        const fs::path copy = folder / "Backups" / LibraryBackupTools::datedName(full.file);
        fs::remove(copy);
        const std::string onDisk = readText(full.file);
        AtomicFile::setFaultHook([](const fs::path& path) {
            if (path.parent_path().filename() == "Backups")
                throw Error(ErrorDomain::file, "The file \"" + path.filename().string() +
                                                   "\" could not be written (No space left on device).");
        });
        EXPECT_FALSE(full.change());
        AtomicFile::setFaultHook(nullptr);
        EXPECT_EQ(library.message(), full.prefix + "The file \"" + copy.filename().string() +
                                         "\" could not be written (No space left on device). \"" +
                                         full.file.filename().string() + "\" itself was left as it was.");
        EXPECT_EQ(readText(full.file), onDisk);
    }
}

TEST_F(LibraryRecordsTest, OneDatedCopyPerDayHoldsTheFirstVersion) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("First"); }));
    std::string first = readText(libraryFile);
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Second"); }));
    ASSERT_TRUE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Third"); }));
    EXPECT_EQ(readText(folder / "Backups" / LibraryBackupTools::datedName(libraryFile)), first);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Backups"), fs::directory_iterator()), 1);
}

TEST_F(LibraryRecordsTest, PublishedPropertiesAnnounceAndClearTheFilterCache) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    std::vector<std::pair<char, LibraryProperty>> events;
    library.signalWillChange().connect([&](LibraryProperty p) { events.push_back({'w', p}); });
    library.signalChanged().connect([&](LibraryProperty p) { events.push_back({'c', p}); });

    library.setCachedFilteredCatalog(Library::FilteredCatalog{});
    SavedLibrary saved;
    saved.favorites.insert("A");
    library.setSaved(saved);
    EXPECT_FALSE(library.cachedFilteredCatalog().has_value());
    EXPECT_FALSE(fs::exists(libraryFile));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair('w', LibraryProperty::saved));
    EXPECT_EQ(events[1], std::make_pair('c', LibraryProperty::saved));

    library.setCachedFilteredCatalog(Library::FilteredCatalog{});
    library.setComparison({"A"});
    library.setMessage("hello");
    library.setDetail(std::nullopt);
    EXPECT_TRUE(library.cachedFilteredCatalog().has_value());
    for (auto set : std::vector<std::function<void()>>{
             [&] { library.setSearch("x"); }, [&] { library.setSort("Most styles"); },
             [&] { library.setSelection("Favorites"); }, [&] { library.setVariableOnly(true); },
             [&] { library.setRequireCoverage(true); }, [&] { library.setRequiredText("a"); },
             [&] { library.setSource("System"); }, [&] { library.setPro(ProState{}); },
             [&] { library.setTagQuery(TagQuery{}); }, [&] { library.setAdvanced(AdvancedFilter{}); },
             [&] { library.setWriting(std::nullopt); }, [&] { library.setFamilies({}); }}) {
        library.setCachedFilteredCatalog(Library::FilteredCatalog{});
        set();
        EXPECT_FALSE(library.cachedFilteredCatalog().has_value());
    }
}

TEST_F(LibraryRecordsTest, InitialViewStateAndTools) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_EQ(library.workspace(), WorkspaceMode::library);
    EXPECT_EQ(library.selection(), "All Fonts");
    EXPECT_EQ(library.sort(), "Name A\u2013Z");
    EXPECT_EQ(library.source(), "All sources");
    EXPECT_EQ(library.toolsTab(), "Tags");
    EXPECT_TRUE(library.tagQuery().matchAll);

    library.openTools("Tags");
    EXPECT_EQ(library.toolsTab(), "Tags");
    EXPECT_TRUE(library.showTools());

    Library other(libraryFile);
    HandedStores otherStores{other};
    int opened = 0;
    LibraryShellStub shell;
    shell.settings = [&](const std::string& page) {
        EXPECT_EQ(page, "Folders");
        ++opened;
        return true;
    };
    other.setShell(&shell);
    other.openTools("Folders");
    other.setShell(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(other.showTools());
    other.openTools("Folders");
    EXPECT_TRUE(other.showTools());
    EXPECT_EQ(other.toolsTab(), "Folders");
}

// Watched and auto-activated folders stored as relative paths are left out and named, never
// taken from the working folder; the file keeps its bytes until the next save.
TEST_F(LibraryRecordsTest, FolderPathsThatAreNotAbsoluteAreIgnoredAndNamed) {
    const std::string fonts = (home.root() / "fonts").string();
    const std::string file = Json{{"favorites", Json::array()},
                                  {"overrides", Json::object()},
                                  {"collections", Json::object()},
                                  {"folders", {fonts, "fonts/relative", "~/Fonts"}},
                                  {"autoActivateFolders", {fonts, "./here", "fonts/relative"}}}
                                 .dump();
    writeText(libraryFile, file);
    const std::string named =
        "The saved folder path \"fonts/relative\" is not absolute and was ignored.\n"
        "The saved folder path \"~/Fonts\" is not absolute and was ignored.\n"
        "The saved folder path \"./here\" is not absolute and was ignored.";
    {
        Library library(libraryFile);
        HandedStores libraryStores{library};
        EXPECT_EQ(library.saved().folders, std::vector<std::string>{fonts});
        EXPECT_EQ(library.saved().autoActivateFolders, std::make_optional(std::set<std::string>{fonts}));
        EXPECT_EQ(library.message(), named);
        EXPECT_FALSE(library.librarySaveBlocked());
        EXPECT_EQ(readText(libraryFile), file);
    }
    // With unreadable advanced settings both are said.
    writeText(proFile, "{");
    Library library(libraryFile);
    HandedStores libraryStores{library};
    EXPECT_EQ(library.message(), named + "\n" + proUnreadable);
}

// Opening the Library removes what killed saves of its two records left, and nothing else.
TEST_F(LibraryRecordsTest, OpeningRemovesStrayTemporariesOfItsRecords) {
    const std::vector<std::string> strays = {
        ".library.json.a1B2c3", ".pro-library.json.D4e5F6", ".library.json.backup.g7H8i9",
        "Backups/.2026-12-15-library.json.j1K2l3", "Backups/.2025-01-02-pro-library.json.m4N5o6"};
    const std::vector<std::string> kept = {".library.json.a1B2c",
                                           ".spaces.json.a1B2c3",
                                           ".library.json.a1B2c3d",
                                           "Backups/.2026-12-15-spaces.json.j1K2l3",
                                           "Backups/.2026-12-1x-library.json.j1K2l3",
                                           "Backups/2026-12-15-library.json"};
    for (const auto& name : strays) writeText(folder / name, "partial");
    for (const auto& name : kept) writeText(folder / name, "other");
    Library library(libraryFile);
    HandedStores libraryStores{library};
    for (const auto& name : strays) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// A record another program changed after the Library read it is not written over: the save
// is refused with a sentence naming the file, and the update is rolled back.
TEST_F(LibraryRecordsTest, ARecordChangedBehindTheLibraryIsNotWrittenOver) {
    writeText(libraryFile, R"({"favorites":["Inter"],"overrides":{},"collections":{},"folders":[]})");
    Library library(libraryFile);
    HandedStores libraryStores{library};
    ASSERT_FALSE(library.librarySaveBlocked());
    const std::string theirs =
        R"({"favorites":["Inter","Lato"],"overrides":{},"collections":{},"folders":[]})";
    const fs::path other = folder / "other-writer";
    writeText(other, theirs);
    fs::rename(other, libraryFile);
    EXPECT_FALSE(library.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Mine"); }));
    EXPECT_EQ(
        library.message(),
        "Could not save your library: The file \"library.json\" was changed by another program since "
        "Glyphmere read it, so it was not replaced. Quit Glyphmere and open it again to see the file as "
        "it is now.");
    EXPECT_EQ(library.saved().favorites, (std::set<std::string>{"Inter"}));
    EXPECT_EQ(readText(libraryFile), theirs);
    // Its own writes never count as changes.
    EXPECT_TRUE(library.updatePro([](ProState& pro) { pro.notes["A"] = "one"; }));
    EXPECT_TRUE(library.updatePro([](ProState& pro) { pro.notes["A"] = "two"; }));
    std::ofstream(proFile, std::ios::app) << " ";
    EXPECT_FALSE(library.updatePro([](ProState& pro) { pro.notes["A"] = "three"; }));
    EXPECT_EQ(Json::parse(readText(proFile))["notes"]["A"], "two");
}

TEST_F(LibraryRecordsTest, NamesTooLongOrWithControlCharactersLeaveTheRecordsAsTheyAre) {
    const std::string control = " name holds a control character (of them only tab and newline are allowed).";
    const std::string longer = " name is longer than 1,000 characters.";
    const std::string thousand = std::string(998, 'a') + "\u00E9\u00E9";  // 1,000 characters, 1,002 bytes
    auto library = [](const std::string& collection, const std::string& search) {
        SavedLibrary saved;
        saved.collections.set(collection, {"Inter"});
        saved.savedSearches = std::map<std::string, SavedSearch>{{search, SavedSearch{}}};
        return Json(saved).dump();
    };
    auto pro = [](const std::string& tag) {
        ProState state;
        state.tags["Inter-Regular"] = {tag};
        return Json(state).dump();
    };
    struct Case {
        const char* what;
        std::string library;
        std::string pro;
        std::string message;  // empty: both read
    };
    const Case cases[] = {
        {"a collection of 1,001 characters", library(thousand + "b", "S"), pro("t"),
         std::string(libraryUnreadable) + " The collection" + longer},
        {"an escape in a saved search", library("C", "Sans\x1B[2J"), pro("t"),
         std::string(libraryUnreadable) + " The saved search" + control},
        {"a NUL in a tag", library("C", "S"), pro(std::string("bo\0ld", 5)),
         std::string(proUnreadable) + " The tag" + control},
        {"a C1 control in a collection and 10,000 characters in a tag", library("Old\u0085", "S"),
         pro(std::string(10'000, 't')),
         std::string(libraryUnreadable) + " The collection" + control + "\n" + proUnreadable + " The tag" +
             longer},
        {"1,000 characters, tab and newline", library(thousand, "Sans\tSerif\nMono"), pro(thousand), ""},
    };
    for (const Case& c : cases) {
        writeText(libraryFile, c.library);
        writeText(proFile, c.pro);
        Library opened(libraryFile);
        HandedStores openedStores{opened};
        EXPECT_EQ(opened.message(), c.message) << c.what;
        const bool libraryRefused = c.message.rfind(libraryUnreadable, 0) == 0;
        const bool proRefused = c.message.find(proUnreadable) != std::string::npos;
        EXPECT_EQ(opened.librarySaveBlocked(), libraryRefused) << c.what;
        EXPECT_EQ(opened.proSaveBlocked(), proRefused) << c.what;
        EXPECT_EQ(opened.saved().collections.size(), libraryRefused ? 0u : 1u) << c.what;
        EXPECT_EQ(opened.pro().tags.size(), proRefused ? 0u : 1u) << c.what;
        opened.updateSaved([](SavedLibrary& saved) { saved.favorites.insert("Inter"); });
        opened.updatePro([](ProState& pro) { pro.notes["Inter-Regular"] = "n"; });
        EXPECT_EQ(readText(libraryFile) == c.library, libraryRefused) << c.what;
        EXPECT_EQ(readText(proFile) == c.pro, proRefused) << c.what;
    }
}

TEST_F(LibraryRecordsTest, NamesTheNextStartWouldRefuseAreNeverSaved) {
    Library library(libraryFile);
    HandedStores libraryStores{library};
    ASSERT_TRUE(library.createEmptyCollection("Kept"));
    const std::string before = readText(libraryFile);
    EXPECT_FALSE(library.createEmptyCollection(std::string(1001, 'c')));
    EXPECT_EQ(library.message(),
              "Could not save your library: The collection name is longer than 1,000 characters.");
    EXPECT_FALSE(library.renameCollection("Kept", "Tab\x01"));
    EXPECT_EQ(readText(libraryFile), before);
    EXPECT_EQ(library.saved().collections.size(), 1u);
    EXPECT_FALSE(
        library.updatePro([](ProState& pro) { pro.tags["Inter-Regular"] = {std::string(1001, 't')}; }));
    EXPECT_EQ(library.message(), "Could not save settings: The tag name is longer than 1,000 characters.");
    EXPECT_FALSE(fs::exists(proFile));
    Library again(libraryFile);
    HandedStores againStores{again};
    EXPECT_FALSE(again.librarySaveBlocked());
    EXPECT_EQ(again.saved().collections.count("Kept"), 1u);
}

// Saving in the background, as the program does: the edit is taken at once and written a moment
// later; a failed write is said, the edit stays and the next write takes it; the end of the
// application writes what waits at once.
TEST_F(LibraryRecordsTest, RecordsSavedInTheBackgroundLandTellFailuresAndAreWrittenAtTheEnd) {
    constexpr std::chrono::seconds ceiling{60};
    Library library(libraryFile, FolderWatcher::defaultInterval, StoreOpening::now(),
                    StoreSaving::inBackground());
    auto favourites = [&] { return Json::parse(readText(libraryFile))["favorites"]; };
    Family inter;
    inter.name = "Inter";
    ASSERT_TRUE(library.favorite(inter));
    EXPECT_FALSE(fs::exists(libraryFile)) << "written before the call returned";
    ASSERT_TRUE(MainContext::runUntil([&] { return !library.recordsSaveOutstanding(); }, ceiling));
    EXPECT_EQ(favourites(), Json::array({"Inter"}));

    AtomicFile::setFaultHook([](const fs::path&) { throw Error(ErrorDomain::file, "The disk is full."); });
    Family lato;
    lato.name = "Lato";
    ASSERT_TRUE(library.favorite(lato));
    ASSERT_TRUE(MainContext::runUntil([&] { return !library.recordsSaveOutstanding(); }, ceiling));
    AtomicFile::setFaultHook(nullptr);
    EXPECT_EQ(library.message(),
              "Could not save your library: The disk is full. \"library.json\" itself was left as it was.");
    EXPECT_TRUE(library.saved().favorites.contains("Lato"));
    EXPECT_EQ(favourites(), Json::array({"Inter"}));

    ASSERT_TRUE(library.updatePro([](ProState& pro) { pro.notes["Inter-Regular"] = "body"; }));
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    // Both records, without the main context running.
    EXPECT_EQ(favourites(), Json::array({"Inter", "Lato"}));
    EXPECT_EQ(Json::parse(readText(proFile))["notes"]["Inter-Regular"], "body");
    EXPECT_EQ(library.message(), "") << "the landed write ends what the failed one said";
}

}  // namespace LibraryRecordsTests
