/*
 * Shows the faces the library offers under the session's search text, collection and category, and
 * applies the chosen one to the edited style. The controls write to the session or the editor and
 * do not touch the list themselves; change signals from the session and the library lead to
 * refresh(), which reads everything back. While the picker is not mapped, a change just marks it
 * stale. StudioFontPickerList keeps the model's items stable between refreshes, and the list view
 * reuses a set of Row widgets, so whatever a row shows must be set again on each bind.
 */
#include "spaces/views/StudioFontPickerView.hpp"

#include <algorithm>

#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioFontPicker.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioLibraryViews.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// The list's own row background and padding are removed, so that the button inside draws the whole
// row. The tint of the current face comes after the plain one and overrides it.
constexpr const char* fontPickerStyleSheet = R"css(
.studio-font-picker { background-color: @theme_bg_color; }
button.studio-face-row { padding: 12px; border-radius: 8px; background-color: alpha(currentColor, 0.025); }
button.studio-face-row.current { background-color: alpha(@theme_selected_bg_color, 0.12); }
listview.studio-face-list, listview.studio-face-list > row { background: none; padding: 0; }
listview.studio-face-list > row { margin-bottom: 2px; }
)css";

NestPopupSelection::Options<std::string> popupOptions(const StudioFontPicker::Options& options) {
    NestPopupSelection::Options<std::string> result;
    for (const auto& [label, value] : options) result.emplace_back(label, value);
    return result;
}

}  // namespace

// The list model.

Glib::RefPtr<StudioFontPickerList::Item> StudioFontPickerList::Item::create(StudioFaceEntry face) {
    // The RefPtr takes over the reference the new object starts with, adding none.
    return Glib::make_refptr_for_instance(new Item(std::move(face)));
}

StudioFontPickerList::StudioFontPickerList() : store_(Gio::ListStore<Glib::Object>::create()) {}

// Items are cached by face name and outlive a narrower list. Going from A, B, C to B and back to
// A, B, C therefore uses the same three objects again, and new ones are made just for unknown or
// changed faces. Faces that are no longer offered stay in the cache.
void StudioFontPickerList::show(std::vector<StudioFaceEntry> faces) {
    const auto same = [](const StudioFaceEntry& face, const Glib::RefPtr<Item>& item) {
        return item->face() == face;
    };
    // With both end iterators given, std::equal also compares the lengths. An unchanged list
    // leaves the store alone, so the view gets no change signal and its rows are not bound again.
    if (std::equal(faces.begin(), faces.end(), shown_.begin(), shown_.end(), same)) return;
    std::vector<Glib::RefPtr<Glib::Object>> items;
    std::vector<Glib::RefPtr<Item>> shown;
    items.reserve(faces.size());
    shown.reserve(faces.size());
    items_.reserve(faces.size());
    for (StudioFaceEntry& face : faces) {
        auto found = items_.find(face.name);
        if (found == items_.end() || !(found->second->face() == face)) {
            // emplace() does not replace an existing key, so the outdated item has to go first. A
            // list that still shows it holds its own reference.
            if (found != items_.end()) items_.erase(found);
            Glib::RefPtr<Item> item = Item::create(std::move(face));
            // The key is read from the item because face has been moved from by now.
            found = items_.emplace(item->face().name, item).first;
        }
        items.push_back(found->second);
        shown.push_back(found->second);
    }
    // A single splice replaces the whole content with one change signal, instead of one for each
    // face.
    store_->splice(0, store_->get_n_items(), items);
    shown_ = std::move(shown);
}

// One row: a plain button over the family and style line and the preview.
class StudioFontPickerView::Row : public Gtk::Button {
public:
    // Builds the widgets without any face; show() fills them in. The preview comes from the
    // library views when there are some, otherwise a wrapping label takes its place.
    explicit Row(StudioLibraryViews* views)
        : column_(Gtk::Orientation::VERTICAL, 6), line_(Gtk::Orientation::HORIZONTAL, 6) {
        add_css_class("studio-face-row");
        set_has_frame(false);
        set_hexpand(true);
        title_.add_css_class("studio-caption");
        title_.set_xalign(0);
        title_.set_ellipsize(Pango::EllipsizeMode::END);
        title_.set_hexpand(true);
        check_.set_from_icon_name(StudioSymbolIcons::iconName("checkmark"));
        check_.set_pixel_size(12);
        line_.append(title_);
        line_.append(check_);
        column_.append(line_);
        preview_ = views ? views->makeFacePreview() : nullptr;
        if (!preview_) {
            auto* label = Gtk::make_managed<Gtk::Label>();
            label->set_wrap(true);
            label->set_xalign(0);
            preview_ = label;
        }
        // The preview takes no pointer events, so a click on it reaches the button around it.
        preview_->set_can_target(false);
        // The minimum height keeps rows with small or still empty previews from collapsing.
        preview_->set_size_request(-1, 38);
        preview_->set_hexpand(true);
        column_.append(*preview_);
        set_child(column_);
    }

