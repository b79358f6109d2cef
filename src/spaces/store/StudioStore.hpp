#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <sigc++/signal.h>

#include "platform/AtomicFile.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/Date.hpp"
#include "platform/StoreFile.hpp"
#include "spaces/store/StudioState.hpp"
#include "spaces/store/StudioUndoManager.hpp"

namespace glyphmere {

// The observable store of the Spaces document in "spaces.json". Every change is applied and
// validated at once, and rolled back when it is refused. It is written (the discipline of
// StoreFile: the backup copy and the daily copy, a file changed behind the store's back
// refused) as the store's saving says: with StoreSaving::now before the call returns, a failed
// write rolling the change back too; in the background a moment after the last change, encoded
// off the main thread from a copy of the document. A background write that fails keeps the
// document as it is in memory and says so in error (and that the file was left as it was); the
// next write carries it, and the file stays unsaved until one lands (StoreFile::unsaved). A file that cannot
// be read leaves the store read-blocked for the rest of the process: nothing is written then. Typeboard edits
// and deletions register named undo steps, which the undo manager hands back to the store to replay with
// rollback. Main thread only; every change of a published property is announced on its
// signal. A big file may be read on a worker thread: until it is in, the store is loading,
// empty and read-blocked, so that nothing can write over the file.
class StudioStore : private StudioUndoManager::Replayer {
public:
    using Clock = std::function<Date()>;

    // Loads the file at url (at once, or in the background as opening says); never fails. A
    // recovery message blocks the store without reading the file.
    explicit StudioStore(std::filesystem::path url, std::optional<std::string> recoveryError = std::nullopt,
                         StoreOpening opening = StoreOpening::now(), StoreSaving saving = StoreSaving::now());
    // Writes what is not written yet; tells nobody.
    ~StudioStore();
    StudioStore(const StudioStore&) = delete;
    StudioStore& operator=(const StudioStore&) = delete;

    // Published properties. Outside writers: the Spaces views write messages into error;
    // the backup merge assigns state and savedAt after writing the file itself.
    const std::optional<std::string>& focusedSpace() const { return focusedSpace_; }
    const std::optional<std::string>& focusedBoard() const { return focusedBoard_; }
    const StudioState& state() const { return state_; }
    // The typeboard of a space by its id, or nullptr: the one last found is tried first.
    const TypeBoard* board(const std::string& space, const std::string& id) const;
    const std::string& error() const { return error_; }
    const std::optional<Date>& savedAt() const { return savedAt_; }
    void setFocusedSpace(std::optional<std::string> value);
    void setFocusedBoard(std::optional<std::string> value);
    void setState(StudioState value);
    void setError(std::string value);
    void setSavedAt(std::optional<Date> value);

    sigc::signal<void()>& signalFocusedSpace() { return focusedSpaceChanged_; }
    sigc::signal<void()>& signalFocusedBoard() { return focusedBoardChanged_; }
    sigc::signal<void()>& signalState() { return stateChanged_; }
    sigc::signal<void()>& signalError() { return errorChanged_; }
    sigc::signal<void()>& signalSavedAt() { return savedAtChanged_; }
    // Emitted once a background read has put its document (or its failure) in place.
    sigc::signal<void()>& signalLoaded() { return loadedChanged_; }

    const std::filesystem::path& url() const { return url_; }
    StudioUndoManager& undoManager() { return undoManager_; }
    // Nothing is written: the file could not be read, or is still being read.
    bool readBlocked() const { return readBlocked_ || loading_; }
    // The file is being read on a worker thread.
    bool loading() const { return loading_; }
    // For tests and check runs: runs the main context until the read is in.
    bool waitUntilLoaded(std::chrono::milliseconds timeout);

    // Blocks every later write and shows message unchanged; the document stays as it is.
    void blockForBackupRecovery(const std::string& message);

    static constexpr const char* persistenceQueueLabel = "Glyphmere.Spaces.persistence";

    // Writes the whole document now, after the writes already queued, and waits for it; false
    // (with the message in error) when it cannot.
    bool save();
    // Writes at once when a background write waits or has not finished.
    void flushPendingSave() { file_.flush(); }
    // A background write waits or has not finished.
    bool saveOutstanding() const { return file_.outstanding(); }
    // The file the document is written to; the shell writes again through it what a failed
    // write left unsaved, or a copy of it elsewhere.
    StoreFile& file() { return file_; }

