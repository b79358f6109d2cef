/*
 * Builds the font design window and keeps it matched to its sheet model, which holds all edited
 * state. Widgets are created once in build(), and their handlers pass user input to the model.
 * When the model reports a change, an idle callback runs refresh(), which copies the model's
 * values back into the widgets. The syncing_ flag is set during that copy, so handlers can tell a
 * program's update from a user's edit and don't send it back. Rows and cards are rebuilt only when
 * their signature or data differs, which keeps focus and cursor in place while someone types.
 */
#include "letterform/views/VuveZirDesignView.hpp"

#include <cmath>
#include <memory>
#include <optional>

#include "letterform/views/VuveZirPreviewCanvas.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {
namespace {

// Positions in VuveZirDesignSheetModel::tabs, used for the stack pages and the tab buttons alike.
// The first three also index previews_ and the texts in refreshPreviews, so a tab with a preview
// strip must come before those without one.
constexpr std::size_t mastersTab = 0, componentsTab = 1, kerningTab = 2, glyphSetTab = 3;

// The label is managed, so the container it is appended to owns it. Wrapping is opt-in: WORD_CHAR
// lets a word longer than the line break inside itself, and the limit of 76 characters keeps long
// help text from asking for a very wide window.
Gtk::Label* label(const std::string& text, std::initializer_list<const char*> classes = {},
                  bool wrap = false) {
    auto* made = Gtk::make_managed<Gtk::Label>(text);
    made->set_xalign(0);
    made->set_halign(Gtk::Align::START);
    for (const char* name : classes) made->add_css_class(name);
    if (wrap) {
        made->set_wrap(true);
        made->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
        made->set_max_width_chars(76);
    }
    return made;
}

Gtk::Box* column() {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 12);
    box->set_halign(Gtk::Align::FILL);
    box->set_hexpand(true);
    return box;
}

Gtk::Box* row(int spacing = 8) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, spacing);
    box->set_valign(Gtk::Align::CENTER);
    return box;
}

// An empty box that takes all spare width, which pushes whatever is appended after it to the far
// end of the row.
Gtk::Widget* designSpacer() {
    auto* space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    return space;
}

void setDesignAccessibleLabel(Gtk::Widget& widget, const std::string& text) {
    NestAccessible::setLabel(widget, text);
}

// Writes only on a difference. Each keystroke goes to the model and comes back through refresh(),
// and setting the same text again would disturb the cursor and selection of the entry being typed
// in.
void setText(Gtk::Entry& entry, const std::string& text) {
    if (std::string(entry.get_text()) != text) entry.set_text(text);
}

void setDesignLabel(Gtk::Label& shown, const std::string& text) {
    if (std::string(shown.get_text()) != text) shown.set_text(text);
}

// Removes the first child until none is left. Managed children are destroyed when the box lets go
// of them, so plain pointers to them die here too; the callers empty masterRows_ and cards_
// straight after for that reason.
void clear(Gtk::Box& box) {
    while (Gtk::Widget* child = box.get_first_child()) box.remove(*child);
}

