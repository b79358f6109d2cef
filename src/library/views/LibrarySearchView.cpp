/*
 * Keeps two entries, a filter panel and the Library's search text in step. The Library holds the
 * text: edits and token clicks go to setSearch(), and its change signal brings them back through
 * scheduleUpdate() to update(), which writes the widgets. The open state and the filter mode live
 * here and take the same way. While update() runs, updating_ is set so that handlers can tell its
 * writes from the user's. All of this relies on running in the GTK main loop.
 */
#include "library/views/LibrarySearchView.hpp"

#include "library/Library.hpp"
#include "library/browse/FontSearchQuery.hpp"
#include "library/catalog/WritingSystem.hpp"
#include "library/views/LibrarySearchRules.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "platform/OpenType.hpp"
#include "ui/NestControls.hpp"

namespace glyphmere {
namespace {

Gtk::Label& searchHeading(const std::string& text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption-heading");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    return *label;
}

Gtk::Label& searchCaption(const std::string& text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    label->add_css_class("dim-label");
    label->set_halign(Gtk::Align::START);
    // The alignment above places the label in its parent; this one places the text within the
    // label's own width.
    label->set_xalign(0);
    label->set_wrap(true);
    return *label;
}

// Each tag becomes one button of the panel, in this order; the tag itself goes into the search
// value, as in "feature/lnum".
const std::vector<std::string> featureTags{"lnum", "onum", "tnum", "pnum", "liga",
                                           "dlig", "smcp", "frac", "sups", "kern"};

}  // namespace

// The library is kept by reference and must outlive the view.
LibrarySearchView::LibrarySearchView(Library& library)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6), library_(library) {
    installLibraryToolStyle();
    set_name("library-search");
    add_css_class("library-search-row");

    auto* glass = Gtk::make_managed<Gtk::Image>();
    glass->set_from_icon_name("system-search-symbolic");
    glass->add_css_class("dim-label");
    append(*glass);

    field_.set_has_frame(false);
    field_.set_placeholder_text("Search fonts");
    field_.set_hexpand(true);
    setAccessibleLabel(field_, "Search fonts or tags");
    // The panel's entry shares this handler, so typing in either one reaches the Library, and
    // update() copies the text to the other.
    field_.signal_changed().connect([this] { searchEdited(field_); });
    field_.signal_activate().connect([this] { setSuggestions(false); });
    append(field_);

    clear_.set_icon_name("edit-clear-symbolic");
    clear_.add_css_class("flat");
    clear_.set_size_request(28, 28);
    clear_.set_tooltip_text("Clear search");
    setAccessibleLabel(clear_, "Clear font search");
    // Only the Library is changed here; both entries are emptied by the update that its signal
    // schedules.
    clear_.signal_clicked().connect([this] { library_.setSearch(""); });
    append(clear_);

    tagButton_.set_icon_name("user-bookmarks-symbolic");
    tagButton_.add_css_class("flat");
    tagButton_.set_size_request(28, 28);
    tagButton_.set_tooltip_text("Search tags and font properties");
    setAccessibleLabel(tagButton_, "Search tags and font properties");
    tagButton_.signal_clicked().connect([this] { setSuggestions(!suggestions_); });
    append(tagButton_);

    popover_.set_parent(tagButton_);
    popover_.set_position(Gtk::PositionType::TOP);
    // The panel takes the pointer while it is open: clicks and wheel steps on its tokens are its
    // own, and a click outside closes it without reaching what lies beneath. Typing goes on in
    // its own search field, and goes back to the search row's field when it closes.
    popover_.set_autohide(true);
    popover_.set_child(makePanel());
    keepFocusOutOfClosedPopovers();
    returnFocusFromPopover(popover_, field_);
    // A click outside closes the popover without passing through setSuggestions(), so the state
    // has to follow here. Otherwise the next update would open the panel again.
    popover_.signal_closed().connect([this] {
        if (!updating_) setSuggestions(false);
        // Nothing of the window has the focus (the panel's focused control went with it): the
        // field takes it too.
        Gtk::Root* root = get_root();
        if (root && !liveFocus(*root)) {
            field_.grab_focus_without_selecting();
            // A position of -1 puts the cursor after the last character, ready for more typing.
            field_.set_position(-1);
        }
    });

    // The search text and the stored tags are the Library values shown here, so other changes need
    // no update.
    changed_ = library_.signalChanged().connect([this](LibraryProperty property) {
        if (property == LibraryProperty::search || property == LibraryProperty::pro) scheduleUpdate();
    });
    // Fills the widgets at once, because no change signal has arrived yet.
    update();
}

// The handler captures this and must not be called after the view is gone. The popover was
// attached with set_parent(), so it has to be detached by hand before its parent button is
// destroyed.
LibrarySearchView::~LibrarySearchView() {
    changed_.disconnect();
    popover_.unparent();
}

