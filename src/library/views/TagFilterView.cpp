/*
 * Edits the library's tag query through two linked toggles, for matching all or any of the
 * included tags, and one dropdown per tag path. Each control computes a new query and hands it to
 * the library without changing the view's own state. The library's signal then schedules update(),
 * which sets the toggles and either refreshes the existing dropdowns or rebuilds the list. During
 * the toggle step updating_ is set, so the view's own changes are not taken for the user's.
 */
#include "library/views/TagFilterView.hpp"

#include "library/Library.hpp"
#include "library/views/LibrarySearchRules.hpp"
#include "library/views/LibraryToolStyle.hpp"

namespace glyphmere {

TagFilterView::TagFilterView(Library& library) : Gtk::Box(Gtk::Orientation::VERTICAL, 12), library_(library) {
    installLibraryToolStyle();
    set_name("library-tag-filter");
    set_margin(20);
    set_size_request(420, 400);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* title = Gtk::make_managed<Gtk::Label>("Tag filters");
    title->add_css_class("heading");
    title->set_hexpand(true);
    title->set_halign(Gtk::Align::START);
    header->append(*title);
    auto* clearButton = Gtk::make_managed<Gtk::Button>("Clear");
    clearButton->signal_clicked().connect([this] { clear(); });
    header->append(*clearButton);
    append(*header);

    auto* picker = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
    picker->add_css_class("linked");
    picker->set_halign(Gtk::Align::START);
    setAccessibleLabel(*picker, "Combine included tags");
    // Grouping makes the two buttons exclusive, so activating one releases the other.
    any_.set_group(all_);
    auto setMatchAll = [this](bool matchAll) {
        // Stops both the echo from update() and a write that would leave the query as it is.
        if (updating_ || library_.tagQuery().matchAll == matchAll) return;
        TagQuery query = library_.tagQuery();
        query.matchAll = matchAll;
        library_.setTagQuery(std::move(query));
    };
    // One click toggles both buttons of the group, so each handler acts only for the button that
    // became active; otherwise a click would ask for both modes.
    all_.signal_toggled().connect([this, setMatchAll] {
        if (all_.get_active()) setMatchAll(true);
    });
    any_.signal_toggled().connect([this, setMatchAll] {
        if (any_.get_active()) setMatchAll(false);
    });
    picker->append(all_);
    picker->append(any_);
    append(*picker);

    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    scroller->set_child(list_);
    append(*scroller);

    auto* footnote = Gtk::make_managed<Gtk::Label>(
        "Excluded tags always take precedence. Parent tags include descendants.");
    footnote->add_css_class("caption");
    footnote->add_css_class("dim-label");
    footnote->set_halign(Gtk::Align::START);
    footnote->set_wrap(true);
    append(*footnote);

    changed_ = library_.signalChanged().connect([this](LibraryProperty) { scheduleUpdate(); });
    update();
}

TagFilterView::~TagFilterView() {
    changed_.disconnect();
}

// The pointer belongs to the list's widgets and is good only until the next rebuild; a path that
// is not listed gives null.
NestDropdown<int>* TagFilterView::dropdown(const std::string& path) const {
    auto found = dropdowns_.find(path);
    return found == dropdowns_.end() ? nullptr : found->second;
}

// The choice is 0 for Any, 1 for Include and -1 for Exclude, the values given to the dropdowns in
// update(). Picking the present choice again gives an equal query and no write.
void TagFilterView::choose(const std::string& path, int choice) {
    const TagQuery query = TagFilterRules::choosing(library_.tagQuery(), path, choice);
    if (query != library_.tagQuery()) library_.setTagQuery(query);
}

void TagFilterView::clear() {
    library_.setTagQuery(TagFilterRules::cleared());
}

void TagFilterView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    std::weak_ptr<char> alive = alive_;
    // The delay merges a burst of signals into one update and lets a dropdown finish its own
    // callback before a rebuild can remove it.
    Glib::signal_idle().connect_once([this, alive] {
        if (!alive.expired()) update();
    });
}

void TagFilterView::update() {
    updatePending_ = false;
    updating_ = true;
    const TagQuery& query = library_.tagQuery();
    // Setting the two in turn can fire toggled more than once, which is why updating_ stays set
    // until both are done.
    all_.set_active(query.matchAll);
    any_.set_active(!query.matchAll);
    updating_ = false;

    // The rows depend on the stored tags and on the query, so a change in either may lead to a
    // rebuild.
    const auto rows = TagFilterRules::rows(LibrarySearchRules::storedTags(library_.pro().tags), query);
    // Keeping the widgets when the paths match saves the scroll position and any focus in the
    // list. After a switch from Any to Include with the same paths, only the selected option is
    // renewed.
    if (rows == rows_) {
        // The same rows: only their choices may have changed.
        for (const auto& [path, dropdown] : dropdowns_)
            dropdown->popup().update({{"Any", 0}, {"Include", 1}, {"Exclude", -1}},
                                     TagFilterRules::choice(query, path));
        return;
    }
    rows_ = rows;
    // The map holds bare pointers to managed widgets, so it is emptied before the rows that own
    // them are removed.
    dropdowns_.clear();
    while (Gtk::Widget* child = list_.get_first_child()) list_.remove(*child);
    for (const std::string& path : rows_) {
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        row->set_margin_top(4);
        row->set_margin_bottom(4);
        auto* label = Gtk::make_managed<Gtk::Label>(path);
        label->set_ellipsize(Pango::EllipsizeMode::END);
        label->set_single_line_mode(true);
        label->set_hexpand(true);
        label->set_halign(Gtk::Align::START);
        label->set_xalign(0);
        row->append(*label);
        // The callback takes its own copy of the path, since the loop variable refers into rows_,
        // which a later update replaces.
        auto* dropdown = Gtk::make_managed<NestDropdown<int>>(
            path, NestPopupSelection::Options<int>{{"Any", 0}, {"Include", 1}, {"Exclude", -1}},
            TagFilterRules::choice(query, path), [this, path](const int& choice) { choose(path, choice); },
            false);
        dropdown->set_size_request(110, -1);
        row->append(*dropdown);
        dropdowns_[path] = dropdown;
        list_.append(*row);
    }
}

}  // namespace glyphmere
