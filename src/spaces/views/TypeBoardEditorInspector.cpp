/*
 * Builds the inspector pane of an editor: a frame made once (canvas name, tab picker, scroller)
 * around content made again from the session's state. A session change queues one idle turn, which
 * does nothing when the snapshot in built_ still matches, updates numbers and chips in place when
 * the widgets still fit, waits while a pointer button is held, or else rebuilds. A rebuild empties
 * the content, fills it in the order the composition gives and puts keyboard focus and an open
 * popover back. Commits are suspended while widgets are swapped, so a field losing focus then
 * stores nothing.
 */
#include "spaces/views/TypeBoardEditorInspector.hpp"

#include <gtkmm/eventcontrollerlegacy.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>

#include <functional>
#include <utility>
#include <vector>

#include "spaces/document/TypeBoardLikeness.hpp"
#include "spaces/editor/StudioEditorSession.hpp"
#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/inspector/StudioInspectorComposition.hpp"
#include "spaces/inspector/StudioSelectionHeader.hpp"
#include "spaces/views/StudioInspectorControls.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {
namespace {

using Style = StudioInspectorStyle::CommitSuspension;

// The box is managed, so the parent it is appended to owns it; the helpers below build on it and
// hand out raw pointers on the same terms.
Gtk::Box* column(int spacing) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, spacing);
    box->set_halign(Gtk::Align::FILL);
    return box;
}

// Returns the label it was given, so the call can sit inside an append. WORD_CHAR breaks inside a
// word that is too long for a line, and the 40 characters cap the natural width so that a long
// note does not widen the pane.
Gtk::Label* wrapped(Gtk::Label* label) {
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label->set_max_width_chars(40);
    return label;
}

// A widget's place below a root: at each level the child's position and its type.
using Place = std::vector<std::pair<int, GType>>;

// The place of the keyboard focus below root, or none when the focus lies elsewhere (in a
// popover of a control below root too).
Place placeOf(Gtk::Widget& root, Gtk::Widget& widget) {
    // Climbs from the widget to root and puts each step in front, so the result reads from root
    // downwards: the second child of root's first child gives index 0, then index 1. The widget
    // must lie below root, since the climb has no other end; root itself gives an empty place.
    Place place;
    for (Gtk::Widget* at = &widget; at != &root; at = at->get_parent()) {
        int index = 0;
        for (Gtk::Widget* before = at->get_prev_sibling(); before; before = before->get_prev_sibling())
            ++index;
        place.insert(place.begin(), {index, G_OBJECT_TYPE(at->gobj())});
    }
    return place;
}

// A popover is a native surface of its own, so comparing the natives rules out a focus inside one
// even though it is a descendant of root. The ancestor check also meets what placeOf requires.
Place focusPlace(Gtk::Widget& root) {
    auto* window = dynamic_cast<Gtk::Window*>(root.get_root());
    Gtk::Widget* focus = window ? liveFocus(*window) : nullptr;
    if (!focus || !focus->is_ancestor(root) || focus->get_native() != root.get_native()) return {};
    return placeOf(root, *focus);
}

// The menu button below root whose menu is open, or nullptr.
Gtk::MenuButton* openMenuBelow(Gtk::Widget& root) {
    // A menu button ends the search on its branch whether its menu is open or not, and popovers
    // are not entered, so a button inside another menu is not reported. The first open one in
    // depth-first order wins.
    if (auto* button = dynamic_cast<Gtk::MenuButton*>(&root)) {
        const Gtk::Popover* popover = button->get_popover();
        return popover && popover->get_visible() ? button : nullptr;
    }
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (!dynamic_cast<Gtk::Popover*>(child))
            if (Gtk::MenuButton* found = openMenuBelow(*child)) return found;
    return nullptr;
}

// The widget at the place below root, when every level holds a child of the same type there.
Gtk::Widget* widgetAt(Gtk::Widget& root, const Place& place) {
    // Follows a place recorded before a rebuild through the widgets made after it. A missing child
    // or one of another type gives nullptr, so focus does not land on an unrelated control; an
    // empty place gives nullptr too, not root.
    Gtk::Widget* at = &root;
    for (const auto& [index, type] : place) {
        Gtk::Widget* child = at->get_first_child();
        for (int i = 0; child && i < index; ++i) child = child->get_next_sibling();
        if (!child || G_OBJECT_TYPE(child->gobj()) != type) return nullptr;
        at = child;
    }
    return at == &root ? nullptr : at;
}

// The board with the numbers the number fields show set aside (whether a leading or a
// spacing is set stays: it changes a field's title and menu): two boards equal here look the
// same in the pane but for those fields and the chips' counts.
TypeBoard withoutFieldNumbers(TypeBoard board) {
    // Works on its own copy, as the board is taken by value. An optional that holds a number keeps
    // holding one: line heights of 24 and 30 both become 0 and compare equal, while an unset line
    // height still differs from either.
    for (TypeDirection& direction : board.directions)
        for (auto& [role, style] : direction.styles) {
            style.size = style.tracking = 0;
            for (std::optional<double>* number :
                 {&style.lineHeight, &style.paragraphSpacing, &style.indent, &style.wordSpacing})
                if (*number) *number = 0;
        }
    return board;
}

