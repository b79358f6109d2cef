/*
 * Joins the records, the catalogue and the view state into one object, and settles interrupted
 * file work before the records are read. Messages from the records and the catalogue both end in
 * show(). The other workspaces' stores and the shell are borrowed pointers set after construction:
 * a call that needs the stores throws without them, while folder choosing does nothing without a
 * shell. On destruction listeners are told first, then pending changes are written.
 */
#include "library/Library.hpp"

#include "library/backup/LibraryBackupTools.hpp"

#include "library/LibraryShell.hpp"
#include "library/LibraryWorkspaceStores.hpp"
#include "library/StoreMigration.hpp"
#include "platform/Error.hpp"
#include "platform/Locations.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// The sentences the folder chooser shows, each whole on its line.
// clang-format off
constexpr const char* relocateMessage =
    "Choose the watched folder again, or choose its new location. "
    "Glyphmere will replace the old saved path and keep its activation setting.";
constexpr const char* addMessage =
    "Add this folder and watch it live. "
    "Fonts in its subfolders are included, and additions, replacements and removals update automatically every three seconds while Glyphmere is open. "
    "Nothing is installed or moved.";
// clang-format on

}  // namespace

// The bases are built in the order the class declares them, records first, since the catalogue and
// the view state are handed references to the parts before them. The signals are connected before
// any file is touched, so a message emitted while reading is shown. Recovery must precede
// readRecords(), because it can change the files that are read; if it fails, the records are not
// read at all.
Library::Library(std::optional<fs::path> storageURL, std::chrono::milliseconds watchInterval,
                 StoreOpening opening, StoreSaving saving)
    : LibraryRecords(storageURL ? *storageURL : Locations::dataFolder() / "library.json", saving),
      LibraryCatalog(*this, watchInterval),
      LibraryBrowse(*this, *this),
      opening_(opening) {
    LibraryRecords::signalMessage().connect([this](const LibraryMessage& message) { show(message); });
    LibraryCatalog::signalMessage().connect([this](const LibraryMessage& message) { show(message); });
    signalAccepted().connect([this] { keepShownFamilies(); });
    removeStrayTemporaries();
    recoverInterruptedImports();
    if (!backupRecoveryError()) readRecords(opening_);
}

void Library::recoverInterruptedImports() {
    const fs::path folder = saveURL().parent_path();
    try {
        if (StoreMigration::finishInterruptedMigration(folder))
            setMessage("An interrupted copy of earlier Quillnest data was completed.");
    } catch (const std::exception& error) {
        std::string sentence =
            std::string(
                "The copy of earlier Quillnest data could not be completed. Saved files were "
                "preserved and editing is disabled. ") +
            error.what();
        blockForBackupRecovery(sentence);
        setMessage(sentence);
        // A failed migration ends recovery here, so a pending backup import is left as it is and
        // the failure sentence stays the current message.
        return;
    }
    try {
        switch (LibraryBackupTools::recoverPendingImport(folder)) {
            case LibraryBackupTools::RecoveryResult::rolledBack:
                setMessage(
                    "An interrupted backup import was rolled back. Your previous saved data is intact.");
                break;
            case LibraryBackupTools::RecoveryResult::completed:
                setMessage("An interrupted backup import was completed from its saved copies.");
                break;
            // Sets no message, so one left by a completed migration above survives.
            case LibraryBackupTools::RecoveryResult::none:
                break;
        }
    } catch (const std::exception& error) {
        std::string sentence = std::string(
                                   "Backup import recovery needs attention. Saved files were preserved and "
                                   "editing is disabled. ") +
                               error.what();
        blockForBackupRecovery(sentence);
        setMessage(sentence);
    }
}

// Both steps belong in this body: the members and the three base parts are destroyed only after it
// ends, so listeners and the final write still find them whole.
Library::~Library() {
    ending_.emit();
    // The last change is written while every part that hears of its outcome is there.
    flushRecords();
}

void Library::setWorkspaceStores(LibraryWorkspaceStores& stores) {
    stores_ = &stores;
}

LibraryWorkspaceStores& Library::workspaceStores() {
    // Checked on each use and not at construction, because the stores arrive later through
    // setWorkspaceStores().
    if (!stores_)
        throw Error("Glyphmere.Library", "Spaces and Dizivadevu Vodazi are not available in this program.");
    return *stores_;
}

StudioStore& Library::studio() {
    return workspaceStores().studio();
}

VuveZirStore& Library::vuveZir() {
    return workspaceStores().vuveZir();
}

std::shared_ptr<StudioEditorSession> Library::editorSession(const TypeBoard& board) {
    // Assigning drops the Library's hold on the session kept before; if that was another one, it
    // lives on only while someone else shares it. When the stores are not set, the call throws and
    // the retained session is unchanged.
    retainedStudioSession_ = workspaceStores().editorSession(board);
    return retainedStudioSession_;
}

void Library::addFolder(const std::optional<std::string>& old) {
    if (!shell_) return;
    LibraryShell::FolderRequest request;
    if (old) {
        request.title = "Locate Watched Folder";
        request.prompt = "Use Folder";
        request.message = relocateMessage;
        // Starts one level up, since the old folder itself may have moved: for /data/fonts/serif
        // the chooser opens in /data/fonts.
        request.startingFolder = fs::path(*old).parent_path();
    } else {
        request.title = "Add Folder";
        request.prompt = "Add & Watch";
        request.message = addMessage;
    }
    // The answer may come after the Library is destroyed, so the callback holds a weak pointer and
    // must test it before it touches any member. The old path is captured by value, as the
    // caller's string may be gone too.
    std::weak_ptr<bool> alive = lifetime_;
    shell_->chooseFolder(request, [this, alive, old](std::optional<fs::path> chosen) {
        // No value or an empty path means nothing was chosen, and the watched folders stay as they
        // were.
        if (alive.expired() || !chosen || chosen->empty()) return;
        addChosenFolder(*chosen, old);
    });
}

void Library::addChosenFolder(const fs::path& chosen, const std::optional<std::string>& old) {
    // The qualifier is needed: this method hides the catalogue's one of the same name, and an
    // unqualified call would recurse without end. The settings open only when the catalogue
    // answers true.
    if (LibraryCatalog::addChosenFolder(chosen, old)) openTools("Folders");
}

void Library::openTools(const std::string& tab) {
    // When there is no shell, or its openSettings() answers false, "Folders" falls through and
    // opens as a tab of the tools like the others.
    if (tab == "Folders" && shell_ && shell_->openSettings(tab)) return;
    // The tab is set before the tools are shown, so they appear on the requested tab and not on
    // the previous one.
    setToolsTab(tab);
    setShowTools(true);
}

}  // namespace glyphmere
