#pragma once
#include <functional>

#include <gtkmm.h>

namespace glyphmere {

// A scrolled list whose rows are built only while they are on screen: setCount() states how
// many rows there are, and buildRow makes the widget of one row each time it is bound.
class LibraryLazyRows : public Gtk::ScrolledWindow {
public:
    explicit LibraryLazyRows(int spacing);

    std::function<Gtk::Widget*(unsigned index)> buildRow;

    // Rebinds every row (a count of rows that did not change rebuilds them too).
    void setCount(unsigned count);
    unsigned count() const { return rows_->get_n_items(); }

private:
    Glib::RefPtr<Gtk::StringList> rows_ = Gtk::StringList::create({});
    Gtk::ListView list_;
    int spacing_;
};

}  // namespace glyphmere
