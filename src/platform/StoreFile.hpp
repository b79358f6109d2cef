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
#include <type_traits>
#include <utility>

#include "platform/AtomicFile.hpp"
#include "platform/Date.hpp"
#include "platform/GlyphmereInputFile.hpp"
#include "platform/NotificationHub.hpp"

namespace glyphmere {

class SerialQueue;

// When a store's changes reach its file: before the call that made them returns (the
// caller waits for the write), or a moment after the last of them, written in the background.
struct StoreSaving {
    static constexpr std::chrono::milliseconds defaultDelay{400};

    bool background = false;
    std::chrono::milliseconds delay{0};

    static StoreSaving now() { return {}; }
    static StoreSaving inBackground(std::chrono::milliseconds delay = defaultDelay) { return {true, delay}; }
};

// The data file of a workspace store and the one way the store's documents get in and out.
//
// Reading (read): the file is stamped, refused unless it is a regular file, and decoded as its
// pieces arrive; a missing file is an empty document.
//
// Writing: every write runs on the store's own serial queue. It makes the folder, encodes the
// document, keeps the day's dated copy and the backup copy, and replaces the file atomically,
// refusing when the file is no longer the one the store read or last wrote. What is written is
// a snapshot the store hands over on the main thread (an encoder over an immutable copy of its
// document, see Snapshot): the live document is never read off the main thread. Requests are
// numbered and only the newest reaches the disk: a queued older one is skipped unencoded, at
// most one write runs while one waits behind it, and only the newest request's outcome is
// told. A request is written at once (the caller waits), in the background, or a moment later
// (debounced: each request replaces the one still waiting, but none waits longer than
// longestWait after the first of them). A change that another is about to follow can be held
// without a request: the next request or flush() writes it. A write that failed leaves the
// document unsaved until a later one lands: flush() writes it again. When the application is
// about to terminate an unsaved document is written at once, and from then on every request is
// written at once.
// Main thread only; the encoders run on the queue.
class StoreFile {
public:
    // The longest a debounced request waits while newer ones keep replacing it: its write, taken
    // in the background after it, lands within 2 s of the first change.
    static constexpr std::chrono::milliseconds longestWait{1500};

    // The bytes of one snapshot; runs on the queue. Throws (glyphmere::Error or any
    // std::exception) when the snapshot cannot be encoded.
    using Encoder = std::function<std::string()>;
    // Takes the snapshot to write now, on the main thread; none when nothing may be written
    // (the store says why itself).
    using Snapshot = std::function<std::optional<Encoder>()>;
    struct Outcome {
        std::optional<Date> written;  // when the file was replaced
        std::string failure;          // else the description of why it was not
        bool atCopy = false;          // it failed at the day's dated copy, before the file itself
    };
    // Told on the main thread how the newest request went.
    using Finished = std::function<void(const Outcome&)>;

    StoreFile(std::filesystem::path url, std::string queueLabel, Snapshot snapshot, Finished finished);
    // Drops the request still waiting; writes already queued are finished, their outcomes
    // not told. A store that must not lose its last change calls flush() first.
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::filesystem::path& url() const { return url_; }

    // Reading. Removes what killed writers left of the file, its backup copy and its dated
    // copies. Never throws.
    static void removeStrayTemporaries(const std::filesystem::path& url);
    // The guarded read: takes the stamp, refuses a path that is not a regular file, answers
    // none when nothing is there, else decode(reader)'s document. Runs on any thread; throws
    // what the checks and decode throw (Cancelled once stop is requested).
    template <class Decode>
    static auto read(const std::filesystem::path& url, AtomicFile::ReadStamp& stamp, std::stop_token stop,
                     Decode&& decode)
        -> std::optional<std::invoke_result_t<Decode&, GlyphmereInputFile::Reader&>>;
    // The file as the store read it: the changed-since-read refusal compares with it.
    void setReadStamp(const AtomicFile::ReadStamp& stamp);