// Builds the fixed frame of the panel once. The filters go into blocks_, which stays empty until
// the panel is first opened.
Gtk::Widget& LibrarySearchView::makePanel() {
    auto* panel = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 14);
    panel->set_name("library-search-panel");
    panel->set_margin(18);
    // The margin of 18 on both sides takes 36, so a content size of 424 by 554 fills 460 by 590.
    panel->set_size_request(460 - 36, 590 - 36);

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* title = Gtk::make_managed<Gtk::Label>("Search filters");
    title->add_css_class("heading");
    title->set_hexpand(true);
    title->set_halign(Gtk::Align::START);
    header->append(*title);
    auto* done = Gtk::make_managed<Gtk::Button>("Done");
    done->signal_clicked().connect([this] { setSuggestions(false); });
    header->append(*done);
    panel->append(*header);

    panelField_.set_placeholder_text("Search fonts or #tags");
    panelField_.signal_changed().connect([this] { searchEdited(panelField_); });
    panelField_.signal_activate().connect([this] { setSuggestions(false); });
    panel->append(panelField_);

    Gtk::Box& mode = linkedTogglePair(include_, excludeToggle_, "Filter mode", updating_,
                                      [this](bool exclude) { setExclude(exclude); });
    mode.set_halign(Gtk::Align::START);
    panel->append(mode);

    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller->set_vexpand(true);
    scroller->set_child(blocks_);
    panel->append(*scroller);
    return *panel;
}

// The tooltip shows the token for the mode at build time, while a click reads the mode again in
// add(). The two agree because a change of mode rebuilds the blocks.
Gtk::Widget& LibrarySearchView::preset(const std::string& title, const std::string& value) {
    auto* button = Gtk::make_managed<Gtk::Button>(title);
    button->set_tooltip_text(FontSearchQuery::token("glyphmere/" + value, exclude_));
    button->signal_clicked().connect([this, value] { add("glyphmere/" + value); });
    return *button;
}

Gtk::Widget& LibrarySearchView::presetRow(const std::vector<std::pair<std::string, std::string>>& presets) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    for (const auto& [title, value] : presets) row->append(preset(title, value));
    return *row;
}

void LibrarySearchView::add(const std::string& name) {
    // The new text is worked out from the Library's search, not from an entry, so it does not
    // matter which entry was typed in.
    const std::string search = LibrarySearchRules::insertingToken(library_.search(), name, exclude_);
    setSuggestions(false);
    library_.setSearch(search);
}

// Records the wish only; the popover itself is opened or closed in update(). The early return lets
// the popover's closed handler call this again without scheduling anything.
void LibrarySearchView::setSuggestions(bool shown) {
    if (shown == suggestions_) return;
    suggestions_ = shown;
    scheduleUpdate();
}

void LibrarySearchView::setExclude(bool exclude) {
    if (exclude == exclude_) return;
    exclude_ = exclude;
    scheduleUpdate();
}

// Tells what the last build of the blocks showed, so it is false before the panel has been opened
// for the first time.
bool LibrarySearchView::tagHintShown() const {
    return hint_ != nullptr;
}

void LibrarySearchView::searchEdited(Gtk::Entry& entry) {
    // Text set by update() also emits the changed signal and must not be taken for typing.
    if (updating_) return;
    const std::string text = entry.get_text();
    if (text == library_.search()) return;
    library_.setSearch(text);
    // Typing "#" opens the panel in inclusion mode, and a "!" right after it switches to
    // exclusion. Text with any other ending leaves the panel as it is, so it stays open while a
    // tag name is typed.
    if (auto mode = LibrarySearchRules::typedTokenMode(text)) {
        exclude_ = *mode;
        suggestions_ = true;
        scheduleUpdate();
    }
}

// Folds several requests into one update that runs when the main loop is idle. Widgets are
// therefore not replaced inside the signal handler of a button that is among them.
void LibrarySearchView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // The idle callback holds a plain this and may run after the view was destroyed. alive_ dies
    // with the view, so the expired weak pointer stops the call.
    std::weak_ptr<char> alive = alive_;
    Glib::signal_idle().connect_once([this, alive] {
        if (!alive.expired()) update();
    });
}

void LibrarySearchView::update() {
    // Cleared first, so that a request made during this update schedules another one.
    updatePending_ = false;
    updating_ = true;
    const std::string& search = library_.search();
    // Setting equal text again would disturb the cursor in the entry being typed in, so only an
    // entry that differs is written.
    for (Gtk::Entry* entry : {&field_, &panelField_})
        if (std::string(entry->get_text()) != search) entry->set_text(search);
    clear_.set_visible(!search.empty());
    setAccessibleValue(tagButton_, suggestions_ ? "Open" : "Closed");
    include_.set_active(!exclude_);
    excludeToggle_.set_active(exclude_);
    // The panel's blocks are built when it is shown.
    if (suggestions_) rebuildBlocks();
    // popup() and the move of the focus happen only on opening; later updates with the panel open
    // leave the focus where the user put it.
    if (suggestions_ && !popover_.get_visible()) {
        popover_.popup();
        // The keyboard follows into the panel's field, the text typed so far kept.
        panelField_.grab_focus_without_selecting();
        panelField_.set_position(-1);
    }
    if (!suggestions_ && popover_.get_visible()) popover_.popdown();
    updating_ = false;
}