    // Space and typeboard operations. A false or absent result means that the document,
    // the focus and the file are unchanged; a failed save leaves its message in error.
    std::optional<std::string> addSpace(const std::string& name);
    std::optional<std::string> addBoard(const std::string& space, const std::vector<std::string>& fonts,
                                        const std::map<std::string, std::string>& roleFonts);
    std::optional<std::pair<std::string, std::string>> createBoard(
        const std::optional<std::string>& space, const std::string& defaultSpaceName,
        const std::vector<std::string>& fonts, const std::map<std::string, std::string>& roleFonts);
    bool update(const std::string& space, const TypeBoard& board, const std::string& action);
    bool removeBoard(const std::string& space, const std::string& id);
    bool removeSpace(const std::string& id);
    bool renameSpace(const std::string& id, const std::string& name);
    bool select(const std::string& space, const std::optional<std::string>& board);
    bool importSpace(const DesignSpace& space);
    bool importBoard(const TypeBoard& board, const std::optional<std::string>& into,
                     const std::string& defaultSpaceName);

    // The next typeboard edit starts a new undo step.
    void endUndoCoalescing() { lastEdit_.reset(); }

    // The time source of savedAt and of joining quick edits (tests set their own).
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    using HistoryApply = std::function<bool(StudioStore&)>;
    struct HistoryStep {
        std::string name;
        HistoryApply apply;
    };

    // What reading the file found: its stamp, and the document (none for an absent file) or
    // the sentence saying why it could not be opened.
    struct Opened {
        AtomicFile::ReadStamp stamp;
        std::optional<StudioState> state;
        std::string failure;
    };
    // Reads and checks the file; runs on any thread and throws only Cancelled.
    static Opened open(const std::filesystem::path& url, std::stop_token stop);
    void load(const std::optional<std::string>& recoveryError, const StoreOpening& opening);
    void accept(Opened opened);
    void finishLoading(Opened opened);
    bool persist(const std::function<void()>& mutate);
    void publishDocument();
    // Checks every changed typeboard, id and name and reconciles the focus with the document (the
    // file's selection is always the reconciled focus); false, with the message in error, when
    // the document may not be written.
    bool readyToWrite();
    // Writes an accepted change as the store's saving says; false, with the message in error,
    // when the document may not be written (or, written at once, the write failed).
    bool writeChange();
    std::optional<StoreFile::Encoder> snapshot();
    void finishSave(const StoreFile::Outcome& outcome);

    // Named undo steps and their replay.
    void registerHistory(const std::string& name, HistoryApply apply);
    void runHistoryStep(const std::string& name, const HistoryApply& apply);
    void replayHistory(const std::function<void()>& perform, const std::function<void()>& restore) override;
    void beginOwnGroup();
    void endOwnGroup();

    bool update(const std::string& space, const TypeBoard& board, const std::string& action, bool focus);
    bool restoreBoard(const std::string& space, const TypeBoard& board, std::size_t index);
    bool restoreSpace(const DesignSpace& space, std::size_t index,
                      const std::optional<std::string>& selectedBoard);

    DesignSpace* findSpace(const std::string& id);
    const DesignSpace* findSpace(const std::string& id) const;
    // The place of a space's typeboard by its id. Commits come to one typeboard after another,
    // so the place last found is tried before the walk through tens of thousands.
    std::optional<std::size_t> boardIndex(const DesignSpace& space, const std::string& id) const;
    Date now() const { return clock_ ? clock_() : Date::now(); }

    std::optional<std::string> focusedSpace_;
    std::optional<std::string> focusedBoard_;
    mutable std::size_t boardHint_ = 0;
    StudioState state_;
    // The document as the check before a write last passed it, sharing its unchanged
    // typeboards with state_: the next check looks only at what differs.
    StudioState checked_;
    // The state before the last persisted change, kept to be assigned over by the next one.
    StudioState rollback_;
    std::string error_;
    std::optional<Date> savedAt_;
    std::filesystem::path url_;
    // The text of the last failed background write, cleared by the next write that lands.
    std::optional<std::string> persistenceErrorMessage_;
    bool waitingForWrite_ = false;
    StudioUndoManager undoManager_;
    bool replayingHistory_ = false;
    bool restoringHistory_ = false;
    bool historyFailed_ = false;
    std::vector<HistoryStep> replayedActions_;
    std::int64_t historyRegistrations_ = 0;
    std::optional<StudioLastEdit> lastEdit_;
    bool readBlocked_ = false;
    bool loading_ = false;
    Clock clock_;
    StoreSaving saving_;
    StoreFile file_;
    BackgroundLoad background_;

    sigc::signal<void()> focusedSpaceChanged_;
    sigc::signal<void()> focusedBoardChanged_;
    sigc::signal<void()> stateChanged_;
    sigc::signal<void()> errorChanged_;
    sigc::signal<void()> savedAtChanged_;
    sigc::signal<void()> loadedChanged_;
};

}  // namespace glyphmere
