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
// item) of the menu command table. Each command item carries its command string in the
// attribute "glyphmere-command"; commands with a check mark get a Boolean action;
// accelerators come from the keyboard mapping table. Titles that change are set by
// replacing the item in its section, which keeps its place.
class MenuBar {
public:
    static inline const char* commandAttribute = "glyphmere-command";

    using CommandHandler = std::function<void(const std::string& command)>;
    using StandardHandler = std::function<void(StandardAction action)>;

    // Adds the actions to the application and sets their accelerators.
    MenuBar(Gtk::Application& application, CommandHandler onCommand, StandardHandler onStandard);

    Glib::RefPtr<Gio::Menu> model() const { return model_; }
    // Puts the menus' items into the menus of model(), which holds only their titles until
    // then: GTK builds the widgets of every item of a menu bar's menus as soon as the items
    // are in its model, work the window's first frame need not wait for. The actions and
    // accelerators exist from the start.
    void fill();
    bool filled() const { return unfilled_.empty(); }

    // "app." + the action of a command string ("app.command.Google-Fonts").
    static std::string actionName(const std::string& command);
    static std::string standardActionName(const std::string& action);

    // Applies a validation result to a command's (or standard item's) action and items.
    void apply(const MenuCommand& command, const MenuItemState& state);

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

    Gtk::Application& application_;
    CommandHandler onCommand_;
    StandardHandler onStandard_;
    Glib::RefPtr<Gio::Menu> model_;
    std::map<std::string, Glib::RefPtr<Gio::SimpleAction>> actions_;  // by command or "action:" id
    std::map<std::string, std::vector<Slot>> slots_;
    // Each menu of the bar and the items it gets in fill().
    std::vector<std::pair<Glib::RefPtr<Gio::Menu>, Glib::RefPtr<Gio::Menu>>> unfilled_;
};

}  // namespace glyphmere
