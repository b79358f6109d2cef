#pragma once
#include <optional>
#include <set>
#include <string>

#include <gtkmm.h>

#include "library/WorkspaceMode.hpp"

namespace glyphmere {

class AppServices;

// Owner of the pop-out editor windows and the font browser windows. This build has
// neither kind yet: nothing is detached and no window belongs to it; the workspace
// windows replace these bodies without changing the callers.
class WorkspaceWindows {
public:
    explicit WorkspaceWindows(AppServices& library) : library_(library) {}

    const std::set<WorkspaceMode>& detached() const { return detached_; }
    void openBrowser(const std::string& scope);
    void detach(WorkspaceMode mode, std::optional<std::pair<double, double>> at = std::nullopt);
    void dock(WorkspaceMode mode);
    // The workspace of a pop-out editor window; nothing for every other window.
    std::optional<WorkspaceMode> mode(const Gtk::Window* window) const;
    bool isBrowser(const Gtk::Window* window) const;

private:
    [[maybe_unused]] AppServices& library_;
    std::set<WorkspaceMode> detached_;
};

}  // namespace glyphmere
