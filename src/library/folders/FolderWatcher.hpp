#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace glyphmere {

// Polls the watched font folders on a worker thread of its own and tells its owner on the
// main context when something changed. Roots that fail while protected are taken out of
// polling and reported once, so that the owner can pause them.
class FolderWatcher {
public:
    // Called on the main context with the snapshot's error lines (its problems: the walk's
    // errors, then the font files that cannot be read), its failed protected roots, and the
    // lines of those unreadable files alone.
    using Callback = std::function<void(const std::vector<std::string>& errors,
                                        const std::set<std::string>& failedProtectedRoots,
                                        const std::vector<std::string>& unreadableFiles)>;

    static constexpr std::chrono::milliseconds defaultInterval{3000};

    // interval: the time between polls (tests shorten it).
    explicit FolderWatcher(std::chrono::milliseconds interval = defaultInterval);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Hands the new configuration to the worker and returns at once. The same roots in the
    // same order with the same protected set while polling changes nothing; any other
    // configuration restarts the cycle: the first poll reports through initialized (when
    // given), later polls through changed. No roots: initialized is called with nothing and
    // polling stops.
    void configure(std::vector<std::string> roots, std::set<std::string> pauseOnError, Callback initialized,
                   Callback changed);

private:
    struct State;

    void run(std::stop_token stop);
    void apply(std::vector<std::string> roots, std::set<std::string> pauseOnError, Callback initialized,
               Callback changed);
    void poll(const std::stop_token& stop);
    void deliver(const Callback& callback, std::vector<std::string> errors, std::set<std::string> failed,
                 std::vector<std::string> unreadable);

    const std::chrono::milliseconds interval_;
    std::unique_ptr<State> state_;  // touched only on the worker
    std::shared_ptr<bool> alive_;   // read and cleared on the main context only

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> tasks_;
    std::jthread worker_;  // last: started after everything it uses exists
};

}  // namespace glyphmere