// Whether the typography tab built for one typeboard shows another as it is: the two differ only
// in their ids and names (the selections at the same places), and the widgets built read what
// they show and change through the model. Other tabs and imported canvases keep ids in their
// widgets.
bool showsAlike(const std::string& tab, const TypeBoard& built, const TypeBoard& shown,
                const std::optional<std::string>& builtText, const std::optional<std::string>& shownText,
                const std::optional<std::string>& builtSection,
                const std::optional<std::string>& shownSection) {
    // The cheap refusals come first; the whole comparison of the boards runs only for a typography
    // tab without an imported canvas.
    if (tab != StudioEditorSession::typographyTab) return false;
    for (const TypeDirection& direction : built.directions)
        if (direction.canvas == CanvasKind::imported) return false;
    const auto pairs = sameButIdentities(withoutFieldNumbers(built), withoutFieldNumbers(shown));
    if (!pairs) return false;
    // The pairs lead from an id in the built board to its counterpart in the shown one. Two empty
    // selections match and one empty selection does not; a built selection "a" fits a shown "b"
    // only if the pairs map "a" to "b".
    const auto pairedTo = [&](const std::optional<std::string>& from, const std::optional<std::string>& to) {
        if (!from || !to) return !from && !to;
        const auto found = pairs->find(*from);
        return found != pairs->end() && found->second == *to;
    };
    return pairedTo(builtText, shownText) && pairedTo(builtSection, shownSection);
}

// The number field below root that has the keyboard, or nullptr.
StudioTypeNumberControl* focusedNumberFieldBelow(Gtk::Widget& root) {
    // A GTK entry passes the keyboard on to a text widget inside it, so the entry is asked for its
    // focus child and not whether it has the focus itself.
    if (auto* field = dynamic_cast<StudioTypeNumberControl*>(&root))
        return gtk_widget_get_focus_child(GTK_WIDGET(field->entry().gobj())) ? field : nullptr;
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        if (StudioTypeNumberControl* found = focusedNumberFieldBelow(*child)) return found;
    return nullptr;
}

// The same, looked for up from the window's focus widget: the pane is walked only when that
// focus is not in it.
StudioTypeNumberControl* focusedNumberField(Gtk::Widget& root) {
    // Climbs from the focus widget and remembers the nearest number field on the way. Reaching
    // root settles the answer, with nullptr if no field was passed; running out of parents means
    // the focus is outside the pane, and only then is the pane walked.
    GtkRoot* window = gtk_widget_get_root(GTK_WIDGET(root.gobj()));
    GtkWidget* focus = window ? gtk_root_get_focus(window) : nullptr;
    StudioTypeNumberControl* field = nullptr;
    for (GtkWidget* at = focus; at; at = gtk_widget_get_parent(at)) {
        if (at == GTK_WIDGET(root.gobj()))
            return field && gtk_widget_get_focus_child(GTK_WIDGET(field->entry().gobj())) ? field : nullptr;
        // Only an existing wrapper: GTK's own parts of a field get none made for them.
        if (!field)
            field =
                dynamic_cast<StudioTypeNumberControl*>(Glib::ObjectBase::_get_current_wrapper(G_OBJECT(at)));
    }
    return focusedNumberFieldBelow(root);
}

// Every number field below root shows its bound value again.
void refreshNumberFields(Gtk::Widget& root) {
    // The walk stops at a field, whose refresh takes care of its own parts. Fields of a group that
    // has not been opened yet do not exist and need nothing: they read their values when made.
    if (auto* field = dynamic_cast<StudioTypeNumberControl*>(&root)) return field->refresh();
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling())
        refreshNumberFields(*child);
}

}  // namespace

