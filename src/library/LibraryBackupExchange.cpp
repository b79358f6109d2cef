// Export and restore of the backup document, and the desktop hooks they answer through.
#include <filesystem>
#include <string>
#include <utility>

#include "library/Library.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/GlyphmereInputFile.hpp"

namespace fs = std::filesystem;

namespace glyphmere::LibraryBackupTools {
namespace {

// Each slot is empty until its setter runs, so the code below tests a hook before calling it.
// Without a workspaces factory workspaces() throws, without a chooser export and restore only set
// a message, and without a folder shower nothing happens.
struct Hooks {
    WorkspacesFactory workspaces;
    SaveChooser saveChooser;
    OpenChooser openChooser;
    MergeConfirmation confirmation;
    FolderShower folderShower;
};

// The static inside the function is built on the first call, so a setter can run at any point of
// startup without depending on the order in which globals are initialized.
Hooks& hooks() {
    static Hooks instance;
    return instance;
}

constexpr const char* importPrefix = "Backup could not be imported: ";

}  // namespace

void setWorkspaces(WorkspacesFactory factory) {
    hooks().workspaces = std::move(factory);
}
void setSaveChooser(SaveChooser chooser) {
    hooks().saveChooser = std::move(chooser);
}
void setOpenChooser(OpenChooser chooser) {
    hooks().openChooser = std::move(chooser);
}
void setMergeConfirmation(MergeConfirmation confirmation) {
    hooks().confirmation = std::move(confirmation);
}
void setFolderShower(FolderShower shower) {
    hooks().folderShower = std::move(shower);
}

// The caller owns the result. A missing factory is reported by an exception rather than a null
// pointer, and the callers here dereference the result untested, so an installed factory must
// return an object.
std::unique_ptr<LibraryBackupWorkspaces> workspaces(Library& library) {
    if (!hooks().workspaces)
        throw backupError("Spaces and Dizivadevu Vodazi are not available in this program.");
    return hooks().workspaces(library);
}

namespace {

// The snapshot with its encoding, which is made once.
std::pair<LibraryBackup, std::string> encodedSnapshot(Library& library) {
    std::unique_ptr<LibraryBackupWorkspaces> stores = workspaces(library);
    // Loading comes first because the values read further down would still be incomplete, and a
    // backup made from them would look whole.
    if (library.recordsLoading() || stores->loading())
        throw backupError("Your data is still being read. Export the backup once it has loaded.");
    if (library.librarySaveBlocked())
        throw backupError(
            "The Library file could not be read. Repair or restore it before exporting a backup.");
    if (library.proSaveBlocked())
        throw backupError(
            "The advanced Library settings could not be read. Repair or restore them before exporting a "
            "backup.");
    // The two workspace files are guarded like the two Library records: one unreadable file
    // refuses the whole export, so a backup is never written with one of its four parts silently
    // missing.
    if (stores->spacesReadBlocked())
        throw backupError(
            "The Spaces file could not be read. Repair or restore it before exporting a backup.");
    if (stores->vuveZirReadBlocked())
        throw backupError(
            "The Dizivadevu Vodazi file could not be read. Repair or restore it before exporting a backup.");
    LibraryBackup backup;
    backup.version = 1;
    backup.library = library.saved();
    backup.pro = library.pro();
    backup.spaces = stores->spacesDocument();
    backup.vuveZir = stores->vuveZirDocument();
    if (!stores->documentsValid())
        throw backupError("The current projects contain invalid data. The backup was not exported.");
    // The text must be made before the return statement moves the backup away. Keeping both spares
    // exportBackup a second encoding.
    std::string text = backup.encoded();
    return {std::move(backup), std::move(text)};
}

}  // namespace

LibraryBackup snapshot(Library& library) {
    return encodedSnapshot(library).first;
}

// The snapshot is encoded before the chooser opens, so the file holds the data as it was when the
// command was given, and edits made while the panel is open are not in it. Failures end as a
// message in the library and do not leave this function as exceptions.
void exportBackup(Library& library) {
    std::string text;
    try {
        text = encodedSnapshot(library).second;
    } catch (const std::exception& failure) {
        library.setMessage(failure.what());
        return;
    }
    if (!hooks().saveChooser) {
        library.setMessage("No file chooser is available to choose where the backup goes.");
        return;
    }
    // The callback owns the text because this function may have returned by the time a path is
    // chosen. It holds the library by reference, so the library must outlive the panel.
    hooks().saveChooser(
        proposedBackupName, [&library, text = std::move(text)](std::optional<fs::path> chosen) {
            // No path means no choice was made: nothing is written and the current message stays.
            if (!chosen) return;
            try {
                AtomicFile::write(*chosen, text);
                library.setMessage("Backup saved to " + chosen->filename().string() +
                                   ": Library, Spaces, and Dizivadevu Vodazi. Font files are not included.");
            } catch (const std::exception& failure) {
                library.setMessage(failure.what());
            }
        });
}

// Runs in stages: choose a file, decode and preview it, ask, then merge. No data file is changed
// before the confirmation answers true.
void restore(Library& library) {
    // Both hooks are required up front, otherwise the user could pick a file that nobody can then
    // ask to confirm.
    if (!hooks().openChooser || !hooks().confirmation) {
        library.setMessage("No file chooser is available to choose a backup.");
        return;
    }
    hooks().openChooser(restorePanelMessage, [&library](std::optional<fs::path> chosen) {
        if (!chosen) return;
        LibraryBackup backup;
        MergePreview preview;
        try {
            backup = LibraryBackup::decode(GlyphmereInputFile::read(*chosen, backupReadLimit));
            std::unique_ptr<LibraryBackupWorkspaces> stores = workspaces(library);
            (void)stores->contents(backup);  // the nested documents must decode too
            // The stores opened here serve the preview only and are released when the block ends.
            // merge() opens its own after the confirmation.
            preview = previewMerge(backup, library, *stores);
        } catch (const std::exception& failure) {
            library.setMessage(importPrefix + std::string(failure.what()));
            return;
        }
        MergeConfirmationRequest request;
        request.message = "Merge backup \u201c" + chosen->filename().string() + "\u201d?";
        request.informative = preview.description();
        // The backup moves into the callback, so the file is not read again after the question.
        // merge() repeats the preview's guards, since the library may have changed while the
        // question was open, but the counts in the closing message are those the user confirmed.
        hooks().confirmation(request, [&library, backup = std::move(backup), preview](bool confirmed) {
            if (!confirmed) return;
            try {
                merge(backup, library);
            } catch (const std::exception& failure) {
                library.setMessage(importPrefix + std::string(failure.what()));
                return;
            }
            library.setMessage("Backup merged: " + std::to_string(preview.newCollections) +
                               " new collections, " + std::to_string(preview.spaces) + " Spaces copies, " +
                               std::to_string(preview.editorProjects) +
                               " Dizivadevu Vodazi project copies. Regrant external font folders if needed." +
                               (preview.notRestoredText().empty() ? "" : " " + preview.notRestoredText()));
        });
    });
}

fs::path automaticBackupsFolder(const Library& library) {
    const fs::path dataFolder = library.saveURL().parent_path();
    const fs::path backups = dataFolder / "Backups";
    // With the error code overload a missing or unreadable folder yields false instead of an
    // exception. For a library file in /data the result is /data/Backups if that folder exists,
    // otherwise /data itself.
    std::error_code error;
    return fs::is_directory(backups, error) ? backups : dataFolder;
}

void showAutomaticBackups(const Library& library) {
    if (hooks().folderShower) hooks().folderShower(automaticBackupsFolder(library));
}

}  // namespace glyphmere::LibraryBackupTools
