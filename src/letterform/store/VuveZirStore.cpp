#include "letterform/store/VuveZirStore.hpp"

#include <chrono>
#include <cmath>
#include <system_error>

#include "letterform/document/VuveZirCoding.hpp"
#include "platform/AtomicFile.hpp"
#include "platform/BackupCopy.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/ImportedName.hpp"
#include "platform/JsonEncoder.hpp"
#include "platform/MainContext.hpp"
#include "platform/SerialQueue.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

constexpr const char* openFailedPrefix =
    "Dizivadevu Vodazi could not be opened. The original file has been preserved and saving is disabled. ";
constexpr const char* saveFailedPrefix = "Dizivadevu Vodazi could not be saved. ";
constexpr const char* invalidFileSentence =
    "The file contains invalid or unsupported Dizivadevu Vodazi data.";

// Refuses the names of projects, masters and kerning groups that are too long or hold
// control characters, deleted projects' included.
void checkNames(const VuveZirState& state) {
    auto checkProject = [](const VuveZirProject& project) {
        ImportedName::check(project.name, "project");
        if (project.masters)
            for (const VuveZirMaster& master : *project.masters) ImportedName::check(master.name, "master");
        if (project.kerningGroups)
            for (const VuveZirKerningGroup& group : *project.kerningGroups)
                ImportedName::check(group.name, "kerning group");
    };
    for (const VuveZirProject& project : state.projects) checkProject(project);
    if (state.deletedProjects)
        for (const VuveZirProject& project : *state.deletedProjects) checkProject(project);
}

}  // namespace

VuveZirStore::VuveZirStore(fs::path url, std::optional<std::string> recoveryError, StoreOpening opening)
    : url_(std::move(url)), persistenceQueue_(std::make_unique<SerialQueue>(persistenceQueueLabel)) {
    std::weak_ptr<bool> alive = alive_;
    terminationObserver_ = NotificationHub::shared().observe(applicationWillTerminateNotification,
                                                             [this, alive](const Notification&) {
                                                                 if (alive.lock()) flushPendingSave();
                                                             });
    AtomicFile::removeStrayTemporaries(url_);
    BackupCopy::removeStrayTemporaries(url_);
    load(recoveryError, opening);
}

VuveZirStore::~VuveZirStore() {
    background_.cancel();
    terminationObserver_.reset();
    cancelPendingSave();
    alive_.reset();
    // Runs the writes already submitted; their completions find the store gone.
    persistenceQueue_.reset();
}

void VuveZirStore::load(const std::optional<std::string>& recoveryError, const StoreOpening& opening) {
    if (recoveryError) {
        readBlocked_ = true;
        setError(*recoveryError);
        return;
    }
    if (!opening.readsInBackground(url_)) {
        accept(open(url_, {}));
        return;
    }
    loading_ = true;
    background_.start<Opened>([url = url_](std::stop_token stop) { return open(url, stop); },
                              [this](Opened opened) {
                                  loading_ = false;
                                  // Blocked for a backup recovery meanwhile: that state stays.
                                  if (!readBlocked_) accept(std::move(opened));
                                  stateChanged_.emit();
                                  errorChanged_.emit();
                                  loadedChanged_.emit();
                              });
}

VuveZirStore::Opened VuveZirStore::open(const fs::path& url, std::stop_token stop) {
    Opened opened;
    try {
        opened.stamp.take(url);
        GlyphmereInputFile::requireRegularFileIfPresent(url);
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(url, missing))) return opened;
        // Decoded as the file's pieces arrive: its bytes are never all in memory.
        GlyphmereInputFile::Reader file(url, GlyphmereInputFile::dataFileLimit, stop);
        VuveZirState decoded = VuveZirState::decoded(file, stop);
        checkNames(decoded);
        if (!decoded.isValid()) throw Error(VuveZirCoding::errorDomain, invalidFileSentence, 1);
        opened.state = std::move(decoded);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& failure) {
        opened.failure = std::string(openFailedPrefix) + failure.what();
    }
    return opened;
}

void VuveZirStore::accept(Opened opened) {
    fileStamp_ = opened.stamp;
    if (!opened.failure.empty()) {
        readBlocked_ = true;
        setError(std::move(opened.failure));
        return;
    }
    if (opened.state) setState(std::move(*opened.state));
}

bool VuveZirStore::waitUntilLoaded(std::chrono::milliseconds timeout) {
    return MainContext::runUntil([this] { return !loading_; }, timeout);
}

Date VuveZirStore::persist(const VuveZirState& state, const fs::path& destination,
                           AtomicFile::ReadStamp* known) {
    checkNames(state);  // never a name the next opening would refuse
    AtomicFile::createFolder(destination.parent_path());
    const std::string bytes = JsonEncoder::encodeCompact(Json(state));
    BackupCopy::preserve(destination);
    if (known) {
        AtomicFile::writeKeepingBackupIfUnchanged(destination, bytes, *known);
    } else {
        AtomicFile::writeKeepingBackup(destination, bytes);
    }
    return Date::now();
}

