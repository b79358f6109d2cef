/*
 * Shows a long list while telling GTK only how many rows there are. The model stores a number and
 * hands out blank objects; the bind handler turns a position into a widget and the unbind handler
 * lets it go. Changes to the number reach the list view through the model's items-changed signal.
 * An empty list can also be filled over several idle turns, with target_ holding the number aimed
 * at and the model the number reached so far.
 */
#include "ui/NestLazyRows.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

constexpr const char* nestLazyRowsStyleSheet = R"(
listview.nest-lazy-rows, listview.nest-lazy-rows > row { background: none; padding: 0; }
)";

// GObject needs the parent instance as the first field: the casts between GListModel, GObject and
// CountModel all rely on it.
struct CountModel {
    GObject parent;
    guint count;
};
struct CountModelClass {
    GObjectClass parent;
};

GType countModelItemType(GListModel*) {
    return G_TYPE_OBJECT;
}
guint countModelItems(GListModel* model) {
    return reinterpret_cast<CountModel*>(model)->count;
}
// The caller owns the object returned. Asking twice for one position gives two different objects,
// so items cannot be compared or remembered; past the end the answer is null, as GListModel
// requires.
gpointer countModelItem(GListModel* model, guint position) {
    if (position >= reinterpret_cast<CountModel*>(model)->count) return nullptr;
    return g_object_new(G_TYPE_OBJECT, nullptr);
}
void countModelInterface(GListModelInterface* iface) {
    iface->get_item_type = countModelItemType;
    iface->get_n_items = countModelItems;
    iface->get_item = countModelItem;
}

G_DEFINE_TYPE_WITH_CODE(CountModel, count_model, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, countModelInterface))

void count_model_class_init(CountModelClass*) {}
void count_model_init(CountModel* model) {
    model->count = 0;
}

}  // namespace

GListModel* NestCountModel::create() {
    return G_LIST_MODEL(g_object_new(count_model_get_type(), nullptr));
}

guint NestCountModel::count(GListModel* model) {
    return reinterpret_cast<CountModel*>(model)->count;
}

// The number changes before the signal goes out, because listeners read the new size from the
// model while they handle it. The arithmetic is unsigned and unchecked, so `removed` must not
// exceed the rows held: 10 rows, 3 removed and 5 added make 12.
void NestCountModel::change(GListModel* model, guint position, guint removed, guint added) {
    auto* counted = reinterpret_cast<CountModel*>(model);
    counted->count = counted->count - removed + added;
    g_list_model_items_changed(model, position, removed, added);
}

NestLazyRows::NestLazyRows(int spacing) : rows_(NestCountModel::create()) {
    static bool installed = false;
    installStyleSheet(installed, nestLazyRowsStyleSheet);
    // The space below each row is the padding of the list's own row, so a row is the widget
    // buildRow made and nothing around it.
    static std::map<int, bool> spacings;
    // Each spacing has its own class, rule and installed flag, so lists of different spacings do
    // not restyle each other: spacing 8 gives nest-lazy-rows-8 with 8px below each row.
    const std::string spacingClass = "nest-lazy-rows-" + std::to_string(spacing);
    installStyleSheet(spacings[spacing], ("listview.nest-lazy-rows." + spacingClass +
                                          " > row { padding-bottom: " + std::to_string(spacing) + "px; }")
                                             .c_str());
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect(
        [](const Glib::RefPtr<Gtk::ListItem>& item) { item->set_activatable(false); });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        item->unset_child();
        if (!buildRow) return;
        if (Gtk::Widget* row = buildRow(item->get_position())) {
            item->set_child(*row);
            if (rowLabel) NestAccessible::setRowLabel(*row, rowLabel(item->get_position()));
            // Counts only widgets really made, since grow() compares this number before and after
            // it adds rows.
            ++built_;
        }
    });
    factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        Gtk::Widget* row = item->get_child();
        if (!row) return;
        // Called while the widget is still the item's child, as unset_child may drop the last
        // reference to it.
        if (releaseRow) releaseRow(*row);
        item->unset_child();
    });
    // The selection model takes a reference of its own.
    gtk_list_view_set_model(list_.gobj(),
                            GTK_SELECTION_MODEL(gtk_no_selection_new(G_LIST_MODEL(g_object_ref(rows_)))));
    list_.set_factory(factory);
    list_.add_css_class("nest-lazy-rows");
    list_.add_css_class(spacingClass);
    set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    set_overlay_scrolling(false);
    set_vexpand(true);
    set_child(list_);
}

