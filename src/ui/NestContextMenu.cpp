/*
 * Opens context menus for a view's rows through one popover that is made at the first opening and
 * parented to the host. attach() puts a gesture on a row that builds the menu at each press and
 * passes it to open(), which moves the popover and shows it.
 */
#include "ui/NestContextMenu.hpp"

#include "ui/NestControls.hpp"

namespace glyphmere {

NestContextMenu::NestContextMenu(Gtk::Widget& host) : host_(host) {}

NestContextMenu::~NestContextMenu() {
    if (popover_) popover_->unparent();
}

void NestContextMenu::open(Gtk::Widget& from, double x, double y, const Glib::RefPtr<Gio::MenuModel>& menu) {
    double hostX = x, hostY = y;
    // Fails when the two widgets share no ancestor, as for a row already taken out of the view:
    // then nothing opens.
    if (&from != &host_ && !from.translate_coordinates(host_, x, y, hostX, hostY)) return;
    if (!popover_) {
        popover_ = std::make_unique<Gtk::PopoverMenu>();
        popover_->set_has_arrow(false);
        popover_->set_parent(host_);
        keepFocusOutOfClosedPopovers();
    }
    // The keys go back to the row the menu came from, or to no widget once the row is gone.
    returnFocusFromPopover(*popover_, from);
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