// The master's status: a filled accent circle with a check mark, or an empty circle.
Gtk::DrawingArea* statusIcon(bool active) {
    auto* area = Gtk::make_managed<Gtk::DrawingArea>();
    area->set_content_width(18);
    area->set_content_height(18);
    area->set_valign(Gtk::Align::CENTER);
    area->set_draw_func([area, active](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        const Gdk::RGBA ink = area->get_style_context()->get_color();
        // The margin of 1.5 leaves room for the 1.3 wide outline inside the area. At 18 by 18 the
        // radius is 18 / 2 - 1.5 = 7.5.
        const double r = std::min(width, height) / 2.0 - 1.5;
        cr->arc(width / 2.0, height / 2.0, r, 0, 2 * M_PI);
        if (active) {
            cr->set_source_rgb(0.21, 0.52, 0.89);
            cr->fill();
            cr->set_source_rgb(1, 1, 1);
            cr->set_line_width(1.8);
            // The check mark is given in fractions of the area, with y growing downwards. At 18 by
            // 18 it runs from (5.4, 9.36) down to (8.1, 12.06) and up to (12.96, 6.48).
            cr->move_to(width * 0.3, height * 0.52);
            cr->line_to(width * 0.45, height * 0.67);
            cr->line_to(width * 0.72, height * 0.36);
            cr->stroke();
        } else {
            // The outline borrows the widget's text colour at 55% opacity, so it follows light and
            // dark themes, while the filled circle has a fixed blue.
            cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), 0.55);
            cr->set_line_width(1.3);
            cr->stroke();
        }
    });
    // Hidden from assistive technology because the row's button already says "Active" or "Switch".
    // The -1 ends the variadic argument list and must stay last.
    gtk_accessible_update_state(GTK_ACCESSIBLE(area->gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
    return area;
}

// The preview strip: 150 points high, as wide as the tab.
VuveZirPreviewCanvas* strip() {
    // Starts with no text and an empty glyph set; refreshPreviews supplies the real content
    // through update().
    auto* canvas = Gtk::make_managed<VuveZirPreviewCanvas>("", VuveZirGlyphSet{}, VuveZirMetrics{});
    canvas->set_content_height(150);
    canvas->set_size_request(-1, 150);
    canvas->set_hexpand(true);
    return canvas;
}

// Replaces the whole list, and the new list brings its own selection with it. Callers therefore
// run this under syncing_ or before connecting a selection handler, and the refresh methods select
// the model's value again afterwards.
void setChoices(Gtk::DropDown& picker, const std::vector<std::string>& labels) {
    std::vector<Glib::ustring> strings(labels.begin(), labels.end());
    picker.set_model(Gtk::StringList::create(strings));
}

// Typing while the closed picker has the keyboard selects the first entry that begins with
// what was typed (the keys of the last second count together, so "Gr" reaches the groups);
// the open list has a search field.
void typeToJump(Gtk::DropDown& picker) {
    // The expression tells the drop-down which string of an item to search. The search field of
    // the open list depends on it, so it is set together with enable_search.
    picker.set_expression(
        Gtk::PropertyExpression<Glib::ustring>::create(Gtk::StringObject::get_type(), "string"));
    picker.set_enable_search(true);
    struct Typed {
        Glib::ustring text;
        gint64 at = 0;
    };
    // Shared ownership, because the key handler outlives this call and needs the same buffer at
    // each key press.
    auto typed = std::make_shared<Typed>();
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [&picker, typed](guint keyval, guint, Gdk::ModifierType state) {
            const auto held = Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK |
                              Gdk::ModifierType::SUPER_MASK | Gdk::ModifierType::META_MASK;
            // Key presses with Control, Alt, Super or Meta are left for shortcuts. Shift is not in
            // the mask, so capitals can be typed.
            if ((state & held) != Gdk::ModifierType(0)) return false;
            const gunichar c = gdk_keyval_to_unicode(keyval);
            // Keys without a character, such as the arrows, and blanks such as Space pass through,
            // so the picker's own keyboard handling still gets them. It follows that a space can't
            // be part of the typed prefix.
            if (c == 0 || !g_unichar_isgraph(c)) return false;
            const gint64 now = g_get_monotonic_time();
            // The pause is measured from the previous key, not the first one: keys at 0, 0.8 and
            // 1.6 seconds build one prefix, while a gap of more than a second starts afresh. The
            // monotonic clock counts microseconds and ignores changes to the system time.
            if (now - typed->at > G_USEC_PER_SEC) typed->text.clear();
            typed->at = now;
            typed->text += c;
            auto list = std::dynamic_pointer_cast<Gtk::StringList>(picker.get_model());
            if (!list) return true;
            const Glib::ustring folded = typed->text.casefold();
            std::optional<guint> loose;
            // An entry that matches in the typed case wins at once, wherever it stands. The first
            // entry that matches only with case ignored is remembered and used if the loop ends
            // without such a hit. With "a" before "A" in the list, typing "A" reaches "A", and
            // typing "A" in a list with only "a" still finds "a".
            for (guint i = 0; i < list->get_n_items(); ++i) {
                const Glib::ustring label = list->get_string(i);
                if (label.compare(0, typed->text.size(), typed->text) == 0) {
                    picker.set_selected(i);
                    return true;
                }
                // Both sides are folded and cut to the folded length, since folding can lengthen a
                // text: "ß" becomes "ss".
                if (!loose && label.casefold().compare(0, folded.size(), folded) == 0) loose = i;
            }
            if (loose) picker.set_selected(*loose);
            // The key is used up even when nothing matched. It stays in the buffer, so the
            // following keys extend a prefix that fails until a pause clears it.
            return true;
        },
        false);
    picker.add_controller(keys);
}

// Gives the first match, or GTK_INVALID_LIST_POSITION when the value is absent. A drop-down takes
// that number as "nothing selected", and being the largest guint it also fails the bounds checks
// in the selection handlers.
guint indexOf(const std::vector<std::string>& values, const std::string& value) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<guint>(i);
    return GTK_INVALID_LIST_POSITION;
}

}  // namespace

// The order matters: build() creates the widgets from the finished model, then the model's signals
// are connected, and a direct refresh() at the end fills in the values so that the window never
// waits for a first change to show them.
VuveZirDesignView::VuveZirDesignView(VuveZirProject project, std::string character,
                                     VuveZirDesignSheetModel::ApplyHandler onApply, Environment environment)
    : model_(std::move(project), std::move(character), std::move(onApply)),
      environment_(std::move(environment)) {
    set_title("Font design");
    set_default_size(800, 650);
    set_size_request(800, 650);
    set_resizable(false);
    style_ = Gtk::CssProvider::create();
    style_->load_from_data(
        ".vuve-zir-design-card { background-color: alpha(currentColor, 0.04); border-radius: 9px; padding: "
        "12px; }\n"
        ".vuve-zir-design-title { font-weight: bold; }\n"
        ".vuve-zir-design-warning { color: @warning_color; }\n"
        ".vuve-zir-design-status { min-width: 72px; }\n");
    // The style applies to the whole display, not just this window, hence the long class names and
    // the matching removal in the destructor.
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), style_,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    build();
    // Changes only schedule a refresh, while a request to close hides the window at once. The
    // window object itself stays alive for its owner.
    connections_.push_back(model_.changed().connect([this] { scheduleRefresh(); }));
    connections_.push_back(model_.closeRequested().connect([this] { set_visible(false); }));
    // Closing from the title bar counts as Cancel. Returning true stops GTK's own closing, so
    // hiding is left to the model's closeRequested signal; the false argument runs this handler
    // ahead of the default one.
    signal_close_request().connect(
        [this] {
            model_.cancel();
            return true;
        },
        false);
    auto keys = Gtk::EventControllerKey::create();
    // Escape takes the same path as the Cancel button and the title bar. Other keys are passed on
    // by returning false.
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType) {
            if (keyval != GDK_KEY_Escape) return false;
            model_.cancel();
            return true;
        },
        false);
    add_controller(keys);
    refresh();
}

