#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ui/FontDragPayload.hpp"

namespace glyphmere {

// The "--window-self-test" suite: drives a real WorkspaceWindows with real windows on a
// disposable library: one cached editor host per workspace, pop-out, re-focus,
// close-to-dock and dock, resizable top-level pop-out windows, font browser windows that
// live and die independently, and the typed font payload. Main thread only.
namespace WorkspaceWindowChecks {

inline constexpr const char* folderPrefix = "Glyphmere-window-check-";
inline constexpr const char* passLine =
    "PASS: editor host identity, detach/redock/close, resizable/fullscreen windows, independent browser "
    "lifetime, typed font payload";
inline constexpr const char* noDisplay = "The window check suite needs a display; none is available.";

// What the suite reads the font payload with; the real reader by default, replaced by the
// tests to show that the payload checks fail.
struct Sources {
    std::function<std::optional<std::string>(const FontDragPayload::Pasteboard&)> readPayload =
        FontDragPayload::read;
};

// Initialises GTK, runs every check and prints passLine; the failed requirement otherwise
// (nothing printed on standard output). GTK must be able to open a display.
std::optional<std::string> check(const Sources& sources = {});

// The check run: without a display it writes noDisplay on standard error and ends the
// process with status 1; a failed requirement ends it with status 1 after one line on
// standard error; on success it returns.
void run();

}  // namespace WorkspaceWindowChecks
}  // namespace glyphmere
