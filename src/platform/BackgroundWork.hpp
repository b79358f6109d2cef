#pragma once
// A worker thread that the program's end does not wait for.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace glyphmere {

// Work on a thread of its own (a catalogue read, which can be held inside fontconfig for
// minutes): its owner's end asks it to stop and joins it, as a std::jthread does, except once
// the process is ending (endingProcess): work still running then is left behind, and the
// process ends with endIfAnyLeftBehind when everything else has been taken apart. The work
// must then reach nothing its owner held but through shared or weak pointers.
class BackgroundWork {
public:
    BackgroundWork() = default;
    // `work` takes a std::stop_token, or nothing.
    template <class Work>
    explicit BackgroundWork(Work work) : done_(std::make_shared<std::atomic<bool>>(false)) {
        thread_ = std::jthread([done = done_, work = std::move(work)](std::stop_token stop) mutable {
            if constexpr (std::is_invocable_v<Work&, std::stop_token>) {
                work(std::move(stop));
            } else {
                work();
            }
            done->store(true);
        });
    }
    BackgroundWork(BackgroundWork&&) = default;
    BackgroundWork& operator=(BackgroundWork&& other) noexcept {
        if (this != &other) {
            finish();
            thread_ = std::move(other.thread_);
            done_ = std::move(other.done_);
        }
        return *this;
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork() { finish(); }

    bool joinable() const { return thread_.joinable(); }
    void join() { thread_.join(); }

    // Called once the stores' last writes have landed: from now on work still running when
    // its owner goes is left behind.
    static void endingProcess() { ending().store(true); }
    // Ends the process with `status` when work was left behind, without the static
    // destructors (the work may still use what they take apart) and without a leak check
    // (what it holds is not leaked).
    static void endIfAnyLeftBehind(int status) {
        if (leftBehind().load() == 0) return;
        std::fflush(nullptr);
        ::_exit(status);
    }
    static bool anyLeftBehind() { return leftBehind().load() > 0; }

private:
    void finish() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        if (ending().load() && !done_->load()) {
            leftBehind().fetch_add(1);
            thread_.detach();
            return;
        }
        thread_.join();
    }
    static std::atomic<bool>& ending() {
        static std::atomic<bool> value{false};
        return value;
    }
    static std::atomic<int>& leftBehind() {
        static std::atomic<int> value{0};
        return value;
    }

    std::jthread thread_;
    std::shared_ptr<std::atomic<bool>> done_;
};

}  // namespace glyphmere