VuveZirDesignView::~VuveZirDesignView() {
    // The focus goes now, while the fields are whole: the window's own end takes it from a
    // field already destroyed, whose commit on losing the keys would read it.
    syncing_ = true;
    unset_focus();
    for (auto& connection : connections_) connection.disconnect();
    // A refresh may still be waiting for the main loop. Its callback holds a plain pointer to this
    // window, so it has to be dropped before the members go.
    refreshIdle_.disconnect();
    Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), style_);
}

// Puts a factory in the shared registry, from which other code can open this window without
// knowing its class. The environment is copied into the factory and from there into each window it
// makes, so the caller's own object need not live on.
void VuveZirDesignView::install(Environment environment) {
    VuveZirSheetFactories::shared().design =
        [environment](const VuveZirProject& project, const std::string& character,
                      VuveZirSheetFactories::DesignHandler onApply) -> std::unique_ptr<Gtk::Window> {
        return std::make_unique<VuveZirDesignView>(project, character, std::move(onApply), environment);
    };
}

// Runs once, from the constructor. It lays out header, tab picker, scrolled pages, warnings and
// footer from top to bottom, and leaves values that can change to refresh().
void VuveZirDesignView::build() {
    root_.set_margin(24);
    set_child(root_);

    // Header.
    auto* header = row();
    title_.add_css_class("title-2");
    title_.add_css_class("vuve-zir-design-title");
    title_.set_xalign(0);
    title_.set_ellipsize(Pango::EllipsizeMode::END);
    editing_.add_css_class("dim-label");
    editing_.set_text(model_.editingText());
    header->append(title_);
    header->append(*designSpacer());
    header->append(editing_);
    root_.append(*header);

    // Tab picker.
    auto* picker = row(0);
    picker->add_css_class("linked");
    picker->set_halign(Gtk::Align::FILL);
    picker->set_homogeneous(true);
    setDesignAccessibleLabel(*picker, "Font design");
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(VuveZirDesignSheetModel::tabs[i]);
        // Joining the first button's group makes the toggles exclusive. The first button can't
        // join itself, hence the test on i.
        if (i > 0) button->set_group(*tabButtons_[0]);
        button->signal_toggled().connect([this, i, button] {
            // A switch of tabs fires toggled twice, for the button going off and the one going on.
            // Only the active one reports, so the model hears of one tab per click.
            if (!syncing_ && button->get_active()) model_.setTab(VuveZirDesignSheetModel::tabs[i]);
        });
        picker->append(*button);
        tabButtons_[i] = button;
    }
    root_.append(*picker);

    // The tabs.
    stack_.set_hhomogeneous(false);
    stack_.set_vhomogeneous(false);
    stack_.set_margin(4);
    stack_.add(*buildMasters(), VuveZirDesignSheetModel::tabs[mastersTab]);
    stack_.add(*buildComponents(), VuveZirDesignSheetModel::tabs[componentsTab]);
    stack_.add(*buildKerning(), VuveZirDesignSheetModel::tabs[kerningTab]);
    stack_.add(*buildGlyphSet(), VuveZirDesignSheetModel::tabs[glyphSetTab]);
    // The vertical bar is always shown and takes its own space instead of floating over the page,
    // so the content keeps its width when tabs of different height are switched.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    scroller_.set_overlay_scrolling(false);
    scroller_.set_vexpand(true);
    scroller_.set_child(stack_);
    root_.append(scroller_);

    // Message line, invalid notice, footer.
    for (Gtk::Label* line : {&message_, &invalid_}) {
        line->add_css_class("caption");
        line->add_css_class("vuve-zir-design-warning");
        line->set_xalign(0);
        line->set_wrap(true);
        line->set_max_width_chars(76);
        root_.append(*line);
    }
    // This text is fixed here; refresh() merely shows or hides the line. The text of message_
    // comes from the model each time.
    invalid_.set_text(VuveZirDesignSheetModel::invalidNotice);
    auto* footer = row();
    footer->append(
        *label("Changes apply together. Cancel keeps the current project.", {"caption", "dim-label"}));
    footer->append(*designSpacer());
    footer->append(cancel_);
    footer->append(apply_);
    apply_.add_css_class("suggested-action");
    set_default_widget(apply_);
    cancel_.signal_clicked().connect([this] { model_.cancel(); });
    apply_.signal_clicked().connect([this] { model_.apply(); });
    root_.append(*footer);
}