    // Also used to restyle a row in place, where refresh() passes the row's own face: the
    // assignment below then has the same object on both sides and must leave it unchanged. Since
    // rows are reused, the check mark and the style class are set or taken away explicitly,
    // otherwise a row that once showed the current face would stay tinted.
    void show(const StudioFaceEntry& face, bool current, const std::string& sample,
              StudioLibraryViews* views) {
        name = face.name;
        this->face = face;
        title_.set_text(face.originalFamily + ", " + face.style);
        check_.set_visible(current);
        if (current)
            add_css_class("current");
        else
            remove_css_class("current");
        // Without library views the sample appears in the label's normal font, not in the face
        // itself.
        if (views)
            views->showFacePreview(*preview_, face.name, sample, StudioFontPicker::previewSize);
        else if (auto* label = dynamic_cast<Gtk::Label*>(preview_))
            label->set_text(sample);
        NestAccessible::setLabel(*this, face.originalFamily + ", " + face.style);
    }

    // Read at click time, by refresh() and by row(). It is empty until the first bind and keeps
    // the last face's name after an unbind.
    std::string name;
    StudioFaceEntry face;
    // True between bind and unbind, that is, while the list uses this row for an item.
    bool bound = false;

private:
    Gtk::Box column_;
    Gtk::Box line_;
    Gtk::Label title_;
    Gtk::Image check_;
    Gtk::Widget* preview_ = nullptr;
};