// The name row, the tab picker and the scroller made here last as long as the pane; rebuild
// replaces only the children of content_. It runs last because it writes into the name field and
// the picker.
TypeBoardEditorInspector::TypeBoardEditorInspector(TypeBoardEditorModel& editor, Panels panels)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      editor_(editor),
      panels_(std::move(panels)),
      column_(Gtk::Orientation::VERTICAL, 12),
      nameRow_(Gtk::Orientation::HORIZONTAL, 8),
      content_(Gtk::Orientation::VERTICAL, 12) {
    StudioInspectorStyle::install();
    set_name("spaces-inspector");
    set_hexpand(true);
    set_vexpand(true);
    // Without horizontal scrolling the content has to fit the pane's width. The vertical scrollbar
    // stays even when the content is short, so opening a group does not change the width left for
    // the panels.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    scroller_.set_vexpand(true);
    column_.set_margin(14);
    column_.set_halign(Gtk::Align::FILL);

    // The canvas name: stored once, on Return or as the field is left, as one undo step.
    nameRow_.append(*StudioInspectorStyle::caption("Canvas"));
    name_.set_placeholder_text("Canvas name");
    name_.set_hexpand(true);
    name_.set_name("spaces-inspector-canvas-name");
    NestAccessible::setLabel(name_, "Canvas name");
    name_.signal_activate().connect([this] { commitName(); });
    auto nameFocus = Gtk::EventControllerFocus::create();
    // Leaving the field counts as a commit only if the user caused it. While commits are suspended
    // the focus moves because widgets are being changed, and the text is left alone.
    nameFocus->signal_leave().connect([this] {
        if (!Style::active()) commitName();
    });
    name_.add_controller(nameFocus);
    nameRow_.append(name_);
    column_.append(nameRow_);

    // The callback asks the editor for its session each time it runs instead of holding on to one,
    // so the picker needs no new wiring when followSession attaches to another session.
    tabs_ = Gtk::make_managed<StudioSegmentedPicker>(
        "Inspector",
        std::vector<std::string>{StudioEditorSession::typographyTab, StudioEditorSession::arrangementTab},
        editor_.editorSession().inspectorTab(),
        [this](const std::string& tab) { editor_.editorSession().setInspectorTab(tab); });
    column_.append(*tabs_);
    column_.append(content_);
    scroller_.set_child(column_);
    append(scroller_);

    // A slider or field being dragged saves each value; the panels are built again once the
    // button is let go, not under the pointer.
    auto presses = Gtk::EventControllerLegacy::create();
    // In the capture phase the pane sees a press before the slider or field under the pointer
    // does, so pressed_ is set before the first value of a drag is saved.
    presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    presses->signal_event().connect(
        [this](const Glib::RefPtr<const Gdk::Event>& event) {
            const Gdk::Event::Type type = event->get_event_type();
            const Gdk::ModifierType buttons = Gdk::ModifierType::BUTTON1_MASK |
                                              Gdk::ModifierType::BUTTON2_MASK |
                                              Gdk::ModifierType::BUTTON3_MASK;
            // A release that went elsewhere shows as a motion without a button held.
            const bool movedFree = type == Gdk::Event::Type::MOTION_NOTIFY &&
                                   (event->get_modifier_state() & buttons) == Gdk::ModifierType{};
            if (type == Gdk::Event::Type::BUTTON_PRESS || type == Gdk::Event::Type::TOUCH_BEGIN) {
                pressed_ = true;
            } else if (pressed_ &&
                       (movedFree || type == Gdk::Event::Type::BUTTON_RELEASE ||
                        type == Gdk::Event::Type::TOUCH_END || type == Gdk::Event::Type::TOUCH_CANCEL)) {
                // For a drag that saves ten values, the idle turn finds pressed_ set and only
                // notes rebuildAfterPress_; the release then queues a single rebuild. pressed_
                // must be cleared first, or the queued turn would put the rebuild off again.
                pressed_ = false;
                if (rebuildAfterPress_) {
                    rebuildAfterPress_ = false;
                    scheduleRebuild();
                }
            }
            // The event is only watched: returning false lets it travel on to the control it was
            // meant for.
            return false;
        },
        false);
    add_controller(presses);
    // Floating or in the rail's popover too.
    StudioInspectorStyle::releaseFieldOnBlankPress(*this);

    followSession();
    rebuild();
}

// The old connection is dropped first, so that one change is answered once and a session the
// editor no longer uses cannot trigger a rebuild. Call it again whenever the editor's session may
// be a different one.
void TypeBoardEditorInspector::followSession() {
    session_.disconnect();
    session_ = editor_.editorSession().signalDidChange().connect([this] { scheduleRebuild(); });
}