// Lays out the fixed parts of the tab. masterList_ stays empty until refreshMasters fills it, and
// currentDesign_ stands in for the list while the project has no masters.
Gtk::Box* VuveZirDesignView::buildMasters() {
    Gtk::Box* box = column();
    box->append(
        *label("Keep separate designs for Regular, Bold or other styles. Switching preserves the current "
               "outlines, components, metrics and kerning.",
               {"dim-label"}, true));
    box->append(
        *label("Export the active master as a static font, or export two compatible masters as one "
               "variable weight font. Corresponding outlines, vertical metrics and kerning must match; "
               "Glyphmere reports any incompatibility.",
               {"caption", "dim-label"}, true));
    currentDesign_.set_text("Current design: Regular");
    currentDesign_.add_css_class("heading");
    currentDesign_.set_xalign(0);
    box->append(currentDesign_);
    box->append(masterList_);
    box->append(*Gtk::make_managed<Gtk::Separator>());

    auto* adding = row();
    newMasterName_.set_placeholder_text("New master name");
    setDesignAccessibleLabel(newMasterName_, "New master name");
    newMasterName_.set_hexpand(true);
    newMasterName_.signal_changed().connect([this] {
        if (!syncing_) model_.setNewMasterName(newMasterName_.get_text());
    });
    adding->append(newMasterName_);
    adding->append(*label("Weight"));
    newMasterWeight_.set_placeholder_text("700");
    setDesignAccessibleLabel(newMasterWeight_, "New master weight class");
    newMasterWeight_.set_size_request(64, -1);
    newMasterWeight_.set_width_chars(4);
    newMasterWeight_.set_max_width_chars(4);
    newMasterWeight_.set_tooltip_text("OpenType weight class from 1 to 1000");
    // The name above is sent at each keystroke, but the weight waits for commitWeight: on the way
    // to 700 the field holds 7 and 70, which are not meant as weights.
    commitWeight(
        newMasterWeight_, [this](double value) { model_.setNewMasterWeight(value); },
        [this] { return model_.newMasterWeight(); });
    adding->append(newMasterWeight_);
    duplicate_.signal_clicked().connect([this] { model_.duplicateMaster(); });
    adding->append(duplicate_);
    box->append(*adding);

    previews_[mastersTab] = strip();
    box->append(*previews_[mastersTab]);
    return box;
}

// Connects a weight field so that it is taken over on Enter or when the focus leaves. The two
// functions are copied into the handler, so callers may pass temporaries; the entry is held by
// reference and owns the handlers that use it.
void VuveZirDesignView::commitWeight(Gtk::Entry& entry, const std::function<void(double)>& write,
                                     const std::function<double()>& read) {
    auto commit = [this, &entry, write, read] {
        // Removing a row or closing the window can take the focus from a field. Both happen with
        // syncing_ set, so no value is committed from a widget on its way out.
        if (syncing_) return;
        if (auto typed = VuveZirDesignSheetModel::parseNumber(entry.get_text())) write(*typed);
        // The text is always replaced by what the model now holds. If parseNumber finds no number,
        // nothing was written and the stored weight returns to the field; if the model stored a
        // different value from the one typed, that value is shown.
        setText(entry, VuveZirDesignSheetModel::wholeNumberText(read()));
    };
    entry.signal_activate().connect(commit);
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect(commit);
    entry.add_controller(focus);
}

Gtk::Box* VuveZirDesignView::buildComponents() {
    Gtk::Box* box = column();
    componentIntro_.set_text(
        "Reuse another glyph as a linked component in " + model_.character() +
        ". Editing the source updates every use in this master. Teal outlines on the canvas "
        "are linked components.");
    componentIntro_.add_css_class("dim-label");
    componentIntro_.set_xalign(0);
    componentIntro_.set_wrap(true);
    componentIntro_.set_max_width_chars(76);
    box->append(componentIntro_);
    componentsMaster_.add_css_class("caption");
    componentsMaster_.set_xalign(0);
    componentsMaster_.set_wrap(true);
    componentsMaster_.set_max_width_chars(76);
    box->append(componentsMaster_);

    auto* inserting = row();
    inserting->append(*label("Source glyph"));
    sourcePicker_.set_size_request(120, -1);
    sourcePicker_.set_hexpand(false);
    setDesignAccessibleLabel(sourcePicker_, "Source glyph");
    // The position refers to sourceChoices_, which refreshComponents replaces together with the
    // picker's list; the two must keep the same order. With no selection the position is out of
    // range and nothing is sent.
    sourcePicker_.property_selected().signal_changed().connect([this] {
        const guint selected = sourcePicker_.get_selected();
        if (!syncing_ && selected < sourceChoices_.size()) model_.setSource(sourceChoices_[selected]);
    });
    inserting->append(sourcePicker_);
    insert_.signal_clicked().connect([this] { model_.insertComponent(); });
    inserting->append(insert_);
    inserting->append(*designSpacer());
    box->append(*inserting);
    box->append(cardList_);

    previews_[componentsTab] = strip();
    box->append(*previews_[componentsTab]);
    box->append(
        *label("Components stay linked until decomposed. Cycles, excessive nesting and out-of-bounds "
               "geometry are rejected.",
               {"caption", "dim-label"}, true));
    return box;
}

