#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

namespace glyphmere {

// A named serial queue: one worker thread runs submitted work in submission order.
// Destruction runs the work already submitted, then joins the worker. In a process forked
// from the queue's own, which has no worker, sync() runs the work on the calling thread.
class SerialQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }

    void async(std::function<void()> work);
    // Runs the work on the queue after everything submitted before it and waits for it;
    // an exception thrown by the work is rethrown here.
    void sync(const std::function<void()>& work);

private:
    void runWorker();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread worker_;
    pid_t process_;
};

}  // namespace glyphmere
