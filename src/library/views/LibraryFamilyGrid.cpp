#include "library/views/LibraryFamilyGrid.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "library/Library.hpp"
#include "library/inspector/CoverageBadge.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

class LibraryFamilyGrid::RowWidget : public Gtk::Box {
public:
    RowWidget() : Gtk::Box(Gtk::Orientation::HORIZONTAL, LibraryGridLayout::spacing) {
        set_homogeneous(true);
        set_valign(Gtk::Align::START);
        set_margin_bottom(static_cast<int>(LibraryGridLayout::spacing));
    }
    std::vector<FamilyCard*> cards;
    std::optional<std::size_t> index;  // the row's place in the list
    std::string label;                 // what a screen reader calls the row
    bool configured = false;
    std::function<void()> allocated;

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override {
        Gtk::Box::size_allocate_vfunc(width, height, baseline);
        if (allocated) allocated();
    }
};

LibraryFamilyGrid::LibraryFamilyGrid() {
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_hexpand(true);
    set_vexpand(true);
    rows_ = Glib::wrap(NestCountModel::create());
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->set_activatable(false);
        item->set_selectable(false);
        auto row = Gtk::make_managed<RowWidget>();
        row->allocated = [this] { scheduleCheck(); };
        item->set_child(*row);
    });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto row = dynamic_cast<RowWidget*>(item->get_child());
        if (!row || !gtk_list_item_get_item(item->gobj())) return;
        row->index = item->get_position();
        row->configured = false;
        nameRow(*row);
        liveRows_.push_back(row);
        // The list keeps rows around the screen bound too; a row's text is laid out only
        // once it is on screen (see configureRowsOnScreen).
        row->set_size_request(-1, placeholderHeight());
        row->set_child_visible(false);
    });
    factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto row = dynamic_cast<RowWidget*>(item->get_child());
        liveRows_.erase(std::remove(liveRows_.begin(), liveRows_.end(), row), liveRows_.end());
        if (row) row->index.reset();
    });
    list_.set_factory(factory);
    list_.set_model(Gtk::NoSelection::create(rows_));
    list_.add_css_class("library-grid");
    NestAccessible::setLabel(list_, "Families");
    list_.set_margin_start(static_cast<int>(LibraryGridLayout::padding));
    list_.set_margin_end(static_cast<int>(LibraryGridLayout::padding));
    list_.set_margin_top(static_cast<int>(LibraryGridLayout::padding));
    list_.set_margin_bottom(static_cast<int>(LibraryGridLayout::padding));
    set_child(list_);
    get_vadjustment()->signal_value_changed().connect([this] { scheduleCheck(); });

    // Ahead of the list's own arrow-key bindings, which would move the focus to a whole row.
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) {
            const auto held = Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                              Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SUPER_MASK;
            if ((state & held) != Gdk::ModifierType{}) return false;
            return moveFocus(keyval);
        },
        false);
    add_controller(keys);
}

void LibraryFamilyGrid::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::ScrolledWindow::size_allocate_vfunc(width, height, baseline);
    scheduleCheck();
}

// With GLYPHMERE_BENCH_FIRST_FRAME set (by the first-frame benchmark), the first snapshot
// that holds laid-out rows prints one line on the standard output.
void LibraryFamilyGrid::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
    Gtk::ScrolledWindow::snapshot_vfunc(snapshot);
    static bool reported = std::getenv("GLYPHMERE_BENCH_FIRST_FRAME") == nullptr;
    if (reported || boundRows_ == 0) return;
    reported = true;
    std::printf("glyphmere: first grid rows drawn\n");
    std::fflush(stdout);
}

// Width changes and rows reaching the screen are looked at once per allocation or scroll,
// at the end of the frame's layout: rows bound there are laid out again and drawn in the
// same frame. The tick callback only makes sure that a frame with a layout runs for a check
// no layout has run yet (after a scroll); no frame runs while nothing moves.
void LibraryFamilyGrid::scheduleCheck() {
    if (checkScheduled_) return;
    checkScheduled_ = true;
    add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) {
        if (checkScheduled_) queue_allocate();
        return false;
    });
}

