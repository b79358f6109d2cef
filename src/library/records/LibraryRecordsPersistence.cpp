// Reading and writing the two Library records.
#include <algorithm>
#include <system_error>
#include <type_traits>

#include "library/folders/FolderAccess.hpp"
#include "library/records/LibraryRecords.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/MainContext.hpp"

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
constexpr const char* stillReading =
    "Your library is still being read. Changes can be saved once it has loaded.";

// The three outcomes differ in what may follow: absent leaves the default record and allows
// saving, while unreadable blocks saving so that the file on disk is not replaced.
enum class ReadOutcome { absent, read, unreadable };

// Refuses the user's names in the records that are too long or hold control characters.
void checkNames(const SavedLibrary& library) {
    // A refused name leaves here as an Error; readRecord turns it into an unreadable record, and
    // the save checks turn it into a message.
    for (const auto& [name, members] : library.collections) ImportedName::check(name, "collection");
    if (library.savedSearches)
        for (const auto& [name, search] : *library.savedSearches) ImportedName::check(name, "saved search");
}

void checkNames(const ProState& pro) {
    for (const auto& [face, tags] : pro.tags)
        for (const std::string& tag : tags) ImportedName::check(tag, "tag");
}

// Both ways of decoding are held to the same size limit and can be stopped.
template <class Record>
Record decodeRecord(const fs::path& path, const std::string& whatIsRead, const std::stop_token& stop) {
    if constexpr (std::is_same_v<Record, SavedLibrary>) {
        // Decoded as the file's pieces arrive: its bytes are never all in memory.
        GlyphmereInputFile::Reader file(path, GlyphmereInputFile::dataFileLimit, stop);
        return SavedLibrary::decoded(file, whatIsRead, stop);
    } else {
        return JsonCoding::parse(GlyphmereInputFile::read(path, GlyphmereInputFile::dataFileLimit, stop),
                                 whatIsRead)
            .template get<Record>();
    }
}

