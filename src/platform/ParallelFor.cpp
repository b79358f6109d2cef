#include "platform/ParallelFor.hpp"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/Allocator.hpp"

namespace glyphmere::detail {

namespace {

// Threads that live as long as the process and run queued tasks in order.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool* pool = new WorkerPool(std::max<std::size_t>(1, usableCores() - 1));
        return *pool;
    }

    void submit(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        ready_.notify_one();
    }

    std::size_t size() const { return size_; }

private:
    explicit WorkerPool(std::size_t size) : size_(size) {
        for (std::size_t i = 0; i < size; ++i) std::thread([this] { serve(); }).detach();
    }

    [[noreturn]] void serve() {
        // The pieces of large loops allocate much on these threads (a catalogue's faces).
        reserveThreadHeap(12 << 20);
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
};

// One call's items. A helper joins only while the call is open; the caller closes it once
// its own loop ends and waits for the helpers that joined, so none touches `work` after.
struct Items {
    std::atomic<std::size_t> next{0};
    std::size_t count = 0;
    const std::function<void(std::size_t)>* work = nullptr;
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t running = 0;
    bool closed = false;

    void drain() {
        for (std::size_t i = next++; i < count; i = next++) (*work)(i);
    }
};

}  // namespace

void parallelForOnPool(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& work) {
    WorkerPool& pool = WorkerPool::shared();
    auto items = std::make_shared<Items>();
    items->count = count;
    items->work = &work;
    for (std::size_t h = 0; h < std::min(helpers, pool.size()); ++h) {
        pool.submit([items] {
            {
                std::lock_guard lock(items->mutex);
                if (items->closed) return;
                ++items->running;
            }
            items->drain();
            std::lock_guard lock(items->mutex);
            if (--items->running == 0) items->finished.notify_all();
        });
    }
    items->drain();
    std::unique_lock lock(items->mutex);
    items->closed = true;
    items->finished.wait(lock, [&] { return items->running == 0; });
}

}  // namespace glyphmere::detail