void LibraryFamilyGrid::runScheduledCheck() {
    if (!checkScheduled_) return;
    checkScheduled_ = false;
    relayoutIfWidthChanged();
    configureRowsOnScreen();
}

// Runs after the window's own layout handler, so the rows it binds ask for another layout
// pass, which the frame clock runs before it paints.
void LibraryFamilyGrid::on_realize() {
    Gtk::ScrolledWindow::on_realize();
    frameClock_ = get_frame_clock();
    layoutHandler_ =
        g_signal_connect_after(frameClock_->gobj(), "layout", G_CALLBACK(+[](GdkFrameClock*, gpointer grid) {
                                   static_cast<LibraryFamilyGrid*>(grid)->runScheduledCheck();
                               }),
                               this);
}

void LibraryFamilyGrid::on_unrealize() {
    if (frameClock_ && layoutHandler_) g_signal_handler_disconnect(frameClock_->gobj(), layoutHandler_);
    layoutHandler_ = 0;
    frameClock_.reset();
    Gtk::ScrolledWindow::on_unrealize();
}

void LibraryFamilyGrid::show(std::vector<std::string> families, const LibraryCardContext& context) {
    const bool shape = families != families_ || context.previewText != context_.previewText ||
                       context.size != context_.size || context.grid != context_.grid;
    families_ = std::move(families);
    context_ = context;
    if (shape)
        rebuild();
    else
        refresh();
}

int LibraryFamilyGrid::placeholderHeight() const {
    return static_cast<int>(120 + 1.5 * context_.size);
}

void LibraryFamilyGrid::configureRowsOnScreen() {
    const int height = get_height();
    if (height <= 0) return;
    for (RowWidget* row : std::vector<RowWidget*>(liveRows_)) {
        if (row->configured || !row->index || row->get_height() <= 0) continue;
        double x = 0, y = 0;
        if (!row->translate_coordinates(*this, 0, 0, x, y)) continue;
        if (y + row->get_height() < 0 || y > height) continue;
        bindRow(*row, *row->index * geometry_.columns);
    }
}

void LibraryFamilyGrid::relayoutIfWidthChanged() {
    const int width = get_width();
    if (width <= 0 || width == lastWidth_) return;
    lastWidth_ = width;
    const auto next = LibraryGridLayout::geometry(width, context_.previewText, context_.size, context_.grid);
    if (next == geometry_ && rows_->get_n_items() > 0) return;
    rebuild();
}

void LibraryFamilyGrid::rebuild() {
    const std::size_t shownFamily = firstShownRow() * std::max<std::size_t>(geometry_.columns, 1);
    geometry_ = LibraryGridLayout::geometry(lastWidth_ > 0 ? lastWidth_ : 1240, context_.previewText,
                                            context_.size, context_.grid);
    const std::size_t columns = geometry_.columns;
    const std::size_t count = (families_.size() + columns - 1) / columns;
    const std::size_t have = rows_->get_n_items();
    // Rows are identified by their place only: the rows that stay keep their widgets and are
    // re-bound in place (also when the columns change), so the screen never goes blank.
    if (count < have && count > 0) anchorOnKeptRow(count, std::min(shownFamily / columns, count - 1));
    // Rows are added or removed at the end only.
    const auto kept = static_cast<guint>(std::min(count, have));
    if (count != have)
        NestCountModel::change(rows_->gobj(), kept, static_cast<guint>(have) - kept,
                               static_cast<guint>(count) - kept);
    refresh();
}

std::size_t LibraryFamilyGrid::firstShownRow() {
    std::size_t first = SIZE_MAX;
    for (RowWidget* row : liveRows_) {
        double x = 0, y = 0;
        if (!row->index || !row->get_mapped() || !row->translate_coordinates(*this, 0, 0, x, y)) continue;
        if (y + row->get_height() > 0 && y < get_height()) first = std::min(first, *row->index);
    }
    return first == SIZE_MAX ? 0 : first;
}

// GTK 4.8's list loses its place when the row it is anchored to is removed: the rows it binds
// after that are never placed and stay blank until the next scroll. So before rows it keeps bound
// (its anchor is one of them) are removed, the list is anchored to a row that stays.
void LibraryFamilyGrid::anchorOnKeptRow(std::size_t keptRows, std::size_t row) {
    const bool reaches = std::any_of(liveRows_.begin(), liveRows_.end(), [&](const RowWidget* live) {
        return live->index && *live->index >= keptRows;
    });
    if (!reaches) return;
    gtk_widget_activate_action(GTK_WIDGET(list_.gobj()), "list.scroll-to-item", "u", static_cast<guint>(row));
}

