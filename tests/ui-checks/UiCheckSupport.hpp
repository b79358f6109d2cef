#pragma once
// Shared helpers of the UI check programs: a failed requirement ends the program with
// status 1 and its text; waiting iterates the GLib main context.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include <glib.h>

namespace glyphmere::uicheck {

[[noreturn]] inline void fail(const std::string& requirement) {
    std::cerr << "FAILED: " << requirement << std::endl;
    std::_Exit(1);
}

inline void require(bool condition, const std::string& requirement) {
    if (!condition) fail(requirement);
}

// Iterates the main context until the condition holds or the time runs out.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

// Lets pending redraws, resizes and idle work run.
inline void settle(int milliseconds = 150) {
    waitFor([] { return false; }, milliseconds);
}

}  // namespace glyphmere::uicheck
