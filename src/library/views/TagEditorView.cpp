/*
 * Holds the text of the tag field and the last status message, and leaves parsing, labels and file
 * work to TagEditorRules. Buttons and file panels end in apply(), exportTo() or importFrom(),
 * which store the returned message in status_ and call update() directly. Typing and library
 * changes go through scheduleUpdate() instead. In both cases update() recomputes the labels, the
 * buttons' sensitivity and the list of rows from input_, status_ and the library.
 */
#include "library/views/TagEditorView.hpp"

#include "library/Library.hpp"
#include "library/tools/TagEditorRules.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "ui/FileChoosers.hpp"

namespace glyphmere {
namespace {

Gtk::Label& tagEditorCaption(const std::string& value) {
    auto* label = Gtk::make_managed<Gtk::Label>(value);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    return *label;
}

// An empty box that takes the spare width, so what is appended after it moves to the far end of
// the row.
Gtk::Widget& tagEditorSpacer() {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    return *space;
}

// A save or open panel that replies with the chosen file, and not at all when cancelled.
void chooseTagFile(Gtk::Widget& view, Gtk::FileChooser::Action action, const std::string& title,
                   const std::string& suggestedName, std::function<void(std::filesystem::path)> reply) {
    FileChoosers::Request chooser;
    chooser.title = title;
    chooser.action = action;
    // Any action other than SAVE is labelled as an import.
    chooser.accept = action == Gtk::FileChooser::Action::SAVE ? "Export" : "Import";
    chooser.currentName = suggestedName;
    // The root is looked up when the panel opens, because the view may not be in a window at
    // construction; outside a window the cast gives null.
    chooser.parent = dynamic_cast<Gtk::Window*>(view.get_root());
    FileChoosers::chooseFile(chooser,
                             [reply = std::move(reply)](std::optional<std::filesystem::path> chosen) {
                                 if (chosen) reply(*chosen);
                             });
}

}  // namespace

TagEditorView::TagEditorView(Library& library, std::string input, std::string status)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 16),
      library_(library),
      input_(std::move(input)),
      status_(std::move(status)) {
    installLibraryToolStyle();
    set_name("library-tags");
    set_margin(10);

    auto* scopeRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    scope_.set_halign(Gtk::Align::START);
    scopeRow->append(scope_);
    scopeRow->append(tagEditorSpacer());
    auto* visible = Gtk::make_managed<Gtk::Button>("Replace selection with visible");
    // These two buttons change only the library. The view follows when the library reports its
    // selection, through the handler connected at the end of this constructor.
    visible->signal_clicked().connect([this] { library_.selectVisibleFamilies(); });
    auto* clear = Gtk::make_managed<Gtk::Button>("Clear selection");
    clear->signal_clicked().connect([this] { library_.setSelectedFamilies({}); });
    scopeRow->append(*visible);
    scopeRow->append(*clear);
    append(*scopeRow);

    field_.set_placeholder_text("Tags separated by commas; use / for nested tags");
    setAccessibleLabel(field_, "Tags");
    // Set before the handler is connected, so the initial text does not schedule an update.
    field_.set_text(input_);
    field_.signal_changed().connect([this] {
        if (updating_) return;
        // input_ changes at once while labels and buttons wait for the idle turn, so apply() works
        // with the latest text even if it is called in between.
        input_ = field_.get_text();
        scheduleUpdate();
    });
    append(field_);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    add_.signal_clicked().connect([this] { apply(false); });
    remove_.signal_clicked().connect([this] { apply(true); });
    buttons->append(add_);
    buttons->append(remove_);
    buttons->append(tagEditorSpacer());
    auto* exportButton = Gtk::make_managed<Gtk::Button>("Export tag backup\u2026");
    exportButton->signal_clicked().connect([this] { backup(); });
    auto* importButton = Gtk::make_managed<Gtk::Button>("Import tag backup\u2026");
    importButton->signal_clicked().connect([this] { restore(); });
    buttons->append(*exportButton);
    buttons->append(*importButton);
    append(*buttons);

    statusLabel_.add_css_class("caption");
    statusLabel_.add_css_class("dim-label");
    statusLabel_.set_halign(Gtk::Align::START);
    statusLabel_.set_wrap(true);
    statusLabel_.set_name("tags-status");
    append(statusLabel_);

    rows_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    rows_.setLabel("Tags");
    // The list asks for rows by index, perhaps later than they were computed, so both callbacks
    // check the index against the current shown_. With three rows, index 3 gives an empty label
    // and no widget.
    rows_.rowLabel = [this](unsigned index) {
        return index < shown_.size() ? shown_[index].first : std::string();
    };
    rows_.buildRow = [this](unsigned index) -> Gtk::Widget* {
        if (index >= shown_.size()) return nullptr;
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
        row->add_css_class("library-tag-row");
        auto* name = Gtk::make_managed<Gtk::Label>(shown_[index].first);
        name->add_css_class("library-tool-name");
        name->set_ellipsize(Pango::EllipsizeMode::END);
        row->append(*name);
        row->append(tagEditorSpacer());
        auto* tags = Gtk::make_managed<Gtk::Label>(shown_[index].second);
        tags->add_css_class("dim-label");
        tags->set_ellipsize(Pango::EllipsizeMode::END);
        row->append(*tags);
        return row;
    };
    append(rows_);
    append(tagEditorCaption(
        "Select families using the circle on each card. Tags apply to every style in each selected "
        "family and survive family regrouping."));

    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty property) {
        // The properties that can change the scope line, the style count or the rows; others cause
        // no work here.
        if (property == LibraryProperty::selectedFamilies || property == LibraryProperty::families ||
            property == LibraryProperty::pro || property == LibraryProperty::selection ||
            property == LibraryProperty::search)
            scheduleUpdate();
    }));
    update();
}