// Prepares a kept pane for another typeboard: popover closed, groups collapsed, scrolled to the
// top and following the current session. The last step only queues a turn, which may still find
// that the existing widgets can be used.
void TypeBoardEditorInspector::reseated() {
    if (scope_ && scope_->get_visible()) {
        // The popover's closed handler writes showEditingScope unless commits are suspended, so
        // this guard keeps the closing from changing the editor's flag.
        Style quiet;
        scope_->popdown();
    }
    // Groups made when first opened are made again for the new typeboard.
    std::vector<Gtk::Expander*> expanders;
    // The expanders are gathered before any is touched, because collapsing one runs its handlers
    // and the tree should not change during the walk.
    std::function<void(Gtk::Widget&)> collect = [&](Gtk::Widget& widget) {
        if (auto* expander = dynamic_cast<Gtk::Expander*>(&widget)) expanders.push_back(expander);
        for (Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
            collect(*child);
    };
    collect(content_);
    for (Gtk::Expander* expander : expanders) expander->set_expanded(false);
    // Cleared after the collapsing, since each expander's handler writes its own entry as it
    // closes. A title without an entry reads as false, so groups made from here on start
    // collapsed.
    expanded_.clear();
    scroller_.get_vadjustment()->set_value(0);
    followSession();
    scheduleRebuild();
}

// gone_ is emitted first, while the widgets and maps are still whole for its listeners. The idle
// turns and the session connection go next, as their handlers use this pane.
TypeBoardEditorInspector::~TypeBoardEditorInspector() {
    gone_.emit();
    pending_.disconnect();
    reopen_.disconnect();
    for (sigc::connection& connection : connections_) connection.disconnect();
    session_.disconnect();
    Style quiet;  // the popover and fields going with the pane change nothing
    // These popovers were attached with set_parent and are not children the box manages, so they
    // have to be unparented by hand before the pane is finalized.
    for (auto& [popover, before] : popovers_) popover->unparent();
    while (Gtk::Widget* child = content_.get_first_child()) content_.remove(*child);
}

// Only a raw pointer is kept, and each allocation of the pane uses it. The popover must therefore
// stay alive until detachPopover is called for it or the pane is destroyed.
void TypeBoardEditorInspector::attachPopover(Gtk::Popover& popover, std::function<void()> beforePresent) {
    popover.set_parent(*this);
    popovers_.emplace_back(&popover, std::move(beforePresent));
}

// A popover that was not attached here is ignored. The loop is left straight after the erase,
// which makes the iterator invalid.
void TypeBoardEditorInspector::detachPopover(Gtk::Popover& popover) {
    for (auto it = popovers_.begin(); it != popovers_.end(); ++it) {
        if (it->first != &popover) continue;
        popover.unparent();
        popovers_.erase(it);
        return;
    }
}

// GTK leaves it to the parent to present a popover attached with set_parent whenever it is
// allocated; without this the popover would not follow the pane's size. The hook, if there is one,
// runs just before, so it can still adjust where the popover points.
void TypeBoardEditorInspector::size_allocate_vfunc(int width, int height, int baseline) {
    Gtk::Box::size_allocate_vfunc(width, height, baseline);
    for (auto& [popover, before] : popovers_) {
        if (before) before();
        popover->present();
    }
}

// Several changes within one main loop turn share one idle callback, since a call that finds one
// pending returns at once. The callback tries the cheapest answer first: nothing to do, update in
// place, wait for the release, rebuild.
void TypeBoardEditorInspector::scheduleRebuild() {
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        const StudioEditorSession& session = editor_.editorSession();
        // A change that was undone before the turn came, or one that touched nothing the pane is
        // built from, ends here with the widgets untouched.
        if (built_ && built_->board == session.board() && built_->role == session.role() &&
            built_->selectedTextID == session.selectedTextID() &&
            built_->selectedSection == session.selectedSection() &&
            built_->inspectorTab == session.inspectorTab()) {
            pending_.disconnect();
            return false;
        }
        if (updateInPlace()) {
            pending_.disconnect();
            return false;
        }
        if (pressed_) {
            pending_.disconnect();
            rebuildAfterPress_ = true;
            return false;
        }
        // pending_ needs no disconnecting in this branch because rebuild does it first.
        rebuild();
        return false;
    });
}

// Returns true when the existing widgets could be brought up to date. All checks come before the
// first write, so after false the pane is still as it was built and the caller can rebuild or
// wait.
bool TypeBoardEditorInspector::updateInPlace() {
    const StudioEditorSession& session = editor_.editorSession();
    if (!built_ || pressed_ || built_->role != session.role() ||
        built_->inspectorTab != session.inspectorTab())
        return false;
    // For the same typeboard only field numbers may differ: a size going from 16 to 18 passes, a
    // leading that becomes set does not. For another typeboard the ids differ throughout, so the
    // comparison has to pair them.
    if (built_->board.id == session.board().id) {
        if (built_->selectedTextID != session.selectedTextID() ||
            built_->selectedSection != session.selectedSection() ||
            withoutFieldNumbers(built_->board) != withoutFieldNumbers(session.board()))
            return false;
    } else if (!showsAlike(session.inspectorTab(), built_->board, session.board(), built_->selectedTextID,
                           session.selectedTextID(), built_->selectedSection, session.selectedSection())) {
        return false;
    }
    // The field with the keyboard keeps its text: one whose number changed is built again,
    // entered afresh as Tab enters it.
    if (StudioTypeNumberControl* focused = focusedNumberField(content_)) {
        // If the field reads "16" and the bound value now formats as "18", refreshing it would
        // replace text under the cursor, so a rebuild is asked for. If both read alike, the
        // refresh below has nothing to disturb.
        StudioTypeNumber& number = focused->number();
        if (number.formatted(number.value()) != std::string(focused->entry().get_text())) return false;
    }
    std::vector<StudioRoleChip> chips;
    // The map is empty until the group with the role chips has been opened, and then there is
    // nothing to check. Otherwise both sets of titles must be the same, because the loop below
    // dereferences the stored widgets by title.
    if (!chipStatus_.empty()) {
        chips = StudioSelectionHeader::roleChips(editor_);
        if (chips.size() != chipStatus_.size()) return false;
        for (const StudioRoleChip& chip : chips)
            if (!chipStatus_.contains(chip.title) || !chips_.contains(chip.title)) return false;
    }
    // The snapshot moves on with the widgets; left at the old board, the next change would be
    // compared with a state the pane no longer shows.
    built_ = Built{session.board(), session.role(), session.selectedTextID(), session.selectedSection(),
                   session.inspectorTab()};
    Style quiet;
    syncFrame();
    refreshNumberFields(content_);
    for (const StudioRoleChip& chip : chips) {
        chipStatus_[chip.title]->set_text(chip.status);
        // Tooltip and accessible label are set only when they change: each setting notifies.
        Gtk::Button& button = *chips_[chip.title];
        if (lazyTooltip(button).raw() != chip.tooltip) setLazyTooltip(button, chip.tooltip);
        if (std::string& label = chipLabels_[chip.title]; label != chip.accessibilityLabel) {
            label = chip.accessibilityLabel;
            NestAccessible::setLabel(button, label);
        }
    }
    return true;
}

