/*
 * Puts the backup tools through three failures: a data file that cannot be parsed, an invalid
 * state held only in memory, and a write that fails in the middle of a merge. In the first two,
 * the snapshot has to be refused; in the third, files and live state have to return to what they
 * were. One BackupSafetyValues is reused throughout, so per-file rows need fileName and their byte
 * fields set again before each check.
 */
#include <ostream>

#include "app/checks/StudioChecksBackupScenarios.hpp"
#include "app/shell/WorkspaceStores.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "spaces/checks/StudioChecksSupport.hpp"
#include "spaces/store/StudioStore.hpp"

namespace glyphmere::StudioChecks {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> dataFiles = {"library.json", "pro-library.json", "spaces.json",
                                            "vuve-zir.json"};
// Serves as both the content written and the content expected afterwards, so a repaired, emptied
// or rewritten file fails row 1427.
constexpr const char* unreadable = "not valid JSON";

// Serialises the four live states in a fixed order, so two calls can be compared position by
// position. Comparing text covers each state as a whole, without picking out members.
std::vector<std::string> liveValues(Library& library) {
    return {Json(library.saved()).dump(), Json(library.pro()).dump(), Json(library.studio().state()).dump(),
            Json(library.vuveZir().state()).dump()};
}

// Any standard exception counts as a refusal, whatever its type or message; the snapshot's result
// is not looked at.
bool snapshotSucceeds(Library& library) {
    try {
        LibraryBackupTools::snapshot(library);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

const Rows<BackupSafetyValues>& backupSafetyRows() {
    using V = BackupSafetyValues;
    // Supplies the file name for the rows whose message ends in a space, so that a failure in a
    // loop over the files tells which one it was about.
    auto file = [](const V& v) { return v.fileName; };
    static const Rows<V> rows(
        "backup safety",
        {
            {1425, "Backup export must refuse an unreadable ",
             [](const V& v) { return !v.snapshotSucceeded; }, file},
            {1427, "Backup export changed unreadable ",
             [](const V& v) { return v.unreadableBytes == unreadable; }, file},
            {1435, "Backup export must refuse invalid in-memory project state",
             [](const V& v) { return !v.invalidSnapshotSucceeded; }},
            {1446, "Could not create backup rollback fixture", [](const V& v) { return v.fixtureSaved; }},
            {1448, "Could not create Dizivadevu Vodazi rollback fixture",
             [](const V& v) { return v.project.has_value(); }},
            {1476, "A later backup write failure must be reported",
             [](const V& v) { return !v.mergeSucceeded; }},
            {1479, "Backup rollback changed ", [](const V& v) { return v.bytesAfter == v.bytesBefore; },
             file},
            {1485, "Backup rollback left partial in-memory changes",
             [](const V& v) { return v.liveAfter == v.liveBefore; }},
            {1487, "Successful rollback left staged import files",
             [](const V& v) {
                 // rfind with position 0 can match only at the start of the name, which makes this
                 // a prefix test. A name that merely contains the prefix further on is left alone.
                 for (const std::string& name : v.entries)
                     if (name.rfind(LibraryBackupTools::stageNamePrefix, 0) == 0) return false;
                 return true;
             }},
        });
    return rows;
}

void checkBackupSafety(const fs::path& root, std::ostream& out) {
    const Rows<BackupSafetyValues>& rows = backupSafetyRows();
    BackupSafetyValues v;

    // One unreadable data file at a time.
    for (const std::string& name : dataFiles) {
        // Every data file gets a folder of its own, in which only that file is written here. With
        // "spaces.json" spoiled, for example, the library is opened at
        // "backup-corrupt-spaces.json/library.json", a path that fixes the folder even though that
        // file is not written.
        fs::path folder = root / ("backup-corrupt-" + name);
        fs::create_directories(folder);
        writeFile(folder / name, unreadable);
        v.fileName = name;
        {
            // The library and its stores live in an inner block and are gone before the bytes are
            // read back. A write made while they are destroyed would be noticed too.
            Library library(folder / "library.json");
            WorkspaceStores libraryStores(library);
            library.setWorkspaceStores(libraryStores);
            v.snapshotSucceeded = snapshotSucceeds(library);
        }
        rows.check(1425, v);
        v.unreadableBytes = readFile(folder / name);
        rows.check(1427, v);
    }

    // A canvas-less typeboard that only memory holds.
    {
        Library library(root / "backup-invalid" / "library.json");
        WorkspaceStores libraryStores(library);
        library.setWorkspaceStores(libraryStores);
        // The invalid state is set on the store and not saved by this code, so the snapshot has to
        // examine what is in memory and cannot rely on the files alone. TypeBoard{} is the invalid
        // part; the valid fixtures below use TypeBoard::make().
        StudioState state = library.studio().state();
        DesignSpace invalid;
        invalid.name = "Invalid";
        invalid.boards = {TypeBoard{}};
        state.spaces = {invalid};
        library.studio().setState(state);
        v.invalidSnapshotSucceeded = snapshotSucceeds(library);
        rows.check(1435, v);
    }

    // A merge whose writer fails once two files were replaced.
    fs::path folder = root / "backup-rollback";
    Library library(folder / "library.json");
    WorkspaceStores libraryStores(library);
    library.setWorkspaceStores(libraryStores);
    // The "Before" entries mark the state to be restored, and the backup below adds "Imported"
    // ones. Leftovers of the failed merge can thus be told from the original data.
    SavedLibrary saved = library.saved();
    saved.favorites = {"Before"};
    library.setSaved(saved);
    ProState pro = library.pro();
    pro.tags["Before"] = {"keep"};
    library.setPro(pro);
    StudioStore& studio = library.studio();
    DesignSpace before;
    before.name = "Before";
    before.boards = {TypeBoard::make()};
    StudioState spaces = studio.state();
    spaces.spaces = {before};
    studio.setState(spaces);
    // The state holds copies of this space and its typeboard, so the ids of the local object still
    // name the stored ones.
    studio.setFocusedSpace(before.id);
    studio.setFocusedBoard(before.boards.front().id);
    // The saves are chained, so the first failure skips the rest and fails row 1446. The rollback
    // comparison needs these files on disk beforehand.
    v.fixtureSaved = library.save() && library.savePro() && studio.save();
    rows.check(1446, v);
    v.project = library.vuveZir().addProject("Before");
    rows.check(1448, v);

    std::map<std::string, std::string> bytesBefore;
    // Bytes and live values are taken after the last fixture change and before the merge. Taken
    // any earlier, they would differ from a correct rollback.
    for (const std::string& name : dataFiles) bytesBefore[name] = readFile(folder / name);
    v.liveBefore = liveValues(library);

    // The backup is built from copies, so adding "Imported" here leaves the live library alone.
    // Favorites hold "Before" in the library, and "Before" and "Imported" in the backup; if
    // "Imported" is live afterwards, the merge left it there.
    LibraryBackup backup;
    backup.version = 1;
    backup.library = library.saved();
    backup.library.favorites.insert("Imported");
    backup.pro = library.pro();
    backup.pro.tags["Imported"] = {"new"};
    StudioState imported;
    DesignSpace importedSpace;
    importedSpace.name = "Imported";
    importedSpace.boards = {TypeBoard::make()};
    imported.spaces = {importedSpace};
    backup.spaces = Json(imported);
    backup.vuveZir = Json(library.vuveZir().state());
    // Passes other targets on to the real atomic write and throws for "spaces.json" before writing
    // any of its bytes. The earlier replacements are therefore real and have to be undone.
    auto lateFailure = [](const fs::path& target, std::string_view bytes) {
        if (target.filename() == "spaces.json")
            throw Error("Glyphmere.BackupTest", "Injected late write failure", 1);
        AtomicFile::write(target, bytes);
    };
    // A normal return means that the injected failure was swallowed, which row 1476 rejects.
    try {
        LibraryBackupTools::merge(backup, library, lateFailure);
        v.mergeSucceeded = true;
    } catch (const std::exception&) {
        v.mergeSucceeded = false;
    }
    rows.check(1476, v);

    // Compares one file at a time, so the failing row can name the file that was not restored.
    for (const std::string& name : dataFiles) {
        v.fileName = name;
        v.bytesBefore = bytesBefore[name];
        v.bytesAfter = readFile(folder / name);
        rows.check(1479, v);
    }
    // Restored files alone are not enough: the stores could still hold imported values and write
    // them out at the next save.
    v.liveAfter = liveValues(library);
    rows.check(1485, v);
    for (const auto& entry : fs::directory_iterator(folder))
        v.entries.push_back(entry.path().filename().string());
    rows.check(1487, v);

    // Reached only if no check has thrown. The flush brings the line out before the caller goes on
    // to the crash recovery scenario.
    out << "PASS: backup export rejects unreadable/invalid sources; late import failures restore every "
           "source file "
           "and live state.\n"
        << std::flush;
}

}  // namespace glyphmere::StudioChecks
