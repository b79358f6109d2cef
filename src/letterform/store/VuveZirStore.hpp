#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "letterform/store/VuveZirState.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackgroundLoad.hpp"
#include "platform/Date.hpp"
#include "platform/Error.hpp"
#include "platform/NotificationHub.hpp"
#include "platform/StoreFile.hpp"

namespace glyphmere {

// The store of "vuve-zir.json": it owns the document, validates every change, saves
// synchronously or by debounced, numbered snapshots written on its own serial queue (the
// discipline of StoreFile), keeps the previous file as a backup copy (and the day's dated
// copy), never overwrites a file it could not read, and completes a pending save when the
// application terminates or the store goes. Every member is used on the main thread. A big
// file may be read on a worker thread: until it is in, the store is loading, empty and
// read-blocked, so that nothing can write over the file.
class VuveZirStore {
public:
    // The failure of the letterform check suites; what() is the failed requirement.
    class SelfTestError : public Error {
    public:
        explicit SelfTestError(const std::string& message) : Error("Glyphmere.VuveZir.SelfTest", message) {}
    };

    // Posted on the main thread by the application when it is about to terminate.
    static constexpr const char* applicationWillTerminateNotification = "GlyphmereApplicationWillTerminate";
    static constexpr const char* persistenceQueueLabel = "Glyphmere.VuveZir.persistence";
    static constexpr const char* invalidDataMessage =
        "Dizivadevu Vodazi contains invalid project data and was not saved.";

    // Loads the file at url (at once, or in the background as opening says); never fails. A
    // recovery message blocks the store without reading the file.
    explicit VuveZirStore(std::filesystem::path url, std::optional<std::string> recoveryError = std::nullopt,
                          StoreOpening opening = StoreOpening::now());
    ~VuveZirStore();
    VuveZirStore(const VuveZirStore&) = delete;
    VuveZirStore& operator=(const VuveZirStore&) = delete;

    const VuveZirState& state() const { return state_; }
    const std::string& error() const { return error_; }
    const std::string& status() const { return status_; }
    const std::optional<Date>& savedAt() const { return savedAt_; }
    const std::filesystem::path& url() const { return url_; }
    // Nothing is written: the file could not be read, or is still being read.
    bool readBlocked() const { return readBlocked_ || loading_; }
    // The file is being read on a worker thread.
    bool loading() const { return loading_; }
    // For tests and check runs: runs the main context until the read is in.
    bool waitUntilLoaded(std::chrono::milliseconds timeout);
    // Save bookkeeping: a delayed save is waiting, and the revisions of the saves queued
    // and finished. A save is outstanding while either a delayed save waits or a queued
    // revision has not finished.
    bool pendingSave() const { return file_.pending(); }
    std::int64_t queuedSaveRevision() const { return file_.queuedRevision(); }
    std::int64_t finishedSaveRevision() const { return file_.finishedRevision(); }
    bool saveOutstanding() const { return file_.outstanding(); }
    // The file the document is written to; the shell writes again through it what a failed
    // write left unsaved, or a copy of it elsewhere.
    StoreFile& file() { return file_; }

    // The workspace writes its refusals and failures into error, its reports into status.
    void setError(std::string error);
    void setStatus(std::string status);

    sigc::signal<void()>& signalState() { return stateChanged_; }
    sigc::signal<void()>& signalError() { return errorChanged_; }
    sigc::signal<void()>& signalStatus() { return statusChanged_; }
    sigc::signal<void()>& signalSavedAt() { return savedAtChanged_; }
    // Emitted once a background read has put its document (or its failure) in place.
    sigc::signal<void()>& signalLoaded() { return loadedChanged_; }

    // Saving.
    bool save();
    void scheduleSave(double delaySeconds = 0.35);
    void flushPendingSave();
    // The body of the debounced save; the check suite also calls it directly.
    void enqueueSnapshotSave();

    // Backup import and recovery.
    void blockForBackupRecovery(const std::string& message);
    bool prepareForBackupImport();
    void acceptSavedBackupImport(const VuveZirState& state);

    // Project operations.
    std::optional<VuveZirProject> selectedProject() const;
    std::optional<std::string> addProject(const std::string& name);
    std::optional<std::string> addGeneratedProject(VuveZirProject project);
    bool replaceArtworkProject(const VuveZirProject& expected, const VuveZirProject& replacement);
    bool deleteProject(const std::string& id);
    bool restoreProject(const std::string& id);
    void selectProject(const std::string& id);
    void updateProject(const std::string& id, bool save, const std::function<void(VuveZirProject&)>& change);
    void renameProject(const std::string& id, const std::string& name);
    void setGlyph(const VuveZirGlyph& glyph, const std::string& projectID, bool save);
    bool importProjects(const std::vector<VuveZirProject>& projects);
    std::optional<VuveZirState> stateByImportingProjects(const std::vector<VuveZirProject>& projects) const;

    // The store's check suite on disposable files; throws SelfTestError at the first
    // failed check. Prints nothing.
    static void selfTest();

    // The file write: folder, daily copy, backup copy, atomic replacement. Throws. With
    // `known`, refuses to replace a file that changed since it was stamped.
    static Date persist(const VuveZirState& state, const std::filesystem::path& destination,
                        AtomicFile::ReadStamp* known = nullptr);

private:
    // What reading the file found: its stamp, and the document (none for an absent file) or
    // the sentence saying why it could not be opened.
    struct Opened {
        AtomicFile::ReadStamp stamp;
        std::optional<VuveZirState> state;
        std::string failure;
    };
    // Reads and checks the file; runs on any thread and throws only Cancelled.
    static Opened open(const std::filesystem::path& url, std::stop_token stop);
    void load(const std::optional<std::string>& recoveryError, const StoreOpening& opening);
    void accept(Opened opened);
    std::optional<StoreFile::Encoder> snapshot();
    void finishSave(const StoreFile::Outcome& outcome);
    void succeeded(Date date);
    void failed(const std::string& description);
    void refuseBecauseBlocked();
    std::string nextProjectName() const;
    std::vector<VuveZirProject>::iterator findProject(const std::string& id);

    void setState(VuveZirState state);
    void setSavedAt(Date date);

    std::filesystem::path url_;
    VuveZirState state_;
    std::string error_;
    std::string status_;
    std::optional<Date> savedAt_;
    bool readBlocked_ = false;
    bool loading_ = false;

    std::optional<std::string> persistenceErrorMessage_;

    sigc::signal<void()> stateChanged_;
    sigc::signal<void()> errorChanged_;
    sigc::signal<void()> statusChanged_;
    sigc::signal<void()> savedAtChanged_;
    sigc::signal<void()> loadedChanged_;
    // The file: its read, and every write, on the persistence queue.
    StoreFile file_;
    BackgroundLoad background_;
};

}  // namespace glyphmere