// updating_ marks text written by syncFrame, which is no edit. Comparing with the current name
// means that leaving the field unedited renames nothing and adds no undo step.
void TypeBoardEditorInspector::commitName() {
    if (updating_) return;
    const std::string text = name_.get_text();
    if (text != StudioInspector::canvasName(editor_)) StudioInspector::renameCanvas(editor_, text);
}

// The text is set only if it differs, which spares the cursor and selection of a field that
// already shows the right name.
void TypeBoardEditorInspector::syncFrame() {
    updating_ = true;
    const std::string name = StudioInspector::canvasName(editor_);
    if (std::string(name_.get_text()) != name) name_.set_text(name);
    tabs_->select(editor_.editorSession().inspectorTab());
    updating_ = false;
}

// Whatever has to survive (focus, open menu) is recorded before the old widgets go, and raw
// pointers to them are cleared in the same step. Any queued turn is dropped, as this call does its
// work.
void TypeBoardEditorInspector::rebuild() {
    pending_.disconnect();
    const StudioEditorSession& session = editor_.editorSession();
    // The snapshot is taken before the panels are made, so a change that a panel maker causes
    // still counts as a difference on the next turn.
    built_ = Built{session.board(), session.role(), session.selectedTextID(), session.selectedSection(),
                   session.inspectorTab()};
    Style quiet;
    syncFrame();
    // An open popover removed with its pane keeps the window from seeing any later click:
    // it closes first (quietly, so it opens again in the new pane).
    if (scope_ && scope_->get_visible()) scope_->popdown();
    // The pointers and maps lead to widgets inside content_ that are about to be removed. The chip
    // maps fill again only if the chips' group is opened or was left open.
    scope_ = nullptr;
    scopeButton_ = nullptr;
    chips_.clear();
    chipStatus_.clear();
    chipLabels_.clear();
    drags_.clear();
    // A field committed with Return or left with Tab keeps the keyboard in its new build.
    const Place focused = focusPlace(content_);
    // So does a presets menu opened as a field was left: closed before its button goes, and
    // opened again on the new button.
    Place menuOpen;
    if (Gtk::MenuButton* menu = openMenuBelow(content_)) {
        // The place is taken while the button is still in the tree; a pointer to it would be of no
        // use once the content is removed.
        menuOpen = placeOf(content_, *menu);
        menu->popdown();
    }
    while (Gtk::Widget* child = content_.get_first_child()) content_.remove(*child);

    using Item = StudioInspectorItem;
    // The composition decides which items appear and in what order, so this loop only turns each
    // one into a widget. An item that yields nullptr, such as import notes without any warnings,
    // adds nothing.
    const StudioInspectorComposition composition = StudioInspectorComposition::of(editor_);
    for (Item item : composition.items) {
        Gtk::Widget* widget = nullptr;
        switch (item) {
            case Item::canvasName:
            case Item::tabSwitch:
                break;  // kept across rebuilds
            case Item::importNotes:
                widget = importNotes();
                break;
            case Item::shapeAppearance:
                widget = slot(panels_.shapeAppearance);
                break;
            case Item::artworkAppearance:
                widget = slot(panels_.artworkAppearance);
                break;
            case Item::typographyTab:
                widget = typographyTab();
                break;
            case Item::layoutSections:
                widget = slot(panels_.layoutSections);
                break;
            case Item::divider:
                widget = Gtk::make_managed<Gtk::Separator>();
                break;
            case Item::objectGroup:
                // Only the maker is handed over: the panel itself is made when the group first
                // opens, or at once if it was open before the rebuild.
                widget = group("Object", [this] { return slot(panels_.canvasAlignmentPanel); });
                break;
            case Item::canvasGroup:
                widget = group("Canvas", [this] { return slot(panels_.canvasColorsPanel); });
                break;
        }
        if (widget) content_.append(*widget);
    }
    // Focus returns only to a widget of the same type at the same place. If the rebuild changed
    // the layout there, the keyboard focus is left where GTK put it.
    if (!focused.empty())
        if (Gtk::Widget* again = widgetAt(content_, focused)) again->grab_focus();
    if (scope_ && editor_.showEditingScope) {
        Gtk::Popover* popover = scope_;
        reopen_.disconnect();
        // Opening waits for an idle turn because the new button is not yet mapped. The captured
        // pointer is compared with scope_ before it is used, so if another rebuild replaced the
        // popover in the meantime the old one is not touched.
        reopen_ = Glib::signal_idle().connect([this, popover] {
            if (scope_ == popover && editor_.showEditingScope && popover->get_parent() &&
                popover->get_parent()->get_mapped())
                popover->popup();
            return false;
        });
    } else if (!menuOpen.empty()) {
        reopen_.disconnect();
        // The button is looked up by its place when the turn comes, not held by pointer, so a
        // rebuild in between cannot leave a dangling one. Both ways of reopening share reopen_,
        // and a newer request cancels the older.
        reopen_ = Glib::signal_idle().connect([this, menuOpen] {
            if (auto* menu = dynamic_cast<Gtk::MenuButton*>(widgetAt(content_, menuOpen)))
                if (menu->get_mapped()) menu->popup();
            return false;
        });
    }
}