// The editor is kept by reference and must outlive the picker; views may be null. The widgets are
// built and connected first, and the refresh() at the end fills in the texts, visibility and
// faces.
StudioFontPickerView::StudioFontPickerView(TypeBoardEditorModel& editor, StudioLibraryViews* views)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8), editor_(editor), views_(views) {
    static bool installed = false;
    installStyleSheet(installed, fontPickerStyleSheet);
    StudioInspectorStyle::install();
    set_name("spaces-font-picker");
    add_css_class("studio-font-picker");
    set_size_request(StudioFontPicker::width, StudioFontPicker::height);
    set_margin(18);
    StudioEditorSession& session = editor_.editorSession();

    // Header.
    header_.add_css_class("heading");
    header_.set_xalign(0);
    header_.set_hexpand(true);
    header_.set_ellipsize(Pango::EllipsizeMode::END);
    headerRow_.append(header_);
    // The picker does not hide itself: it changes the session's flag and leaves the closing to
    // whoever follows that flag.
    done_.signal_clicked().connect([this] { editor_.editorSession().setShowFontPicker(false); });
    headerRow_.append(done_);
    append(headerRow_);

    // Search.
    search_.set_placeholder_text(StudioFontPicker::searchPlaceholder);
    search_.set_icon_from_icon_name("system-search-symbolic");
    search_.set_name("spaces-font-search");
    NestAccessible::setLabel(search_, "Search fonts");
    search_.signal_changed().connect([this] {
        // refresh() sets this text from the session, which emits the same signal as typing does.
        // Without the check, that text would be written straight back to the session.
        if (updating_) return;
        editor_.editorSession().setFontSearch(search_.get_text());
    });
    append(search_);

    // Filters.
    shownCollections_ = editor_.library().collectionNames();
    // The callbacks of both dropdowns just store the value in the session. The face list follows
    // through the refresh that the session's change signal schedules.
    collection_ = std::make_unique<NestDropdown<std::string>>(
        "Collection", popupOptions(StudioFontPicker::collectionOptions(shownCollections_)),
        session.fontCollection(), [this](const std::string& value) {
            if (!updating_) editor_.editorSession().setFontCollection(value);
        });
    category_ = std::make_unique<NestDropdown<std::string>>(
        "Category", popupOptions(StudioFontPicker::categoryOptions()), session.fontCategory(),
        [this](const std::string& value) {
            if (!updating_) editor_.editorSession().setFontCategory(value);
        });
    filters_.append(*collection_);
    filters_.append(*category_);
    append(filters_);

    // Count and "Clear filters".
    count_.add_css_class("studio-caption");
    count_.add_css_class("dim-label");
    count_.set_xalign(0);
    count_.set_hexpand(true);
    count_.set_name("spaces-font-count");
    countRow_.append(count_);
    clear_.add_css_class("studio-caption");
    clear_.set_has_frame(false);
    clear_.signal_clicked().connect([this] { StudioFontPicker::clearFilters(editor_.editorSession()); });
    countRow_.append(clear_);
    append(countRow_);

    // Rediscovery.
    auto* discovery = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    discovery->append(*StudioInspectorStyle::symbol("shuffle", 14));
    discovery->append(*Gtk::make_managed<Gtk::Label>(StudioFontPicker::discoveryTitle));
    discovery_.set_child(*discovery);
    discovery_.set_has_frame(false);
    discovery_.set_halign(Gtk::Align::START);
    NestAccessible::setLabel(discovery_, StudioFontPicker::discoveryTitle);
    discovery_.signal_clicked().connect([this] { StudioFontPicker::chooseDiscoveryFont(editor_); });
    append(discovery_);

    // The board's candidates.
    candidates_.set_popover(candidatePopover_);
    // The popover has no content yet; rebuildCandidates() fills it and decides whether the button
    // is shown.
    candidates_.set_halign(Gtk::Align::START);
    candidates_.set_name("spaces-font-candidates");
    append(candidates_);

    // Loading.
    loading_.append(spinner_);
    loading_.append(*StudioInspectorStyle::caption(StudioFontPicker::loadingText));
    loading_.set_hexpand(true);
    append(loading_);

    // The face list.
    empty_.set_text(StudioFontPicker::emptyText);
    empty_.add_css_class("dim-label");
    empty_.set_wrap(true);
    empty_.set_justify(Gtk::Justification::CENTER);
    empty_.set_margin(20);
    empty_.set_hexpand(true);
    listColumn_.append(empty_);
    auto factory = Gtk::SignalListItemFactory::create();
    factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        // The button in the row handles clicks and keys, so the list item itself must not be
        // activated or selected as well.
        item->set_activatable(false);
        item->set_selectable(false);
        auto* row = Gtk::make_managed<Row>(views_);
        // The handler belongs to the row, not to a face, because the list binds the same row to
        // other items as it scrolls. It therefore looks up the name when clicked.
        row->signal_clicked().connect([this, row] {
            // A copy is passed because choosing a font can cause this row to be shown for another
            // face, which overwrites the name while it is still in use.
            if (!row->name.empty()) StudioFontPicker::chooseFont(editor_, std::string(row->name));
        });
        item->set_child(*row);
    });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = dynamic_cast<Row*>(item->get_child());
        auto data = std::dynamic_pointer_cast<StudioFontPickerList::Item>(item->get_item());
        if (!row || !data) return;
        row->name = data->face().name;
        row->bound = true;
        // Uses the stored current_ and sample_, so these must be up to date before the model
        // changes; refresh() keeps to that order.
        row->show(data->face(), data->face().name == current_, sample_, views_);
        // rows_ holds just the bound rows. They are what refresh() restyles and what row()
        // searches.
        rows_.push_back(row);
    });
    factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* row = dynamic_cast<Row*>(item->get_child());
        // Removed before the row can be reused or destroyed, so that no pointer to it is left
        // behind. A null row matches nothing here.
        rows_.erase(std::remove(rows_.begin(), rows_.end(), row), rows_.end());
        if (row) row->bound = false;
    });
    list_.set_factory(factory);
    // The list has no selection of its own; the current face is marked by the row's style class
    // instead.
    list_.set_model(Gtk::NoSelection::create(faces_.store()));
    list_.add_css_class("studio-face-list");
    list_.set_vexpand(true);
    // Without horizontal scrolling the rows keep to the list's width, and long titles end in an
    // ellipsis.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    scroller_.set_vexpand(true);
    scroller_.set_child(list_);
    listColumn_.append(scroller_);
    listColumn_.set_vexpand(true);
    append(listColumn_);

    // Escape closes the picker wherever the focus is in it.
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the picker sees the key before the focused child does, so the search
    // entry cannot use up Escape first. Other keys return false and travel on.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) {
            if (keyval != GDK_KEY_Escape) return false;
            editor_.editorSession().setShowFontPicker(false);
            return true;
        },
        false);
    add_controller(keys);

    // Both sources go through scheduleRefresh(), so a choice that changes the session and the
    // library together costs one refresh.
    sessionChanged_ = session.signalDidChange().connect([this] { scheduleRefresh(); });
    libraryChanged_ = editor_.library().watchChanges([this] { scheduleRefresh(); });
    // Changes while the picker is closed are shown as it opens.
    signal_map().connect([this] {
        // Runs refresh() directly rather than on idle, so the picker does not appear with outdated
        // contents first.
        if (stale_) refresh();
    });
    refresh();
}

StudioFontPickerView::~StudioFontPickerView() {
    // The handlers capture this and the session and library can outlive the view, so none of them
    // may stay connected.
    pending_.disconnect();
    sessionChanged_.disconnect();
    libraryChanged_.disconnect();
}

// A closed picker does no work however many changes arrive: ten of them set the flag ten times and
// cause one refresh on the next map. A mapped picker queues a single idle callback and drops
// further requests until it has run.
void StudioFontPickerView::scheduleRefresh() {
    if (!get_mapped()) {
        stale_ = true;
        return;
    }
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        refresh();
        return false;
    });
}

