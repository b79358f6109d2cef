// Reading and writing the two Library records.
#include <algorithm>
#include <system_error>
#include <type_traits>

#include "library/StoreMigration.hpp"
#include "library/backup/LibraryBackupTools.hpp"
#include "library/browse/LibraryBrowseState.hpp"
#include "library/folders/FolderAccess.hpp"
#include "library/records/LibraryRecordsState.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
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

// Refuses the user's names in the records that are too long or hold control characters.
void checkNames(const SavedLibrary& library) {
    for (const auto& [name, members] : library.collections) ImportedName::check(name, "collection");
    if (library.savedSearches)
        for (const auto& [name, search] : *library.savedSearches) ImportedName::check(name, "saved search");
}

void checkNames(const ProState& pro) {
    for (const auto& [face, tags] : pro.tags)
        for (const std::string& tag : tags) ImportedName::check(tag, "tag");
}

template <class Record>
Record decodeRecord(std::string_view bytes, const std::string& whatIsRead) {
    if constexpr (std::is_same_v<Record, SavedLibrary>)
        return SavedLibrary::decoded(bytes, whatIsRead);
    else
        return JsonCoding::parse(bytes, whatIsRead).template get<Record>();
}

// Reads and decodes a record file; a link, a special file, unreadable bytes or a record
// that does not decode count as unreadable. A record refused for one of its names also
// sets refusal to the sentence naming that name's field.
template <class Record>
ReadOutcome readRecord(const fs::path& path, AtomicFile::ReadStamp& stamp, Record& record,
                       std::string& refusal) {
    Record decoded;
    try {
        stamp.take(path);
        GlyphmereInputFile::requireRegularFileIfPresent(path);
        std::error_code error;
        if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return ReadOutcome::absent;
        decoded = decodeRecord<Record>(GlyphmereInputFile::read(path, GlyphmereInputFile::dataFileLimit),
                                       path.filename().string());
    } catch (const std::exception&) {
        return ReadOutcome::unreadable;
    }
    try {
        checkNames(decoded);
    } catch (const Error& failure) {
        refusal = failure.what();
        return ReadOutcome::unreadable;
    }
    record = std::move(decoded);
    return ReadOutcome::read;
}

// The unreadable-record sentence, followed by the refused name's sentence when there is one.
std::string unreadableSentence(const char* sentence, const std::string& refusal) {
    return refusal.empty() ? std::string(sentence) : std::string(sentence) + " " + refusal;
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
    std::string libraryRefusal;
    switch (readRecord(saveURL_, libraryStamp_, library, libraryRefusal)) {
        case ReadOutcome::read:
            ignoredFolders = ignoreRelativeFolders(library);
            if (!ignoredFolders.empty()) browse().setMessage(ignoredFolders);
            setSaved(std::move(library));
            browse().setCachedFilteredCatalog(std::nullopt);
            break;
        case ReadOutcome::unreadable:
            librarySaveBlocked_ = true;
            browse().setMessage(unreadableSentence(libraryUnreadable, libraryRefusal));
            break;
        case ReadOutcome::absent:
            break;
    }

    ProState pro;
    std::string proRefusal;
    switch (readRecord(proURL(), proStamp_, pro, proRefusal)) {
        case ReadOutcome::read:
            setPro(std::move(pro));
            browse().setCachedFilteredCatalog(std::nullopt);
            break;
        case ReadOutcome::unreadable:
            proSaveBlocked_ = true;
            // Both records unreadable: say so for both, one line each.
            browse().setMessage(librarySaveBlocked_ ? unreadableSentence(libraryUnreadable, libraryRefusal) +
                                                          "\n" + unreadableSentence(proUnreadable, proRefusal)
                                : ignoredFolders.empty()
                                    ? unreadableSentence(proUnreadable, proRefusal)
                                    : ignoredFolders + "\n" + unreadableSentence(proUnreadable, proRefusal));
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
    // Never a name the next start would refuse.
    try {
        checkNames(saved_);
    } catch (const Error& refusal) {
        browse().setMessage(std::string("Could not save your library: ") + refusal.what());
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
    try {
        checkNames(pro_);
    } catch (const Error& refusal) {
        browse().setMessage(std::string("Could not save settings: ") + refusal.what());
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
