#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupSupport.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "spaces/store/StudioStore.hpp"
#include "support/HandedStores.hpp"
#include "support/StateDifference.hpp"
#include "support/TemporaryHome.hpp"
#include "support/TestFiles.hpp"

namespace LibraryBackupMergeTests {

namespace fs = std::filesystem;
using namespace glyphmere;
using namespace glyphmere::LibraryBackupTools;
using glyphmere::test::readText;

namespace {

std::string mergeErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// Every identifier of the Spaces document: spaces, typeboards, canvases and checkpoints.
std::set<std::string> spacesIds(const StudioState& state) {
    std::set<std::string> ids;
    for (const DesignSpace& space : state.spaces) {
        ids.insert(space.id);
        for (const TypeBoard& board : space.boards) {
            ids.insert(board.id);
            for (const TypeDirection& canvas : board.directions) ids.insert(canvas.id);
            for (const DirectionCheckpoint& checkpoint :
                 board.checkpoints.value_or(std::vector<DirectionCheckpoint>{})) {
                ids.insert(checkpoint.id);
                ids.insert(checkpoint.direction.id);
            }
        }
    }
    return ids;
}

// A data folder holding the fixture files, the Library opened on it, and answering panels.
struct BackupMerge : testing::Test {
    test::TemporaryHome home;
    fs::path folder = home.root() / "data";
    fs::path elsewhere = home.root() / "elsewhere";
    std::map<std::string, std::string> before = test::fixtureFiles();
    LibraryAlone library;
    test::AnsweringBackupPanels panels;

    BackupMerge() {
        test::writeFiles(folder, before);
        fs::create_directories(elsewhere);
        library.open(folder / "library.json");
    }
    ~BackupMerge() override { AtomicFile::setOperationHook(nullptr); }

