// Reading and writing the two Library records.
#include <algorithm>
#include <system_error>

#include "library/StoreMigration.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/LibraryBrowseState.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/records/LibraryRecordsState.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/JsonEncoder.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

constexpr const char* libraryUnreadable =
    "Could not read your library. The existing file was preserved; restore it from a backup before making "
    "changes.";
constexpr const char* proUnreadable =
    "Could not read advanced library settings. Existing settings were preserved.";
constexpr const char* libraryBlocked =
    "The unreadable library file was preserved. Restore it from a backup before saving changes.";
constexpr const char* proBlocked = "Pro settings could not be read. The existing file has been preserved.";

enum class ReadOutcome { absent, read, unreadable };

// Reads and decodes a record file; a link, a special file, unreadable bytes or a record
// that does not decode count as unreadable.
template <class Record>
ReadOutcome readRecord(const fs::path& path, AtomicFile::ReadStamp& stamp, Record& record) {
    try {
        stamp.take(path);
        GlyphmereInputFile::requireRegularFileIfPresent(path);
        std::error_code error;
        if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return ReadOutcome::absent;
        std::string bytes = GlyphmereInputFile::read(path, GlyphmereInputFile::dataFileLimit);
        record = JsonCoding::parse(bytes, path.filename().string()).template get<Record>();
        return ReadOutcome::read;
    } catch (const std::exception&) {
        return ReadOutcome::unreadable;
    }
}

// Leaves out the watched and auto-activated folders that are not absolute paths, so none
// is taken from the working folder; one line naming each path left out.
std::string ignoreRelativeFolders(SavedLibrary& library) {
    std::vector<std::string> ignored;
    auto note = [&](const std::string& path) {
        if (std::find(ignored.begin(), ignored.end(), path) == ignored.end()) ignored.push_back(path);
    };
    std::erase_if(library.folders, [&](const std::string& path) {
        if (FolderAccess::isAbsolute(path)) return false;
        note(path);
        return true;
    });
    if (library.autoActivateFolders) {
        std::erase_if(*library.autoActivateFolders, [&](const std::string& path) {
            if (FolderAccess::isAbsolute(path)) return false;
            note(path);
            return true;
        });
    }
    return FolderAccess::notAbsoluteSentences(ignored);
}

}  // namespace

void LibraryRecordsState::readRecords() {
    fs::path folder = saveURL_.parent_path();
    AtomicFile::removeStrayTemporaries(saveURL_);
    AtomicFile::removeStrayTemporaries(proURL());
    BackupCopy::removeStrayTemporaries(saveURL_);
    BackupCopy::removeStrayTemporaries(proURL());
    try {
        if (StoreMigration::finishInterruptedMigration(folder))
            browse().setMessage("An interrupted copy of earlier Quillnest data was completed.");
    } catch (const std::exception& error) {
        std::string sentence =
            std::string(
                "The copy of earlier Quillnest data could not be completed. Saved files were "
                "preserved and editing is disabled. ") +
            error.what();
        blockForBackupRecovery(sentence);
        browse().setMessage(sentence);
        return;
    }
    try {
        switch (LibraryBackupTools::recoverPendingImport(folder)) {
            case LibraryBackupTools::RecoveryResult::rolledBack:
                browse().setMessage(
                    "An interrupted backup import was rolled back. Your previous saved data is intact.");
                break;
            case LibraryBackupTools::RecoveryResult::completed:
                browse().setMessage("An interrupted backup import was completed from its saved copies.");
                break;
            case LibraryBackupTools::RecoveryResult::none:
                break;
        }
    } catch (const std::exception& error) {
        std::string sentence = std::string(
                                   "Backup import recovery needs attention. Saved files were preserved and "
                                   "editing is disabled. ") +
                               error.what();
        blockForBackupRecovery(sentence);
        browse().setMessage(sentence);
        return;
    }

    SavedLibrary library;
    std::string ignoredFolders;
    switch (readRecord(saveURL_, libraryStamp_, library)) {
        case ReadOutcome::read:
            ignoredFolders = ignoreRelativeFolders(library);
            if (!ignoredFolders.empty()) browse().setMessage(ignoredFolders);
            setSaved(std::move(library));
            browse().setCachedFilteredCatalog(std::nullopt);
            break;
        case ReadOutcome::unreadable:
            librarySaveBlocked_ = true;
            browse().setMessage(libraryUnreadable);
            break;
        case ReadOutcome::absent:
            break;
    }

    ProState pro;
    switch (readRecord(proURL(), proStamp_, pro)) {
        case ReadOutcome::read:
            setPro(std::move(pro));
            browse().setCachedFilteredCatalog(std::nullopt);
            break;
        case ReadOutcome::unreadable:
            proSaveBlocked_ = true;
            // Both records unreadable: say so for both, one line each.
            browse().setMessage(librarySaveBlocked_ ? std::string(libraryUnreadable) + "\n" + proUnreadable
                                : ignoredFolders.empty() ? std::string(proUnreadable)
                                                         : ignoredFolders + "\n" + proUnreadable);
            break;
        case ReadOutcome::absent:
            break;
    }
}

bool LibraryRecordsState::saveRecord(const fs::path& url, AtomicFile::ReadStamp& known,
                                     const std::function<Json()>& encode, const char* failurePrefix) {
    try {
        AtomicFile::createFolder(url.parent_path());
        LibraryBackupTools::preserve(url);
        AtomicFile::writeKeepingBackupIfUnchanged(url, JsonEncoder::encodeCompact(encode()), known);
        return true;
    } catch (const std::exception& error) {
        browse().setMessage(std::string(failurePrefix) + error.what());
        return false;
    }
}

bool LibraryRecordsState::save() {
    if (librarySaveBlocked_) {
        browse().setMessage(libraryBlocked);
        return false;
    }
    return saveRecord(
        saveURL_, libraryStamp_, [this] { return Json(saved_); }, "Could not save your library: ");
}

bool LibraryRecordsState::savePro() {
    if (proSaveBlocked_) {
        browse().setMessage(proBlocked);
        return false;
    }
    return saveRecord(
        proURL(), proStamp_, [this] { return Json(pro_); }, "Could not save settings: ");
}

bool LibraryRecordsState::updateSaved(const std::function<void(SavedLibrary&)>& change) {
    SavedLibrary previous = saved_;
    SavedLibrary edited = saved_;
    change(edited);
    setSaved(std::move(edited));
    bool written = save();
    if (!written) setSaved(std::move(previous));
    return written;
}

bool LibraryRecordsState::updatePro(const std::function<void(ProState&)>& change) {
    ProState previous = pro_;
    ProState edited = pro_;
    change(edited);
    setPro(std::move(edited));
    bool written = savePro();
    if (!written) setPro(std::move(previous));
    return written;
}

}  // namespace glyphmere
