#pragma once
#include <functional>
#include <memory>

#include <gtkmm.h>

namespace glyphmere {

// The context menu of a view's rows: one popover, parented to the view (which outlives its
// rows) and made on first use, that each row's secondary click fills with its own menu and
// opens at the click. The popover stays parented, realized and reused until the view goes:
// GTK keeps the pointer's focus and grab in a closed popover until the next event, and a
// popover unparented in the meantime left it sending motion to a surface already gone.
class NestContextMenu {
public:
    explicit NestContextMenu(Gtk::Widget& host);
    ~NestContextMenu();
    NestContextMenu(const NestContextMenu&) = delete;
    NestContextMenu& operator=(const NestContextMenu&) = delete;

    // Opens the menu at the point (x, y) of `from`, the host or a widget inside it.
    void open(Gtk::Widget& from, double x, double y, const Glib::RefPtr<Gio::MenuModel>& menu);
    // A secondary press on the widget opens the menu `make` answers (made as it opens).
    void attach(Gtk::Widget& widget, std::function<Glib::RefPtr<Gio::MenuModel>()> make);

    // The popover, once a menu has opened.
    Gtk::PopoverMenu* popover() const { return popover_.get(); }

private:
    Gtk::Widget& host_;
    std::unique_ptr<Gtk::PopoverMenu> popover_;
};

}  // namespace glyphmere