    LibraryBackup fixtureBackup() const {
        LibraryBackup backup;
        backup.library = test::fixtureLibrary();
        backup.pro = test::fixturePro();
        backup.spaces = Json(test::fixtureSpaces());
        backup.vuveZir = Json(test::fixtureVuveZir());
        return backup;
    }
    fs::path writeBackup(const std::string& text, const std::string& name = "Glyphmere-library.json") {
        const fs::path file = elsewhere / name;
        AtomicFile::write(file, text);
        return file;
    }
    // The live states as their files would hold them.
    std::map<std::string, std::string> liveStates() {
        return {{"library.json", JsonEncoder::encodeCompact(Json(library->saved()))},
                {"pro-library.json", JsonEncoder::encodeCompact(Json(library->pro()))},
                {"spaces.json", Json(library->studio().state()).dump()},
                {"vuve-zir.json", library->vuveZir().state().encoded()}};
    }
    void restoreFile(const fs::path& file) {
        panels.openAnswer = file;
        restore(*library);
    }
    // Whether every save of the four stores is refused.
    bool everySaveRefused() {
        return !library->save() && !library->savePro() && !library->studio().save() &&
               !library->vuveZir().save();
    }
};

}  // namespace

TEST(BackupMergeRules, UnitesRecordsAndLetCurrentValuesWin) {
    SavedLibrary current;
    current.favorites = {"A"};
    current.overrides = {{"Both", Category::serif}};
    current.collections = {{"Shared", {"A", "B"}}};
    current.folders = {"/current"};
    current.fontUsage = std::map<std::string, FontUsageRecord>{{"Later-Current", {test::marchDay(10), 5}},
                                                               {"Later-Backup", {test::marchDay(1), 7}},
                                                               {"Same-Day", {test::marchDay(4), 2}}};
    SavedLibrary backup;
    backup.favorites = {"A", "Z"};
    backup.overrides = {{"Both", Category::mono}, {"New", Category::script}};
    backup.collections = {{"Shared", {"B", "C"}}, {"Fresh", {"D"}}};
    backup.folders = {"/backup"};
    backup.autoActivateFolders = std::set<std::string>{"/backup"};
    backup.webAssetFolders = std::vector<std::string>{"/web"};
    backup.savedSearches = std::map<std::string, SavedSearch>{{"Mine", SavedSearch{}}};
    backup.lastImportSource = "backup";
    backup.fontUsage = std::map<std::string, FontUsageRecord>{{"Later-Current", {test::marchDay(1), 7}},
                                                              {"Later-Backup", {test::marchDay(10), 5}},
                                                              {"Same-Day", {test::marchDay(4), 1}},
                                                              {"Only-Backup", {test::marchDay(3), 3}}};

    const SavedLibrary merged = mergedLibrary(current, backup);
    EXPECT_EQ(merged.favorites, (std::set<std::string>{"A", "Z"}));
    EXPECT_EQ(merged.overrides,
              (std::map<std::string, Category>{{"Both", Category::serif}, {"New", Category::script}}));
    EXPECT_EQ(merged.collections,
              (std::map<std::string, std::set<std::string>>{{"Shared", {"A", "B", "C"}}, {"Fresh", {"D"}}}));
    // The later date and the larger count, never their sum.
    EXPECT_EQ(*merged.fontUsage,
              (std::map<std::string, FontUsageRecord>{{"Later-Current", {test::marchDay(10), 7}},
                                                      {"Later-Backup", {test::marchDay(10), 7}},
                                                      {"Same-Day", {test::marchDay(4), 2}},
                                                      {"Only-Backup", {test::marchDay(3), 3}}}));
    // What the backup says about folders and imports never arrives.
    EXPECT_EQ(merged.folders, current.folders);
    EXPECT_EQ(merged.autoActivateFolders, std::nullopt);
    EXPECT_EQ(merged.webAssetFolders, std::nullopt);
    EXPECT_EQ(merged.lastImportSource, std::nullopt);
    // A saved search this Library lacks arrives; one of a name it uses keeps this Library's own.
    EXPECT_EQ(merged.savedSearches, (std::map<std::string, SavedSearch>{{"Mine", SavedSearch{}}}));
    SavedSearch mine, theirs, fresh;
    mine.query = "mine";
    theirs.query = "theirs";
    fresh.query = "fresh";
    SavedLibrary searching = current;
    searching.savedSearches = std::map<std::string, SavedSearch>{{"Mine", mine}};
    SavedLibrary offering;
    offering.savedSearches = std::map<std::string, SavedSearch>{{"Mine", theirs}, {"Fresh", fresh}};
    EXPECT_EQ(mergedLibrary(searching, offering).savedSearches,
              (std::map<std::string, SavedSearch>{{"Fresh", fresh}, {"Mine", mine}}));
    EXPECT_EQ(mergedLibrary(searching, SavedLibrary{}).savedSearches, searching.savedSearches);

    // Without usage in the backup the current map stays as it is, absent included.
    SavedLibrary bare = current;
    bare.fontUsage.reset();
    EXPECT_EQ(mergedLibrary(bare, SavedLibrary{}).fontUsage, std::nullopt);
    EXPECT_EQ(mergedLibrary(bare, backup).fontUsage->size(), 4u);

    ProState currentPro;
    currentPro.tags = {{"F", {"x"}}};
    currentPro.notes = {{"F", "mine"}};
    currentPro.axes = {{"F", {{1, 1.0}}}};
    currentPro.features = {{"F", {{"liga", 1}}}};
    ProState backupPro;
    backupPro.tags = {{"F", {"y"}}, {"G", {"z"}}};
    backupPro.notes = {{"F", "theirs"}, {"G", "new"}};
    backupPro.familyOverrides = {{"G", "Family"}};
    backupPro.mainPreviews = {{"Family", "G"}};
    backupPro.axes = {{"F", {{1, 2.0}, {2, 3.0}}}, {"G", {{1, 4.0}}}};
    backupPro.features = {{"F", {{"kern", 0}}}, {"G", {{"smcp", 1}}}};
    const ProState pro = mergedPro(currentPro, backupPro);
    EXPECT_EQ(pro.tags, (std::map<std::string, std::set<std::string>>{{"F", {"x", "y"}}, {"G", {"z"}}}));
    EXPECT_EQ(pro.notes, (std::map<std::string, std::string>{{"F", "mine"}, {"G", "new"}}));
    EXPECT_EQ(pro.familyOverrides, backupPro.familyOverrides);
    EXPECT_EQ(pro.mainPreviews, backupPro.mainPreviews);
    // Inner maps of a present key are not merged.
    EXPECT_EQ(pro.axes,
              (std::map<std::string, std::map<std::int64_t, double>>{{"F", {{1, 1.0}}}, {"G", {{1, 4.0}}}}));
    EXPECT_EQ(pro.features, (std::map<std::string, std::map<std::string, std::int64_t>>{
                                {"F", {{"liga", 1}}}, {"G", {{"smcp", 1}}}}));
}

TEST_F(BackupMerge, PreviewCountsWhatAMergeWouldAdd) {
    struct Case {
        std::map<std::string, std::set<std::string>> collections;
        std::set<std::string> favorites;
        MergePreview expected;
    };
    // The live Library has "Brand" {Inter, Lato} and "Print" {Gelasio}; favourites Inter, Lato.
    const std::vector<Case> cases = {
        {{{"Brand", {"Inter", "Lato"}}, {"Print", {"Gelasio"}}}, {"Inter"}, {0, 2, 0, 0, 1, 1, 1}},
        {{{"Fresh", {"A", "B", "C"}}}, {"Inter", "Z"}, {1, 0, 3, 1, 1, 1, 1}},
        {{{"Brand", {"Inter", "Lato", "Roboto"}}}, {}, {0, 1, 1, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        LibraryBackup backup = fixtureBackup();
        backup.library.collections = c.collections;
        backup.library.favorites = c.favorites;
        EXPECT_EQ(previewMerge(backup, *library), c.expected) << c.expected.description();
    }

    // Without a Dizivadevu Vodazi state: no project copies; counts of 1 keep their plural words.
    LibraryBackup backup = fixtureBackup();
    backup.vuveZir.reset();
    backup.library.collections = {{"Brand", {"Inter", "Lato", "Roboto"}}};
    backup.library.favorites = {"Z"};
    EXPECT_EQ(previewMerge(backup, *library).description(),
              "Collections: 0 new; 1 existing collections receive memberships (1 memberships added).\n"
              "Favorites: 1 added.\n"
              "Spaces: 1 copies with 1 typeboards.\n"
              "Dizivadevu Vodazi: 0 project copies.\n\n"
              "Existing settings stay in place. Font files and watched-folder access are not included. "
              "Glyphmere keeps recovery copies while merging.");
}

// The backup's saved searches this Library lacks are restored, and the preview counts them; one
// whose name this Library uses for another search keeps this Library's own, and the preview
// names it; an identical one is not counted. Watched folders are left out, with the reason.
TEST_F(BackupMerge, PreviewSaysWhatTheMergeRestoresAndLeavesOut) {
    const std::string kept = library->saved().folders.empty() ? "" : library->saved().folders.front();
    SavedSearch serifs, mine, theirs;
    serifs.query = "serif";
    mine.query = "mine";
    theirs.query = "theirs";
    SavedLibrary current = library->saved();
    current.savedSearches = std::map<std::string, SavedSearch>{{"Mine", mine}, {"Same", serifs}};
    library->setSaved(current);
    LibraryBackup backup = fixtureBackup();
    backup.library.savedSearches =
        std::map<std::string, SavedSearch>{{"Serifs", serifs}, {"Mine", theirs}, {"Same", serifs}};
    backup.library.folders = {"/media/fonts/one", "/media/fonts/two"};
    if (!kept.empty()) backup.library.folders.push_back(kept);
    const MergePreview preview = previewMerge(backup, *library);
    EXPECT_EQ(preview.addedSearches, 1);
    EXPECT_EQ(preview.keptSearches, std::vector<std::string>{"Mine"});
    EXPECT_EQ(preview.skippedFolders, 2);
    const std::string sentence =
        "Not restored from the backup: 1 saved search named like one of this Library (\u201cMine\u201d: a "
        "merge keeps this Library\u2019s own) and 2 watched folders (folder access is granted on each "
        "computer: add them again in Live folders).";
    EXPECT_EQ(preview.notRestoredText(), sentence);
    EXPECT_NE(preview.description().find("\nSaved searches: 1 added.\n"), std::string::npos)
        << preview.description();
    EXPECT_TRUE(preview.description().ends_with("\n\n" + sentence)) << preview.description();

    // Into a Library without saved searches, every one of the backup's is restored.
    current.savedSearches.reset();
    library->setSaved(current);
    const MergePreview fresh = previewMerge(backup, *library);
    EXPECT_EQ(fresh.addedSearches, 3);
    EXPECT_TRUE(fresh.keptSearches.empty());

    backup.library.savedSearches.reset();
    backup.library.folders = {"/media/fonts/one"};
    EXPECT_EQ(
        previewMerge(backup, *library).notRestoredText(),
        "Not restored from the backup: 1 watched folder (folder access is granted on each computer: add "
        "them again in Live folders).");
    EXPECT_EQ(previewMerge(backup, *library).description().find("Saved searches"), std::string::npos);
}

// The refusals of the import, each before anything changed: files and live states as before.
TEST_F(BackupMerge, BadBackupsAreRefusedWithTheirReason) {
    const std::string prefix = "Backup could not be imported: ";
    Json valid = Json::parse(fixtureBackup().encoded());
    const auto with = [&](const std::function<void(Json&)>& change) {
        Json document = valid;
        change(document);
        return document.dump();
    };
    Json emptyBoard = valid;
    emptyBoard["spaces"]["spaces"][0]["boards"][0]["directions"] = Json::array();

    struct Case {
        const char* what;
        std::function<fs::path()> file;
        std::string message;  // empty: only the prefix is known
    };
    const std::vector<Case> cases = {
        {"a link",
         [&] {
             const fs::path target = writeBackup(valid.dump(), "target.json");
             fs::create_symlink(target, elsewhere / "link.json");
             return elsewhere / "link.json";
         },
         prefix + "Choose a regular file. Symbolic links and special files are not supported."},
        {"over the limit",
         [&] {
             const fs::path file = elsewhere / "huge.json";
             const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             EXPECT_EQ(::ftruncate(fd, backupReadLimit + 1), 0);
             ::close(fd);
             return file;
         },
         prefix + "The file is too large to be read."},
        {"not JSON", [&] { return writeBackup("{\"version\":1,"); }, ""},
        {"a missing key", [&] { return writeBackup(with([](Json& d) { d.erase("pro"); })); }, ""},
        {"a Spaces document without spaces",
         [&] { return writeBackup(with([](Json& d) { d["spaces"].erase("spaces"); })); }, ""},
        {"version 2", [&] { return writeBackup(with([](Json& d) { d["version"] = 2; })); },
         prefix + mergeGuardMessage},
        {"Spaces version 2", [&] { return writeBackup(with([](Json& d) { d["spaces"]["version"] = 2; })); },
         prefix + mergeGuardMessage},
        {"an invalid typeboard", [&] { return writeBackup(emptyBoard.dump()); }, prefix + mergeGuardMessage},
    };
    const std::map<std::string, std::string> live = liveStates();
    for (const Case& c : cases) {
        library->setMessage("");
        restoreFile(c.file());
        if (c.message.empty()) {
            EXPECT_TRUE(library->message().starts_with(prefix)) << c.what << ": " << library->message();
            EXPECT_GT(library->message().size(), prefix.size()) << c.what;
        } else {
            EXPECT_EQ(library->message(), c.message) << c.what;
        }
        EXPECT_TRUE(panels.confirmations.empty()) << c.what;
        EXPECT_EQ(test::dataFilesIn(folder), before) << c.what;
        EXPECT_EQ(liveStates(), live) << c.what;
    }
}

TEST_F(BackupMerge, AnUnreadableStoreRefusesOnlyTheBackupsThatNeedIt) {
    // "vuve-zir.json" unreadable: a backup with projects is refused, one without passes.
    library.reset();
    AtomicFile::write(folder / "vuve-zir.json", "not json");
    library.open(folder / "library.json");
    ASSERT_TRUE(library->vuveZir().readBlocked());
    LibraryBackup backup = fixtureBackup();
    EXPECT_EQ(mergeErrorText([&] { previewMerge(backup, *library); }), mergeGuardMessage);
    // The merge's own guards refuse with the same backup error.
    try {
        merge(backup, *library);
        ADD_FAILURE() << "merged into a blocked store";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), backupErrorDomain);
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.description(), mergeGuardMessage);
    }
    backup.vuveZir.reset();
    EXPECT_EQ(previewMerge(backup, *library).editorProjects, 0);
    merge(backup, *library);
    EXPECT_EQ(readText(folder / "vuve-zir.json"), "not json");
    EXPECT_EQ(library->studio().state().spaces.size(), 2u);

