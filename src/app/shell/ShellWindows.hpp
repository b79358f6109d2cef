#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/window/GlyphmereSettingsPage.hpp"
#include "library/browse/WorkspaceMode.hpp"

namespace glyphmere {

// The window operations menu routing carries out, done by the application delegate.
class ShellWindows {
public:
    virtual ~ShellWindows() = default;
    virtual void openBrowser(const std::string& scope) = 0;
    // Pops the workspace out (or raises its window when it is out already).
    virtual void detach(WorkspaceMode mode) = 0;
    virtual void dock(WorkspaceMode mode) = 0;
    virtual bool isDetached(WorkspaceMode mode) const = 0;
    virtual void showSettings(std::optional<GlyphmereSettingsPage> page) = 0;
    virtual void openLink(std::string_view link) = 0;
    // Makes the main window key and brings it to the front.
    virtual void bringMainWindowForward() = 0;
    virtual void copyText(const std::string& text) = 0;
    // The key (or main) window gives up its focus, which ends and commits text editing.
    virtual void endTextEditing() = 0;
};

}  // namespace glyphmere
