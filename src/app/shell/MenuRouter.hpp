#pragma once
#include <string>

#include "app/shell/MenuValidation.hpp"

namespace glyphmere {

class AppServices;
class Defaults;
class ShellWindows;
class VuveZirEditMenuBridge;
struct MenuCommand;

// Carries out the menu commands of the menu command table: validates each again and runs
// its action. The delegate's own commands act on the windows and services; the others are
// posted as "GlyphmereMenu" with the command string as its object.
class MenuRouter {
public:
    static inline const std::string menuNotification = "GlyphmereMenu";

    MenuRouter(AppServices& services, ShellWindows& windows, Defaults& defaults,
               VuveZirEditMenuBridge& bridge);

    // A string the table does not hold is disabled.
    MenuItemState validate(const std::string& command, const MenuContext& context) const;
    MenuItemState validate(const MenuCommand& command, const MenuContext& context) const;
    // Does nothing for a disabled command; answers whether the command ran.
    bool runMenuCommand(const std::string& command, const MenuContext& context);

    MenuItemState validateUndo(bool redo, const MenuContext& context) const;
    void undo(const MenuContext& context) { history(false, context); }
    void redo(const MenuContext& context) { history(true, context); }

private:
    void history(bool redo, const MenuContext& context);

    AppServices& services_;
    ShellWindows& windows_;
    Defaults& defaults_;
    VuveZirEditMenuBridge& bridge_;
};

}  // namespace glyphmere
