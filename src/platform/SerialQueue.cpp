/*
 * Hands work to a single thread through a mutex-guarded deque. Waiting callers are served by the
 * same path, with a completion signal wrapped around their work.
 */
#include "platform/SerialQueue.hpp"

#include <exception>

#include <unistd.h>

namespace glyphmere {

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), worker_([this] { runWorker(); }), process_(::getpid()) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SerialQueue::async(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_one();
}

// Must not be called from work running on this queue, since the worker would wait for itself.
void SerialQueue::sync(const std::function<void()>& work) {
    if (::getpid() != process_) {
        work();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    std::exception_ptr failure;
    async([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Signalling under the lock keeps the caller from returning and destroying these locals
        // before the notification is finished.
        std::lock_guard lock(doneMutex);
        done = true;
        doneSignal.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
    if (failure) std::rethrow_exception(failure);
}

void SerialQueue::runWorker() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !work_.empty(); });
            if (work_.empty()) return;  // stopping with nothing left
            next = std::move(work_.front());
            work_.pop_front();
        }
        // Runs unlocked, so the work may itself submit more.
        next();
    }
}

}  // namespace glyphmere
