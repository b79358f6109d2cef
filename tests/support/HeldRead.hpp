#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/GlyphmereInputFile.hpp"

namespace glyphmere::test {

// Holds every guarded read on another thread than its maker's (a worker's) at its first piece
// until released or until the read is asked to stop, or, with a pause, slows each piece of
// every read down instead; tells which thread read last and how many pieces were read. Clears
// the read observer when it goes.
class HeldRead {
public:
    explicit HeldRead(std::chrono::milliseconds pausePerPiece = std::chrono::milliseconds(0))
        : pause_(pausePerPiece), open_(pausePerPiece.count() > 0) {
        GlyphmereInputFile::setReadObserver([this](int, std::uint64_t) { piece(); });
    }
    ~HeldRead() {
        release();
        GlyphmereInputFile::setReadObserver(nullptr);
    }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits until a read has reached its first piece.
    bool waitUntilReached(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return pieces_ > 0; });
    }
    int pieces() const { return pieces_; }
    std::thread::id reader() {
        std::lock_guard lock(mutex_);
        return reader_;
    }

private:
    void piece() {
        if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
        std::unique_lock lock(mutex_);
        reader_ = std::this_thread::get_id();
        ++pieces_;
        changed_.notify_all();
        if (reader_ != maker_)
            changed_.wait(lock, GlyphmereInputFile::observedReadStop(), [this] { return open_; });
    }

    std::chrono::milliseconds pause_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_;
    std::atomic<int> pieces_ = 0;
    std::thread::id reader_;
    const std::thread::id maker_ = std::this_thread::get_id();
};

}  // namespace glyphmere::test
