#include "ui/NestControls.hpp"

#include "platform/Defaults.hpp"

namespace glyphmere {

SidebarSection::SidebarSection(const std::string& title, std::string key, Gtk::Widget& content,
                               std::function<void()> onAdd, const std::string& addLabel)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6),
      key_(std::move(key)),
      content_(content),
      onAdd_(std::move(onAdd)),
      header_(Gtk::Orientation::HORIZONTAL, 8),
      titleRow_(Gtk::Orientation::HORIZONTAL, 6) {
    set_margin_top(20);
    header_.set_margin_start(14);
    header_.set_margin_end(14);
    title_.set_text(title);
    title_.add_css_class("caption-heading");
    title_.set_hexpand(true);
    title_.set_halign(Gtk::Align::START);
    titleRow_.append(title_);
    titleRow_.append(chevron_);
    titleRow_.add_css_class("dim-label");
    titleButton_.set_child(titleRow_);
    titleButton_.set_has_frame(false);
    titleButton_.set_hexpand(true);
    gtk_accessible_update_property(GTK_ACCESSIBLE(titleButton_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   title.c_str(), -1);
    titleButton_.signal_clicked().connect([this] { setExpanded(!expanded()); });
    header_.append(titleButton_);
    if (onAdd_) {
        add_.set_icon_name("list-add-symbolic");
        add_.set_has_frame(false);
        add_.set_size_request(28, 28);
        add_.set_tooltip_text(addLabel);
        gtk_accessible_update_property(GTK_ACCESSIBLE(add_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       addLabel.c_str(), -1);
        add_.signal_clicked().connect([this] { onAdd_(); });
        header_.append(add_);
    }
    append(header_);
    append(content_);
    connection_ = Defaults::standard().signalChanged().connect([this](const std::string& changed) {
        if (changed == key_) update();
    });
    update();
}

SidebarSection::~SidebarSection() {
    connection_.disconnect();
}

bool SidebarSection::expanded() const {
    return Defaults::standard().boolValue(key_, true);
}

void SidebarSection::setExpanded(bool expanded) {
    Defaults::standard().set(key_, expanded);
}

void SidebarSection::update() {
    const bool open = expanded();
    chevron_.set_from_icon_name(open ? "pan-down-symbolic" : "pan-end-symbolic");
    content_.set_visible(open);
    gtk_accessible_update_state(GTK_ACCESSIBLE(titleButton_.gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, open, -1);
}

void nestIconMenu(Gtk::MenuButton& menu) {
    menu.set_has_frame(false);
    menu.set_always_show_arrow(false);
    menu.set_hexpand(false);
    menu.set_vexpand(false);
    menu.set_halign(Gtk::Align::CENTER);
    menu.set_valign(Gtk::Align::CENTER);
    menu.set_margin_start(6);
    menu.set_margin_end(6);
    menu.set_size_request(30, 28);
    focusBackFromMenu(menu);
}

void focusBackFromMenu(Gtk::MenuButton& menu) {
    // GTK 4.8 leaves the keyboard focus in the closed menu when an item is chosen or Escape
    // closes it, where no shortcut of the window sees a key: the focus comes back to the
    // button. Each menu model comes with a new popover.
    auto watch = [&menu] {
        Gtk::Popover* popover = menu.get_popover();
        if (!popover) return;
        popover->signal_closed().connect([&menu, popover] {
            Gtk::Root* root = menu.get_root();
            Gtk::Widget* focus = root ? root->get_focus() : nullptr;
            if (focus && (focus == popover || focus->is_ancestor(*popover))) menu.grab_focus();
        });
    };
    watch();
    menu.property_popover().signal_changed().connect(watch);
}

}  // namespace glyphmere
