/*
 * Builds a sheet for reviewing suggested letters and choosing which of them to add to a project.
 * The constructor lays out all widgets once, and showing the window starts the model's
 * preparation; until a proposal exists, a spinner stands where the results will be. Clicks and
 * keys change the model, whose change callback runs refresh() to bring the list, the inspection
 * and the word preview up to date. The updating_ flag keeps the toggles set during such a pass
 * from being taken for user input. Cancelling or applying hides the window, which closes the
 * model.
 */
#include "letterform/views/VuveZirStarterAssistView.hpp"

#include "letterform/views/VuveZirSheetBinding.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

using Model = VuveZirStarterReviewModel;
using Scope = Model::LetterScope;

constexpr int sheetWidth = 880;
constexpr int sheetHeight = 620;
constexpr int padding = 18;
// The sheet's 880 less two margins of 18 leaves 844 for content. The list's 290 and the gap of 12
// leave 542 for the inspection beside it.
constexpr int listWidth = 290;
constexpr int pickerWidth = 320;
constexpr int wordPreviewHeight = 70;
constexpr int cardPreviewHeight = 104;
// The same size limit goes to the source card and the suggestion card, so neither is allowed to be
// drawn larger than the other.
constexpr double cardEm = 110;
constexpr const char* adaptedIcon = "edit-copy-symbolic";
constexpr const char* templateIcon = "zoom-fit-best-symbolic";

void installStarterAssistStyle() {
    static bool installed = false;
    installStyleSheet(
        installed,
        ".vuve-zir-starter-title { font-weight: 600; }\n"
        ".vuve-zir-starter-semibold { font-weight: 600; }\n"
        ".vuve-zir-starter-medium { font-weight: 500; }\n"
        ".vuve-zir-starter-failure { color: #e66100; }\n"
        ".vuve-zir-starter-template { color: #e66100; }\n"
        ".vuve-zir-starter-accent { color: @theme_selected_bg_color; }\n"
        ".vuve-zir-starter-letter { font-family: serif; font-size: 15.75pt; }\n"
        ".vuve-zir-starter-row { border-radius: 9px; padding: 8px; "
        "background-color: alpha(currentColor, 0.035); }\n"
        ".vuve-zir-starter-row-focused { background-color: alpha(@theme_selected_bg_color, 0.12); }\n"
        ".vuve-zir-starter-row > button { padding: 0; min-height: 0; }\n"
        ".vuve-zir-starter-word { border-radius: 10px; }\n"
        ".vuve-zir-starter-card-frame { border-radius: 9px; "
        "box-shadow: inset 0 0 0 1px alpha(currentColor, 0.1); }\n"
        ".vuve-zir-starter-caption2 { font-size: 0.75em; }\n");
}

// A left-aligned label with the given style classes; wrapping ones take the width they get.
Gtk::Label& label(const std::string& text, std::initializer_list<const char*> classes, bool wrap = false) {
    // Managed, so the container it is appended to owns it. A caller may keep the reference just as
    // long as the label stays in that container.
    auto* made = Gtk::make_managed<Gtk::Label>(text);
    for (const char* name : classes) made->add_css_class(name);
    made->set_xalign(0);
    if (wrap) {
        made->set_wrap(true);
        // A natural width of one character keeps long text from widening the sheet; the expand
        // flag then gives the label the free width to wrap in.
        made->set_max_width_chars(1);
        made->set_hexpand(true);
    }
    return *made;
}

// Does for the view's member labels what label() does for managed ones. Classes are added and none
// removed, so it is used while building and not to switch a label's look later.
void style(Gtk::Label& target, std::initializer_list<const char*> classes, bool wrap = false) {
    for (const char* name : classes) target.add_css_class(name);
    target.set_xalign(0);
    if (wrap) {
        target.set_wrap(true);
        target.set_max_width_chars(1);
        target.set_hexpand(true);
    }
}

// An empty box that takes the free width of its row and so pushes what follows it to the far end.
Gtk::Box& starterAssistSpacer() {
    auto* made = Gtk::make_managed<Gtk::Box>();
    made->set_hexpand(true);
    return *made;
}

Gtk::Image& starterAssistIcon(const char* name, std::initializer_list<const char*> classes = {}) {
    auto* made = Gtk::make_managed<Gtk::Image>();
    made->set_from_icon_name(name);
    for (const char* css : classes) made->add_css_class(css);
    return *made;
}

