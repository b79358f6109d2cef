#pragma once
#include <atomic>
#include <thread>
#include <utility>

#include "platform/MainContext.hpp"

namespace glyphmere {

// Runs work(arguments…) on a thread of its own that keeps its own copies and is never joined
// (closing a sheet only asks it to stop), then posts deliver(outcome) to the main context.
// `running` counts the threads that have not ended yet.
template <class Work, class Deliver, class... Arguments>
void launchDetachedWorker(std::atomic<int>& running, Work work, Deliver deliver, Arguments... arguments) {
    ++running;
    std::thread([&running, work = std::move(work), deliver = std::move(deliver),
                 ... arguments = std::move(arguments)]() mutable {
        auto outcome = work(std::move(arguments)...);
        MainContext::post([deliver = std::move(deliver), outcome = std::move(outcome)]() mutable {
            deliver(std::move(outcome));
        });
        --running;
    }).detach();
}

}  // namespace glyphmere
