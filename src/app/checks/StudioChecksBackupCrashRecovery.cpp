/*
 * Plays out six backup imports that stop partway and checks what a newly started Library makes of
 * each. A scenario seeds its own folder, prepares an import journal, brings the folder or journal
 * to a state an interruption could leave, and restarts. The restart copies the stores' state into
 * one shared CrashRecoveryValues, later steps add file contents and names, and the numbered rows
 * judge that value. A field must therefore be filled after the restart and before the row that
 * reads it is checked.
 */
#include <cerrno>
#include <memory>
#include <ostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/shell/WorkspaceStores.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

// The position in this list is the key to everything else: both fixture lists and the indexes
// given to replace follow the same order, with library.json at 0.
const std::vector<std::string> dataFiles = {"library.json", "pro-library.json", "spaces.json",
                                            "vuve-zir.json"};

bool itemExists(const fs::path& path) {
    std::error_code ignored;
    // Links are not followed, so a dangling link counts as present. So does a path whose status
    // cannot be read, because only a definite not-found answer counts as absent.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// The four files before and after the import, each as its store reads it.
struct Fixture {
    std::vector<std::string> preImport;
    std::vector<std::string> imported;
};

// Each imported state is a copy of the earlier one with an "After" entry added. Old data must
// therefore survive in both outcomes, and the new entry alone tells a completed import from a
// rolled-back one: one space and one project before, two of each after.
Fixture makeFixture() {
    SavedLibrary library;
    library.favorites = {"Before"};
    SavedLibrary importedLibrary = library;
    importedLibrary.favorites.insert("After");

    ProState pro;
    pro.tags = {{"Before", {"keep"}}};
    ProState importedPro = pro;
    importedPro.tags["After"] = {"new"};

    DesignSpace before;
    before.name = "Before";
    before.boards = {TypeBoard::make()};
    StudioState spaces;
    spaces.spaces = {before};
    StudioState importedSpaces = spaces;
    DesignSpace after;
    after.name = "After";
    after.boards = {TypeBoard::make()};
    importedSpaces.spaces.push_back(after);

    VuveZirState letterform;
    letterform.projects = {VuveZirProject::make(std::nullopt, "Before", {"A"})};
    VuveZirState importedLetterform = letterform;
    importedLetterform.projects.push_back(VuveZirProject::make(std::nullopt, "After", {"B"}));

    // The states are serialised once and kept as text, so recovered files can be compared byte for
    // byte with what was written.
    return {{Json(library).dump(), Json(pro).dump(), Json(spaces).dump(), Json(letterform).dump()},
            {Json(importedLibrary).dump(), Json(importedPro).dump(), Json(importedSpaces).dump(),
             Json(importedLetterform).dump()}};
}

// Makes the journal's removal fail (EPERM) while it lives, in place of a file flag that an
// unprivileged process could set; the hook is cleared on every way out.
class JournalRemovalRefused {
public:
    explicit JournalRemovalRefused(fs::path journal) {
        // The hook is shared by all AtomicFile operations, so it throws for just one case, the
        // removal of this journal, and lets everything else through. The path is captured by value
        // because the hook outlives the constructor.
        AtomicFile::setOperationHook([journal](AtomicFile::Operation kind, const fs::path& path) {
            if (kind == AtomicFile::Operation::remove && path == journal)
                throw Error(ErrorDomain::posix,
                            "\"" + path.string() + "\" could not be removed: Operation not permitted.",
                            EPERM);
        });
    }
    ~JournalRemovalRefused() { clear(); }
    // A copy would clear the hook in its own destructor while the original still counts on it.
    JournalRemovalRefused(const JournalRemovalRefused&) = delete;
    JournalRemovalRefused& operator=(const JournalRemovalRefused&) = delete;
    void clear() { AtomicFile::setOperationHook(nullptr); }
};

// Runs the scenarios one after another with a single live Library, which each restart replaces.
class Scenario {
public:
    Scenario(const fs::path& root, std::ostream& out) : root_(root), out_(out), fixture_(makeFixture()) {}

    void run() {
        const Rows<CrashRecoveryValues>& rows = crashRecoveryRows();

        // 1: a prepared import with two files replaced is rolled back.
        fs::path folder = seed("backup-interrupted-prepared", true);
        prepare(folder);
        // The Library and pro files now hold the import while the other two are still old, so the
        // restart meets a mixed set and has to undo both replacements.
        replace(folder, {0, 1});
        restart(folder);
        rows.check(1539, v_);
        rows.check(1541, v_);
        verifyFiles(folder, fixture_.preImport, false);

        // 2: a committed import with one file replaced is completed.
        folder = seed("backup-interrupted-committed", true);
        LibraryBackupTools::ImportJournal journal = prepare(folder);
        replace(folder, {0});
        // The commit mark reverses the expected outcome: three files are still old, and the
        // restart must bring them forward instead of taking the first one back.
        LibraryBackupTools::markImportCommitted(journal, folder);
        restart(folder);
        rows.check(1550, v_);
        rows.check(1552, v_);
        verifyFiles(folder, fixture_.imported, false);

        // 3: a Library file that did not exist before the import is removed again.
        folder = seed("backup-interrupted-missing-original", false);
        prepare(folder);
        // Index 0 creates library.json here, because the folder was seeded without it. Putting the
        // old state back therefore means deleting the file, not restoring its contents.
        replace(folder, {0, 1});
        restart(folder);
        rows.check(1561, v_);
        verifyFiles(folder, fixture_.preImport, true);

        // 4: a missing staged copy blocks every store and changes nothing.
        folder = seed("backup-interrupted-damaged-stage", true);
        journal = prepare(folder);
        replace(folder, {0});
        // The lost copy belongs to a different file than the one already replaced. Recovery could
        // still undo library.json on its own, and the next rows demand that it does not.
        fs::remove(folder / (journal.stageName + "/old-pro-library.json"));
        restart(folder);
        rows.check(1571, v_);
        // These fields are read after the restart because they describe the folder as recovery
        // left it; the Library file must still hold the imported bytes.
        v_.libraryBytes = readFile(folder / "library.json");
        v_.importedLibraryBytes = fixture_.imported[0];
        v_.journalExists = itemExists(LibraryBackupTools::journalURL(folder));
        rows.check(1575, v_);

        // 5: a folder where no file was before the import is never deleted.
        folder = seed("backup-interrupted-non-file-target", false);
        prepare(folder);
        fs::create_directory(folder / "library.json");
        // The file inside makes a recursive deletion visible: it would disappear together with the
        // folder.
        writeFile(folder / "library.json" / "sentinel", "Keep me");
        restart(folder);
        v_.sentinelExists = itemExists(folder / "library.json" / "sentinel");
        rows.check(1586, v_);

        // 6: a committed journal that cannot be removed keeps the stores read-only until a
        // later start can remove it.
        folder = seed("backup-interrupted-cleanup-failure", true);
        journal = prepare(folder);
        // No file has been replaced yet, so completing this import means writing all four before
        // the journal can go.
        LibraryBackupTools::markImportCommitted(journal, folder);
        fs::path journalFile = LibraryBackupTools::journalURL(folder);
        {
            JournalRemovalRefused refused(journalFile);
            restart(folder);
            v_.journalExists = itemExists(journalFile);
            rows.check(1598, v_);
            // Clearing here and again in the destructor is harmless, since both merely set an
            // empty hook.
            refused.clear();
        }
        // The folder is not seeded again: this start finds the journal that the refused removal
        // left behind.
        restart(folder);
        rows.check(1603, v_);
        verifyFiles(folder, fixture_.imported, false);

        out_ << "PASS: interrupted backup imports roll back prepared writes, complete committed writes, "
                "restore "
                "missing files, and fail closed on damaged copies, non-file targets, or cleanup failure.\n"
             << std::flush;
    }

private:
    fs::path seed(const std::string& name, bool withLibrary) {
        fs::path folder = root_ / name;
        fs::create_directories(folder);
        // Starting at 1 leaves out library.json and nothing else.
        for (std::size_t i = withLibrary ? 0 : 1; i < dataFiles.size(); ++i)
            writeFile(folder / dataFiles[i], fixture_.preImport[i]);
        return folder;
    }

    // Covers all four files whatever the scenario replaces later. It must run after seed and
    // before replace, while the folder still holds the old state that a rollback returns to.
    LibraryBackupTools::ImportJournal prepare(const fs::path& folder) {
        std::vector<LibraryBackupTools::ImportFile> files;
        for (std::size_t i = 0; i < dataFiles.size(); ++i)
            files.push_back({folder / dataFiles[i], fixture_.imported[i]});
        return LibraryBackupTools::prepareImport(files, folder);
    }

    void replace(const fs::path& folder, std::initializer_list<std::size_t> indexes) {
        for (std::size_t i : indexes) AtomicFile::write(folder / dataFiles[i], fixture_.imported[i]);
    }

    // A new Library on the folder: its start-up recovery runs before it reads any file.
    void restart(const fs::path& folder) {
        // The stores go before the Library they were built on, and both are gone before the folder
        // is opened again, so nothing of the previous run is alive during recovery.
        stores_.reset();
        library_.reset();
        library_ = std::make_unique<Library>(folder / "library.json");
        // The stores need the finished Library, and they are attached before the Spaces and
        // letterform state is read through it below.
        stores_ = std::make_unique<WorkspaceStores>(*library_);
        library_->setWorkspaceStores(*stores_);
        // Everything is reset, so a value from an earlier scenario cannot satisfy a row of this
        // one.
        v_ = {};
        v_.favorites = library_->saved().favorites.toSet();
        v_.tags = library_->pro().tags;
        v_.recoveryError = library_->backupRecoveryError().has_value();
        v_.librarySaveBlocked = library_->librarySaveBlocked();
        v_.proSaveBlocked = library_->proSaveBlocked();
        v_.spaces = library_->studio().state().spaces.size();
        v_.spacesReadBlocked = library_->studio().readBlocked();
        v_.projects = library_->vuveZir().state().projects.size();
        v_.letterformReadBlocked = library_->vuveZir().readBlocked();
    }

    // Compares each data file with the expected bytes, then looks for a leftover journal and
    // staged copies. With missingLibrary set, the first file must be absent and its expected text
    // is not used.
    void verifyFiles(const fs::path& folder, const std::vector<std::string>& expected, bool missingLibrary) {
        const Rows<CrashRecoveryValues>& rows = crashRecoveryRows();
        for (std::size_t i = 0; i < dataFiles.size(); ++i) {
            // Set before the checks because the row on file contents adds this name to its
            // message.
            v_.fileName = dataFiles[i];
            if (missingLibrary && i == 0) {
                v_.libraryFileExists = itemExists(folder / dataFiles[i]);
                rows.check(1522, v_);
                continue;
            }
            v_.fileBytes = readFile(folder / dataFiles[i]);
            v_.expectedBytes = expected[i];
            rows.check(1525, v_);
        }
        v_.journalExists = itemExists(LibraryBackupTools::journalURL(folder));
        rows.check(1528, v_);
        v_.entries.clear();
        for (const auto& entry : fs::directory_iterator(folder))
            v_.entries.push_back(entry.path().filename().string());
        rows.check(1530, v_);
    }

    fs::path root_;
    std::ostream& out_;
    Fixture fixture_;
    std::unique_ptr<Library> library_;
    // Gone before the Library that reads them.
    std::unique_ptr<WorkspaceStores> stores_;
    CrashRecoveryValues v_;
};

// Requires the reported error and all four blocks together; a single store left open makes it
// false.
bool blocksEveryStore(const CrashRecoveryValues& v) {
    return v.recoveryError && v.librarySaveBlocked && v.proSaveBlocked && v.spacesReadBlocked &&
           v.letterformReadBlocked;
}

}  // namespace

