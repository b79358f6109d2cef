#pragma once
#include <functional>

#include <gtkmm.h>

namespace glyphmere {

// A scrolled list whose rows are built only while they are on screen: setCount() states how
// many rows there are, buildRow makes the widget of one row each time it is bound, and
// releaseRow (when set) hears that a widget buildRow made is about to go. The list holds no
// object per row, so a list of a million rows costs what its visible rows cost.
class NestLazyRows : public Gtk::ScrolledWindow {
public:
    explicit NestLazyRows(int spacing);
    ~NestLazyRows() override;

    std::function<Gtk::Widget*(unsigned index)> buildRow;
    std::function<void(Gtk::Widget& row)> releaseRow;

    // Rebinds every row (a count of rows that did not change rebuilds them too).
    void setCount(unsigned count);
    unsigned count() const;

    // Takes the height of its rows, up to maximumHeight, and scrolls beyond that (instead of
    // filling the space it is given).
    void fitRows(int maximumHeight);

protected:
    // Fitted, the list needs the height it asks for: a scrolled window's own minimum is next to
    // nothing, and a scrolling parent gives its children only their minimum.
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;

private:
    bool fitted_ = false;
    GListModel* rows_;
    Gtk::ListView list_;
    int spacing_;
};

}  // namespace glyphmere
