#pragma once
#include <string>

#include "app/shell/MenuValidation.hpp"

namespace glyphmere {

class AppServices;
class Defaults;
class ShellWindows;
class VuveZirEditMenuBridge;

// Carries out the menu commands: validates each again, does the delegate's own commands
// and posts every other one as "GlyphmereMenu" with the command string as its object.
class MenuRouter {
public:
    static inline const std::string menuNotification = "GlyphmereMenu";

    MenuRouter(AppServices& services, ShellWindows& windows, Defaults& defaults,
               VuveZirEditMenuBridge& bridge);

    MenuItemState validate(const std::string& command, const MenuContext& context) const;
    // Does nothing for a disabled command; answers whether the command ran.
    bool runMenuCommand(const std::string& command, const MenuContext& context);

    MenuItemState validateUndo(bool redo, const MenuContext& context) const;
    void undo(const MenuContext& context) { history(false, context); }
    void redo(const MenuContext& context) { history(true, context); }

private:
    void history(bool redo, const MenuContext& context);
    void toggleFavorites(const std::vector<std::string>& families);
    void exportSelectedFonts();
    void newTypeboard(WorkspaceMode workspace, const std::vector<std::string>& selected);

    AppServices& services_;
    ShellWindows& windows_;
    Defaults& defaults_;
    VuveZirEditMenuBridge& bridge_;
};

}  // namespace glyphmere