// Removes the other kind's class before adding its own, so one image can be switched back and
// forth. The inspection's badge needs this, since it is reused for one letter after another.
void setKind(Gtk::Image& image, bool adapted) {
    image.set_from_icon_name(adapted ? adaptedIcon : templateIcon);
    image.remove_css_class(adapted ? "vuve-zir-starter-template" : "vuve-zir-starter-accent");
    image.add_css_class(adapted ? "vuve-zir-starter-accent" : "vuve-zir-starter-template");
}

// Removing a managed child destroys it unless something else holds a reference. Raw pointers to
// the children must therefore be dropped before this is called.
void clear(Gtk::Box& box) {
    while (Gtk::Widget* child = box.get_first_child()) box.remove(*child);
}

// A preview canvas on the text background, clipped to its rounded rectangle.
Gtk::Box& framed(VuveZirPreviewCanvas& canvas, int height, const char* css) {
    // The frame clips its content, because the canvas would otherwise paint over the rounded
    // corners that the style class gives it.
    auto* frame = Gtk::make_managed<Gtk::Box>();
    frame->add_css_class(css);
    frame->set_overflow(Gtk::Overflow::HIDDEN);
    canvas.set_size_request(-1, height);
    canvas.set_hexpand(true);
    frame->append(canvas);
    return *frame;
}

}  // namespace

