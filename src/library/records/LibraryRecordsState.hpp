#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/LibraryPublisher.hpp"
#include "library/catalog/Family.hpp"
#include "library/records/CollectionCreationResult.hpp"
#include "library/records/ProState.hpp"
#include "library/records/SavedLibrary.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/StoreFile.hpp"

namespace glyphmere {

// The Library's two records, "library.json" (saved) and "pro-library.json" (pro), the edits
// made to them, the saved searches and the font usage, and whether each may be saved.
class LibraryRecordsState : public virtual LibraryPublisher {
public:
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
    bool updatePro(const std::function<void(ProState&)>& change);

    // Favourites, categories, collections, tags and family editing (LibraryRecordsEditing.cpp).
    // Each saves its record at once and answers false, with the record as it was, when
    // that fails.
    bool favorite(const Family& family);
    bool setCategory(std::optional<Category> category, const std::string& family);
    bool toggleCollectionMembership(const std::string& family, const std::string& collection);
    bool createEmptyCollection(const std::string& name);
    CollectionCreationResult createCollection(const std::string& name,
                                              const std::set<std::string>& postScriptNames);
    std::set<std::string> familyNames(const std::set<std::string>& postScriptNames) const;
    bool renameCollection(const std::string& name, const std::string& newName);
    bool deleteCollection(const std::string& name);
    bool applyTags(const std::set<std::string>& tags, const std::vector<std::string>& faces, bool removing);
    bool mergeTagBackup(const std::map<std::string, std::set<std::string>>& backup);
    bool editFamily(const std::set<std::string>& names, const std::optional<std::string>& target);

    // Saved searches (LibraryRecordsSavedSearches.cpp).
    bool saveCurrentSearch(const std::string& name, const std::optional<std::string>& previewText);
    std::optional<std::string> applySavedSearch(const std::string& name);
    bool deleteSavedSearch(const std::string& name);

    // Font usage (LibraryRecordsFontUsage.cpp).
    bool recordFontUses(const std::vector<std::string>& postScriptNames, Date date);
    bool recordFontUse(const std::string& postScriptName, Date date);
    std::optional<FontUsageRecord> fontUsage(const std::string& postScriptName) const;
    // The whole history by PostScript name; empty when none is stored.
    const std::map<std::string, FontUsageRecord>& fontUsage() const;

protected:
    // saveURL: the location of "library.json"; saving: when the records' changes reach their files.
    LibraryRecordsState(std::filesystem::path saveURL, StoreSaving saving);
    // Recovers an interrupted backup import, then reads both records, at once or in the
    // background as opening says; run once every part of the Library exists, since it reports
    // through the status lines.
    void readRecords(const StoreOpening& opening);

private:
    struct RecordsRead;
    static RecordsRead readBoth(const std::filesystem::path& libraryURL, const std::filesystem::path& proURL,
                                std::stop_token stop);
    void acceptRecords(RecordsRead read);
    std::optional<StoreFile::Encoder> librarySnapshot() const;
    std::optional<StoreFile::Encoder> proSnapshot() const;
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
};

}  // namespace glyphmere
