#pragma once
// Shared helpers of the UI check programs: a failed requirement ends the program with
// status 1 and its text. Waiting iterates the GLib main context until the event it needs
// (a condition, an idle, a frame) has happened, for 60 s at most; a wait that runs out
// fails with what it waited for.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include <gtk/gtk.h>

namespace glyphmere::uicheck {

// How long any wait may take on a busy machine before it counts as failed.
inline constexpr std::chrono::seconds ceiling{60};

[[noreturn]] inline void fail(const std::string& requirement) {
    std::cerr << "FAILED: " << requirement << std::endl;
    std::_Exit(1);
}

inline void require(bool condition, const std::string& requirement) {
    if (!condition) fail(requirement);
}

// One passed step of a check, on standard output.
inline void pass(const std::string& step) {
    std::cout << "PASS: " << step << std::endl;
}

// Iterates the main context until the condition holds; false once the ceiling has passed.
// A timer wakes the loop now and then, so conditions that other threads change are seen.
inline bool waitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + ceiling;
    const guint wake = g_timeout_add(
        10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool held = condition();
    while (!held && std::chrono::steady_clock::now() < end) {
        g_main_context_iteration(nullptr, TRUE);
        held = condition();
    }
    g_source_remove(wake);
    return held;
}

// Waits for the condition; fails naming it when it does not come to hold.
inline void waitUntil(const std::function<bool()>& condition, const std::string& what) {
    if (!waitFor(condition)) fail(what + " (waited " + std::to_string(ceiling.count()) + " s)");
}

// Waits until the main context has run everything that was ready ahead of its lowest idle:
// events, handlers, idle callbacks.
inline void waitForIdle(const std::string& after) {
    bool ran = false;
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) -> gboolean {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &ran, nullptr);
    waitUntil([&] { return ran; }, "the main context going idle after " + after);
}

// Waits until the widget's window has run a whole frame (layout and drawing) from now on,
// or has been hidden meanwhile.
inline void waitForFrame(GtkWidget* widget, const std::string& what) {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    if (!clock) fail(what + " is shown, so it can draw a frame");
    g_object_ref(clock);
    bool painted = false;
    const gulong handler = g_signal_connect_swapped(clock, "after-paint",
                                                    G_CALLBACK(+[](bool* done) { *done = true; }), &painted);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    waitUntil([&] { return painted || !gtk_widget_get_mapped(widget); }, what + " drawing a frame");
    g_signal_handler_disconnect(clock, handler);
    g_object_unref(clock);
}

// Waits until the window is mapped (shown on the display).
inline void waitForMapped(GtkWidget* window, const std::string& what) {
    waitUntil([&] { return gtk_widget_get_mapped(window); }, what + " mapped");
}

// Lets the work a change set off run to its end: the idle callbacks, then a frame of every
// visible window (its layout and drawing) and the idle work that frame set off, twice, for
// layouts that take a second pass (rows bound during one allocation, measured in the next).
inline void settle() {
    waitForIdle("a change");
    for (int pass = 0; pass < 2; ++pass) {
        GList* toplevels = gtk_window_list_toplevels();
        g_list_foreach(
            toplevels, [](gpointer window, gpointer) { g_object_ref(window); }, nullptr);
        for (GList* item = toplevels; item; item = item->next) {
            GtkWidget* window = GTK_WIDGET(item->data);
            if (!gtk_widget_get_visible(window)) continue;
            const char* title = gtk_window_get_title(GTK_WINDOW(window));
            const std::string what = std::string("the window \"") + (title ? title : "") + "\"";
            waitForMapped(window, what);
            waitForFrame(window, what);
        }
        g_list_free_full(toplevels, g_object_unref);
        waitForIdle("a frame");
    }
}

}  // namespace glyphmere::uicheck
