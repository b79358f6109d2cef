/*
 * Loads the document, guards it against being overwritten, and reports every change through
 * signals. Reading runs from load() through open(), which touches no member, to accept(), which
 * installs the result. Saving runs through file_, which calls back snapshot() for the data and
 * finishSave() for the outcome. readBlocked_ and loading_ together decide whether anything may be
 * written, so a new path that writes must respect readBlocked().
 */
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

// The callbacks capture this, and file_ is declared after the state they use, so those members
// exist before it and outlive it.
VuveZirStore::VuveZirStore(fs::path url, std::optional<std::string> recoveryError, StoreOpening opening)
    : url_(std::move(url)),
      file_(
          url_, persistenceQueueLabel, [this] { return snapshot(); },
          [this](const StoreFile::Outcome& outcome) { finishSave(outcome); }) {
    StoreFile::removeStrayTemporaries(url_);
    load(recoveryError, opening);
}

VuveZirStore::~VuveZirStore() {
    // If a read is still under way, loading_ stays true and snapshot() yields nothing, so the
    // flush below cannot write the empty state over the file.
    background_.cancel();
    // The last change is written; nobody is told any more.
    for (auto* signal : {&stateChanged_, &errorChanged_, &statusChanged_, &savedAtChanged_, &loadedChanged_})
        signal->clear();
    file_.flush();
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
    // Set before the worker starts, so that no save can slip in ahead of the document.
    loading_ = true;
    // The worker gets its own copy of the path and never touches the store; the result is
    // installed by the second function.
    background_.start<Opened>([url = url_](std::stop_token stop) { return open(url, stop); },
                              [this](Opened opened) {
                                  loading_ = false;
                                  // Blocked for a backup recovery meanwhile: that state stays.
                                  if (!readBlocked_) accept(std::move(opened));
                                  // Emitted even when accept() changed nothing, as for an absent
                                  // file, because loading() and readBlocked() have changed too.
                                  stateChanged_.emit();
                                  errorChanged_.emit();
                                  loadedChanged_.emit();
                              });
}

VuveZirStore::Opened VuveZirStore::open(const fs::path& url, std::stop_token stop) {
    Opened opened;
    try {
        std::optional<VuveZirState> decoded = StoreFile::read(
            url, opened.stamp, stop,
            [&](GlyphmereInputFile::Reader& file) { return VuveZirState::decoded(file, stop); });
        // An absent file is no failure: state and failure both stay empty, and the store starts
        // with an empty document that may be saved.
        if (!decoded) return opened;
        // Names come before the general check so that a bad one is reported with its own sentence.
        checkNames(*decoded);
        if (!decoded->isValid()) throw Error(VuveZirCoding::errorDomain, invalidFileSentence, 1);
        opened.state = std::move(*decoded);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& failure) {
        opened.failure = std::string(openFailedPrefix) + failure.what();
    }
    return opened;
}

void VuveZirStore::accept(Opened opened) {
    // The stamp is handed over even after a failed read, before any write can be asked for; it
    // lets a later write notice that the file changed since.
    file_.setReadStamp(opened.stamp);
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

// Checks names but not isValid(), so the caller must pass a state it has already validated.
Date VuveZirStore::persist(const VuveZirState& state, const fs::path& destination,
                           AtomicFile::ReadStamp* known) {
    checkNames(state);  // never a name the next opening would refuse
    return StoreFile::write(
        destination, [&] { return JsonEncoder::encodeCompact(Json(state)); }, known);
}

std::optional<StoreFile::Encoder> VuveZirStore::snapshot() {
    if (readBlocked()) return std::nullopt;
    if (!state_.isValid()) {
        setError(invalidDataMessage);
        return std::nullopt;
    }
    // The encoder may run on the persistence queue while state_ is edited on the main thread, so
    // it works on an immutable copy. Sharing that copy avoids duplicating the document whenever
    // the encoder is copied.
    auto copy = std::make_shared<const VuveZirState>(state_);
    return StoreFile::Encoder([copy] {
        checkNames(*copy);  // never a name the next opening would refuse
        return JsonEncoder::encodeCompact(Json(*copy));
    });
}

void VuveZirStore::finishSave(const StoreFile::Outcome& outcome) {
    if (outcome.written) {
        succeeded(*outcome.written);
    } else {
        failed(outcome.failure);
    }
}

bool VuveZirStore::save() {
    // A delayed save would only repeat the write made here.
    file_.cancelPending();
    if (readBlocked()) return false;
    return file_.writeNow();
}

void VuveZirStore::succeeded(Date date) {
    setSavedAt(date);
    // Clears the notice only if it is still the one failed() set. If a refusal has replaced it
    // since, the refusal stays and just the remembered message is dropped.
    if (persistenceErrorMessage_ && error_ == *persistenceErrorMessage_) setError("");
    persistenceErrorMessage_.reset();
}

void VuveZirStore::failed(const std::string& description) {
    std::string message = saveFailedPrefix + description;
    persistenceErrorMessage_ = message;
    setError(std::move(message));
}

void VuveZirStore::scheduleSave(double delaySeconds) {
    if (readBlocked()) return;
    // NaN, infinite, zero and negative delays all become 0 ms, which keeps llround within range
    // for them; the default 0.35 becomes 350 ms.
    const double milliseconds = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds * 1000 : 0;
    file_.writeLater(std::chrono::milliseconds(std::llround(milliseconds)));
}

void VuveZirStore::enqueueSnapshotSave() {
    file_.writeInBackground();
}

void VuveZirStore::flushPendingSave() {
    // Outstanding also covers a queued write that has not finished. The result is dropped here
    // because a failure shows up in the error.
    if (file_.outstanding()) save();
}

// Cancelling comes first so that a waiting save cannot write to the file being recovered. A
// background read that ends later sees readBlocked_ and leaves the state alone.
void VuveZirStore::blockForBackupRecovery(const std::string& message) {
    file_.cancelPending();
    readBlocked_ = true;
    setError(message);
}

// Writes the current document before an import may build on it; false, when blocked or when the
// write fails, means the import should not go ahead.
bool VuveZirStore::prepareForBackupImport() {
    return save();
}

// Schedules no write and records the present time as the save time, so the caller must already
// have written this state.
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

// Neither validates nor schedules a save, and emits even for an equal state; callers see to the
// rest.
void VuveZirStore::setState(VuveZirState state) {
    state_ = std::move(state);
    stateChanged_.emit();
}

void VuveZirStore::setError(std::string error) {
    // Repeating the same text emits nothing. Otherwise the text is stored before the signal, so
    // listeners that call error() read the new one.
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