// Does not return nullptr: an unset maker, or one that makes nothing, gives an empty column. The
// callers above and below rely on this when they dereference the result.
Gtk::Widget* TypeBoardEditorInspector::slot(const std::function<Gtk::Widget*()>& maker) {
    if (maker)
        if (Gtk::Widget* widget = maker()) return widget;
    return column(0);  // an empty slot until its panel exists
}

// The open state is kept in expanded_ under the title and so outlasts the widget across rebuilds.
// Titles must differ between groups, or two groups would share one state.
Gtk::Widget* TypeBoardEditorInspector::group(const std::string& title,
                                             std::function<Gtk::Widget*()> content) {
    auto* expander = Gtk::make_managed<Gtk::Expander>(title);
    expander->set_name("spaces-inspector-group-" + title);
    NestAccessible::setLabel(*expander, title);
    // A collapsed group holds no content: it is made as the group first opens.
    auto fill = [expander, content = std::move(content)] {
        // The content is made once per expander; closing and opening it again shows the same
        // widgets with whatever state they have.
        if (expander->get_child()) return;
        if (Gtk::Widget* child = content()) {
            child->set_margin_top(8);
            expander->set_child(*child);
        }
    };
    // A group that was open is filled before it is expanded. The handler, connected by then, runs
    // during set_expanded and finds the child already there.
    if (expanded_[title]) fill();
    expander->property_expanded().signal_changed().connect([this, expander, title, fill] {
        expanded_[title] = expander->get_expanded();
        if (expander->get_expanded()) fill();
    });
    expander->set_expanded(expanded_[title]);
    return expander;
}

// Gives nullptr when there are no notes to show, and rebuild then appends nothing. The first note
// is in plain view; the full text gets an expander only if there is one.
Gtk::Widget* TypeBoardEditorInspector::importNotes() {
    const std::optional<StudioImportNotes> notes =
        StudioInspector::importNotes(editor_.direction().importWarnings);
    if (!notes) return nullptr;
    auto* block = column(4);
    block->set_name("spaces-import-notes");
    block->add_css_class("studio-import-notes");
    auto* title = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    Gtk::Image* warning = StudioInspectorStyle::symbol("exclamationmark.triangle", 12);
    warning->add_css_class("studio-warning");
    title->append(*warning);
    Gtk::Label* heading = StudioInspectorStyle::caption(notes->title, false, true);
    heading->add_css_class("studio-warning");
    title->append(*heading);
    block->append(*title);
    block->append(*wrapped(StudioInspectorStyle::caption(notes->first)));
    if (notes->all) {
        Gtk::Label* all = wrapped(StudioInspectorStyle::caption(*notes->all));
        all->set_selectable(true);
        auto* expander = Gtk::make_managed<Gtk::Expander>();
        expander->set_label_widget(*StudioInspectorStyle::caption("Show all import notes", false));
        NestAccessible::setLabel(*expander, "Show all import notes");
        // The state is restored before the handler is connected, so restoring it does not count as
        // a change. It shares the map with the groups and is forgotten with them in reseated.
        expander->set_expanded(expanded_["Show all import notes"]);
        expander->property_expanded().signal_changed().connect(
            [this, expander] { expanded_["Show all import notes"] = expander->get_expanded(); });
        expander->set_child(*all);
        block->append(*expander);
    }
    return block;
}

// The selection header comes first whatever is selected. Below it the composition chooses a hint
// to select a layer, nothing, or the text panels in the order it lists them.
Gtk::Widget* TypeBoardEditorInspector::typographyTab() {
    const StudioInspectorComposition composition = StudioInspectorComposition::of(editor_);
    auto* tab = column(12);
    tab->append(*selectionHeader(composition.importedCanvas));
    tab->append(*Gtk::make_managed<Gtk::Separator>());
    switch (composition.typography) {
        case StudioTypographyContent::selectLayerCaption:
            tab->append(*wrapped(StudioInspectorStyle::caption(StudioInspector::selectLayerCaption)));
            break;
        case StudioTypographyContent::nothing:
            break;
        case StudioTypographyContent::textPanels:
            for (StudioTextPanel panel : composition.textPanels) {
                switch (panel) {
                    case StudioTextPanel::headline: {
                        auto* headline = Gtk::make_managed<Gtk::Label>(composition.headline.value_or(""));
                        headline->add_css_class("heading");
                        headline->set_xalign(0);
                        headline->set_ellipsize(Pango::EllipsizeMode::END);
                        tab->append(*headline);
                        break;
                    }
                    case StudioTextPanel::character:
                        tab->append(*slot(panels_.characterPanel));
                        break;
                    case StudioTextPanel::textColor: {
                        // The picker works through a binding to the direction's ink, so it reads
                        // and writes the editor's model and keeps no color of its own here.
                        auto* picker = Gtk::make_managed<StudioHexColorPicker>(
                            "Text color",
                            StudioInspector::colorBinding(editor_, &TypeDirection::ink, "Change Text Color"));
                        picker->set_name("spaces-inspector-text-color");
                        tab->append(*picker);
                        break;
                    }
                    case StudioTextPanel::paragraph:
                        tab->append(*slot(panels_.paragraphPanel));
                        break;
                    case StudioTextPanel::featuresGroup:
                        tab->append(*group("Font features & pairing",
                                           [this] { return slot(panels_.featuresPanel); }));
                        break;
                    case StudioTextPanel::proofingGroup:
                        tab->append(
                            *group("Text & proofing", [this] { return slot(panels_.proofingPanel); }));
                        break;
                }
            }
            break;
    }
    return tab;
}