// The project is moved into the model, so later code reads it through model_.original(). The
// canvases start with no text and the apply button with a provisional title; refresh() replaces
// them.
VuveZirStarterAssistView::VuveZirStarterAssistView(VuveZirProject original, Model::ApplyHandler onApply,
                                                   Model::Launcher launch)
    : model_(std::move(original), std::move(onApply), std::move(launch)),
      content_(Gtk::Orientation::VERTICAL, 9),
      progress_(Gtk::Orientation::VERTICAL, 8),
      prepared_(Gtk::Orientation::VERTICAL, 9),
      list_(Gtk::Orientation::VERTICAL, 8),
      selectAll_("All suggestions"),
      selectReused_("Only reused outlines"),
      selectNone_("None"),
      rowsBox_(Gtk::Orientation::VERTICAL, 7),
      emptyBox_(Gtk::Orientation::VERTICAL, 7),
      unavailableLines_(Gtk::Orientation::VERTICAL, 5),
      emptyPanel_(Gtk::Orientation::VERTICAL, 8),
      inspection_(Gtk::Orientation::VERTICAL, 12),
      sourceCard_(Gtk::Orientation::VERTICAL, 6),
      sourcePreview_("", {}, {}),
      suggestionCard_(Gtk::Orientation::VERTICAL, 6),
      suggestionPreview_("", {}, {}),
      hintRow_(Gtk::Orientation::HORIZONTAL, 6),
      wordPreview_("", {}, {}),
      cancel_("Cancel"),
      apply_("Apply 0 suggestions") {
    installStarterAssistStyle();
    set_title("Experimental letter suggestions");
    set_name("vuve-zir-starter-sheet");
    set_default_size(sheetWidth, sheetHeight);
    // The minimum equals the default size and resizing is off, so the sheet keeps its size while
    // the spinner gives way to the results.
    set_size_request(sheetWidth, sheetHeight);
    set_resizable(false);
    content_.set_margin(padding);

    // Header.
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    header->append(label("Experimental letter suggestions", {"title-2", "vuve-zir-starter-title"}));
    header->append(
        label("Build editable starting points from the letters already in this project. Shape "
              "matching is still in development. Review each letter before selecting it.",
              {"dim-label"}, true));
    content_.append(*header);

    // Scope and master.
    auto* controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    auto* picker = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    picker->add_css_class("linked");
    picker->set_homogeneous(true);
    picker->set_size_request(pickerWidth, -1);
    picker->set_valign(Gtk::Align::CENTER);
    gtk_accessible_update_property(GTK_ACCESSIBLE(picker->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Letters",
                                   -1);
    for (Scope scope : Model::scopes) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(std::string(Model::label(scope)));
        // Grouping with the first button makes the set act as radio buttons: turning one on turns
        // the previous one off.
        if (!scopes_.empty()) button->set_group(*scopes_.front());
        // One switch emits the signal twice, for the button going off and the one coming on.
        // Ignoring the inactive one means setScope() is called once, with the new scope.
        button->signal_toggled().connect([this, button, scope] {
            if (updating_ || !button->get_active()) return;
            model_.setScope(scope);
        });
        picker->append(*button);
        // Kept in the order of Model::scopes, which scopeButton() relies on when it uses the
        // scope's value as an index.
        scopes_.push_back(button);
    }
    controls->append(*picker);
    controls->append(starterAssistSpacer());
    auto* masterBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    masterBox->append(starterAssistIcon("view-paged-symbolic", {"dim-label"}));
    style(master_, {"caption", "dim-label"});
    masterBox->append(master_);
    masterBox->set_tooltip_text("Suggestions will be added only to the active master.");
    masterBox->set_valign(Gtk::Align::CENTER);
    controls->append(*masterBox);
    content_.append(*controls);
    content_.append(
        label("Suggestions are optional and apply only to this master. You can export a partial "
              "font using only your drawn glyphs.",
              {"caption", "dim-label"}, true));

    // Preparing.
    progress_.set_vexpand(true);
    // Expands to fill the space that prepared_ takes later; refresh() shows one of the two at a
    // time.
    progress_.set_hexpand(true);
    progress_.set_valign(Gtk::Align::CENTER);
    progress_.set_halign(Gtk::Align::CENTER);
    spinner_.set_size_request(24, 24);
    progress_.append(spinner_);
    progress_.append(*Gtk::make_managed<Gtk::Label>("Preparing letter suggestions\u2026"));
    content_.append(progress_);

    // Prepared.
    prepared_.set_vexpand(true);
    style(count_, {"numeric"});
    prepared_.append(count_);
    auto* kinds = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    // These two lines carry the same icons that setKind() puts on the rows and the badge, so they
    // also serve as a legend for the list below.
    for (auto [text, iconName] : {std::pair{&adapted_, adaptedIcon}, std::pair{&template_, templateIcon}}) {
        auto* kind = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
        kind->append(starterAssistIcon(iconName, {"dim-label"}));
        style(*text, {"caption", "dim-label"});
        kind->append(*text);
        kinds->append(*kind);
    }
    prepared_.append(*kinds);
    style(note_, {"caption", "dim-label"}, true);
    // The note gets two lines at most and then an ellipsis. The sheet's height is meant to stay
    // fixed, so a long note would take its space from the list and the inspection.
    note_.set_lines(2);
    note_.set_ellipsize(Pango::EllipsizeMode::END);
    prepared_.append(note_);
    auto* columns = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    columns->set_vexpand(true);
    buildList();
    columns->append(list_);
    buildInspection();
    // The empty panel and the scrolled inspection share this place in the row, and
    // refreshInspection() shows exactly one of them.
    columns->append(emptyPanel_);
    columns->append(inspectionScroll_);
    prepared_.append(*columns);
    auto* word = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 5);
    auto* wordHeader = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    wordHeader->append(
        label("Word preview with selected suggestions", {"caption", "vuve-zir-starter-semibold"}));
    wordHeader->append(starterAssistSpacer());
    wordHeader->append(label("Outlined tiles remain missing", {"vuve-zir-starter-caption2", "dim-label"}));
    word->append(*wordHeader);
    word->append(framed(wordPreview_, wordPreviewHeight, "vuve-zir-starter-word"));
    prepared_.append(*word);
    content_.append(prepared_);

    // Stands outside progress_ and prepared_, so a failure can be shown whether or not a proposal
    // exists.
    style(failure_, {"caption", "vuve-zir-starter-failure"}, true);
    content_.append(failure_);

    // Buttons.
    auto* bottom = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    bottom->append(label("Your existing drawings stay unchanged. Cancel leaves the project untouched.",
                         {"caption", "dim-label"}, true));
    cancel_.signal_clicked().connect([this] { set_visible(false); });
    bottom->append(cancel_);
    apply_.add_css_class("suggested-action");
    apply_.signal_clicked().connect([this] { applyClicked(); });
    bottom->append(apply_);
    content_.append(*bottom);
    set_child(content_);
    set_default_widget(apply_);

    // Binding comes last because it runs refresh() at once, and that pass touches widgets from all
    // the steps above. The preparation itself starts later, when the window is mapped.
    bindSheetToModel(
        *this, model_, [this](guint keyval) { return pressKey(keyval); }, [this] { refresh(); },
        [this] { model_.prepare(); });
}