bool VuveZirStore::save() {
    cancelPendingSave();
    if (readBlocked()) return false;
    if (!state_.isValid()) {
        setError(invalidDataMessage);
        return false;
    }
    deferredSnapshotSave_.reset();
    const VuveZirState snapshot = state_;
    const std::int64_t revision = ++queuedSaveRevision_;
    {
        std::lock_guard lock(gate_->mutex);
        gate_->latest = revision;
    }
    Outcome outcome;
    persistenceQueue_->sync([&] {
        try {
            outcome.date = persist(snapshot, url_, &fileStamp_);
        } catch (const std::exception& failure) {
            outcome.failure = failure.what();
        }
    });
    finishedSaveRevision_ = revision;
    if (outcome.date) {
        succeeded(*outcome.date);
        return true;
    }
    failed(outcome.failure);
    return false;
}

void VuveZirStore::succeeded(Date date) {
    setSavedAt(date);
    if (persistenceErrorMessage_ && error_ == *persistenceErrorMessage_) setError("");
    persistenceErrorMessage_.reset();
}

void VuveZirStore::failed(const std::string& description) {
    std::string message = saveFailedPrefix + description;
    persistenceErrorMessage_ = message;
    setError(std::move(message));
}

void VuveZirStore::cancelPendingSave() {
    if (pendingSave_ != 0) MainContext::cancel(pendingSave_);
    pendingSave_ = 0;
}

void VuveZirStore::scheduleSave(double delaySeconds) {
    if (readBlocked()) return;
    cancelPendingSave();
    const double milliseconds = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds * 1000 : 0;
    std::weak_ptr<bool> alive = alive_;
    pendingSave_ =
        MainContext::postDelayed(std::chrono::milliseconds(std::llround(milliseconds)), [this, alive] {
            if (!alive.lock()) return;
            pendingSave_ = 0;
            enqueueSnapshotSave();
        });
}

void VuveZirStore::enqueueSnapshotSave() {
    cancelPendingSave();
    if (readBlocked()) return;
    if (!state_.isValid()) {
        setError(invalidDataMessage);
        return;
    }
    const std::int64_t revision = ++queuedSaveRevision_;
    {
        std::lock_guard lock(gate_->mutex);
        gate_->latest = std::max(gate_->latest, revision);
    }
    SnapshotSave snapshot{state_, url_, revision};
    if (backgroundSaveInFlight_) {
        deferredSnapshotSave_ = std::move(snapshot);
        return;
    }
    backgroundSaveInFlight_ = true;
    beginBackgroundSave(std::move(snapshot));
}

void VuveZirStore::beginBackgroundSave(SnapshotSave save) {
    std::shared_ptr<RevisionGate> gate = gate_;
    std::weak_ptr<bool> alive = alive_;
    auto shared = std::make_shared<SnapshotSave>(std::move(save));
    persistenceQueue_->async([this, gate, alive, shared] {
        std::int64_t latest;
        {
            std::lock_guard lock(gate->mutex);
            latest = gate->latest;
        }
        std::optional<Outcome> outcome;
        if (shared->revision == latest) {
            outcome.emplace();
            try {
                outcome->date = persist(shared->snapshot, shared->destination, &fileStamp_);
            } catch (const std::exception& failure) {
                outcome->failure = failure.what();
            }
        }
        const std::int64_t revision = shared->revision;
        MainContext::post([this, alive, revision, outcome] {
            if (alive.lock()) finishBackgroundSave(revision, outcome);
        });
    });
}

void VuveZirStore::finishBackgroundSave(std::int64_t revision, const std::optional<Outcome>& result) {
    finishedSaveRevision_ = std::max(finishedSaveRevision_, revision);
    if (revision == queuedSaveRevision_ && result) {
        if (result->date) {
            succeeded(*result->date);
        } else {
            failed(result->failure);
        }
    }
    if (deferredSnapshotSave_) {
        SnapshotSave next = std::move(*deferredSnapshotSave_);
        deferredSnapshotSave_.reset();
        beginBackgroundSave(std::move(next));
    } else {
        backgroundSaveInFlight_ = false;
    }
}

void VuveZirStore::flushPendingSave() {
    if (pendingSave_ != 0 || finishedSaveRevision_ < queuedSaveRevision_) save();
}

void VuveZirStore::blockForBackupRecovery(const std::string& message) {
    cancelPendingSave();
    readBlocked_ = true;
    setError(message);
}

bool VuveZirStore::prepareForBackupImport() {
    return save();
}

void VuveZirStore::acceptSavedBackupImport(const VuveZirState& state) {
    setState(state);
    setSavedAt(Date::now());
    // A blocked store keeps refusing edits; say so instead of clearing the notice.
    setError(readBlocked_
                 ? "Dizivadevu Vodazi projects were imported, but saving stays disabled until Glyphmere "
                   "is restarted."
                 : "");
}

void VuveZirStore::refuseBecauseBlocked() {
    // While the file is read the views offer no edits; one that comes anyway is just refused.
    if (error_.empty() && !loading_) {
        setError(
            "Dizivadevu Vodazi saving is disabled, so this change was not kept. Restart Glyphmere to edit "
            "projects again.");
    }
}

void VuveZirStore::setState(VuveZirState state) {
    state_ = std::move(state);
    stateChanged_.emit();
}

void VuveZirStore::setError(std::string error) {
    if (error_ == error) return;
    error_ = std::move(error);
    errorChanged_.emit();
}

void VuveZirStore::setStatus(std::string status) {
    if (status_ == status) return;
    status_ = std::move(status);
    statusChanged_.emit();
}

void VuveZirStore::setSavedAt(Date date) {
    savedAt_ = date;
    savedAtChanged_.emit();
}

}  // namespace glyphmere