Gtk::Box* VuveZirDesignView::buildKerning() {
    Gtk::Box* box = column();
    box->append(*label("Kerning pairs", {"heading"}));
    kerningMaster_.add_css_class("caption");
    kerningMaster_.set_xalign(0);
    kerningMaster_.set_wrap(true);
    kerningMaster_.set_max_width_chars(76);
    box->append(kerningMaster_);
    box->append(
        *label("Negative values bring letters closer. Glyph exceptions override group rules. Values use a "
               "1,000-unit em and are included in preview and TrueType export.",
               {"caption", "dim-label"}, true));

    auto* entering = row(10);
    // Builds one captioned picker for either side of a pair. The flag first decides both which
    // list of choices is read and which side of the model is set.
    auto endpoint = [this, entering](const char* title, Gtk::DropDown& picker, bool first) {
        auto* group = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
        group->append(*label(title, {"caption", "dim-label"}));
        setDesignAccessibleLabel(picker, title);
        picker.set_size_request(130, -1);
        typeToJump(picker);
        picker.property_selected().signal_changed().connect([this, &picker, first] {
            if (syncing_) return;
            // The list is looked up when the selection changes, not when the handler is connected,
            // because refreshKerning may have replaced its contents since. The picker shows
            // labels, but the model is given the value at the same position.
            const auto& choices = first ? firstChoices_ : secondChoices_;
            const guint selected = picker.get_selected();
            if (selected >= choices.size()) return;
            if (first)
                model_.setLeft(choices[selected].value);
            else
                model_.setRight(choices[selected].value);
        });
        group->append(picker);
        entering->append(*group);
    };
    endpoint("First", firstPicker_, true);
    endpoint("Second", secondPicker_, false);
    kern_ = numberField(model_.kernField());
    kern_.widget->set_size_request(160, -1);
    entering->append(*kern_.widget);
    // The pickers and the value field have captions above them, so the button is aligned to the
    // bottom to sit beside the controls.
    setPair_.set_valign(Gtk::Align::END);
    setPair_.signal_clicked().connect([this] { model_.setPair(); });
    entering->append(setPair_);
    box->append(*entering);

    previews_[kerningTab] = strip();
    box->append(*previews_[kerningTab]);
    box->append(pairRows_);
    box->append(*Gtk::make_managed<Gtk::Separator>());
    box->append(*label("Kerning groups", {"heading"}));
    box->append(
        *label("A glyph can belong to one group on each side of a pair. Assign similar shapes to share a "
               "spacing rule.",
               {"caption", "dim-label"}, true));

    auto* grouping = row();
    groupName_.set_placeholder_text("Group name");
    setDesignAccessibleLabel(groupName_, "Group name");
    groupName_.set_hexpand(true);
    groupName_.signal_changed().connect([this] {
        if (!syncing_) model_.setGroupName(groupName_.get_text());
    });
    grouping->append(groupName_);
    grouping->append(*label("Side"));
    // The choices are set before the handler is connected, so the list's first selection doesn't
    // overwrite the model's side. Position 0 is left and 1 is right, the same mapping as in
    // refreshKerning.
    setChoices(groupSide_, {"First glyph", "Second glyph"});
    setDesignAccessibleLabel(groupSide_, "Side");
    groupSide_.property_selected().signal_changed().connect([this] {
        if (syncing_) return;
        model_.setGroupSide(groupSide_.get_selected() == 1 ? VuveZirKerningSide::right
                                                           : VuveZirKerningSide::left);
    });
    grouping->append(groupSide_);
    groupMembers_.set_placeholder_text("Members, e.g. AVW");
    setDesignAccessibleLabel(groupMembers_, "Group members");
    groupMembers_.set_hexpand(true);
    groupMembers_.signal_changed().connect([this] {
        if (!syncing_) model_.setGroupMembers(groupMembers_.get_text());
    });
    grouping->append(groupMembers_);
    addGroup_.signal_clicked().connect([this] { model_.addGroup(); });
    grouping->append(addGroup_);
    box->append(*grouping);
    box->append(groupRows_);
    return box;
}

// The only tab without a preview strip. Its entry, button state and count are updated directly in
// refresh().
Gtk::Box* VuveZirDesignView::buildGlyphSet() {
    Gtk::Box* box = column();
    box->append(*label("Add characters", {"heading"}));
    box->append(
        *label("Add accented letters, marks or symbols to the project. Existing drawings are preserved; new "
               "characters start empty in every master.",
               {"dim-label"}, true));
    newCharacters_.set_placeholder_text("Characters, e.g. éàöñç");
    setDesignAccessibleLabel(newCharacters_, "New characters");
    newCharacters_.signal_changed().connect([this] {
        if (!syncing_) model_.setNewCharacters(newCharacters_.get_text());
    });
    box->append(newCharacters_);
    addCharacters_.set_halign(Gtk::Align::START);
    addCharacters_.signal_clicked().connect([this] { model_.addCharacters(); });
    box->append(addCharacters_);
    characterCount_.add_css_class("caption");
    characterCount_.add_css_class("dim-label");
    characterCount_.set_xalign(0);
    box->append(characterCount_);
    return box;
}