// The callback is cleared first, so a change reported by close() cannot run refresh() on a sheet
// that is being destroyed. The model may already have been closed when the window was hidden, so
// close() can come twice.
VuveZirStarterAssistView::~VuveZirStarterAssistView() {
    model_.onChanged({});
    model_.close();
}

// The scope must be one of Model::scopes, and its numeric value must match its position there,
// because the index is not checked.
Gtk::ToggleButton& VuveZirStarterAssistView::scopeButton(Scope scope) {
    return *scopes_[static_cast<std::size_t>(scope)];
}

// Puts the selection menu above a scrolled column that holds the rows, the text for an empty list
// and the expander for unavailable letters. Just the fixed parts are made here; rebuildRows()
// fills in the rest and decides what is visible.
void VuveZirStarterAssistView::buildList() {
    list_.set_size_request(listWidth, -1);
    list_.set_hexpand(false);
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    header->append(label("Review letters", {"caption", "vuve-zir-starter-semibold"}));
    header->append(starterAssistSpacer());
    select_.set_label("Select");
    select_.add_css_class("caption");
    select_.set_has_frame(false);
    auto* commands = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    for (Gtk::Button* command : {&selectAll_, &selectReused_, &selectNone_}) {
        command->set_has_frame(false);
        // A button made from a text has a label as its child. The cast finds it so that the three
        // commands line up on the left, and does nothing if the child is of another type.
        if (auto* text = dynamic_cast<Gtk::Label*>(command->get_child())) text->set_xalign(0);
        commands->append(*command);
    }
    // Plain buttons do not close the popover they sit in, so each command closes it by hand before
    // it changes the model. The new check marks then arrive through refresh().
    selectAll_.signal_clicked().connect([this] {
        selectPopover_.popdown();
        model_.selectAll();
    });
    selectReused_.signal_clicked().connect([this] {
        selectPopover_.popdown();
        model_.selectReused();
    });
    selectNone_.signal_clicked().connect([this] {
        selectPopover_.popdown();
        model_.selectNone();
    });
    selectPopover_.set_child(*commands);
    select_.set_popover(selectPopover_);
    header->append(select_);
    list_.append(*header);

    auto* scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    // With no sideways scrolling the rows have to fit the list's width, which is why long
    // summaries in them are shortened. A scroll bar appears on the right when the rows are too
    // tall.
    scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    // A scroll bar that is not an overlay gets its own space and does not cover the ends of the
    // rows.
    scroll->set_overlay_scrolling(false);
    scroll->set_vexpand(true);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    column->set_margin_end(4);
    column->append(rowsBox_);
    emptyBox_.set_margin(10);
    style(emptyList_, {"vuve-zir-starter-medium"}, true);
    emptyBox_.append(emptyList_);
    style(advice_, {"caption", "dim-label"}, true);
    advice_.set_text(
        "Try drawing H and O for capitals, or x, n, o, and p for lowercase proportions and spacing.");
    emptyBox_.append(advice_);
    column->append(emptyBox_);
    unavailable_.set_expanded(false);
    unavailable_.set_margin(8);
    unavailable_.add_css_class("caption");
    unavailableLines_.set_margin_top(6);
    unavailable_.set_child(unavailableLines_);
    column->append(unavailable_);
    scroll->set_child(*column);
    list_.append(*scroll);
}

