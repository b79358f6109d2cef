#include "ui/NestContextMenu.hpp"

namespace glyphmere {

NestContextMenu::NestContextMenu(Gtk::Widget& host) : host_(host) {}

NestContextMenu::~NestContextMenu() {
    openerGone_.disconnect();
    if (popover_) popover_->unparent();
}

void NestContextMenu::open(Gtk::Widget& from, double x, double y, const Glib::RefPtr<Gio::MenuModel>& menu) {
    double hostX = x, hostY = y;
    if (&from != &host_ && !from.translate_coordinates(host_, x, y, hostX, hostY)) return;
    if (!popover_) {
        popover_ = std::make_unique<Gtk::PopoverMenu>();
        popover_->set_has_arrow(false);
        popover_->set_parent(host_);
        // GTK 4.8 leaves the window's focus in a popover that hides, where no shortcut of the
        // window sees a key: it goes back to the row, or to no widget when the row is gone.
        popover_->signal_closed().connect([this] {
            Gtk::Root* root = host_.get_root();
            Gtk::Widget* focus = root ? root->get_focus() : nullptr;
            if (focus && (focus == popover_.get() || focus->is_ancestor(*popover_))) {
                if (!opener_ || !opener_->grab_focus()) root->unset_focus();
            }
        });
    }
    openerGone_.disconnect();
    opener_ = &from;
    openerGone_ = from.signal_destroy().connect([this] { opener_ = nullptr; });
    if (popover_->get_menu_model() != menu) popover_->set_menu_model(menu);
    popover_->set_pointing_to(Gdk::Rectangle(static_cast<int>(hostX), static_cast<int>(hostY), 1, 1));
    popover_->popup();
}

void NestContextMenu::attach(Gtk::Widget& widget, std::function<Glib::RefPtr<Gio::MenuModel>()> make) {
    auto click = Gtk::GestureClick::create();
    click->set_button(GDK_BUTTON_SECONDARY);
    click->signal_pressed().connect(
        [this, &widget, make = std::move(make)](int, double x, double y) { open(widget, x, y, make()); });
    widget.add_controller(click);
}

}  // namespace glyphmere