// Returns a widget together with a function that reloads its value from the model. An environment
// with its own numberField replaces the whole control; otherwise a spin button with two decimals
// is made, whose page step is ten times the normal step.
VuveZirDesignView::NumberField VuveZirDesignView::numberField(const VuveZirNumberFieldSpec& spec) {
    if (environment_.numberField) return environment_.numberField(spec);
    auto* group = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    group->append(*label(spec.title, {"caption", "dim-label"}));
    auto* spin = Gtk::make_managed<Gtk::SpinButton>(
        Gtk::Adjustment::create(spec.value.get(), spec.lower, spec.upper, spec.step, spec.step * 10), 1, 2);
    setDesignAccessibleLabel(*spin, spec.title + " in " + spec.unit);
    // A copy, because the handlers below run long after the reference to spec may have ended.
    auto binding = spec.value;
    spin->signal_value_changed().connect([this, spin, binding] {
        // Comparing with the stored value first avoids a pointless write, and with it another
        // round of change and refresh, when the two already agree.
        if (!syncing_ && spin->get_value() != binding.get()) binding.set(spin->get_value());
    });
    auto* line = row(4);
    line->append(*spin);
    line->append(*label(spec.unit, {"caption", "dim-label"}));
    group->append(*line);
    return {group, [this, spin, binding] {
                // The old flag is restored instead of being set to false. refresh() calls this
                // with syncing_ already true, and clearing it here would let the widgets updated
                // after this one write to the model. A value outside the range is shown at the
                // nearest limit but is not written back.
                const bool was = syncing_;
                syncing_ = true;
                spin->set_value(binding.get());
                syncing_ = was;
            }};
}

// Several model changes in a row lead to one refresh, since a waiting callback is left as it is.
// The delay also means that a click on "Remove" or "Decompose" has returned before the refresh
// destroys the card holding that button.
void VuveZirDesignView::scheduleRefresh() {
    if (refreshIdle_.connected()) return;
    refreshIdle_ = Glib::signal_idle().connect([this] {
        refresh();
        // Returning false makes the idle callback run once.
        return false;
    });
}

// Drops a waiting refresh, as this one covers it, then copies the model into the widgets. syncing_
// must stay true from the first widget change to the last; without it, setting a picker or entry
// would be taken for user input.
void VuveZirDesignView::refresh() {
    refreshIdle_.disconnect();
    syncing_ = true;
    setDesignLabel(title_, model_.title());
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) {
        const bool selected = model_.tab() == VuveZirDesignSheetModel::tabs[i];
        // Only the chosen button is switched on. The toggle group turns the former one off.
        if (tabButtons_[i]->get_active() != selected && selected) tabButtons_[i]->set_active(true);
        if (selected) NestAccessible::showStackPage(stack_, VuveZirDesignSheetModel::tabs[i]);
    }
    setDesignLabel(message_, model_.message());
    message_.set_visible(!model_.message().empty());
    invalid_.set_visible(model_.showsInvalidNotice());
    apply_.set_sensitive(model_.canApply());

    refreshMasters();
    refreshComponents();
    refreshKerning();
    setText(newCharacters_, model_.newCharacters());
    addCharacters_.set_sensitive(model_.canAddCharacters());
    setDesignLabel(characterCount_, model_.characterCountText());
    refreshPreviews();
    syncing_ = false;
}

void VuveZirDesignView::refreshMasters() {
    const auto rows = model_.masterRows();
    currentDesign_.set_visible(!model_.hasMasters());
    // The signature lists the ids in order, with "*" after the active one. With m1 active out of
    // two it is "m1*", "m2"; switching gives "m1", "m2*" and rebuilds the rows. A new name or
    // weight leaves it unchanged, so the entry being edited survives.
    std::vector<std::string> signature;
    for (const auto& shown : rows) signature.push_back(shown.id + (shown.active ? "*" : ""));
    if (signature != masterSignature_) {
        masterSignature_ = signature;
        clear(masterList_);
        masterRows_.clear();
        for (const auto& shown : rows) {
            auto* line = row();
            line->append(*statusIcon(shown.active));
            MasterRowWidgets widgets;
            widgets.id = shown.id;
            widgets.name = Gtk::make_managed<Gtk::Entry>();
            widgets.name->set_placeholder_text("Master name");
            setDesignAccessibleLabel(*widgets.name, "Master name");
            widgets.name->set_hexpand(true);
            // Handlers keep a copy of the id, since the rows they came from last only for this
            // call. An id also still names the right master after the order has changed.
            const std::string id = shown.id;
            Gtk::Entry* name = widgets.name;
            name->signal_changed().connect([this, id, name] {
                if (!syncing_) model_.renameMaster(id, name->get_text());
            });
            line->append(*name);
            line->append(*label("Weight"));
            widgets.weight = Gtk::make_managed<Gtk::Entry>();
            widgets.weight->set_placeholder_text("400");
            widgets.weight->set_size_request(64, -1);
            widgets.weight->set_width_chars(4);
            widgets.weight->set_max_width_chars(4);
            widgets.weight->set_tooltip_text("OpenType weight class from 1 to 1000");
            setDesignAccessibleLabel(*widgets.weight, "Weight class");
            const VuveZirNumberBinding binding = model_.masterWeightBinding(id);
            commitWeight(*widgets.weight, binding.set, binding.get);
            line->append(*widgets.weight);
            widgets.drawn = label("", {"caption", "dim-label"});
            widgets.drawn->set_size_request(80, -1);
            line->append(*widgets.drawn);
            // The button's text and state are set only when the row is built. That is why the
            // signature includes the active mark.
            widgets.button = Gtk::make_managed<Gtk::Button>(shown.active ? "Active" : "Switch");
            widgets.button->set_sensitive(!shown.active);
            widgets.button->add_css_class("vuve-zir-design-status");
            widgets.button->signal_clicked().connect([this, id] { model_.switchMaster(id); });
            line->append(*widgets.button);
            masterList_.append(*line);
            masterRows_.push_back(widgets);
        }
    }
    // An unchanged signature means the same ids in the same order, so widgets and model rows can
    // be paired by position. New rows get their name, weight and count here as well.
    for (std::size_t i = 0; i < rows.size() && i < masterRows_.size(); ++i) {
        setText(*masterRows_[i].name, rows[i].name);
        if (!masterRows_[i].weight->has_focus())
            setText(*masterRows_[i].weight, VuveZirDesignSheetModel::wholeNumberText(rows[i].weight));
        setDesignLabel(*masterRows_[i].drawn, std::to_string(rows[i].drawnCount) + " drawn");
    }
    masterList_.set_visible(!rows.empty());
    setText(newMasterName_, model_.newMasterName());
    if (!newMasterWeight_.has_focus())
        setText(newMasterWeight_, VuveZirDesignSheetModel::wholeNumberText(model_.newMasterWeight()));
    duplicate_.set_sensitive(model_.canDuplicateMaster());
}

