#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

#include "ui/NestAccessible.hpp"
#include "ui/NestPopupSelection.hpp"

namespace glyphmere {

// Gives the menu button a new, empty model to fill, and with it a new popover. A popover menu
// keeps the page of each submenu its model once held and opens that old page for a new
// submenu of the same title, so a menu with submenus is rebuilt into a new model.
inline Glib::RefPtr<Gio::Menu> renewedMenuModel(Gtk::MenuButton& button) {
    auto model = Gio::Menu::create();
    button.set_menu_model(model);
    return model;
}

// A pop-up choosing one value from a short list; writes the chosen value through onChange.
template <class Value>
class NestPopup : public Gtk::DropDown {
public:
    NestPopup(std::string title, NestPopupSelection::Options<Value> options, Value selection,
              std::function<void(const Value&)> onChange)
        : onChange_(std::move(onChange)) {
        set_tooltip_text("");
        NestAccessible::setLabel(*this, title);
        update(std::move(options), selection);
        property_selected().signal_changed().connect([this] {
            if (updating_) return;
            const guint index = get_selected();
            if (index == GTK_INVALID_LIST_POSITION) return;
            if (auto value = NestPopupSelection::chosenValue(options_, static_cast<long>(index));
                value && onChange_) {
                onChange_(*value);
            }
        });
    }

    // New options and selection; the menu is rebuilt only when the labels changed.
    void update(NestPopupSelection::Options<Value> options, const Value& selection) {
        updating_ = true;
        const auto labels = NestPopupSelection::labels(options);
        if (labels != NestPopupSelection::labels(options_) || !get_model()) {
            std::vector<Glib::ustring> items(labels.begin(), labels.end());
            set_model(Gtk::StringList::create(items));
        }
        options_ = std::move(options);
        const int index = NestPopupSelection::selectedIndex(options_, selection);
        set_selected(index < 0 ? GTK_INVALID_LIST_POSITION : static_cast<guint>(index));
        updating_ = false;
    }

private:
    NestPopupSelection::Options<Value> options_;
    std::function<void(const Value&)> onChange_;
    bool updating_ = false;
};

// The labelled dropdown: the caption beside the pop-up.
template <class Value>
class NestDropdown : public Gtk::Box {
public:
    NestDropdown(const std::string& title, NestPopupSelection::Options<Value> options, Value selection,
                 std::function<void(const Value&)> onChange, bool showsTitle = true)
        : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6),
          popup_(title, std::move(options), selection, std::move(onChange)) {
        set_valign(Gtk::Align::CENTER);
        if (showsTitle) {
            caption_.set_text(title);
            caption_.add_css_class("caption");
            caption_.add_css_class("dim-label");
            append(caption_);
        }
        // The pop-up on a glass panel of radius 10, padded 6 at the sides and 2 above and below.
        popup_.set_size_request(65, 26);
        popup_.set_margin_start(6);
        popup_.set_margin_end(6);
        popup_.set_margin_top(2);
        popup_.set_margin_bottom(2);
        panel_.add_css_class("nest-glass");
        panel_.add_css_class("nest-dropdown-panel");
        panel_.append(popup_);
        append(panel_);
    }
    NestPopup<Value>& popup() { return popup_; }

private:
    Gtk::Label caption_;
    Gtk::Box panel_;
    NestPopup<Value> popup_;
};

// A collapsible section of a workspace sidebar, its state stored under the given key,
// with an optional plus button.
class SidebarSection : public Gtk::Box {
public:
    SidebarSection(const std::string& title, std::string key, Gtk::Widget& content,
                   std::function<void()> onAdd = nullptr, const std::string& addLabel = "New collection");
    ~SidebarSection() override;
    bool expanded() const;
    void setExpanded(bool expanded);
    Gtk::Button& titleButton() { return titleButton_; }
    Gtk::Button* addButton() { return onAdd_ ? &add_ : nullptr; }

private:
    void update();
    std::string key_;
    Gtk::Widget& content_;
    std::function<void()> onAdd_;
    Gtk::Box header_;
    Gtk::Button titleButton_;
    Gtk::Box titleRow_;
    Gtk::Label title_;
    Gtk::Image chevron_;
    Gtk::Button add_;
    sigc::connection connection_;
};

// The look of a toolbar menu whose label is an icon: borderless, without a disclosure
// indicator, at its own size, padded 6 on both sides and at least 30 by 28. The keyboard focus
// comes back to it when its menu closes.
void nestIconMenu(Gtk::MenuButton& menu);

// GTK 4.8 may leave the keyboard focus in a popover that has closed (a menu closed by a choice,
// by Escape, or by a sheet it opened), where no shortcut of the window sees a key. Once
// installed (once per process; later calls do nothing), a popover that closes with the focus in
// it hands the focus to the widget it pops up from (a menu button, for its menu), or to the one
// named with returnFocusFromPopover (a field takes it with its caret at the end, nothing
// selected), or to no widget of the window when that one cannot take it.
void keepFocusOutOfClosedPopovers();

// The root's keyboard focus. GTK keeps the focus on a widget whose C++ object was deleted while
// it held the keys, which cannot be wrapped again: that widget loses the focus, and none is
// answered.
Gtk::Widget* liveFocus(Gtk::Root& root);

// The widget a popover hands the focus back to when it closes with the focus in it, instead of
// the widget it pops up from: none once that widget is gone.
void returnFocusFromPopover(Gtk::Popover& popover, Gtk::Widget& to);

}  // namespace glyphmere
