#pragma once
#include <chrono>
#include <functional>

// Work for the GLib main context (the main thread's loop), posted from any thread.
namespace glyphmere::MainContext {

// Runs work on the main context at its next iteration.
void post(std::function<void()> work);

// Runs work once after the delay; the returned id cancels it.
unsigned postDelayed(std::chrono::milliseconds delay, std::function<void()> work);
// Runs work once the context has run everything else that is ready, idle callbacks included
// (such as a view's deferred layout).
void postAfterIdle(std::function<void()> work);
void cancel(unsigned id);

// True on the thread that owns the main context (the thread that first asked).
bool isMainThread();

// Iterates the main context until condition() holds or the time-out passes; returns
// whether the condition held. For tests and check runs that have no running loop.
bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// A timer that calls work on the main context every interval until it is destroyed or
// stopped.
class RepeatingTimer {
public:
    RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> work);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;
    void stop();

private:
    unsigned id_ = 0;
};

}  // namespace glyphmere::MainContext
