/*
 * Lets the user pick styles, then group them under a family name or restore them, with
 * FamilyEditorRules deciding and this class holding state and widgets. The setters change a member
 * first (query_, name_, modifiedOnly_) and then ask for an idle update(), which filters the
 * catalogue into faces_ and gives rows_ the new count. rows_ calls back by index into faces_, so
 * the vector and the count have to change together. Ticking one row takes a shorter path that
 * refreshes labels and buttons only. selected_ holds face names, not indexes, so a choice survives
 * a change of filter even when its row disappears.
 */
#include "library/views/FamilyEditorView.hpp"

#include "library/Library.hpp"
#include "library/tools/FamilyEditorRules.hpp"
#include "library/views/LibraryToolStyle.hpp"

namespace glyphmere {
namespace {

// The label is managed, so the caller has to append it to a container, which then owns it.
// WORD_CHAR breaks between words and splits a word only when it is too long for a line.
Gtk::Label& familyEditorCaption(const std::string& value) {
    auto* label = Gtk::make_managed<Gtk::Label>(value);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    return *label;
}

}  // namespace

// The Library is held by reference and must outlive the view. The update() at the end fills faces_
// and the list, so faces() can be read as soon as construction is over.
FamilyEditorView::FamilyEditorView(Library& library, std::string query, std::set<std::string> selected,
                                   std::string name, bool modifiedOnly, std::string status)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      library_(library),
      query_(std::move(query)),
      selected_(std::move(selected)),
      name_(std::move(name)),
      modifiedOnly_(modifiedOnly),
      status_(std::move(status)) {
    installLibraryToolStyle();
    set_name("library-families");
    set_margin(10);

    auto* searchRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    // GTK 4.8's search entry takes its placeholder as a property (it is no GtkEntry).
    g_object_set(search_.gobj(), "placeholder-text", "Search fonts or families", nullptr);
    setAccessibleLabel(search_, "Search fonts or families");
    search_.set_hexpand(true);
    search_.set_text(query_);
    search_.signal_search_changed().connect([this] {
        if (!updating_) setQuery(search_.get_text());
    });
    // Set before the handler is connected, so the starting state does not come back as a toggle.
    modified_.set_active(modifiedOnly_);
    modified_.signal_toggled().connect([this] {
        if (!updating_) setModifiedOnly(modified_.get_active());
    });
    searchRow->append(search_);
    searchRow->append(modified_);
    append(*searchRow);

    auto* selectionRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    selectionRow->append(selection_);
    auto* results = Gtk::make_managed<Gtk::Button>("Select results");
    results->signal_clicked().connect([this] { selectResults(); });
    auto* clearButton = Gtk::make_managed<Gtk::Button>("Clear");
    clearButton->signal_clicked().connect([this] { clear(); });
    selectionRow->append(*results);
    selectionRow->append(*clearButton);
    append(*selectionRow);

    auto* groupRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    nameField_.set_placeholder_text("Family name to group selected styles under");
    setAccessibleLabel(nameField_, "Family name");
    nameField_.set_hexpand(true);
    nameField_.set_text(name_);
    nameField_.signal_changed().connect([this] {
        if (!updating_) setName(nameField_.get_text());
    });
    group_.signal_clicked().connect([this] { group(); });
    restore_.signal_clicked().connect([this] { restore(); });
    groupRow->append(nameField_);
    groupRow->append(group_);
    groupRow->append(restore_);
    append(*groupRow);

    statusLabel_.add_css_class("caption");
    statusLabel_.add_css_class("dim-label");
    statusLabel_.set_halign(Gtk::Align::START);
    statusLabel_.set_wrap(true);
    statusLabel_.set_name("families-status");
    append(statusLabel_);
    append(familyEditorCaption(
        "Group selected styles to merge families, or assign a subset to split a family. Font files "
        "are not modified."));

    rows_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    rows_.setLabel("Styles");
    // update() replaces faces_ before it passes on the new count, so an index can briefly lie past
    // the end. With 3 faces, index 3 gives an empty label here and no row in buildRow.
    rows_.rowLabel = [this](unsigned index) {
        return index < faces_.size() ? faces_[index].name : std::string();
    };
    rows_.buildRow = [this](unsigned index) -> Gtk::Widget* {
        if (index >= faces_.size()) return nullptr;
        const Face& face = faces_[index];
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
        row->add_css_class("library-face-row");
        auto* box = Gtk::make_managed<Gtk::CheckButton>();
        setAccessibleLabel(*box, face.name);
        // The tick is set before the toggled handler exists; otherwise building a chosen row would
        // call setChosen().
        box->set_active(selected_.contains(face.name));
        box->set_valign(Gtk::Align::CENTER);
        // The name is captured by copy because face refers into faces_, which the next update()
        // replaces while this row may still be on screen.
        box->signal_toggled().connect([this, box, name = face.name] { setChosen(name, box->get_active()); });
        row->append(*box);
        auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
        auto* title = Gtk::make_managed<Gtk::Label>(face.name);
        title->add_css_class("library-tool-name");
        title->set_halign(Gtk::Align::START);
        title->set_ellipsize(Pango::EllipsizeMode::END);
        column->append(*title);
        Gtk::Label& original = familyEditorCaption("Original: " + face.originalFamily + ", " + face.style);
        // Captions wrap by default; here a long original name is cut with an ellipsis instead,
        // which keeps it to one line.
        original.set_wrap(false);
        original.set_ellipsize(Pango::EllipsizeMode::END);
        column->append(original);
        column->set_hexpand(true);
        row->append(*column);
        auto* family = Gtk::make_managed<Gtk::Label>(FamilyEditorRules::currentFamily(library_, face));
        family->add_css_class("caption");
        family->set_valign(Gtk::Align::CENTER);
        row->append(*family);
        return row;
    };
    append(rows_);

    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::families || property == LibraryProperty::pro) scheduleUpdate();
    }));
    // The choice starts from the Library's selection each time the view is shown.
    signal_map().connect([this] {
        // Replaces whatever selected_ held, while the query, name, filter and status carry over.
        // update() runs directly, not at idle, so the list is already current when the view
        // appears.
        selected_ = FamilyEditorRules::names(library_.selectedFaces());
        update();
    });
    update();
}

