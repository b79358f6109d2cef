#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

#include "platform/Error.hpp"
#include "platform/MainContext.hpp"

namespace glyphmere {

// How a store takes in its file: at once on the calling thread, or on a worker thread while
// the main loop runs on. A file smaller than `backgroundFrom` bytes (or none) is read at once
// either way, so an ordinary file never shows a loading state.
struct StoreOpening {
    static constexpr std::uint64_t defaultBackgroundFrom = 1u << 20;

    bool background = false;
    std::uint64_t backgroundFrom = defaultBackgroundFrom;

    static StoreOpening now() { return {}; }
    static StoreOpening inBackground(std::uint64_t from = defaultBackgroundFrom) { return {true, from}; }

    // Whether the file at path is read on a worker: a present file of at least backgroundFrom
    // bytes (a link or special file is read at once, where it is refused).
    bool readsInBackground(const std::filesystem::path& path) const;
};

// One read of a store on a worker thread, its result handed to the main context. Destroying
// or cancelling it asks the read to stop at its next cancellation point (it then throws
// Cancelled) and waits for the worker; a result not delivered yet is dropped.
class BackgroundLoad {
public:
    BackgroundLoad() = default;
    ~BackgroundLoad() { cancel(); }
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    // Runs read on the worker and deliver with its result on the main context. read reports
    // its failures in its result; only Cancelled may leave it.
    template <class Result>
    void start(std::function<Result(std::stop_token)> read, std::function<void(Result)> deliver) {
        cancel();
        alive_ = std::make_shared<char>();
        std::weak_ptr<char> weak = alive_;
        worker_ =
            std::jthread([weak, read = std::move(read), deliver = std::move(deliver)](std::stop_token stop) {
                std::shared_ptr<Result> result;
                try {
                    result = std::make_shared<Result>(read(stop));
                } catch (const Cancelled&) {
                    return;
                }
                MainContext::post([weak, result, deliver] {
                    if (!weak.expired()) deliver(std::move(*result));
                });
            });
    }

    void cancel() {
        alive_.reset();
        if (worker_.joinable()) {
            worker_.request_stop();
            worker_.join();
        }
    }

private:
    std::shared_ptr<char> alive_;
    std::jthread worker_;
};

// Throws Cancelled once stop was requested.
inline void throwIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) throw Cancelled();
}

}  // namespace glyphmere
