/*
 * Wraps callables as GLib sources on the default main context, whose loop runs them. The source
 * owns its callable from attach on, and frees it when the source goes away, whether it ran or was
 * cancelled. Ids are GLib source ids, with 0 meaning none.
 */
#include "platform/MainContext.hpp"

#include <memory>

#include <glib.h>

namespace glyphmere::MainContext {
namespace {

using Work = std::function<void()>;

// Static initialisation runs on the thread that starts the process.
GThread* const mainThread = g_thread_self();

gboolean runOnce(gpointer data) {
    (*static_cast<Work*>(data))();
    return G_SOURCE_REMOVE;
}

gboolean runRepeating(gpointer data) {
    (*static_cast<Work*>(data))();
    return G_SOURCE_CONTINUE;
}

void destroyWork(gpointer data) {
    delete static_cast<Work*>(data);
}

unsigned attach(GSource* source, GSourceFunc function, Work work) {
    g_source_set_callback(source, function, new Work(std::move(work)), destroyWork);
    unsigned id = g_source_attach(source, g_main_context_default());
    // The context holds its own reference once the source is attached, so the creator's is dropped
    // here.
    g_source_unref(source);
    return id;
}

}  // namespace

void post(std::function<void()> work) {
    GSource* source = g_idle_source_new();
    // Idle sources start at a lower priority; this one ranks with ordinary events and timeouts.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    attach(source, runOnce, std::move(work));
}

void postAfterIdle(std::function<void()> work) {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_LOW);
    attach(source, runOnce, std::move(work));
}

unsigned postDelayed(std::chrono::milliseconds delay, std::function<void()> work) {
    // A negative delay becomes 0, since the unsigned cast would turn -1 into a wait of some 49
    // days.
    GSource* source = g_timeout_source_new(static_cast<guint>(delay.count() < 0 ? 0 : delay.count()));
    return attach(source, runOnce, std::move(work));
}

void cancel(unsigned id) {
    if (id == 0) return;
    // Looking the id up first makes cancelling work that has already run a quiet no-op.
    if (GSource* source = g_main_context_find_source_by_id(g_main_context_default(), id)) {
        g_source_destroy(source);
    }
}

bool isMainThread() {
    return g_main_context_is_owner(g_main_context_default()) || g_thread_self() == mainThread;
}

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    GMainContext* context = g_main_context_default();
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        // Wake at least every 10 ms to look at the clock.
        GSource* tick = g_timeout_source_new(10);
        g_source_set_callback(
            tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(tick, context);
        g_main_context_iteration(context, TRUE);
        // Other work may have woken the loop before the tick fired; destroying it keeps unused
        // ticks from piling up.
        g_source_destroy(tick);
        g_source_unref(tick);
    }
    return true;
}

RepeatingTimer::RepeatingTimer(std::chrono::milliseconds interval, std::function<void()> work) {
    GSource* source = g_timeout_source_new(static_cast<guint>(interval.count()));
    id_ = attach(source, runRepeating, std::move(work));
}

RepeatingTimer::~RepeatingTimer() {
    stop();
}

void RepeatingTimer::stop() {
    cancel(id_);
    // With the id cleared, the destructor after an explicit stop cancels nothing.
    id_ = 0;
}

}  // namespace glyphmere::MainContext