    // Writing. Takes the snapshot and writes it now, after the writes already queued, waiting
    // for it; the request still waiting and the one waiting behind a running write are
    // dropped. False when there was no snapshot or the write failed (finished was told).
    bool writeNow();
    // Takes the snapshot after the delay and writes it in the background; a request still
    // waiting is replaced, and is taken no later than longestWait after the first request
    // that has waited since the last snapshot.
    void writeLater(std::chrono::milliseconds delay);
    // Takes the snapshot now and writes it in the background.
    void writeInBackground();
    // Marks the document changed without a request: the next request writes the change, and so
    // does flush() (and with it the application's end) when none comes first.
    void hold() { held_ = true; }
    bool held() const { return held_; }
    // Drops the request still waiting (and a held change).
    void cancelPending();
    // Writes now when the document is unsaved: a request or a held change waits, a queued
    // write has not finished, or the last write failed. True when the file holds the document
    // (a document whose file already holds the same bytes is not written again).
    bool flush();
    // Writes the document as it is now to another file, atomically and waiting for it, without
    // the stamp check and the backup copies of the store's own file (a destination that is
    // the store's own file is written as writeNow writes it). Throws glyphmere::Error, also
    // when there is nothing that may be written.
    void writeCopy(const std::filesystem::path& destination);

    // Bookkeeping: a request waits; the numbers of the requests queued and finished; a request
    // or a held change waits, or a queued write has not finished.
    bool pending() const { return pendingTimer_ != 0; }
    std::int64_t queuedRevision() const { return queuedRevision_; }
    std::int64_t finishedRevision() const { return finishedRevision_; }
    bool outstanding() const { return pending() || held_ || finishedRevision_ < queuedRevision_; }
    // The last outcome told was a failure, and nothing has been written since.
    bool failed() const { return !failure_.empty(); }
    // Why the last write failed; empty unless failed().
    const std::string& failure() const { return failure_; }
    // Whether the last write failed at the day's dated copy, before the file itself.
    bool failedAtCopy() const { return failedAtCopy_; }
    // The file may not hold the document: a write is outstanding or the last one failed.
    bool unsaved() const { return outstanding() || failed(); }

    // The write itself, on the calling thread: folder, encoding, dated copy, backup copy,
    // atomic replacement (refused when the file is no longer the one `known` stamped; with no
    // stamp, replaced whatever it holds). Throws; answers when the file was replaced.
    static Date write(const std::filesystem::path& url, const Encoder& encode, AtomicFile::ReadStamp* known);

private:
    struct Request {
        Encoder encode;
        std::int64_t revision = 0;
        bool afterFailure = false;
    };
    // What the main thread and the queue share: the newest revision allowed to reach the
    // disk (under the lock) and the file's stamp (used on the queue only).
    struct Shared {
        std::mutex mutex;
        std::int64_t latest = 0;
        AtomicFile::ReadStamp stamp;
    };

    // With `unlessHeld`, a file that already holds the encoded bytes is not written again
    // (after a failure, the document may be the one the file holds).
    static Outcome attempt(const std::filesystem::path& url, const Encoder& encode,
                           AtomicFile::ReadStamp& stamp, bool unlessHeld);
    std::int64_t nextRevision();
    void begin(Request request);
    void tell(const Outcome& outcome);
    void finishBackground(std::int64_t revision, const std::optional<Outcome>& outcome);
    void terminate();

    std::filesystem::path url_;
    Snapshot snapshot_;
    Finished finished_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    unsigned pendingTimer_ = 0;
    bool held_ = false;
    // When the first request still waiting was made.
    std::chrono::steady_clock::time_point waitingSince_;
    std::int64_t queuedRevision_ = 0;
    std::int64_t finishedRevision_ = 0;
    bool inFlight_ = false;
    std::string failure_;
    bool failedAtCopy_ = false;
    std::optional<Request> deferred_;
    bool terminating_ = false;
    NotificationHub::Observation terminationObserver_;
    // Expires with the file, so that late completions on the main context are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<SerialQueue> queue_;
};

template <class Decode>
auto StoreFile::read(const std::filesystem::path& url, AtomicFile::ReadStamp& stamp, std::stop_token stop,
                     Decode&& decode)
    -> std::optional<std::invoke_result_t<Decode&, GlyphmereInputFile::Reader&>> {
    stamp.take(url);
    GlyphmereInputFile::requireRegularFileIfPresent(url);
    std::error_code absent;
    if (!std::filesystem::exists(std::filesystem::symlink_status(url, absent))) return std::nullopt;
    // Decoded as the file's pieces arrive: its bytes are never all in memory.
    GlyphmereInputFile::Reader file(url, GlyphmereInputFile::dataFileLimit, stop);
    return decode(file);
}

}  // namespace glyphmere
