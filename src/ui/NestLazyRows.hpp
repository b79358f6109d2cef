#pragma once
#include <functional>
#include <string>

#include <gtkmm.h>

namespace glyphmere {

// A list model of `count` positions and nothing else: each item asked for is a fresh plain
// object, since a row is built from its position (its list item's) alone.
namespace NestCountModel {
// A new empty model; the caller owns the reference.
GListModel* create();
guint count(GListModel* model);
// `removed` positions at `position` give way to `added` new ones, and the model says so.
void change(GListModel* model, guint position, guint removed, guint added);
}  // namespace NestCountModel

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
    // What a screen reader calls the row at index: the list's own row around the widget
    // buildRow made takes the focus.
    std::function<std::string(unsigned index)> rowLabel;

    // What a screen reader calls the list.
    void setLabel(const std::string& label);

    // Rebinds every row (a count of rows that did not change rebuilds them too).
    void setCount(unsigned count);
    // Rebinds only the rows from `position` on that changed: `removed` rows there give way to
    // `added` new ones, and the rows before and after keep the widgets they have.
    void changeRows(unsigned position, unsigned removed, unsigned added);
    // The rows the list holds now: short of the count set while it still grows in steps.
    unsigned count() const;

    // An empty list given many rows takes `rowsPerTurn` of them at once and the next as many
    // on each later main-loop turn, while the list keeps building a widget for each row it
    // takes; then it takes all the rest at once. GTK's list builds a widget for every row it
    // keeps (about 200), not only the rows on screen, so building them all in one turn would
    // stop the window's drawing for as long.
    void growInSteps(unsigned rowsPerTurn);

    // Takes the height of its rows, up to maximumHeight, and scrolls beyond that (instead of
    // filling the space it is given).
    void fitRows(int maximumHeight);

protected:
    // Fitted, the list needs the height it asks for: a scrolled window's own minimum is next to
    // nothing, and a scrolling parent gives its children only their minimum.
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;

private:
    void take(unsigned rows);
    bool grow();

    bool fitted_ = false;
    unsigned rowsPerTurn_ = 0;
    unsigned target_ = 0;
    unsigned built_ = 0;  // rows buildRow made, counted
    sigc::connection growth_;
    GListModel* rows_;
    Gtk::ListView list_;
};

}  // namespace glyphmere
