/*
 * Saves a store's document by taking snapshots on the main thread and encoding and replacing the
 * file on a serial queue. A request gets a revision number, the queue compares it with the newest
 * one in shared_ and skips it when overtaken, and the result is posted back to finishBackground,
 * which starts the deferred request if there is one. writeNow takes the same queue but waits. The
 * queue closures use copies of the path and of shared_, and completions touch the object only
 * while alive_ exists, so the object may go first.
 */
#include "platform/StoreFile.hpp"

#include <algorithm>

#include "platform/BackupCopy.hpp"
#include "platform/Error.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/MainContext.hpp"
#include "platform/SerialQueue.hpp"

namespace fs = std::filesystem;

namespace glyphmere {
namespace {

// Whether the file holds exactly the bytes; false when it cannot be read.
bool holds(const fs::path& url, const std::string& bytes) {
    std::error_code error;
    // A link is not followed, so it counts as not holding the bytes. The size is compared first to
    // spare reading a file that cannot match.
    if (!fs::is_regular_file(fs::symlink_status(url, error)) || fs::file_size(url, error) != bytes.size())
        return false;
    try {
        return GlyphmereInputFile::read(url, static_cast<std::int64_t>(bytes.size())) == bytes;
    } catch (const std::exception&) {
        return false;
    }
}

// Replaces the file with the bytes, after its dated and backup copies; `atCopy` holds while
// the dated copy is made.
Date replace(const fs::path& url, const std::string& bytes, AtomicFile::ReadStamp* known, bool& atCopy) {
    // An exception from preserve leaves the flag set, which is how the outcome tells a failed
    // dated copy from a failed replacement.
    atCopy = true;
    BackupCopy::preserve(url);
    atCopy = false;
    if (known) {
        AtomicFile::writeKeepingBackupIfUnchanged(url, bytes, *known);
    } else {
        AtomicFile::writeKeepingBackup(url, bytes);
    }
    return Date::now();
}

}  // namespace

StoreFile::StoreFile(fs::path url, std::string queueLabel, Snapshot snapshot, Finished finished)
    : url_(std::move(url)),
      snapshot_(std::move(snapshot)),
      finished_(std::move(finished)),
      queue_(std::make_unique<SerialQueue>(std::move(queueLabel))) {
    std::weak_ptr<bool> alive = alive_;
    terminationObserver_ = NotificationHub::shared().observe(
        NotificationHub::applicationWillTerminateNotification, [this, alive](const Notification&) {
            if (alive.lock()) terminate();
        });
}

StoreFile::~StoreFile() {
    // The order matters: with the observer gone no termination write can start, and alive_ must
    // expire before the queue is drained so that the completions posted meanwhile do nothing.
    terminationObserver_.reset();
    cancelPending();
    alive_.reset();
    // Runs the writes already submitted; their completions find the file gone.
    queue_.reset();
}

void StoreFile::removeStrayTemporaries(const fs::path& url) {
    AtomicFile::removeStrayTemporaries(url);
    BackupCopy::removeStrayTemporaries(url);
}

void StoreFile::setReadStamp(const AtomicFile::ReadStamp& stamp) {
    // In queue order: every later write compares with it.
    queue_->async([shared = shared_, stamp] { shared->stamp = stamp; });
}

Date StoreFile::write(const fs::path& url, const Encoder& encode, AtomicFile::ReadStamp* known) {
    AtomicFile::createFolder(url.parent_path());
    bool atCopy = false;
    return replace(url, encode(), known, atCopy);
}

StoreFile::Outcome StoreFile::attempt(const fs::path& url, const Encoder& encode,
                                      AtomicFile::ReadStamp& stamp, bool unlessHeld) {
    Outcome outcome;
    try {
        AtomicFile::createFolder(url.parent_path());
        const std::string bytes = encode();
        // After a failure the stamp may no longer match although the file already has these bytes;
        // comparing them first lets such a retry succeed without a write.
        outcome.written =
            unlessHeld && holds(url, bytes) ? Date::now() : replace(url, bytes, &stamp, outcome.atCopy);
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
        // failed() tests for a non-empty text, so an empty description would pass for success.
        if (outcome.failure.empty()) outcome.failure = "The file could not be written.";
    }
    return outcome;
}

std::int64_t StoreFile::nextRevision() {
    // The snapshot just taken holds a held change.
    held_ = false;
    const std::int64_t revision = ++queuedRevision_;
    std::lock_guard lock(shared_->mutex);
    // Raising the shared number is what makes older requests still on the queue skip their
    // encoding and writing.
    shared_->latest = std::max(shared_->latest, revision);
    return revision;
}

bool StoreFile::writeNow() {
    cancelPending();
    std::optional<Encoder> encode = snapshot_();
    if (!encode) return false;
    // What waits behind a running write is older than what is written now.
    deferred_.reset();
    const std::int64_t revision = nextRevision();
    const bool afterFailure = failed();
    Outcome outcome;
    // Capturing by reference works because sync returns only after the attempt has run.
    queue_->sync([&] { outcome = attempt(url_, *encode, shared_->stamp, afterFailure); });
    // The snapshot goes here, not on the queue.
    encode.reset();
    // Moving this on now also means that the late completion of an older background write changes
    // nothing and is not told.
    finishedRevision_ = std::max(finishedRevision_, revision);
    tell(outcome);
    return outcome.written.has_value();
}

void StoreFile::tell(const Outcome& outcome) {
    failure_ = outcome.written ? std::string() : outcome.failure;
    failedAtCopy_ = !outcome.written && outcome.atCopy;
    finished_(outcome);
}

void StoreFile::writeLater(std::chrono::milliseconds delay) {
    using std::chrono::milliseconds;
    if (terminating_) {
        writeNow();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Has to be asked before cancelPending clears the timer, or each new request would restart the
    // longest wait.
    if (!pending()) waitingSince_ = now;
    cancelPending();
    const auto left = std::chrono::duration_cast<milliseconds>(waitingSince_ + longestWait - now);
    // With a first request at 0 ms and another at 1200 ms asking for 400 ms, 300 ms are left and
    // the timer gets 300. Once the limit has passed, left is negative and the wait becomes 0.
    const milliseconds wait = std::clamp(delay, milliseconds(0), std::max(left, milliseconds(0)));
    std::weak_ptr<bool> alive = alive_;
    pendingTimer_ = MainContext::postDelayed(wait, [this, alive] {
        if (!alive.lock()) return;
        pendingTimer_ = 0;
        writeInBackground();
    });
}

void StoreFile::writeInBackground() {
    if (terminating_) {
        writeNow();
        return;
    }
    cancelPending();
    std::optional<Encoder> encode = snapshot_();
    if (!encode) return;
    Request request{std::move(*encode), nextRevision(), failed()};
    // The running write keeps its place; a request already waiting behind it is overwritten, so at
    // most one waits.
    if (inFlight_) {
        deferred_ = std::move(request);
        return;
    }
    inFlight_ = true;
    begin(std::move(request));
}

void StoreFile::begin(Request request) {
    std::weak_ptr<bool> alive = alive_;
    // Held through a pointer because the closure's own captures are const, and the encoder has to
    // be cleared from inside it.
    auto work = std::make_shared<Request>(std::move(request));
    queue_->async([this, url = url_, shared = shared_, alive, work] {
        std::int64_t latest;
        {
            std::lock_guard lock(shared->mutex);
            // Copied out so that the lock is not held during the write; nextRevision would
            // otherwise block the main thread until the disk is done.
            latest = shared->latest;
        }
        // A newer request was made since: this one is not written (nor encoded).
        std::optional<Outcome> outcome;
        if (work->revision == latest) outcome = attempt(url, work->encode, shared->stamp, work->afterFailure);
        const std::int64_t revision = work->revision;
        work->encode = nullptr;
        MainContext::post([this, alive, revision, outcome] {
            if (alive.lock()) finishBackground(revision, outcome);
        });
    });
}

void StoreFile::finishBackground(std::int64_t revision, const std::optional<Outcome>& outcome) {
    finishedRevision_ = std::max(finishedRevision_, revision);
    // If revision 4 ends while 5 is deferred, 4 counts as finished but is not told, and 5 starts
    // below. inFlight_ is still set during tell, so a background request made from finished_ lands
    // in deferred_ and is picked up next.
    if (revision == queuedRevision_ && outcome) tell(*outcome);
    if (deferred_) {
        Request next = std::move(*deferred_);
        deferred_.reset();
        begin(std::move(next));
    } else {
        inFlight_ = false;
    }
}

void StoreFile::cancelPending() {
    if (pendingTimer_ != 0) MainContext::cancel(pendingTimer_);
    pendingTimer_ = 0;
    held_ = false;
}

bool StoreFile::flush() {
    return !unsaved() || writeNow();
}

void StoreFile::writeCopy(const fs::path& destination) {
    std::error_code same;
    // A destination that does not exist yet compares as different and takes the plain copy below.
    if (fs::equivalent(destination, url_, same)) {
        if (!writeNow())
            throw Error(ErrorDomain::file, failed() ? failure_ : "There is nothing that may be written.");
        return;
    }
    std::optional<Encoder> encode = snapshot_();
    if (!encode) throw Error(ErrorDomain::file, "There is nothing that may be written.");
    // Encoded on the queue, as every snapshot is; the copy is written there too.
    queue_->sync([&] {
        const std::string bytes = (*encode)();
        AtomicFile::write(destination, bytes);
    });
}

void StoreFile::terminate() {
    // Set before flush so that later calls to writeLater and writeInBackground turn into waiting
    // writes.
    terminating_ = true;
    flush();
}

}  // namespace glyphmere