void StudioFontPickerView::focusSearch() {
    search_.grab_focus();
    // Taking the focus selects the entry's text; moving the cursor to the end drops that
    // selection, so typing adds to the search instead of replacing it.
    search_.set_position(-1);
}

bool StudioFontPickerView::searchFocused() const {
    // The keyboard focus of an entry lies on its inner text widget, so asking the entry itself
    // would give false. The cast is needed because the GTK call takes a non-const pointer.
    GtkEditable* text = gtk_editable_get_delegate(GTK_EDITABLE(const_cast<GtkEntry*>(search_.gobj())));
    return text && gtk_widget_is_focus(GTK_WIDGET(text));
}

void StudioFontPickerView::refresh() {
    // When called directly, this drops a refresh that is still queued, as its work is done here.
    pending_.disconnect();
    stale_ = false;
    StudioEditorSession& session = editor_.editorSession();
    StudioEditorLibrary& library = editor_.library();
    // Covers just the updates of the entry and the dropdowns, whose callbacks would otherwise
    // write the values back into the session.
    updating_ = true;
    header_.set_text(StudioFontPicker::header(editor_));
    // Setting an equal text would still move the cursor, which would disturb someone typing in the
    // search.
    if (std::string(search_.get_text()) != session.fontSearch()) search_.set_text(session.fontSearch());
    std::vector<std::string> collections = library.collectionNames();
    if (collections != shownCollections_) shownCollections_ = std::move(collections);
    collection_->popup().update(popupOptions(StudioFontPicker::collectionOptions(shownCollections_)),
                                session.fontCollection());
    category_->popup().update(popupOptions(StudioFontPicker::categoryOptions()), session.fontCategory());
    updating_ = false;

    std::vector<StudioFaceEntry> faces =
        library.offeredFaceEntries(session.fontCollection(), session.fontCategory(), session.fontSearch());
    count_.set_text(StudioFontPicker::countText(faces.size()));
    clear_.set_visible(StudioFontPicker::filterActive(session));
    discovery_.set_sensitive(!faces.empty());
    // The spinner appears only while there is nothing to list; faces that are already known stay
    // visible while loading goes on.
    const bool loading = library.loading() && faces.empty();
    loading_.set_visible(loading);
    spinner_.set_spinning(loading);
    empty_.set_visible(faces.empty());
    rebuildCandidates();

    const TypeStyle style = editor_.style();
    const std::string sample = StudioFontPicker::sampleText(style);
    // Rows whose items stay in the model get no new bind, so a change of sample or current font
    // has to be brought to them by hand. Choosing font B while A is current, for example, usually
    // leaves the face list equal: show() returns early, and the loop below moves the mark from A
    // to B.
    const bool restyle = sample != sample_ || style.fontName != current_;
    sample_ = sample;
    current_ = style.fontName;
    // Comes after current_ and sample_ are set, since new rows are bound with them, and after the
    // last use of faces, which is moved away here.
    faces_.show(std::move(faces));
    if (restyle)
        for (Row* row : rows_)
            if (row->bound) row->show(row->face, row->name == current_, sample_, views_);
}

// The menu's items are made again only when the board's candidates differ from those shown last.
// The label is set either way, as the title can change while the names stay the same. While there
// is no title the button is hidden and the old items are kept for later.
void StudioFontPickerView::rebuildCandidates() {
    const TypeBoard& board = editor_.board();
    const std::optional<std::string> title = StudioFontPicker::candidateMenuTitle(board);
    candidates_.set_visible(title.has_value());
    if (!title || board.candidates == shownCandidates_) {
        if (title) candidates_.set_label(*title);
        return;
    }
    shownCandidates_ = board.candidates;
    candidates_.set_label(*title);
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    for (const std::string& name : shownCandidates_) {
        auto* button = Gtk::make_managed<Gtk::Button>(name);
        button->set_has_frame(false);
        if (auto* label = dynamic_cast<Gtk::Label*>(button->get_child())) label->set_xalign(0);
        // The name is captured by value, because shownCandidates_ is replaced when the board's
        // candidates change.
        button->signal_clicked().connect([this, name] {
            candidatePopover_.popdown();
            StudioFontPicker::chooseFont(editor_, name);
        });
        items->append(*button);
    }
    // Replaces the previous box, which goes away together with its buttons and their handlers.
    candidatePopover_.set_child(*items);
}

// Finds a face only while the list has a row bound to it. One that is offered but scrolled far out
// of view gives nullptr, as does an unknown name.
Gtk::Button* StudioFontPickerView::row(const std::string& postScriptName) const {
    for (Row* row : rows_)
        if (row->bound && row->name == postScriptName) return row;
    return nullptr;
}

}  // namespace glyphmere
