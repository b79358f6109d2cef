#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "library/values/LibraryMessage.hpp"
#include "library/values/LibraryPublisher.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/StoreFile.hpp"

namespace glyphmere {

// The Library's two records, "library.json" (saved) and "pro-library.json" (pro), the edits
// made to them, the saved searches and the font usage, and whether each may be saved. They
// know nothing of the catalogue or the view: what they have to say leaves on signalMessage().
class LibraryRecords : public virtual LibraryPublisher {
public:
    // What the records have to say for the message line (refused and failed writes, what was
    // found on reading).
    sigc::signal<void(const LibraryMessage&)>& signalMessage() { return message_; }
    // The records were read in the background and are in place.
    sigc::signal<void()>& signalRead() { return read_; }

    // Locations.
    const std::filesystem::path& saveURL() const { return saveURL_; }
    std::filesystem::path proURL() const { return saveURL_.parent_path() / "pro-library.json"; }

    // Published properties.
    const ProState& pro() const { return pro_; }
    const SavedLibrary& saved() const { return saved_; }
    void setPro(ProState value);
    // Changes memory only; save() or updateSaved() write the file.
    void setSaved(SavedLibrary value);

    // Plain state. While the records are read nothing is saved.
    bool recordsLoading() const { return recordsLoading_; }
    // For tests and check runs: runs the main context until the records are in.
    bool waitUntilRecordsRead(std::chrono::milliseconds timeout);
    bool librarySaveBlocked() const { return librarySaveBlocked_ || recordsLoading_; }
    // For check runs that prove a blocked save.
    void setLibrarySaveBlocked(bool value) { librarySaveBlocked_ = value; }
    bool proSaveBlocked() const { return proSaveBlocked_ || recordsLoading_; }
    void setProSaveBlocked(bool value) { proSaveBlocked_ = value; }
    const std::optional<std::string>& backupRecoveryError() const { return backupRecoveryError_; }
    // Blocks both records and the stores created later, after a failed recovery of a merge.
    void blockForBackupRecovery(const std::string& sentence);

    // Reading and writing (LibraryRecordsPersistence.cpp). Each answers whether the change was
    // taken: written before the call returns, or (saving in the background) queued, a failed
    // write then said in message() once it is known; on false the sentence is already there.
    // With `waiting`, the file is written before the call returns whatever the saving.
    bool save(bool waiting = false);
    bool savePro(bool waiting = false);
    const StoreSaving& recordsSaving() const { return saving_; }
    // Writes every record still unsaved now; false when one of them could not be written.
    bool flushRecords();
    // A record's write is still waiting or running.
    bool recordsSaveOutstanding() const { return libraryFile_.outstanding() || proFile_.outstanding(); }
    StoreFile& libraryFile() { return libraryFile_; }
    StoreFile& proFile() { return proFile_; }
    bool updateSaved(const std::function<void(SavedLibrary&)>& change);
    // A change that another is about to follow: taken now, refused as save() refuses, and
    // written with the next save of "library.json" (saveHeld(), or any other) when that comes
    // within the store's longest wait; in the background it is written then at the latest, so
    // a crash during a long scan loses no more than any other change. Flushing the records
    // writes it too, as at the application's end.
    bool updateSavedLater(const std::function<void(SavedLibrary&)>& change);
    // Writes the change updateSavedLater took when no save has written it yet.
    bool saveHeld();
    bool updatePro(const std::function<void(ProState&)>& change);

    // Both records as another writer just put them in their files (a merged backup, after
    // flushRecords()): taken without a write, the files' stamps taken again so that the next
    // write compares with the files as they are now.
    void adoptWrittenRecords(SavedLibrary saved, ProState pro);
    // Puts "library.json" back as it was before the last write (none: there was no file),
    // taking its stamp again. Throws Error when the file cannot be written or removed.
    void restoreLibraryFile(const std::optional<std::string>& bytes);

    // Favourites, categories, collections and tags (LibraryRecordsEditing.cpp). Each saves its
    // record at once and answers false, with the record as it was, when that fails.
    bool toggleFavorite(const std::string& family);
    bool setCategory(std::optional<Category> category, const std::string& family);
    // Adds the family to the collection or takes it out; none when the collection is gone or
    // the save failed, else whether it was added.
    std::optional<bool> toggleCollectionMember(const std::string& family, const std::string& collection);
    bool applyTags(const std::set<std::string>& tags, const std::vector<std::string>& faces, bool removing);
    bool mergeTagBackup(const std::map<std::string, std::set<std::string>>& backup);
    bool deleteSavedSearch(const std::string& name);

    // Font usage (LibraryRecordsFontUsage.cpp): one more use of each face now.
    bool recordFontUses(const std::set<std::string>& postScriptNames, Date date);
    std::optional<FontUsageRecord> fontUsage(const std::string& postScriptName) const;
    // The whole history by PostScript name; empty when none is stored.
    const std::map<std::string, FontUsageRecord>& fontUsage() const;

protected:
    // saveURL: the location of "library.json"; saving: when the records' changes reach their files.
    LibraryRecords(std::filesystem::path saveURL, StoreSaving saving);
    // Removes what killed writers left of both records.
    void removeStrayTemporaries() const;
    // Reads both records, at once or in the background as opening says; run once every part
    // of the Library exists and hears signalMessage().
    void readRecords(const StoreOpening& opening);
    void say(std::string sentence) { message_.emit(LibraryMessage::said(std::move(sentence))); }

private:
    struct RecordsRead;
    static RecordsRead readBoth(const std::filesystem::path& libraryURL, const std::filesystem::path& proURL,
                                std::stop_token stop);
    void acceptRecords(RecordsRead read);
    std::optional<StoreFile::Encoder> librarySnapshot() const;
    std::optional<StoreFile::Encoder> proSnapshot() const;
    // Whether "library.json" may be written now; when not, says why.
    bool librarySaveAllowed();
    bool write(StoreFile& file, bool waiting);
    void finishWrite(const StoreFile& file, const StoreFile::Outcome& outcome, const char* failurePrefix);

    std::filesystem::path saveURL_;
    ProState pro_;
    SavedLibrary saved_;
    bool librarySaveBlocked_ = false;
    bool proSaveBlocked_ = false;
    StoreSaving saving_;
    // The message of the last failed write, cleared by the next write that lands.
    std::optional<std::string> writeFailureMessage_;
    std::optional<std::string> backupRecoveryError_;
    bool recordsLoading_ = false;
    BackgroundLoad background_;
    StoreFile libraryFile_;
    StoreFile proFile_;
    sigc::signal<void(const LibraryMessage&)> message_;
    sigc::signal<void()> read_;
};

}  // namespace glyphmere