// Rebuilds the panel's filters when the mode or the offered tags changed, and otherwise keeps the
// present widgets.
void LibrarySearchView::rebuildBlocks() {
    const std::vector<std::string> allTags = LibrarySearchRules::storedTags(library_.pro().tags);
    const std::vector<std::string> tags = LibrarySearchRules::tagSuggestions(allTags, library_.search());
    // The key joins the mode and the offered tags: excluding with the tags "sans" and "serif"
    // gives "!\nsans\nserif". Search text that leads to the same tags gives the same key and costs
    // no rebuild.
    std::string key = exclude_ ? "!" : "+";
    for (const std::string& tag : tags) key += "\n" + tag;
    // The hint depends on whether tags are stored at all, not on whether some match, so that case
    // adds its own part to the key.
    if (allTags.empty()) key += "\nnone";
    if (key == builtFor_) return;
    builtFor_ = key;

    while (Gtk::Widget* child = blocks_.get_first_child()) blocks_.remove(*child);
    blocks_.append(presetRow(
        {{"User fonts", "user"}, {"Active", "active"}, {"Tagged", "tagged"}, {"Variable", "variable"}}));
    blocks_.append(searchHeading("Tags"));
    tagTokens_.clear();
    auto* tagList = Gtk::make_managed<Gtk::FlowBox>();
    tagList->set_selection_mode(Gtk::SelectionMode::NONE);
    tagList->set_max_children_per_line(4);
    for (const std::string& tag : tags) {
        const std::string token = FontSearchQuery::token(tag, exclude_);
        auto* button = Gtk::make_managed<Gtk::Button>(token);
        button->add_css_class("flat");
        button->add_css_class(exclude_ ? "nest-exclusion" : "nest-accent");
        button->set_margin_top(4);
        button->set_margin_bottom(4);
        button->set_halign(Gtk::Align::START);
        // The button carries the token as its label but passes the plain tag, because add() forms
        // the token itself.
        button->signal_clicked().connect([this, tag] { add(tag); });
        tagList->append(*button);
        tagTokens_.push_back(token);
    }
    if (!tags.empty()) blocks_.append(*tagList);
    // The old hint was removed with the other children, so the pointer must not outlive this
    // build.
    hint_ = nullptr;
    if (allTags.empty()) {
        hint_ = &searchCaption("Add tags from Library → Tools → Tags.");
        blocks_.append(*hint_);
    }
    blocks_.append(*Gtk::make_managed<Gtk::Separator>());
    blocks_.append(searchHeading("Weight"));
    blocks_.append(presetRow({{"Light", "light"},
                              {"Regular", "regular"},
                              {"Medium", "medium"},
                              {"Bold", "bold"},
                              {"Black", "black"}}));
    blocks_.append(presetRow({{"Condensed", "condensed"},
                              {"Normal", "normal-width"},
                              {"Expanded", "expanded"},
                              {"High contrast", "high-contrast"}}));
    blocks_.append(presetRow({{"Upright", "upright"}, {"Italic", "italic"}}));
    blocks_.append(presetRow({{"Monospace", "monospace"}, {"Color", "color"}, {"Bitmap", "bitmap"}}));
    blocks_.append(searchHeading("x-height"));
    blocks_.append(presetRow(
        {{"Small h", "small-xheight"}, {"Medium h", "medium-xheight"}, {"Large h", "large-xheight"}}));
    blocks_.append(searchHeading("OpenType support"));
    auto* features = Gtk::make_managed<Gtk::FlowBox>();
    features->set_selection_mode(Gtk::SelectionMode::NONE);
    features->set_homogeneous(true);
    features->set_min_children_per_line(3);
    for (const std::string& tag : featureTags) {
        // The search value gains the "glyphmere/" prefix in preset(), so "kern" is added as
        // "glyphmere/feature/kern".
        auto& button = preset(OpenType::label(tag), "feature/" + tag);
        button.set_size_request(125, -1);
        features->append(button);
    }
    blocks_.append(*features);

    auto* scripts = Gtk::make_managed<Gtk::MenuButton>();
    scripts->set_label("Language / script");
    scripts->set_halign(Gtk::Align::START);
    auto* menu = Gtk::make_managed<Gtk::Popover>();
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
    for (WritingSystem system : WritingSystems::allCases) {
        auto* item = Gtk::make_managed<Gtk::Button>(std::string(displayName(system)));
        item->add_css_class("flat");
        // The inner menu is closed before add() closes the panel around it. The menu pointer stays
        // valid because the menu and this button belong to the same menu button.
        item->signal_clicked().connect([this, menu, system] {
            menu->popdown();
            add("glyphmere/script/" + std::string(rawName(system)));
        });
        items->append(*item);
    }
    menu->set_child(*items);
    scripts->set_popover(*menu);
    blocks_.append(*scripts);
    blocks_.append(searchCaption(
        "Filters combine with AND. #! excludes a tag or property. Parent tags include their children."));
}

}  // namespace glyphmere