// An imported canvas is edited by layer and gets a dropdown of layers; other canvases are edited
// by type role and get the role menu and the chips. Both carry the scope button, so scope_ is set
// whichever way is taken.
Gtk::Widget* TypeBoardEditorInspector::selectionHeader(bool imported) {
    auto* header = column(8);
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    if (imported) {
        row->append(*StudioInspectorStyle::caption("Imported text layers", true, true));
        row->append(*scopeInfoButton());
        header->append(*row);
        NestPopupSelection::Options<std::string> options;
        // Each option pairs the name shown with the layer's id, and the choice reports the id, so
        // two layers of the same name remain distinct.
        for (const StudioLayerOption& option : StudioSelectionHeader::layerOptions(editor_))
            options.emplace_back(option.name, option.id);
        auto* layers = Gtk::make_managed<NestDropdown<std::string>>(
            "Layer", std::move(options), StudioSelectionHeader::selectedLayerID(editor_),
            [this](const std::string& id) { StudioSelectionHeader::chooseLayer(editor_, id); }, false);
        layers->set_name("spaces-inspector-layer");
        layers->set_halign(Gtk::Align::START);
        header->append(*layers);
        return header;
    }
    row->append(*StudioInspectorStyle::caption("Type role"));
    row->append(*scopeInfoButton());
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    // The expanding spacer takes up the free width and pushes the role menu to the right edge,
    // with at least 8 pixels between.
    spacer->set_hexpand(true);
    spacer->set_size_request(8, -1);
    row->append(*spacer);
    row->append(*roleMenu());
    header->append(*row);
    header->append(*group("Add text roles", [this] { return roleChips(); }));
    return header;
}

// The popover's texts are read once, as it is built. They stay right because a change of role or
// selection within a typeboard leads to a rebuild, which makes a new button and popover.
Gtk::Widget* TypeBoardEditorInspector::scopeInfoButton() {
    auto* button = Gtk::make_managed<Gtk::MenuButton>();
    button->set_icon_name(StudioSymbolIcons::iconName("info.circle"));
    button->set_has_frame(false);
    button->add_css_class("dim-label");
    setLazyTooltip(*button, "What changes with this selection?");
    NestAccessible::setLabel(*button, "About editing scope");
    button->set_valign(Gtk::Align::CENTER);

    auto* popover = Gtk::make_managed<Gtk::Popover>();
    popover->set_name(StudioSelectionHeader::scopeIdentifier);
    auto* box = column(8);
    box->set_margin(14);
    box->set_size_request(270, -1);
    Gtk::Label* label = wrapped(StudioInspectorStyle::caption(editor_.editingScopeLabel(), false, true));
    label->set_name("spaces-editing-scope-label");
    box->append(*label);
    if (const std::optional<std::string> explanation = StudioSelectionHeader::scopeExplanation(editor_))
        box->append(*wrapped(StudioInspectorStyle::caption(*explanation)));
    popover->set_child(*box);
    popover->signal_show().connect([this] { editor_.showEditingScope = true; });
    // A close by the user clears the flag; one made under a suspension leaves it set. That is how
    // rebuild, after closing the old popover, knows to open the new one.
    popover->signal_closed().connect([this] {
        if (!Style::active()) editor_.showEditingScope = false;
    });
    button->set_popover(*popover);
    scope_ = popover;
    scopeButton_ = button;
    return button;
}

Gtk::Widget* TypeBoardEditorInspector::roleMenu() {
    const std::string current = rawName(editor_.role());
    auto* menu = Gtk::make_managed<Gtk::MenuButton>();
    menu->set_name("spaces-inspector-role-menu");
    auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 5);
    auto* name = Gtk::make_managed<Gtk::Label>(current);
    name->add_css_class("studio-medium");
    label->append(*name);
    Gtk::Image* chevron = StudioInspectorStyle::symbol("chevron.up.chevron.down", 10);
    label->append(*chevron);
    menu->set_child(*label);
    menu->set_always_show_arrow(false);
    menu->set_has_frame(false);
    menu->set_halign(Gtk::Align::END);
    NestAccessible::setLabel(*menu, StudioSelectionHeader::roleMenuAccessibilityLabel(editor_));
    auto* popover = Gtk::make_managed<Gtk::Popover>();
    auto* items = column(2);
    for (TypeRole role : allTypeRoles) {
        auto* item = Gtk::make_managed<Gtk::Button>(rawName(role));
        item->set_has_frame(false);
        // A button made from a text holds a label as its child, centered by default; the cast
        // reaches it to align the role names to the left.
        if (auto* child = dynamic_cast<Gtk::Label*>(item->get_child())) child->set_xalign(0);
        item->signal_clicked().connect([this, popover, role] {
            // The menu closes before the role changes, because the change leads to a rebuild that
            // removes this popover, and an open popover must not be removed with its pane.
            popover->popdown();
            editor_.selectRole(role);
        });
        items->append(*item);
    }
    popover->set_child(*items);
    menu->set_popover(*popover);
    return menu;
}

