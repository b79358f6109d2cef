/*
 * Polls folders on a worker thread and reports when a snapshot differs from the one before.
 * configure only queues a task; run takes it up on the worker, where apply resets the cycle and
 * poll reads the folders, so state_ needs no lock of its own. Results leave through deliver, which
 * posts the callback to the main context.
 */
#include "library/folders/FolderWatcher.hpp"

#include <map>
#include <optional>

#include "library/folders/FontFolderSnapshot.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere {

using Clock = std::chrono::steady_clock;

struct FolderWatcher::State {
    std::optional<Clock::time_point> nextPoll;  // set while the poll timer runs
    std::vector<std::string> roots;
    std::vector<std::string> activeRoots;
    std::set<std::string> protectedRoots;
    std::set<std::string> suppressedRoots;
    // Unset until the first poll of a cycle, which is how poll chooses between initialized and
    // changed.
    std::optional<std::map<std::string, FontFileStamp>> last;
    std::vector<std::string> errors;
    Callback initialized;
    Callback changed;
};

FolderWatcher::FolderWatcher(std::chrono::milliseconds interval)
    : interval_(interval),
      state_(std::make_unique<State>()),
      alive_(std::make_shared<bool>(true)),
      worker_([this](std::stop_token stop) { run(stop); }) {}

FolderWatcher::~FolderWatcher() {
    *alive_ = false;  // callbacks already posted are dropped
    worker_.request_stop();
    // The worker uses the members, so it must have ended before they are destroyed; a running task
    // or poll is waited for.
    worker_.join();
}

void FolderWatcher::configure(std::vector<std::string> roots, std::set<std::string> pauseOnError,
                              Callback initialized, Callback changed) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back([this, roots = std::move(roots), pauseOnError = std::move(pauseOnError),
                          initialized = std::move(initialized), changed = std::move(changed)]() mutable {
            apply(std::move(roots), std::move(pauseOnError), std::move(initialized), std::move(changed));
        });
    }
    wake_.notify_one();
}

void FolderWatcher::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            auto ready = [&] {
                return !tasks_.empty() || (state_->nextPoll && Clock::now() >= *state_->nextPoll);
            };
            // Only this thread changes nextPoll, so the deadline cannot move during the wait; a
            // new configuration ends the wait through the queue.
            if (state_->nextPoll) {
                wake_.wait_until(lock, stop, *state_->nextPoll, ready);
            } else {
                wake_.wait(lock, stop, ready);
            }
            if (stop.stop_requested()) return;
            if (!tasks_.empty()) {
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
        }
        // Runs without the lock, so configure never waits for a poll. Queued configurations are
        // all applied before the next poll.
        if (task) {
            task();
            continue;
        }
        if (state_->nextPoll && Clock::now() >= *state_->nextPoll) {
            // A late poll is made once, then the cycle continues from now.
            Clock::time_point next = *state_->nextPoll + interval_;
            // Set before polling, so reading time counts towards the interval. At 3 seconds, a
            // poll due at 9 but begun at 10 puts the next at 12; begun at 20, it puts it at 20.
            state_->nextPoll = std::max(next, Clock::now());
            poll(stop);
        }
    }
}

void FolderWatcher::apply(std::vector<std::string> roots, std::set<std::string> pauseOnError,
                          Callback initialized, Callback changed) {
    State& state = *state_;
    // A repeat keeps the earlier callbacks and drops the new ones. Without roots nextPoll is
    // unset, so a repeated empty configuration goes on and calls initialized again.
    if (roots == state.roots && pauseOnError == state.protectedRoots && state.nextPoll) return;

    state.nextPoll.reset();
    state.roots = std::move(roots);
    state.protectedRoots = std::move(pauseOnError);
    state.last.reset();
    std::set<std::string> kept;
    for (const std::string& root : state.roots) {
        // A suppressed root returns only after a configuration without it: if A failed, {A, B}
        // still leaves it out, but {B} followed by {A, B} polls it again.
        if (state.suppressedRoots.count(root)) kept.insert(root);
    }
    state.suppressedRoots = std::move(kept);
    state.activeRoots.clear();
    for (const std::string& root : state.roots) {
        if (!state.suppressedRoots.count(root)) state.activeRoots.push_back(root);
    }
    state.errors.clear();
    state.initialized = std::move(initialized);
    state.changed = std::move(changed);

    if (state.roots.empty()) {
        state.last.emplace();
        if (state.initialized) deliver(state.initialized, {}, {}, {});
        return;
    }
    state.nextPoll = Clock::now();
}

void FolderWatcher::poll(const std::stop_token& stop) {
    State& state = *state_;
    FontFolderSnapshot::Result snapshot = FontFolderSnapshot::read(state.activeRoots, state.protectedRoots,
                                                                   [&stop] { return stop.stop_requested(); });
    // A read cut short may lack files, and comparing it would report them as removed.
    if (stop.stop_requested()) return;

    if (!snapshot.failedProtectedRoots.empty()) {
        state.suppressedRoots.insert(snapshot.failedProtectedRoots.begin(),
                                     snapshot.failedProtectedRoots.end());
        std::erase_if(state.activeRoots,
                      [&](const std::string& root) { return snapshot.failedProtectedRoots.count(root) > 0; });
    }

    std::vector<std::string> problems = snapshot.problems();
    if (!state.last) {
        state.last = std::move(snapshot.files);
        state.errors = problems;
        if (state.initialized) {
            deliver(state.initialized, std::move(problems), std::move(snapshot.failedProtectedRoots),
                    std::move(snapshot.skipped));
        }
        return;
    }
    // A newly failed root counts as a change by itself, so the owner can pause it even if files
    // and problems are the same.
    bool changed =
        snapshot.files != *state.last || problems != state.errors || !snapshot.failedProtectedRoots.empty();
    state.last = std::move(snapshot.files);
    state.errors = problems;
    if (changed && state.changed) {
        deliver(state.changed, std::move(problems), std::move(snapshot.failedProtectedRoots),
                std::move(snapshot.skipped));
    }
}

void FolderWatcher::deliver(const Callback& callback, std::vector<std::string> errors,
                            std::set<std::string> failed, std::vector<std::string> unreadable) {
    // The callback is copied into the posted function, since apply may replace the stored one
    // before it runs. Sharing alive_ keeps the flag readable after the watcher is gone.
    MainContext::post([alive = alive_, callback, errors = std::move(errors), failed = std::move(failed),
                       unreadable = std::move(unreadable)] {
        if (*alive) callback(errors, failed, unreadable);
    });
}

}  // namespace glyphmere