// Builds both the panel shown when there is nothing to inspect and the scrolled details of one
// letter. The detail widgets are made once and refilled by refreshInspection() as the focus moves
// from letter to letter.
void VuveZirStarterAssistView::buildInspection() {
    emptyPanel_.set_hexpand(true);
    emptyPanel_.set_valign(Gtk::Align::START);
    emptyPanel_.append(label("Start with a few reference letters", {"heading"}));
    emptyPanel_.append(
        label("Suggestions appear here after Glyphmere finds reusable shapes in this project's "
              "drawings. You can keep drawing and export the letters you already have.",
              {"caption", "dim-label"}, true));

    inspectionScroll_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    inspectionScroll_.set_overlay_scrolling(false);
    inspectionScroll_.set_hexpand(true);
    inspectionScroll_.set_vexpand(true);
    inspection_.set_valign(Gtk::Align::START);
    inspection_.set_margin_end(6);
    auto* titleRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    style(inspectTitle_, {"heading"});
    titleRow->append(inspectTitle_);
    titleRow->append(starterAssistSpacer());
    titleRow->append(badgeIcon_);
    style(badge_, {"caption", "vuve-zir-starter-semibold"});
    titleRow->append(badge_);
    inspection_.append(*titleRow);
    style(anchors_, {"caption", "dim-label"});
    inspection_.append(anchors_);
    style(method_, {"vuve-zir-starter-medium"}, true);
    inspection_.append(method_);
    style(explanation_, {"caption", "dim-label"}, true);
    inspection_.append(explanation_);
    auto* cards = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    // Equal widths make the two outlines easy to compare. A hidden card takes no space in the box,
    // so a suggestion without a source card gets the whole row.
    cards->set_homogeneous(true);
    for (auto [card, title, canvas] :
         {std::tuple{&sourceCard_, &sourceTitle_, &sourcePreview_},
          std::tuple{&suggestionCard_, &suggestionTitle_, &suggestionPreview_}}) {
        style(*title, {"caption", "vuve-zir-starter-semibold", "dim-label"});
        card->append(*title);
        card->append(framed(*canvas, cardPreviewHeight, "vuve-zir-starter-card-frame"));
        card->set_hexpand(true);
        cards->append(*card);
    }
    inspection_.append(*cards);
    style(cardNote_, {"caption", "dim-label"}, true);
    inspection_.append(cardNote_);
    hintRow_.append(starterAssistIcon("dialog-information-symbolic", {"dim-label"}));
    style(hint_, {"caption", "dim-label"}, true);
    hintRow_.append(hint_);
    inspection_.append(hintRow_);
    inspection_.append(
        label("The outline remains editable after Apply. Compare its curves, counters, width, and "
              "side bearings with your drawings.",
              {"caption", "dim-label"}, true));
    inspectionScroll_.set_child(inspection_);
}