    // An unreadable "spaces.json" refuses every backup.
    library.reset();
    AtomicFile::write(folder / "spaces.json", "[]");
    library.open(folder / "library.json");
    EXPECT_EQ(mergeErrorText([&] { previewMerge(backup, *library); }), mergeGuardMessage);
}

TEST_F(BackupMerge, ExportThenRestoreAddsCopiesAndKeepsTheRest) {
    panels.saveAnswer = elsewhere / "Glyphmere-library.json";
    exportBackup(*library);
    EXPECT_EQ(panels.proposedNames, std::vector<std::string>{"Glyphmere-library.json"});
    EXPECT_EQ(library->message(),
              "Backup saved to Glyphmere-library.json: Library, Spaces, and Dizivadevu Vodazi. "
              "Font files are not included.");
    const LibraryBackup exported = LibraryBackup::decode(readText(*panels.saveAnswer));
    EXPECT_EQ(exported.library, library->saved());
    EXPECT_EQ(exported.pro, library->pro());
    EXPECT_TRUE(sameState(exported.spaces.get<StudioState>(), library->studio().state()));
    EXPECT_EQ(exported.vuveZir->get<VuveZirState>(), library->vuveZir().state());
    EXPECT_EQ(test::dataFilesIn(folder), before);  // an export changes no data file
    EXPECT_FALSE(fs::exists(folder / "Backups"));

    const StudioState spacesBefore = library->studio().state();
    const SavedLibrary savedBefore = library->saved();
    restoreFile(*panels.saveAnswer);
    ASSERT_EQ(panels.confirmations.size(), 1u);
    EXPECT_EQ(panels.openMessages, std::vector<std::string>{restorePanelMessage});
    EXPECT_EQ(panels.confirmations[0].message, "Merge backup \u201cGlyphmere-library.json\u201d?");
    EXPECT_EQ(panels.confirmations[0].confirm, "Merge Backup");
    EXPECT_EQ(panels.confirmations[0].cancel, "Cancel");
    EXPECT_TRUE(panels.confirmations[0].informative.starts_with(
        "Collections: 0 new; 2 existing collections receive memberships (0 memberships added).\n"))
        << panels.confirmations[0].informative;
    EXPECT_EQ(library->message(),
              "Backup merged: 0 new collections, 1 Spaces copies, 1 Dizivadevu Vodazi project "
              "copies. Regrant external font folders if needed.");

    // The records are unchanged: the same data merged into itself adds nothing.
    EXPECT_EQ(library->saved(), savedBefore);
    const StudioState& spaces = library->studio().state();
    ASSERT_EQ(spaces.spaces.size(), 2u);
    EXPECT_EQ(spaces.spaces[0], spacesBefore.spaces[0]);
    const DesignSpace copy = spaces.spaces[1];
    EXPECT_EQ(copy.name, "Client (imported)");
    ASSERT_EQ(copy.boards.size(), 1u);
    EXPECT_EQ(copy.boards[0].name, "Brand");
    EXPECT_EQ(copy.boards[0].candidates, spacesBefore.spaces[0].boards[0].candidates);
    EXPECT_EQ(copy.boards[0].selectedDirection, std::nullopt);
    ASSERT_EQ(copy.boards[0].directions.size(), 2u);
    EXPECT_EQ(copy.boards[0].directions[1].name, "Canvas 2");
    for (const TypeDirection& canvas : copy.boards[0].directions)
        EXPECT_EQ(canvas.boardPosition, std::nullopt);
    ASSERT_TRUE(copy.boards[0].checkpoints);
    EXPECT_EQ((*copy.boards[0].checkpoints)[0].date, test::marchDay(2));
    std::set<std::string> shared;
    const std::set<std::string> oldIds = spacesIds(spacesBefore);
    StudioState copies;
    copies.spaces = {copy};
    for (const std::string& id : spacesIds(copies))
        if (oldIds.contains(id)) shared.insert(id);
    EXPECT_EQ(shared, std::set<std::string>{});
    EXPECT_EQ(spaces.selectedSpace, library->studio().focusedSpace());

    // One copy of the live project; the deleted one stays behind.
    const VuveZirState& vuveZir = library->vuveZir().state();
    ASSERT_EQ(vuveZir.projects.size(), 2u);
    EXPECT_EQ(vuveZir.projects[1].name, "Sketch (imported)");
    EXPECT_NE(vuveZir.projects[1].id, vuveZir.projects[0].id);
    EXPECT_EQ(vuveZir.projects[1].glyphs, vuveZir.projects[0].glyphs);
    EXPECT_EQ(vuveZir.deletedProjects->size(), 1u);

    // On disk: the files as installed, the side copy and the day's copies of the old bytes.
    EXPECT_EQ(test::dataFilesIn(folder), liveStates());
    EXPECT_EQ(readText(folder / "spaces.json.backup"), before.at("spaces.json"));
    EXPECT_EQ(readText(folder / "vuve-zir.json.backup"), before.at("vuve-zir.json"));
    for (const std::string& name : test::backupDataFiles)
        EXPECT_EQ(readText(folder / "Backups" / BackupCopy::datedName(folder / name)), before.at(name))
            << name;
    EXPECT_EQ(test::importLeftovers(folder), std::vector<std::string>{});

    // A second merge of the same file brings another set of new identifiers.
    restoreFile(*panels.saveAnswer);
    ASSERT_EQ(library->studio().state().spaces.size(), 3u);
    EXPECT_NE(library->studio().state().spaces[2].id, copy.id);
    EXPECT_NE(library->studio().state().spaces[2].boards[0].id, copy.boards[0].id);

    // A new Library reads what the merge wrote, and saving goes on.
    const std::map<std::string, std::string> merged = liveStates();
    library.open(folder / "library.json");
    EXPECT_EQ(liveStates(), merged);
    EXPECT_TRUE(library->save() && library->studio().save() && library->vuveZir().save());
}

