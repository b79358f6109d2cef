#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "app/shell/MenuBarLayout.hpp"
#include "app/shell/MenuValidation.hpp"

namespace glyphmere {

// The menu bar as a Gio::Menu with one application action per command (and per standard
// item). Each command item carries its command string in the attribute "glyphmere-command";
// accelerators come from the keyboard mapping table. Titles that change are set by
// replacing the item in its section, which keeps its place.
class MenuBar {
public:
    static inline const char* commandAttribute = "glyphmere-command";

    using CommandHandler = std::function<void(const std::string& command)>;
    using StandardHandler = std::function<void(const std::string& action)>;

    // Adds the actions to the application and sets their accelerators.
    MenuBar(Gtk::Application& application, CommandHandler onCommand, StandardHandler onStandard);

    Glib::RefPtr<Gio::Menu> model() const { return model_; }

    // "app." + the action of a command string ("app.command.Google-Fonts").
    static std::string actionName(const std::string& command);
    static std::string standardActionName(const std::string& action);

    // Applies a validation result to a command's action and items.
    void applyCommand(const std::string& command, const MenuItemState& state);
    void applyStandard(const std::string& action, const MenuItemState& state);
    std::vector<std::string> commands() const;

    // The current title of the first item of a command or standard action.
    std::string title(const std::string& commandOrAction) const;

private:
    struct Slot {
        Glib::RefPtr<Gio::Menu> section;
        int index = 0;
        Glib::RefPtr<Gio::MenuItem> item;
        std::string title;
    };

    Glib::RefPtr<Gio::Menu> buildMenu(const std::vector<MenuItemSpec>& items);
    Glib::RefPtr<Gio::MenuItem> makeItem(const MenuItemSpec& spec);
    void apply(const std::string& id, Glib::RefPtr<Gio::SimpleAction> action, const MenuItemState& state);

    Gtk::Application& application_;
    CommandHandler onCommand_;
    StandardHandler onStandard_;
    Glib::RefPtr<Gio::Menu> model_;
    std::map<std::string, Glib::RefPtr<Gio::SimpleAction>> actions_;  // by command or "action:" id
    std::map<std::string, std::vector<Slot>> slots_;
    std::vector<std::string> commands_;
};

}  // namespace glyphmere