void LibraryFamilyGrid::refresh() {
    for (RowWidget* row : std::vector<RowWidget*>(liveRows_)) {
        nameRow(*row);
        if (row->configured && row->index) bindRow(*row, *row->index * geometry_.columns);
    }
}

void LibraryFamilyGrid::scrollToTop() {
    get_vadjustment()->set_value(0);
}

// The list's own row around a row of cards can take the focus: it is named after its families.
void LibraryFamilyGrid::nameRow(RowWidget& row) const {
    if (!row.index) return;
    const std::size_t columns = std::max<std::size_t>(geometry_.columns, 1);
    const std::size_t end = std::min((*row.index + 1) * columns, families_.size());
    std::string label;
    for (std::size_t i = *row.index * columns; i < end; ++i)
        label += (label.empty() ? "" : ", ") + families_[i];
    if (label == row.label) return;
    row.label = label;
    NestAccessible::setRowLabel(row, label);
}

void LibraryFamilyGrid::bindRow(RowWidget& row, std::size_t start) {
    row.configured = true;
    row.set_size_request(-1, -1);
    row.set_child_visible(true);
    ++boundRows_;
    const std::size_t columns = geometry_.columns;
    while (row.cards.size() < columns) {
        auto card = Gtk::make_managed<FamilyCard>();
        row.append(*card);
        row.cards.push_back(card);
    }
    while (row.cards.size() > columns) {
        row.remove(*row.cards.back());
        row.cards.pop_back();
    }
    const Library& library = *context_.library;
    std::vector<LibraryGridLayout::RowCard> entries;
    std::vector<const Family*> families;
    std::vector<const Face*> faces;
    const std::size_t end = std::min(start + columns, families_.size());
    for (std::size_t i = start; i < end; ++i) {
        // A family that left the catalogue since the last update is skipped until the next.
        const Family* family = library.family(families_[i]);
        if (!family) continue;
        families.push_back(family);
        faces.push_back(&library.chosenFace(*family));
        std::string sample = LibraryGridLayout::sample(context_.previewText, family->name);
        const bool drawn = CoverageBadge::of(sample, faces.back()->coverage).missingCount == 0;
        entries.push_back({std::move(sample), faces.back()->name, drawn});
    }
    const auto metrics =
        LibraryGridLayout::rowPreviewMetrics(entries, geometry_.textWidth, context_.previewText,
                                             context_.size, library.overlayName(), library.pro());
    for (std::size_t k = 0; k < columns; ++k) {
        FamilyCard& card = *row.cards[k];
        const bool present = k < families.size();
        card.set_child_visible(present);
        card.set_can_target(present);
        if (present) card.configure(*families[k], *faces[k], metrics, context_);
    }
}

FamilyCard* LibraryFamilyGrid::focusedCard() const {
    auto* root = const_cast<Gtk::Root*>(get_root());
    if (!root) return nullptr;
    FamilyCard* card = nullptr;
    for (const Gtk::Widget* widget = liveFocus(*root); widget; widget = widget->get_parent()) {
        if (widget == this) return card;
        // A card's menu is a popover parented to the card: its keys are its own.
        if (GTK_IS_NATIVE(const_cast<GtkWidget*>(widget->gobj()))) return nullptr;
        if (!card) card = dynamic_cast<FamilyCard*>(const_cast<Gtk::Widget*>(widget));
    }
    return nullptr;
}