TagEditorView::~TagEditorView() {
    // The handlers hold a bare this, so they must not stay connected to a library that lives on.
    for (auto& connection : connections_) connection.disconnect();
}

void TagEditorView::setInput(const std::string& input) {
    // Goes through the field rather than input_, so the visible text and input_ stay equal: the
    // field's changed handler copies the text over and schedules the refresh.
    field_.set_text(input);
}

void TagEditorView::apply(bool remove) {
    // Repeats the test behind the buttons' sensitivity, since apply() is public and the buttons
    // may lag behind the input by an idle turn. When it fails, the earlier status stays in place.
    if (!TagEditorRules::canApply(input_, library_.selectedFaces().size())) return;
    status_ = TagEditorRules::apply(library_, input_, remove);
    update();
}

void TagEditorView::backup() {
    chooseTagFile(*this, Gtk::FileChooser::Action::SAVE, "Export tag backup",
                  TagEditorRules::suggestedBackupName,
                  [this, alive = std::weak_ptr<char>(alive_)](const std::filesystem::path& file) {
                      if (!alive.expired()) exportTo(file);
                  });
}

void TagEditorView::exportTo(const std::filesystem::path& file) {
    // Success and failure alike are reported through the returned text, which update() puts under
    // the buttons.
    status_ = TagEditorRules::exportBackup(library_, file);
    update();
}

void TagEditorView::restore() {
    chooseTagFile(*this, Gtk::FileChooser::Action::OPEN, "Import tag backup", "",
                  [this, alive = std::weak_ptr<char>(alive_)](const std::filesystem::path& file) {
                      // As with the export, a reply that comes after the view's end is dropped and
                      // nothing is imported.
                      if (!alive.expired()) importFrom(file);
                  });
}

void TagEditorView::importFrom(const std::filesystem::path& file) {
    status_ = TagEditorRules::importBackup(library_, file);
    update();
}

void TagEditorView::scheduleUpdate() {
    // Passes the pending flag and the lifetime token to the shared helper, so this view needs no
    // idle callback of its own.
    scheduleIdleUpdate(updatePending_, alive_, [this] { update(); });
}

void TagEditorView::update() {
    // Counts faces, not families, and feeds both button labels as well as the test for whether
    // they can be pressed.
    const std::size_t styles = library_.selectedFaces().size();
    scope_.set_text(TagEditorRules::scopeLine(library_));
    add_.set_label(TagEditorRules::addLabel(styles));
    remove_.set_label(TagEditorRules::removeLabel(styles));
    const bool enabled = TagEditorRules::canApply(input_, styles);
    add_.set_sensitive(enabled);
    remove_.set_sensitive(enabled);
    statusLabel_.set_text(status_);
    // An empty message hides the label, so it takes no space until an action has reported
    // something. The message then stays through later refreshes until another action replaces it.
    statusLabel_.set_visible(!status_.empty());
    // The rows must be stored before the count is set, because the row callbacks read shown_.
    shown_ = TagEditorRules::rows(library_);
    rows_.setCount(static_cast<unsigned>(shown_.size()));
}

}  // namespace glyphmere