Gtk::Widget* TypeBoardEditorInspector::roleChips() {
    auto* box = column(8);
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_column_homogeneous(true);
    grid->set_column_spacing(5);
    grid->set_row_spacing(5);
    grid->set_halign(Gtk::Align::FILL);
    int cell = 0;
    for (const StudioRoleChip& chip : StudioSelectionHeader::roleChips(editor_)) {
        // Two columns, filled row by row: the fourth chip has cell 3 and lands in column 1 of row
        // 1.
        grid->attach(*roleChip(chip), cell % 2, cell / 2);
        ++cell;
    }
    // The hint takes the cell after the last chip. With three chips it fills the gap beside the
    // third; with four it starts a new row at column 0.
    Gtk::Label* hint = wrapped(StudioInspectorStyle::caption(StudioSelectionHeader::chipsHint));
    hint->set_max_width_chars(18);
    grid->attach(*hint, cell % 2, cell / 2);
    box->append(*grid);
    Gtk::Label* add = wrapped(StudioInspectorStyle::caption(StudioSelectionHeader::addHint));
    // The caption helper has already added its own style class, so that one is taken off before
    // the smaller one is added.
    add->remove_css_class("studio-caption");
    add->add_css_class("studio-caption2");
    box->append(*add);
    return box;
}

// Enters the chip's widgets in the maps under its title, where updateInPlace finds them to change
// the count, tooltip and label without a rebuild. Titles must be unique, as a second chip of the
// same title would replace the first one's entries.
Gtk::Widget* TypeBoardEditorInspector::roleChip(const StudioRoleChip& chip) {
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_name("spaces-role-chip-" + chip.title);
    button->set_has_frame(false);
    button->add_css_class("studio-role-chip");
    if (chip.current) button->add_css_class("current");
    button->set_hexpand(true);
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* title = Gtk::make_managed<Gtk::Label>(chip.title);
    title->add_css_class("studio-caption");
    title->add_css_class("studio-medium");
    title->set_ellipsize(Pango::EllipsizeMode::END);
    title->set_xalign(0);
    row->append(*title);
    auto* spacer = Gtk::make_managed<Gtk::Box>();
    spacer->set_hexpand(true);
    row->append(*spacer);
    auto* status = Gtk::make_managed<Gtk::Label>(chip.status);
    status->add_css_class("studio-caption");
    status->add_css_class("dim-label");
    status->add_css_class("numeric");
    row->append(*status);
    chipStatus_[chip.title] = status;
    button->set_child(*row);
    setLazyTooltip(*button, chip.tooltip);
    NestAccessible::setLabel(*button, chip.accessibilityLabel);
    chipLabels_[chip.title] = chip.accessibilityLabel;
    // The rebuild the action causes waits for the idle turn, so the chip outlives its handler.
    // The chip is read when used: its count and canvas follow the typeboard the pane shows.
    button->signal_clicked().connect([this, title = chip.title] {
        // If the title is no longer among the current chips, the click does nothing.
        if (const std::optional<StudioRoleChip> shown = shownChip(title))
            StudioSelectionHeader::activate(editor_, *shown);
    });

    auto drag = Gtk::DragSource::create();
    drag->set_actions(Gdk::DragAction::COPY);
    drag->signal_prepare().connect(
        [this, title = chip.title](double, double) -> Glib::RefPtr<Gdk::ContentProvider> {
            // The text to drag is read as the drag begins, for the same reason as in the click
            // handler. An empty provider tells GTK that there is nothing to drag, and the drag
            // does not start.
            const std::optional<StudioRoleChip> shown = shownChip(title);
            if (!shown) return {};
            Glib::Value<Glib::ustring> value;
            value.init(Glib::Value<Glib::ustring>::value_type());
            value.set(shown->dragString);
            return Gdk::ContentProvider::create(value);
        },
        false);
    button->add_controller(drag);
    chips_[chip.title] = button;
    drags_[chip.title] = drag;
    return button;
}

// Computes the chips afresh at each call, so the answer reflects the editor's present state and
// not the build. The list is a temporary of this loop, which is why the match can be moved out of
// it.
std::optional<StudioRoleChip> TypeBoardEditorInspector::shownChip(const std::string& title) const {
    for (StudioRoleChip& chip : StudioSelectionHeader::roleChips(editor_))
        if (chip.title == title) return std::move(chip);
    return std::nullopt;
}

// Gives nullptr for an unknown role and also while the chips' group has not been opened since the
// last rebuild. The pointer is good only until the next rebuild.
Gtk::Button* TypeBoardEditorInspector::chip(const std::string& role) const {
    const auto found = chips_.find(role);
    return found == chips_.end() ? nullptr : found->second;
}

// Follows the same rule as chip: an empty reference until the chips have been made.
Glib::RefPtr<Gtk::DragSource> TypeBoardEditorInspector::chipDrag(const std::string& role) const {
    const auto found = drags_.find(role);
    return found == drags_.end() ? Glib::RefPtr<Gtk::DragSource>() : found->second;
}

}  // namespace glyphmere