bool LibraryFamilyGrid::moveFocus(guint keyval) {
    const bool horizontal = keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left || keyval == GDK_KEY_Right ||
                            keyval == GDK_KEY_KP_Right;
    const bool vertical = keyval == GDK_KEY_Up || keyval == GDK_KEY_KP_Up || keyval == GDK_KEY_Down ||
                          keyval == GDK_KEY_KP_Down;
    if (!horizontal && !vertical) return false;
    FamilyCard* card = focusedCard();
    if (!card) return false;
    const std::size_t columns = std::max<std::size_t>(geometry_.columns, 1);
    std::optional<std::size_t> index;
    for (const RowWidget* row : liveRows_) {
        if (!row->index) continue;
        const auto found = std::find(row->cards.begin(), row->cards.end(), card);
        if (found != row->cards.end())
            index = *row->index * columns + static_cast<std::size_t>(found - row->cards.begin());
    }
    if (!index || *index >= families_.size()) return false;
    const bool forward = keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right || keyval == GDK_KEY_Down ||
                         keyval == GDK_KEY_KP_Down;
    const std::size_t step = horizontal ? 1 : columns;
    std::size_t target = *index;
    if (forward) {
        const std::size_t lastRow = (families_.size() - 1) / columns;
        if (*index + step < families_.size())
            target = *index + step;
        else if (vertical && *index / columns < lastRow)
            target = families_.size() - 1;  // down into a shorter last row
    } else if (*index >= step) {
        target = *index - step;
    }
    // At an edge the focus stays on the card rather than leaving the grid.
    if (target != *index) focusCard(target, 30, ++focusMoves_);
    return true;
}

// Focuses the card of the family at this place, once its row is bound: rows out of the list's
// reach are scrolled towards first, a frame at a time.
bool LibraryFamilyGrid::focusCard(std::size_t index, int attempts, unsigned move) {
    const std::size_t columns = std::max<std::size_t>(geometry_.columns, 1);
    const std::size_t rowIndex = index / columns;
    for (RowWidget* row : liveRows_) {
        if (row->index != rowIndex) continue;
        if (!row->configured) bindRow(*row, rowIndex * columns);
        const std::size_t column = index % columns;
        if (column >= row->cards.size()) return false;
        FamilyCard* card = row->cards[column];
        card->grab_focus();
        // Scrolled into view once the row has its laid-out height.
        add_tick_callback([this, row, rowIndex, index, attempts, move](const Glib::RefPtr<Gdk::FrameClock>&) {
            if (move != focusMoves_ ||
                std::find(liveRows_.begin(), liveRows_.end(), row) == liveRows_.end() ||
                row->index != rowIndex)
                return false;
            // The list keeps a few rows past those it shows, unplaced and unmapped: the view
            // moves towards the row until the list shows it.
            if (!row->get_mapped()) {
                approach(index, attempts, move);
                return false;
            }
            double x = 0, y = 0;
            if (!row->translate_coordinates(*this, 0, 0, x, y)) return false;
            const double height = row->get_height();
            const double view = get_height();
            const double margin = LibraryGridLayout::padding;
            auto adjustment = get_vadjustment();
            if (y < 0)
                adjustment->set_value(adjustment->get_value() + y - margin);
            else if (y + height > view)
                adjustment->set_value(adjustment->get_value() + std::min(y, y + height - view + margin));
            return false;
        });
        return true;
    }
    return approach(index, attempts, move);
}

// Scrolls a row's height towards the card's row, and focuses the card on the next frame.
bool LibraryFamilyGrid::approach(std::size_t index, int attempts, unsigned move) {
    if (attempts <= 0) return false;
    const std::size_t rowIndex = index / std::max<std::size_t>(geometry_.columns, 1);
    std::size_t first = SIZE_MAX;
    for (const RowWidget* row : liveRows_)
        if (row->index && row->get_mapped()) first = std::min(first, *row->index);
    auto adjustment = get_vadjustment();
    const double delta = placeholderHeight();
    adjustment->set_value(adjustment->get_value() + (first != SIZE_MAX && rowIndex < first ? -delta : delta));
    add_tick_callback([this, index, attempts, move](const Glib::RefPtr<Gdk::FrameClock>&) {
        if (move == focusMoves_) focusCard(index, attempts - 1, move);
        return false;
    });
    return true;
}

std::vector<FamilyCard*> LibraryFamilyGrid::visibleCards() const {
    std::vector<FamilyCard*> result;
    for (RowWidget* row : liveRows_)
        if (row->configured)
            for (FamilyCard* card : row->cards)
                if (card->get_child_visible()) result.push_back(card);
    return result;
}

}  // namespace glyphmere