// The table is built on the first call and kept, so references to it stay valid. The numbers are
// the keys that the scenarios pass to check, so a number changed here must be changed there too.
const Rows<CrashRecoveryValues>& crashRecoveryRows() {
    using V = CrashRecoveryValues;
    static const Rows<V> rows(
        "backup crash recovery",
        {
            {1522, "Interrupted import must remove a newly created Library file",
             [](const V& v) { return !v.libraryFileExists; }},
            {1525, "Interrupted import recovered the wrong ",
             [](const V& v) { return v.fileBytes == v.expectedBytes; },
             [](const V& v) { return v.fileName; }},
            {1528, "Recovered import left its journal", [](const V& v) { return !v.journalExists; }},
            {1530, "Recovered import left staged copies",
             [](const V& v) {
                 // Searching backwards from position 0 can match only at the start of the name, so
                 // a file with the prefix further inside does not count as a staged copy.
                 for (const std::string& name : v.entries)
                     if (name.rfind(LibraryBackupTools::stageNamePrefix, 0) == 0) return false;
                 return true;
             }},
            {1539, "Startup must roll back an uncommitted import before reading saved stores",
             [](const V& v) {
                 // The favourites must equal the old set exactly, so both a lost "Before" and a
                 // leftover "After" fail.
                 return v.favorites == std::set<std::string>{"Before"} && !v.tags.count("After");
             }},
            {1541, assertionFailed, [](const V& v) { return v.spaces == 1 && v.projects == 1; }},
            {1550, "Startup must finish a committed import before reading saved stores",
             [](const V& v) {
                 auto after = v.tags.find("After");
                 // The iterator is compared with the end before it is followed, so a missing tag
                 // fails the row instead of reading past the map.
                 return v.favorites.count("After") && after != v.tags.end() &&
                        after->second == std::set<std::string>{"new"};
             }},
            {1552, assertionFailed, [](const V& v) { return v.spaces == 2 && v.projects == 2; }},
            {1561, "Startup must restore the absence of a pre-import file",
             [](const V& v) { return v.favorites.empty() && !v.tags.count("After"); }},
            {1571, "Damaged recovery copies must block all saved stores", blocksEveryStore},
            {1575, "Damaged recovery must preserve partial files and the journal for manual repair",
             [](const V& v) { return v.libraryBytes == v.importedLibraryBytes && v.journalExists; }},
            {1586, "Recovery must not recursively delete a directory at an originally absent file path",
             [](const V& v) { return v.recoveryError && v.sentinelExists; }},
            {1598, "A committed journal that cannot be removed must keep all stores read-only",
             [](const V& v) { return blocksEveryStore(v) && v.journalExists; }},
            {1603, "Committed import must finish after journal cleanup becomes possible",
             [](const V& v) { return !v.recoveryError && v.favorites.count("After"); }},
        });
    return rows;
}

void checkBackupCrashRecovery(const fs::path& root, std::ostream& out) {
    Scenario(root, out).run();
}

// Gives the group name and row numbers of both backup tables without running a scenario.
std::vector<RowTable> backupRowTables() {
    return {{backupSafetyRows().group(), backupSafetyRows().numbers()},
            {crashRecoveryRows().group(), crashRecoveryRows().numbers()}};
}

}  // namespace glyphmere::StudioChecks
