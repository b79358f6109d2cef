#pragma once
#include <string>
#include <vector>

#include <gtkmm.h>

#include "library/catalog/Family.hpp"
#include "library/preview/LibraryGridLayout.hpp"
#include "library/views/FamilyCard.hpp"

namespace glyphmere {

// The families of the current section as rows of cards (one card per row in list mode), in
// a recycling list: rows are built only when they scroll into view, each with one shared
// preview baseline and height. Cards keep their typeset preview until its inputs change.
class LibraryFamilyGrid : public Gtk::ScrolledWindow {
public:
    LibraryFamilyGrid();
    // Shows these families (names of the context's Library catalogue, in display order) with
    // this context; rebuilds the rows only when something that shapes them changed.
    void show(std::vector<std::string> families, const LibraryCardContext& context);
    // Re-binds the rows on screen (model state of the cards changed).
    void refresh();
    // Shows the first row at the top of the view.
    void scrollToTop();
    const LibraryGridGeometry& geometry() const { return geometry_; }
    std::size_t boundRowCount() const { return boundRows_; }
    // The cards currently built, for the checks.
    std::vector<FamilyCard*> visibleCards() const;
    // The card that holds the keyboard focus (itself or one of its controls), if any.
    FamilyCard* focusedCard() const;

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    void on_realize() override;
    void on_unrealize() override;

private:
    class RowWidget;
    void rebuild();
    // The first row the view shows, 0 when none.
    std::size_t firstShownRow();
    void anchorOnKeptRow(std::size_t keptRows, std::size_t row);
    void bindRow(RowWidget& row, std::size_t start);
    void nameRow(RowWidget& row) const;
    void relayoutIfWidthChanged();
    void configureRowsOnScreen();
    void scheduleCheck();
    void runScheduledCheck();
    int placeholderHeight() const;
    // Arrow keys: the focus moves from the card that holds it to its neighbour in the grid
    // (one card per row in list mode), scrolling the neighbour into view.
    bool moveFocus(guint keyval);
    // A move waits frames for its card's row to be shown; each waiting step first checks that
    // no later key has moved the focus on (`move` is that key's number).
    bool focusCard(std::size_t index, int attempts, unsigned move);
    bool approach(std::size_t index, int attempts, unsigned move);

    std::vector<std::string> families_;
    LibraryCardContext context_;
    LibraryGridGeometry geometry_;
    int lastWidth_ = -1;
    bool checkScheduled_ = false;
    unsigned focusMoves_ = 0;
    Glib::RefPtr<Gdk::FrameClock> frameClock_;
    gulong layoutHandler_ = 0;
    std::size_t boundRows_ = 0;
    // The rows' places (a count model): a row's item is made when the list asks for it.
    Glib::RefPtr<Gio::ListModel> rows_;
    Gtk::ListView list_;
    std::vector<RowWidget*> liveRows_;
};

}  // namespace glyphmere
