#include "platform/StoreFile.hpp"

#include <algorithm>

#include "platform/BackupCopy.hpp"
#include "platform/MainContext.hpp"
#include "platform/SerialQueue.hpp"

namespace fs = std::filesystem;

namespace glyphmere {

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
    const std::string bytes = encode();
    BackupCopy::preserve(url);
    if (known) {
        AtomicFile::writeKeepingBackupIfUnchanged(url, bytes, *known);
    } else {
        AtomicFile::writeKeepingBackup(url, bytes);
    }
    return Date::now();
}

StoreFile::Outcome StoreFile::attempt(const fs::path& url, const Encoder& encode,
                                      AtomicFile::ReadStamp& stamp) {
    Outcome outcome;
    try {
        outcome.written = write(url, encode, &stamp);
    } catch (const std::exception& failure) {
        outcome.failure = failure.what();
    }
    return outcome;
}

std::int64_t StoreFile::nextRevision() {
    const std::int64_t revision = ++queuedRevision_;
    std::lock_guard lock(shared_->mutex);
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
    Outcome outcome;
    queue_->sync([&] { outcome = attempt(url_, *encode, shared_->stamp); });
    // The snapshot goes here, not on the queue.
    encode.reset();
    finishedRevision_ = std::max(finishedRevision_, revision);
    finished_(outcome);
    return outcome.written.has_value();
}

void StoreFile::writeLater(std::chrono::milliseconds delay) {
    if (terminating_) {
        writeNow();
        return;
    }
    cancelPending();
    std::weak_ptr<bool> alive = alive_;
    pendingTimer_ = MainContext::postDelayed(std::max(delay, std::chrono::milliseconds(0)), [this, alive] {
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
    Request request{std::move(*encode), nextRevision()};
    if (inFlight_) {
        deferred_ = std::move(request);
        return;
    }
    inFlight_ = true;
    begin(std::move(request));
}

void StoreFile::begin(Request request) {
    std::weak_ptr<bool> alive = alive_;
    auto work = std::make_shared<Request>(std::move(request));
    queue_->async([this, url = url_, shared = shared_, alive, work] {
        std::int64_t latest;
        {
            std::lock_guard lock(shared->mutex);
            latest = shared->latest;
        }
        // A newer request was made since: this one is not written (nor encoded).
        std::optional<Outcome> outcome;
        if (work->revision == latest) outcome = attempt(url, work->encode, shared->stamp);
        const std::int64_t revision = work->revision;
        work->encode = nullptr;
        MainContext::post([this, alive, revision, outcome] {
            if (alive.lock()) finishBackground(revision, outcome);
        });
    });
}

void StoreFile::finishBackground(std::int64_t revision, const std::optional<Outcome>& outcome) {
    finishedRevision_ = std::max(finishedRevision_, revision);
    if (revision == queuedRevision_ && outcome) finished_(*outcome);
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
}

void StoreFile::flush() {
    if (outstanding()) writeNow();
}

void StoreFile::terminate() {
    terminating_ = true;
    flush();
}

}  // namespace glyphmere