void VuveZirDesignView::refreshComponents() {
    componentsMaster_.set_text(model_.activeMasterNote("Components"));
    componentsMaster_.set_visible(!componentsMaster_.get_text().empty());
    const auto choices = model_.sourceChoices();
    // The flag forces the first build. An empty list of choices would otherwise equal the empty
    // member, and the picker would never receive a string list.
    if (!sourceChoicesBuilt_ || choices != sourceChoices_) {
        sourceChoicesBuilt_ = true;
        sourceChoices_ = choices;
        setChoices(sourcePicker_, choices);
    }
    const guint selected = indexOf(sourceChoices_, model_.source());
    // This comes after the list is replaced, because the position is only meaningful in the new
    // list. It also undoes the selection that the new list brought with it.
    if (sourcePicker_.get_selected() != selected) sourcePicker_.set_selected(selected);
    sourcePicker_.set_sensitive(!sourceChoices_.empty());
    insert_.set_sensitive(model_.canInsertComponent());

    const auto uses = model_.componentUses();
    // Only ids count here. A changed number in a component reaches its existing card through the
    // refresh functions below, so a spin button isn't replaced while it is in use.
    std::vector<std::string> signature;
    for (const auto& use : uses) signature.push_back(use.id);
    if (signature != cardSignature_) {
        cardSignature_ = signature;
        clear(cardList_);
        cards_.clear();
        for (const auto& use : uses) {
            auto* card = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
            card->add_css_class("vuve-zir-design-card");
            CardWidgets widgets;
            widgets.id = use.id;
            auto* head = row();
            widgets.title = label("Source " + use.source, {"heading"});
            head->append(*widgets.title);
            head->append(*designSpacer());
            const std::string id = use.id;
            widgets.openSource = Gtk::make_managed<Gtk::Button>("Open source");
            widgets.openSource->signal_clicked().connect([this, id] { model_.openSource(id); });
            widgets.decompose = Gtk::make_managed<Gtk::Button>("Decompose");
            widgets.decompose->set_tooltip_text("Replace this reference with editable outlines");
            widgets.decompose->signal_clicked().connect([this, id] { model_.decompose(id); });
            widgets.remove = Gtk::make_managed<Gtk::Button>("Remove");
            widgets.remove->signal_clicked().connect([this, id] { model_.removeComponent(id); });
            for (Gtk::Button* button : {widgets.openSource, widgets.decompose, widgets.remove})
                head->append(*button);
            card->append(*head);
            auto* fields = row(12);
            const auto specs = model_.componentFields(id);
            for (std::size_t i = 0; i < specs.size(); ++i) {
                widgets.fields[i] = numberField(specs[i]);
                widgets.fields[i].widget->set_hexpand(true);
                fields->append(*widgets.fields[i].widget);
            }
            card->append(*fields);
            cardList_.append(*card);
            cards_.push_back(widgets);
        }
    }
    for (CardWidgets& card : cards_) {
        card.openSource->set_sensitive(model_.canOpenSource());
        // A slot can be without a refresh function, when no spec filled it or when the
        // environment's own control gave none; calling an empty function would throw.
        for (NumberField& field : card.fields)
            if (field.refresh) field.refresh();
    }
    cardList_.set_visible(!cards_.empty());
}