FamilyEditorView::~FamilyEditorView() {
    // The Library can outlive this view and its handler captures a bare this, so the connection
    // has to be cut by hand.
    for (auto& connection : connections_) connection.disconnect();
}

// Serves both callers and typing. When the entry itself reports the change, the texts already
// match and set_text is skipped, which keeps the cursor in place and ends the round trip. From
// code, setQuery("serif") fills the entry, whose signal comes back with "serif" and finds nothing
// to write.
void FamilyEditorView::setQuery(const std::string& query) {
    query_ = query;
    if (std::string(search_.get_text()) != query) search_.set_text(query);
    scheduleUpdate();
}

// The same comparison as in setQuery() stops the entry's changed signal from looping. name_ is
// current at once, but the group button follows only at the next update().
void FamilyEditorView::setName(const std::string& name) {
    name_ = name;
    if (std::string(nameField_.get_text()) != name) nameField_.set_text(name);
    scheduleUpdate();
}

// The check button is not touched here; update() brings it in line with modifiedOnly_.
void FamilyEditorView::setModifiedOnly(bool modifiedOnly) {
    modifiedOnly_ = modifiedOnly;
    scheduleUpdate();
}

// Choosing a chosen face or dropping an absent one changes nothing, since selected_ is a set.
void FamilyEditorView::setChosen(const std::string& face, bool chosen) {
    if (chosen)
        selected_.insert(face);
    else
        selected_.erase(face);
    // The row list stays: only the counts and buttons change.
    refreshControls();
}

// Needs selected_, name_ and faces_ to be up to date. It ends by clearing updating_, so a caller
// must not rely on the flag still being set afterwards.
void FamilyEditorView::refreshControls() {
    updating_ = true;
    selection_.set_text(FamilyEditorRules::selectionLine(selected_, faces_));
    group_.set_label(FamilyEditorRules::groupLabel(selected_.size()));
    restore_.set_label(FamilyEditorRules::restoreLabel(selected_.size()));
    group_.set_sensitive(FamilyEditorRules::canGroup(selected_, name_));
    restore_.set_sensitive(!selected_.empty());
    updating_ = false;
}

// Replaces the choice instead of adding to it: with 5 styles chosen and 3 other styles listed,
// only those 3 remain chosen.
void FamilyEditorView::selectResults() {
    selected_ = FamilyEditorRules::names(faces_);
    scheduleUpdate();
}

void FamilyEditorView::clear() {
    selected_.clear();
    scheduleUpdate();
}

// Checked again here because the method is public and the button's state can lag behind name_. A
// refused call leaves status_ as it was, and the choice is kept after grouping.
void FamilyEditorView::group() {
    if (!FamilyEditorRules::canGroup(selected_, name_)) return;
    status_ = FamilyEditorRules::group(library_, selected_, name_);
    scheduleUpdate();
}

void FamilyEditorView::restore() {
    if (selected_.empty()) return;
    status_ = FamilyEditorRules::restore(library_, selected_);
    scheduleUpdate();
}

void FamilyEditorView::scheduleUpdate() {
    scheduleIdleUpdate(updatePending_, alive_, [this] { update(); });
}

// Order matters: faces_ is filtered first, because the selection line and the row callbacks read
// it, and setCount() comes last. updating_ keeps the check button's handler from taking this
// change for the user's and scheduling another update.
void FamilyEditorView::update() {
    faces_ = FamilyEditorRules::faces(library_, query_, modifiedOnly_);
    updating_ = true;
    if (modified_.get_active() != modifiedOnly_) modified_.set_active(modifiedOnly_);
    updating_ = false;
    refreshControls();
    statusLabel_.set_text(status_);
    statusLabel_.set_visible(!status_.empty());
    rows_.setCount(static_cast<unsigned>(faces_.size()));
}

}  // namespace glyphmere
