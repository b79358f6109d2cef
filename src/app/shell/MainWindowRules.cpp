/*
 * Carries out the sidebar and help commands by changing the stored preference or the guide field,
 * and passes any other command on to LibraryWorkspaceRules, whose answer it returns unchanged.
 */
#include "app/shell/MainWindowRules.hpp"

#include "app/shell/LaunchSequence.hpp"
#include "app/shell/WorkspaceSidebarPreference.hpp"
#include "platform/Defaults.hpp"

namespace glyphmere::MainWindowRules {

bool runMenuCommand(const std::string& command, ViewState& state, Library& library, Defaults& defaults,
                    WorkspaceMode activeWorkspace) {
    if (command == "toggleSidebar") {
        // Outside the Library workspace the preference stays as it is, yet the command still
        // counts as handled and true is returned.
        if (activeWorkspace == WorkspaceMode::library)
            WorkspaceSidebarPreference::setCollapsed(!WorkspaceSidebarPreference::collapsed(defaults),
                                                     defaults);
    } else if (command == "tour") {
        state.guide = GlyphmereGuide::tour;
    } else if (command == "about") {
        state.guide = GlyphmereGuide::about;
    } else if (command == "shortcuts") {
        state.guide = GlyphmereGuide::shortcuts;
    } else {
        return LibraryWorkspaceRules::runMenuCommand(command, state, library, defaults);
    }
    return true;
}

}  // namespace glyphmere::MainWindowRules