void VuveZirDesignView::refreshKerning() {
    kerningMaster_.set_text(model_.activeMasterNote("Kerning pairs and groups"));
    kerningMaster_.set_visible(!kerningMaster_.get_text().empty());
    const auto first = model_.endpointChoices(VuveZirKerningSide::left);
    const auto second = model_.endpointChoices(VuveZirKerningSide::right);
    // Each choice has a label for the picker and a value for the model. Splitting them in list
    // order keeps a position valid for both.
    auto labels = [](const std::vector<VuveZirDesignSheetModel::EndpointChoice>& choices) {
        std::vector<std::string> shown;
        for (const auto& choice : choices) shown.push_back(choice.label);
        return shown;
    };
    auto values = [](const std::vector<VuveZirDesignSheetModel::EndpointChoice>& choices) {
        std::vector<std::string> shown;
        for (const auto& choice : choices) shown.push_back(choice.value);
        return shown;
    };
    if (!endpointChoicesBuilt_ || first != firstChoices_) {
        firstChoices_ = first;
        setChoices(firstPicker_, labels(first));
    }
    if (!endpointChoicesBuilt_ || second != secondChoices_) {
        secondChoices_ = second;
        setChoices(secondPicker_, labels(second));
    }
    // Set after both tests, not between them: on the first run the second picker needs its list
    // built even when its choices are empty.
    endpointChoicesBuilt_ = true;
    const guint left = indexOf(values(firstChoices_), model_.left());
    if (firstPicker_.get_selected() != left) firstPicker_.set_selected(left);
    const guint right = indexOf(values(secondChoices_), model_.right());
    if (secondPicker_.get_selected() != right) secondPicker_.set_selected(right);
    if (kern_.refresh) kern_.refresh();

    setText(groupName_, model_.groupName());
    setText(groupMembers_, model_.groupMembers());
    const guint side = model_.groupSide() == VuveZirKerningSide::right ? 1 : 0;
    if (groupSide_.get_selected() != side) groupSide_.set_selected(side);
    addGroup_.set_sensitive(model_.canAddGroup());

    const auto& project = model_.project();
    // Pair and group rows are rebuilt only when their data differs from what was last shown.
    // Anything that has to be updated at each refresh belongs above this return.
    if (kerningRowsBuilt_ && shownPairs_ == project.kerningPairs && shownGroups_ == project.kerningGroups)
        return;
    kerningRowsBuilt_ = true;
    shownPairs_ = project.kerningPairs;
    shownGroups_ = project.kerningGroups;
    clear(pairRows_);
    // A project without a list of pairs is treated like one with an empty list, and no rows are
    // made. The loop runs over a copy, which lasts until the loop ends.
    for (const VuveZirKerningPair& pair : project.kerningPairs.value_or(std::vector<VuveZirKerningPair>{})) {
        auto* line = row();
        line->add_css_class("caption");
        line->append(*label(model_.endpointName(pair.left) + "  /  " + model_.endpointName(pair.right)));
        line->append(*designSpacer());
        auto* value = label(VuveZirDesignSheetModel::pairValueText(pair.value), {"numeric"});
        line->append(*value);
        const std::string id = pair.id;
        auto* edit = Gtk::make_managed<Gtk::Button>("Edit");
        edit->signal_clicked().connect([this, id] { model_.editPair(id); });
        auto* remove = Gtk::make_managed<Gtk::Button>("Remove");
        remove->signal_clicked().connect([this, id] { model_.removePair(id); });
        line->append(*edit);
        line->append(*remove);
        pairRows_.append(*line);
    }
    // An empty box is hidden, so it adds no extra gap between its neighbours.
    pairRows_.set_visible(pairRows_.get_first_child() != nullptr);
    clear(groupRows_);
    for (const VuveZirKerningGroup& group :
         project.kerningGroups.value_or(std::vector<VuveZirKerningGroup>{})) {
        auto* line = row();
        line->add_css_class("caption");
        auto* name = label(group.name);
        // The name is user text placed inside markup, so it is escaped; the "&" in a name like
        // "A&V" would otherwise make the markup invalid.
        name->set_markup("<span weight=\"medium\">" + Glib::Markup::escape_text(group.name) + "</span>");
        line->append(*name);
        std::string members;
        // Joins the members without separators, the form the entry field suggests: "A", "V" and
        // "W" are shown as "AVW".
        for (const std::string& member : group.members) members += member;
        line->append(*label(std::string(rawName(group.side)) + ": " + members, {"dim-label"}));
        line->append(*designSpacer());
        const std::string id = group.id;
        auto* remove = Gtk::make_managed<Gtk::Button>("Remove");
        remove->signal_clicked().connect([this, id] { model_.removeGroup(id); });
        line->append(*remove);
        groupRows_.append(*line);
    }
    groupRows_.set_visible(groupRows_.get_first_child() != nullptr);
}

void VuveZirDesignView::refreshPreviews() {
    // In the order of the tab constants: the masters tab shows the project's preview text, the
    // components tab the edited character, and the kerning tab the current pair.
    const std::array<std::string, 3> texts = {model_.project().previewText, model_.character(),
                                              model_.pairPreview()};
    // Both tests are needed. The texts can stay the same while the design behind them changes, and
    // another pair can be chosen while the revision stays the same.
    if (previewRevision_ == model_.revision() && texts == previewTexts_) return;
    previewRevision_ = model_.revision();
    previewTexts_ = texts;
    // All the strips are updated, including those on hidden tabs, so a switch of tabs shows
    // current content. previews_ must not hold more entries than texts.
    for (std::size_t i = 0; i < previews_.size(); ++i)
        previews_[i]->update(model_.preview(texts[i]), std::nullopt, {});
}

}  // namespace glyphmere
