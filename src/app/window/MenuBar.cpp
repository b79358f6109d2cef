/*
 * Builds the menus as a Gio::Menu model and joins the commands and standard items laid out there
 * to application actions. The constructor fills detached menus, registers the actions on the way
 * and sets the accelerators, while model() shows only titles until fill() copies the built items
 * over. A slot remembers where an item stands in its section, so apply() can exchange it when a
 * title changes. The action handlers capture this object, so it must outlive their use.
 */
#include "app/window/MenuBar.hpp"

#include <utility>

#include "app/shell/KeyboardShortcuts.hpp"

namespace glyphmere {

namespace {

// GIO takes only ASCII letters, digits, '-' and '.' in an action name, so any other byte becomes
// '-': "Google Fonts" gives "Google-Fonts". Different texts can end up with the same name; the
// maps are keyed by the unsanitised id.
std::string sanitised(const std::string& text) {
    std::string name;
    for (char c : text) {
        bool valid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-';
        name += valid ? c : '-';
    }
    return name;
}

// The "action:" prefix keeps a standard action apart from a command with the same text in actions_
// and slots_.
std::string itemId(const MenuItemSpec& spec) {
    return spec.kind == MenuItemKind::command ? spec.command : "action:" + spec.action;
}

}  // namespace

std::string MenuBar::actionName(const std::string& command) {
    return "app.command." + sanitised(command);
}

std::string MenuBar::standardActionName(const std::string& action) {
    return "app." + sanitised(action);
}

MenuBar::MenuBar(Gtk::Application& application, CommandHandler onCommand, StandardHandler onStandard)
    : application_(application), onCommand_(std::move(onCommand)), onStandard_(std::move(onStandard)) {
    model_ = Gio::Menu::create();
    for (const MenuSpec& menu : MenuBarLayout::menus()) {
        auto shown = Gio::Menu::create();
        model_->append_submenu(menu.title, shown);
        unfilled_.push_back({shown, buildMenu(menu.items)});
    }
    for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
        if (shortcut.handledByText) continue;
        std::string action = shortcut.item.rfind("action:", 0) == 0
                                 ? standardActionName(shortcut.item.substr(7))
                                 : actionName(shortcut.item);
        std::vector<Glib::ustring> accelerators(shortcut.accelerators.begin(), shortcut.accelerators.end());
        application_.set_accels_for_action(action, accelerators);
    }
}

void MenuBar::fill() {
    // The exchange empties unfilled_ first, so filled() turns true and a second call adds nothing.
    // The copied items still link to the same section menus, so a title set by apply() shows up
    // whether it comes before or after this point.
    for (const auto& [shown, built] : std::exchange(unfilled_, {})) {
        for (int index = 0; index < built->get_n_items(); ++index)
            shown->append_item(Glib::wrap(g_menu_item_new_from_model(G_MENU_MODEL(built->gobj()), index)));
    }
}

Glib::RefPtr<Gio::Menu> MenuBar::buildMenu(const std::vector<MenuItemSpec>& items) {
    auto menu = Gio::Menu::create();
    auto section = Gio::Menu::create();
    // An empty section is dropped, so separators at either end or in a row leave no gap:
    // separator, A, separator, separator, B gives two sections, [A] and [B].
    auto closeSection = [&] {
        if (section->get_n_items() > 0) menu->append_section(section);
        section = Gio::Menu::create();
    };
    for (const MenuItemSpec& spec : items) {
        if (spec.kind == MenuItemKind::separator) {
            closeSection();
            continue;
        }
        if (spec.kind == MenuItemKind::submenu) {
            section->append_submenu(spec.title, buildMenu(spec.items));
            continue;
        }
        auto item = makeItem(spec);
        std::string id = itemId(spec);
        // The count is read before the append, so it is the item's own position.
        slots_[id].push_back({section, section->get_n_items(), item, spec.title});
        section->append_item(item);
    }
    closeSection();
    return menu;
}

Glib::RefPtr<Gio::MenuItem> MenuBar::makeItem(const MenuItemSpec& spec) {
    std::string id = itemId(spec);
    std::string detailed =
        spec.kind == MenuItemKind::command ? actionName(spec.command) : standardActionName(spec.action);
    auto item = Gio::MenuItem::create(spec.title, detailed);
    if (spec.kind == MenuItemKind::command) {
        item->set_attribute_value(commandAttribute, Glib::Variant<Glib::ustring>::create(spec.command));
    }
    // Text fields handle these keys themselves; the item only shows them.
    if (spec.kind == MenuItemKind::standard && !spec.key.empty()) {
        for (const KeyboardShortcut& shortcut : KeyboardShortcuts::table()) {
            if (shortcut.item == id && shortcut.handledByText) {
                item->set_attribute_value(
                    "accel", Glib::Variant<Glib::ustring>::create(shortcut.accelerators.front()));
            }
        }
    }
    // A command may stand in several menus: each place gets its own item, but the action is added
    // just once.
    if (actions_.count(id)) return item;

    std::string name = detailed.substr(4);  // without "app."
    Glib::RefPtr<Gio::SimpleAction> action;
    if (spec.kind == MenuItemKind::command) {
        const MenuCommand* command = MenuCommands::find(spec.command);
        auto activate = [this, id = spec.command] { onCommand_(id); };
        action = command && command->checked ? application_.add_action_bool(name, activate, false)
                                             : application_.add_action(name, activate);
    } else {
        const MenuCommand* command = MenuCommands::findStandard(spec.action);
        StandardAction standard = command ? command->standard : StandardAction::none;
        action = application_.add_action(name, [this, standard] { onStandard_(standard); });
    }
    actions_[id] = action;
    return item;
}

void MenuBar::apply(const MenuCommand& command, const MenuItemState& state) {
    const std::string id = command.itemId();
    auto found = actions_.find(id);
    if (found == actions_.end() || !found->second) return;
    Glib::RefPtr<Gio::SimpleAction> action = found->second;
    if (action->get_enabled() != state.enabled) action->set_enabled(state.enabled);
    // Setting the state does not activate the action, so validation can move a check mark without
    // issuing the command.
    if (state.checked) {
        bool current = false;
        action->get_state(current);
        if (current != *state.checked) action->set_state(Glib::Variant<bool>::create(*state.checked));
    }
    if (!state.title) return;
    // A menu copies an item's attributes when the item is inserted, so a new label shows only once
    // the item is taken out and put back. Using the same index keeps the other slots' positions
    // valid.
    for (Slot& slot : slots_[id]) {
        if (slot.title == *state.title) continue;
        slot.title = *state.title;
        slot.item->set_label(slot.title);
        slot.section->remove(slot.index);
        slot.section->insert_item(slot.index, slot.item);
    }
}

std::string MenuBar::title(const std::string& commandOrAction) const {
    auto found = slots_.find(commandOrAction);
    if (found == slots_.end()) found = slots_.find("action:" + commandOrAction);
    return found == slots_.end() || found->second.empty() ? std::string() : found->second.front().title;
}

}  // namespace glyphmere
