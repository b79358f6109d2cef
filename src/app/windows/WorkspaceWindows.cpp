/*
 * Nothing here adds to detached_, so the set stays empty, dock() has nothing to erase, and both
 * window queries give the same answer for every window.
 */
#include "app/windows/WorkspaceWindows.hpp"

namespace glyphmere {

void WorkspaceWindows::openBrowser(const std::string&) {}

void WorkspaceWindows::detach(WorkspaceMode, std::optional<std::pair<double, double>>) {}

void WorkspaceWindows::dock(WorkspaceMode mode) {
    detached_.erase(mode);
}

std::optional<WorkspaceMode> WorkspaceWindows::mode(const Gtk::Window*) const {
    return std::nullopt;
}

bool WorkspaceWindows::isBrowser(const Gtk::Window*) const {
    return false;
}

}  // namespace glyphmere