TEST_F(BackupMerge, ABackupWithoutProjectsLeavesTheDizivadevuVodaziAlone) {
    for (const bool onlyDeleted : {false, true}) {
        LibraryBackup backup = fixtureBackup();
        if (onlyDeleted) {
            VuveZirState state = test::fixtureVuveZir();
            state.projects.clear();
            backup.vuveZir = Json(state);
        } else {
            backup.vuveZir.reset();
        }
        merge(backup, *library);
        EXPECT_EQ(readText(folder / "vuve-zir.json"), before.at("vuve-zir.json"));
        EXPECT_FALSE(fs::exists(folder / "vuve-zir.json.backup"));
        EXPECT_EQ(library->vuveZir().state().projects.size(), 1u);
    }
    EXPECT_EQ(library->studio().state().spaces.size(), 3u);
}

TEST_F(BackupMerge, ALongProjectNameIsCutBeforeItsSuffix) {
    // The longest valid name keeps 189 characters before " (imported)"; a longer one makes the
    // backup's Dizivadevu Vodazi state invalid, which the guards refuse.
    LibraryBackup backup = fixtureBackup();
    VuveZirState state = test::fixtureVuveZir();
    state.projects[0].name = test::repeated("n", 200);
    backup.vuveZir = Json(state);
    merge(backup, *library);
    EXPECT_EQ(library->vuveZir().state().projects.back().name, test::repeated("n", 189) + " (imported)");
    state.projects[0].name = test::repeated("n", 300);
    backup.vuveZir = Json(state);
    EXPECT_EQ(mergeErrorText([&] { merge(backup, *library); }), mergeGuardMessage);
}

