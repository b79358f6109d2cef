#pragma once
#include <optional>
#include <string>

#include "app/shell/GlyphmereGuide.hpp"
#include "library/browse/WorkspaceMode.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"

namespace glyphmere {

class Defaults;
class Library;

// The main window content's rules that need no window: the first-run flag, the accent's
// look and the menu commands of the main window.
namespace MainWindowRules {

inline const std::string onboardingCompleteKey = "glyphmere.onboardingComplete";

// The view state the menu commands change: the Library view's and the help sheet shown.
struct ViewState : LibraryWorkspaceRules::ViewState {
    std::optional<GlyphmereGuide> guide;
    bool operator==(const ViewState&) const = default;
};

// Carries out one menu command of the main window on the view state, the model and the
// stored preferences: the sidebar and help commands here, the rest as the Library's; false
// for a command the window does not handle.
bool runMenuCommand(const std::string& command, ViewState& state, Library& library, Defaults& defaults,
                    WorkspaceMode activeWorkspace);

}  // namespace MainWindowRules
}  // namespace glyphmere