// Reads and decodes a record file; a link, a special file, unreadable bytes or a record
// that does not decode count as unreadable. A record refused for one of its names also
// sets refusal to the sentence naming that name's field. Runs on any thread; throws only
// Cancelled.
template <class Record>
ReadOutcome readRecord(const fs::path& path, AtomicFile::ReadStamp& stamp, Record& record,
                       std::string& refusal, const std::stop_token& stop) {
    // Decoded into a local, so the caller's record is untouched unless reading, decoding and the
    // name check all succeed.
    Record decoded;
    try {
        // Taken before the bytes are read: if the file is replaced in between, the stamp describes
        // the earlier file and does not vouch for contents that were never read.
        stamp.take(path);
        GlyphmereInputFile::requireRegularFileIfPresent(path);
        std::error_code error;
        // symlink_status does not follow links, so a link to a missing target is not taken for an
        // absent file. An error other than "not found" falls through to the decoding.
        if (fs::symlink_status(path, error).type() == fs::file_type::not_found) return ReadOutcome::absent;
        decoded = decodeRecord<Record>(path, path.filename().string(), stop);
    } catch (const Cancelled&) {
        // Passed on, since a cancelled read counted as unreadable would block saving for a file
        // that may be fine.
        throw;
    } catch (const std::exception&) {
        return ReadOutcome::unreadable;
    }
    // Kept apart from the reading above, so that refusal is filled only by a name check and stays
    // empty for damaged bytes.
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
        // A path found in both folder lists is named once, in the order of first sight.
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

// Both records as read from their files.
struct LibraryRecords::RecordsRead {
    ReadOutcome library = ReadOutcome::absent;
    SavedLibrary saved;
    AtomicFile::ReadStamp libraryStamp;
    std::string libraryRefusal;
    ReadOutcome pro = ReadOutcome::absent;
    ProState proState;
    AtomicFile::ReadStamp proStamp;
    std::string proRefusal;
};

// Static and without access to the members, so it can run off the main thread. The second record
// is read whatever became of the first, and each carries its own outcome, stamp and refusal.
LibraryRecords::RecordsRead LibraryRecords::readBoth(const fs::path& libraryURL, const fs::path& proURL,
                                                     std::stop_token stop) {
    RecordsRead read;
    read.library = readRecord(libraryURL, read.libraryStamp, read.saved, read.libraryRefusal, stop);
    read.pro = readRecord(proURL, read.proStamp, read.proState, read.proRefusal, stop);
    return read;
}

// Runs the main context instead of just sleeping, because the step that clears recordsLoading_ is
// delivered there.
bool LibraryRecords::waitUntilRecordsRead(std::chrono::milliseconds timeout) {
    return MainContext::runUntil([this] { return !recordsLoading_; }, timeout);
}

void LibraryRecords::removeStrayTemporaries() const {
    AtomicFile::removeStrayTemporaries(saveURL_);
    AtomicFile::removeStrayTemporaries(proURL());
    BackupCopy::removeStrayTemporaries(saveURL_);
    BackupCopy::removeStrayTemporaries(proURL());
}

void LibraryRecords::readRecords(const StoreOpening& opening) {
    // One record that is to be read in the background takes the other with it, so both are always
    // accepted together. Otherwise they are in place when this call returns.
    if (!opening.readsInBackground(saveURL_) && !opening.readsInBackground(proURL())) {
        acceptRecords(readBoth(saveURL_, proURL(), {}));
        return;
    }
    // Set before the read starts: until it ends, saves are refused, as they would write the still
    // empty records over the files.
    recordsLoading_ = true;
    // The paths are copied into the task, so the reading thread touches no member of this object.
    background_.start<RecordsRead>(
        [library = saveURL_, pro = proURL()](std::stop_token stop) { return readBoth(library, pro, stop); },
        [this](RecordsRead read) {
            // The records in place first: nothing that hears the load end sees them empty.
            acceptRecords(std::move(read));
            publish(LibraryProperty::loading, recordsLoading_, false);
            read_.emit();
        });
}

// Puts what was read in place and decides whether each record may be saved. One record's failure
// does not keep the other from being used.
void LibraryRecords::acceptRecords(RecordsRead read) {
    // The stamps are handed over for every outcome, so that each store file knows the state its
    // file was in when it was read, absent files included.
    libraryFile_.setReadStamp(read.libraryStamp);
    proFile_.setReadStamp(read.proStamp);
    std::string ignoredFolders;
    switch (read.library) {
        case ReadOutcome::read:
            // Filtered before setSaved, so listeners never see a relative folder. The file itself
            // is not rewritten here.
            ignoredFolders = ignoreRelativeFolders(read.saved);
            if (!ignoredFolders.empty()) say(ignoredFolders);
            setSaved(std::move(read.saved));
            break;
        case ReadOutcome::unreadable:
            // saved_ keeps what it held before, and the flag stops that from being written over
            // the preserved file.
            librarySaveBlocked_ = true;
            say(unreadableSentence(libraryUnreadable, read.libraryRefusal));
            break;
        case ReadOutcome::absent:
            // No file yet: the defaults stay, saving remains allowed and nothing is said.
            break;
    }

    switch (read.pro) {
        case ReadOutcome::read:
            setPro(std::move(read.proState));
            break;
        case ReadOutcome::unreadable:
            // What was said for the library above is repeated within this message, so the last
            // sentence given still covers both. With relative folders left out and the second
            // record unreadable, it holds the folder lines, a line break and then the unreadable
            // sentence.
            proSaveBlocked_ = true;
            // Both records unreadable: say so for both, one line each.
            say(librarySaveBlocked_ ? unreadableSentence(libraryUnreadable, read.libraryRefusal) + "\n" +
                                          unreadableSentence(proUnreadable, read.proRefusal)
                : ignoredFolders.empty()
                    ? unreadableSentence(proUnreadable, read.proRefusal)
                    : ignoredFolders + "\n" + unreadableSentence(proUnreadable, read.proRefusal));
            break;
        case ReadOutcome::absent:
            break;
    }
}

std::optional<StoreFile::Encoder> LibraryRecords::librarySnapshot() const {
    // Also refuses while the records are still being read, since librarySaveBlocked() covers both
    // cases.
    if (librarySaveBlocked()) return std::nullopt;
    // Encoded on the queue from a copy nothing changes; the copy shares the big lists.
    auto copy = std::make_shared<const SavedLibrary>(saved_);
    return StoreFile::Encoder([copy] { return JsonEncoder::encodeCompact(Json(*copy)); });
}

std::optional<StoreFile::Encoder> LibraryRecords::proSnapshot() const {
    if (proSaveBlocked()) return std::nullopt;
    // Copied for the same reason as in librarySnapshot: later edits to pro_ cannot reach an
    // encoding already under way.
    auto copy = std::make_shared<const ProState>(pro_);
    return StoreFile::Encoder([copy] { return JsonEncoder::encodeCompact(Json(*copy)); });
}

// When saving in the background, true means only that the write is queued; its failure comes
// later, through finishWrite. Otherwise, or with waiting set, the answer is that of the write
// itself.
bool LibraryRecords::write(StoreFile& file, bool waiting) {
    if (waiting || !saving_.background) return file.writeNow();
    file.writeLater(saving_.delay);
    return true;
}

void LibraryRecords::finishWrite(const StoreFile& file, const StoreFile::Outcome& outcome,
                                 const char* failurePrefix) {
    // Only the exact message of the last failure is withdrawn, which is why its text is kept in
    // writeFailureMessage_.
    if (outcome.written) {
        // In the background, a landed write ends what the last failed one said, and nothing else.
        if (saving_.background && writeFailureMessage_)
            message_.emit(LibraryMessage::withdrawn(*writeFailureMessage_));
        writeFailureMessage_.reset();
        return;
    }
    // The day's copy comes first: without it the record is not touched.
    std::string message = std::string(failurePrefix) + outcome.failure;
    // For a store at "library.json" this adds: "library.json" itself was left as it was.
    if (outcome.atCopy) message += " \"" + file.url().filename().string() + "\" itself was left as it was.";
    // Stored before the text is moved into say below.
    writeFailureMessage_ = message;
    say(std::move(message));
}

bool LibraryRecords::flushRecords() {
    // Each flush runs whatever the other returned: the first result is kept aside and the second
    // flush stands left of &&, so a library that cannot be written does not hold back the other
    // record.
    const bool library = libraryFile_.flush();
    return proFile_.flush() && library;
}

// Gives the reason itself when it refuses, so callers only pass the false on. Loading is checked
// first, because it passes by itself while a blocked file does not.
bool LibraryRecords::librarySaveAllowed() {
    if (recordsLoading_) {
        say(stillReading);
        return false;
    }
    if (librarySaveBlocked_) {
        say(libraryBlocked);
        return false;
    }
    // Never a name the next start would refuse.
    try {
        // Checks saved_ as it is in memory, so an edit must already be in place when this is
        // called.
        checkNames(saved_);
    } catch (const Error& refusal) {
        say(std::string("Could not save your library: ") + refusal.what());
        return false;
    }
    return true;
}

bool LibraryRecords::save(bool waiting) {
    return librarySaveAllowed() && write(libraryFile_, waiting);
}

// Answers true at once when no write is held or pending; otherwise the save decides.
bool LibraryRecords::saveHeld() {
    return !(libraryFile_.held() || libraryFile_.pending()) || save();
}

// Follows the order of librarySaveAllowed: loading, blocked, names, and only then the write.
bool LibraryRecords::savePro(bool waiting) {
    if (recordsLoading_) {
        say(stillReading);
        return false;
    }
    if (proSaveBlocked_) {
        say(proBlocked);
        return false;
    }
    try {
        checkNames(pro_);
    } catch (const Error& refusal) {
        say(std::string("Could not save settings: ") + refusal.what());
        return false;
    }
    return write(proFile_, waiting);
}

// Edits a copy, publishes it, then saves, because both the name check and the snapshot read
// saved_. If change throws, saved_ is still as it was. A refused or failed save publishes the
// previous record again, so listeners see two changes. In the background, true means queued: a
// write that fails later does not bring the old record back.
bool LibraryRecords::updateSaved(const std::function<void(SavedLibrary&)>& change) {
    SavedLibrary previous = saved_;
    SavedLibrary edited = saved_;
    change(edited);
    setSaved(std::move(edited));
    bool written = save();
    if (!written) setSaved(std::move(previous));
    return written;
}

// For changes that may reach the file late. The new record is in memory at once, and only a
// refusal by librarySaveAllowed rolls it back.
bool LibraryRecords::updateSavedLater(const std::function<void(SavedLibrary&)>& change) {
    SavedLibrary previous = saved_;
    SavedLibrary edited = saved_;
    change(edited);
    setSaved(std::move(edited));
    if (!librarySaveAllowed()) {
        setSaved(std::move(previous));
        return false;
    }
    // The background queue gets the longest delay; without it the write is held, and saveHeld()
    // can then save it.
    if (saving_.background)
        libraryFile_.writeLater(StoreFile::longestWait);
    else
        libraryFile_.hold();
    return true;
}

// The counterpart of updateSaved for the other record, with the same rollback and the same meaning
// of true.
bool LibraryRecords::updatePro(const std::function<void(ProState&)>& change) {
    ProState previous = pro_;
    ProState edited = pro_;
    change(edited);
    setPro(std::move(edited));
    bool written = savePro();
    if (!written) setPro(std::move(previous));
    return written;
}

// Expects both files to hold these records already: it takes fresh stamps from them and changes
// memory, but saves nothing.
void LibraryRecords::adoptWrittenRecords(SavedLibrary saved, ProState pro) {
    // A change made since would go back over the files (the writer flushed the records first).
    libraryFile_.cancelPending();
    proFile_.cancelPending();
    AtomicFile::ReadStamp libraryStamp, proStamp;
    libraryStamp.take(saveURL_);
    proStamp.take(proURL());
    libraryFile_.setReadStamp(libraryStamp);
    proFile_.setReadStamp(proStamp);
    setSaved(std::move(saved));
    setPro(std::move(pro));
}

// Puts the file back to earlier bytes, or removes it when there were none; a file already gone is
// no error. Throws if the removal fails, before the stamp is renewed. The record in memory is not
// changed.
void LibraryRecords::restoreLibraryFile(const std::optional<std::string>& bytes) {
    if (bytes) {
        AtomicFile::write(saveURL_, *bytes);
    } else {
        std::error_code error;
        fs::remove(saveURL_, error);
        if (error) throw std::system_error(error);
    }
    // Taken afresh, as the stamp from before describes a file that has just been replaced or
    // removed.
    AtomicFile::ReadStamp stamp;
    stamp.take(saveURL_);
    libraryFile_.setReadStamp(stamp);
}

}  // namespace glyphmere