TEST_F(BackupMerge, CancellingChangesNothingAndSaysNothing) {
    const fs::path file = writeBackup(fixtureBackup().encoded());
    const std::map<std::string, std::string> live = liveStates();
    library->setMessage("earlier");
    panels.confirm = false;
    restoreFile(file);
    EXPECT_EQ(panels.confirmations.size(), 1u);
    panels.openAnswer.reset();
    restore(*library);
    panels.saveAnswer.reset();
    exportBackup(*library);
    EXPECT_EQ(library->message(), "earlier");
    EXPECT_EQ(test::dataFilesIn(folder), before);
    EXPECT_EQ(liveStates(), live);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
}

TEST_F(BackupMerge, ExportRefusesWhileDataCannotBeRead) {
    struct Case {
        std::map<std::string, std::string> broken;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"library.json", "["}},
         "The Library file could not be read. Repair or restore it before exporting a backup."},
        {{{"pro-library.json", "{}"}},
         "The advanced Library settings could not be read. Repair or restore them before exporting a "
         "backup."},
        {{{"spaces.json", "{"}},
         "The Spaces file could not be read. Repair or restore it before exporting a backup."},
        {{{"vuve-zir.json", "{"}},
         "The Dizivadevu Vodazi file could not be read. Repair or restore it before exporting a backup."},
        {{{"library.json", "["}, {"spaces.json", "{"}},
         "The Library file could not be read. Repair or restore it before exporting a backup."},
    };
    panels.saveAnswer = elsewhere / "out.json";
    for (const Case& c : cases) {
        library.reset();
        test::writeFiles(folder, before);
        test::writeFiles(folder, c.broken);
        const std::map<std::string, std::string> files = test::dataFilesIn(folder);
        library.open(folder / "library.json");
        EXPECT_EQ(mergeErrorText([&] { snapshot(*library); }), c.message);
        exportBackup(*library);
        EXPECT_EQ(library->message(), c.message);
        EXPECT_TRUE(panels.proposedNames.empty());
        EXPECT_FALSE(fs::exists(elsewhere / "out.json"));
        EXPECT_EQ(test::dataFilesIn(folder), files);
    }

    // A typeboard without a canvas in the live state.
    library.reset();
    test::writeFiles(folder, before);
    library.open(folder / "library.json");
    StudioState state = library->studio().state();
    state.spaces[0].boards[0].directions.clear();
    library->studio().setState(state);
    EXPECT_EQ(mergeErrorText([&] { snapshot(*library); }),
              "The current projects contain invalid data. The backup was not exported.");

    // An empty Dizivadevu Vodazi still exports its state.
    library.reset();
    test::writeFiles(
        folder, {{"vuve-zir.json", VuveZirState{}.encoded()}, {"spaces.json", before.at("spaces.json")}});
    library.open(folder / "library.json");
    ASSERT_TRUE(snapshot(*library).vuveZir);
    EXPECT_EQ(snapshot(*library).vuveZir->at("projects"), Json::array());
}

TEST_F(BackupMerge, ShowsTheAutomaticBackupsOrTheDataFolder) {
    showAutomaticBackups(*library);
    fs::create_directories(folder / "Backups");
    showAutomaticBackups(*library);
    EXPECT_EQ(panels.shownFolders, (std::vector<fs::path>{folder, folder / "Backups"}));
}

}  // namespace LibraryBackupMergeTests