void NestLazyRows::setLabel(const std::string& label) {
    NestAccessible::setLabel(list_, label);
}

NestLazyRows::~NestLazyRows() {
    // The idle handler captures `this`, so it must not outlive the object.
    growth_.disconnect();
    g_object_unref(rows_);
}

void NestLazyRows::setCount(unsigned count) {
    growth_.disconnect();
    target_ = count;
    const guint old = NestCountModel::count(rows_);
    // Only an empty list grows in steps: with 50 per turn and a count of 1000, 50 rows come now
    // and the idle handler adds the rest. A list that already holds rows, even one stopped halfway
    // through growing, is replaced in a single change.
    if (old == 0 && rowsPerTurn_ > 0 && count > rowsPerTurn_) {
        take(rowsPerTurn_);
        growth_ = Glib::signal_idle().connect([this] { return grow(); });
        return;
    }
    NestCountModel::change(rows_, 0, old, count);
}

void NestLazyRows::changeRows(unsigned position, unsigned removed, unsigned added) {
    // While the list still grows in steps, or given rows it does not hold, every row is bound anew.
    if (growth_.connected() || position + removed > NestCountModel::count(rows_)) {
        // Works from target_, as the model may still be short of it. The min keeps the unsigned
        // subtraction from wrapping: a target of 5 with 8 removed and 2 added gives 2.
        setCount(target_ - std::min(target_, removed) + added);
        return;
    }
    if (removed == 0 && added == 0) return;
    NestCountModel::change(rows_, position, removed, added);
    target_ = NestCountModel::count(rows_);
}

void NestLazyRows::growInSteps(unsigned rowsPerTurn) {
    rowsPerTurn_ = rowsPerTurn;
}

// Adds at the end, so the rows already held stay bound.
void NestLazyRows::take(unsigned rows) {
    NestCountModel::change(rows_, NestCountModel::count(rows_), 0, rows);
}

// One turn's step; answers whether another follows.
bool NestLazyRows::grow() {
    // Relies on the list binding new rows during the items-changed signal, so that built_ is up to
    // date right after take(). If 50 rows are taken and only 10 widgets made, the remaining rows
    // follow at once. A buildRow that answers null also counts as no widget and ends the stepping
    // early.
    const unsigned held = NestCountModel::count(rows_);
    const unsigned before = built_;
    const unsigned step = std::min(rowsPerTurn_, target_ - held);
    take(step);
    // Fewer widgets than rows: the list builds no more, and the rest cost next to nothing.
    if (built_ - before < step && NestCountModel::count(rows_) < target_)
        take(target_ - NestCountModel::count(rows_));
    return NestCountModel::count(rows_) < target_;
}

unsigned NestLazyRows::count() const {
    return NestCountModel::count(rows_);
}

void NestLazyRows::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                 int& minimumBaseline, int& naturalBaseline) const {
    Gtk::ScrolledWindow::measure_vfunc(orientation, forSize, minimum, natural, minimumBaseline,
                                       naturalBaseline);
    // The natural height already stops at the maximum given to fitRows, so the minimum does too.
    if (fitted_ && orientation == Gtk::Orientation::VERTICAL) minimum = natural;
}

void NestLazyRows::fitRows(int maximumHeight) {
    fitted_ = true;
    // Inside a scrolling column: its scrollbar over the rows instead of beside them.
    set_overlay_scrolling(true);
    set_vexpand(false);
    set_propagate_natural_height(true);
    set_max_content_height(maximumHeight);
}

}  // namespace glyphmere