// Works in two stages: rows are created anew when the available letters differ from those shown,
// then check marks and highlight are updated on each call. Ticking a box can lead back here while
// that check button is still emitting its signal, so keeping the widgets when the letters are the
// same matters. It also keeps the keyboard focus and the scroll position.
void VuveZirStarterAssistView::rebuildRows() {
    const auto available = model_.availableCharacters();
    const auto unavailableLines = model_.unavailableLines();
    // The flag forces the first build. Without it, a first result with no letters would equal an
    // empty rowsShown_, and the unavailable letters would not be listed.
    if (!rowsBuilt_ || available != rowsShown_) {
        rowsBuilt_ = true;
        rowsShown_ = available;
        // The entries point at widgets that the next call destroys, so they go first.
        rows_.clear();
        clear(rowsBox_);
        for (const std::string& letter : available) {
            Row row;
            row.box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
            row.box->add_css_class("vuve-zir-starter-row");
            row.include = Gtk::make_managed<Gtk::CheckButton>();
            gtk_accessible_update_property(GTK_ACCESSIBLE(row.include->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                           ("Include " + letter).c_str(), -1);
            // The letter is captured by value because the loop variable is gone when the handler
            // runs. The pointer to the check button stays valid, since the handler lives and dies
            // with that button.
            row.include->signal_toggled().connect([this, letter, check = row.include] {
                if (!updating_) model_.setIncluded(letter, check->get_active());
            });
            row.box->append(*row.include);
            row.review = Gtk::make_managed<Gtk::Button>();
            row.review->set_has_frame(false);
            row.review->set_hexpand(true);
            const std::string summary = model_.summary(letter);
            // The button's content is a nest of boxes and labels, so it gets one spoken name. For
            // the letter n that is "Review suggested n, " followed by the summary.
            gtk_accessible_update_property(GTK_ACCESSIBLE(row.review->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                           ("Review suggested " + letter + ", " + summary).c_str(), -1);
            auto* inner = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
            Gtk::Label& glyph = label(letter, {"vuve-zir-starter-letter"});
            glyph.set_size_request(30, -1);
            // Centres the letter in its slot of 30, replacing the left alignment from label().
            // Narrow and wide letters then leave the texts beside them in one line down the list.
            glyph.set_xalign(0.5);
            inner->append(glyph);
            auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
            texts->append(label("Suggested " + letter, {}));
            auto* kind = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
            Gtk::Image& kindIcon = starterAssistIcon(adaptedIcon);
            // Sets the final icon and colour class; the icon passed when the image was made is
            // just a starting value.
            setKind(kindIcon, model_.adapted(letter));
            kindIcon.set_pixel_size(12);
            kind->append(kindIcon);
            Gtk::Label& summaryLabel = label(summary, {"vuve-zir-starter-caption2"});
            summaryLabel.set_ellipsize(Pango::EllipsizeMode::END);
            // The limit of 24 characters, with the ellipsis, keeps a long summary from pushing the
            // chevron out of the row.
            summaryLabel.set_max_width_chars(24);
            kind->append(summaryLabel);
            texts->append(*kind);
            inner->append(*texts);
            inner->append(starterAssistSpacer());
            // Kept in the row's record because its colour follows the focused letter.
            row.chevron = &starterAssistIcon("go-next-symbolic", {"dim-label"});
            inner->append(*row.chevron);
            row.review->set_child(*inner);
            // Changes just the model; the highlight and the inspection follow when it reports the
            // change.
            row.review->signal_clicked().connect([this, letter] { model_.focus(letter); });
            row.box->append(*row.review);
            rowsBox_.append(*row.box);
            rows_[letter] = row;
        }
        clear(unavailableLines_);
        for (const std::string& line : unavailableLines)
            unavailableLines_.append(label(line, {"caption"}, true));
    }
    // set_active() emits toggled when it changes a box, and the handler would then write the
    // model's own selection back to it.
    updating_ = true;
    for (auto& [letter, row] : rows_) {
        // The model has a single focused character, so at most one row is highlighted, and none if
        // that character is not in the list.
        const bool focused = model_.focusedCharacter() == letter;
        row.include->set_active(model_.selected().count(letter) > 0);
        if (focused) {
            row.box->add_css_class("vuve-zir-starter-row-focused");
            row.chevron->remove_css_class("dim-label");
            row.chevron->add_css_class("vuve-zir-starter-accent");
        } else {
            // Undoes the focused look in full, because the same widgets are kept while the focus
            // moves between rows.
            row.box->remove_css_class("vuve-zir-starter-row-focused");
            row.chevron->remove_css_class("vuve-zir-starter-accent");
            row.chevron->add_css_class("dim-label");
        }
    }
    updating_ = false;
    emptyBox_.set_visible(available.empty());
    emptyList_.set_text(model_.emptyListText());
    advice_.set_visible(model_.showsAdvice());
    unavailable_.set_visible(!unavailableLines.empty());
    unavailable_.set_label(model_.unavailableTitle());
    // Gives assistive technology the same title as the visible one, which can change with each
    // pass.
    NestAccessible::setLabel(unavailable_, model_.unavailableTitle());
}

// Fills the details from one snapshot of the model's inspection. When there is none the panel with
// the advice is shown and the function returns, since the fields below could not be read.
void VuveZirStarterAssistView::refreshInspection() {
    const auto shown = model_.inspection();
    emptyPanel_.set_visible(!shown);
    inspectionScroll_.set_visible(shown.has_value());
    if (!shown) return;
    const VuveZirProject& original = model_.original();
    inspectTitle_.set_text("Suggested " + shown->letter);
    setKind(badgeIcon_, shown->adapted);
    badge_.set_text(shown->badge);
    anchors_.set_text(shown->anchors);
    // Optional texts are hidden when absent and also emptied, so a text from the letter inspected
    // before does not linger in the label. The explanation, the note and the hint are handled in
    // the same way.
    method_.set_visible(shown->method.has_value());
    method_.set_text(shown->method.value_or(""));
    explanation_.set_visible(shown->explanation.has_value());
    explanation_.set_text(shown->explanation.value_or(""));
    sourceCard_.set_visible(shown->sourceTitle.has_value());
    // Without a source title the card is hidden, so its canvas need not be updated.
    if (shown->sourceTitle) {
        sourceTitle_.set_text(*shown->sourceTitle);
        VuveZirProofPreview::Content content;
        content.text = shown->sourceText;
        // The source is drawn from the project's own glyphs, whereas the suggestion below is drawn
        // from the proposed outline.
        content.glyphs = original.outputProject().glyphs;
        content.metrics = original.metrics;
        content.maximumEm = cardEm;
        content.centered = true;
        sourcePreview_.update(std::move(content), original.previewInkHex, {});
    }
    suggestionTitle_.set_text(shown->suggestionTitle);
    VuveZirProofPreview::Content suggested;
    suggested.text = shown->letter;
    // The map holds nothing but the proposed outline under its letter, so the card cannot show a
    // drawing from the project by mistake.
    suggested.glyphs = {{shown->letter, shown->glyph}};
    suggested.metrics = original.metrics;
    suggested.maximumEm = cardEm;
    suggested.centered = true;
    suggestionPreview_.update(std::move(suggested), original.previewInkHex, {});
    cardNote_.set_visible(shown->note.has_value());
    cardNote_.set_text(shown->note.value_or(""));
    hintRow_.set_visible(shown->hint.has_value());
    hint_.set_text(shown->hint.value_or(""));
}

// Copies the whole visible state from the model, so callers need not say what changed. It must run
// after the widgets are built, and it may run before any proposal exists.
void VuveZirStarterAssistView::refresh() {
    updating_ = true;
    // The scope buttons are set under the flag, since their handlers would otherwise call
    // setScope() during the refresh.
    for (Scope scope : Model::scopes) scopeButton(scope).set_active(model_.scope() == scope);
    updating_ = false;
    master_.set_text("Active master: " + model_.activeMasterName());
    const auto& proposal = model_.proposal();
    progress_.set_visible(!proposal);
    spinner_.set_spinning(!proposal);
    prepared_.set_visible(proposal.has_value());
    // The result widgets read from the proposal, so they are left alone while there is none;
    // prepared_ is hidden then and shows nothing out of date.
    if (proposal) {
        count_.set_text(model_.countLine());
        adapted_.set_text(model_.adaptedLine());
        template_.set_text(model_.templateLine());
        note_.set_visible(!proposal->note.empty());
        note_.set_text(proposal->note);
        select_.set_sensitive(model_.selectEnabled());
        selectReused_.set_sensitive(model_.selectReusedEnabled());
        rebuildRows();
        refreshInspection();
        const VuveZirProject& original = model_.original();
        VuveZirProofPreview::Content content;
        content.text = original.previewText;
        // These glyphs come from the model and not from the project, so the word can include the
        // selected suggestions before anything is applied.
        content.glyphs = model_.proofGlyphs();
        content.metrics = original.metrics;
        // A project without kerning data gives empty lists here, so the word is then set without
        // groups or pairs.
        content.kerningGroups = original.kerningGroups.value_or(std::vector<VuveZirKerningGroup>{});
        content.kerningPairs = original.kerningPairs.value_or(std::vector<VuveZirKerningPair>{});
        wordPreview_.update(std::move(content), original.previewInkHex, {});
    }
    // Updated on each pass, with or without a proposal, so a message disappears as soon as the
    // model clears it.
    failure_.set_text(model_.failure());
    failure_.set_visible(!model_.failure().empty());
    apply_.set_label(model_.applyTitle());
    apply_.set_sensitive(model_.applyEnabled());
}

// Runs before the focused widget gets the key, and true ends the key's journey. Other keys return
// false, so Tab, Space and the arrows still work in the list.
bool VuveZirStarterAssistView::pressKey(guint keyval) {
    if (keyval == GDK_KEY_Escape) {
        set_visible(false);
        return true;
    }
    if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        // With apply disabled the key does nothing but is still consumed; a focused row button
        // would otherwise take Return as a click.
        if (model_.applyEnabled()) applyClicked();
        return true;
    }
    return false;
}

// Any outcome other than applied leaves the sheet open with the selection at hand, and refresh()
// shows the failure text if the model has one.
void VuveZirStarterAssistView::applyClicked() {
    if (model_.apply() == Model::ApplyOutcome::applied) set_visible(false);
}

// Fills the slot once and leaves an existing builder in place. Each call of the builder makes a
// new sheet with its own copy of the project, and the caller owns the window it gets back.
void VuveZirStarterAssistView::install() {
    auto& factories = VuveZirSheetFactories::shared();
    if (factories.starterAssist) return;
    factories.starterAssist =
        [](const VuveZirProject& project,
           VuveZirSheetFactories::ProjectApplyHandler onApply) -> std::unique_ptr<Gtk::Window> {
        return std::make_unique<VuveZirStarterAssistView>(project, std::move(onApply));
    };
}

}  // namespace glyphmere
