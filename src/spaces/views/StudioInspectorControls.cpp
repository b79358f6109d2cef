/*
 * Builds the inspector's form controls on GTK: a hex colour row, a number field with presets and
 * steppers, an icon button and a segmented picker, plus the styles and focus helpers around them.
 * The two text fields hand what is typed to a field object as a draft, commit it on Enter or when
 * the focus leaves, then write the object's draft back into the entry. Writes made by the code run
 * under an updating_ flag, so the signals they raise are not taken for user input. A shared count
 * of suspensions holds back the commit on focus loss, while Tab, Escape and presses on blank space
 * move or drop the focus and so lead to that same commit.
 */
#include "spaces/views/StudioInspectorControls.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include <gtkmm/eventcontrollerlegacy.h>

#include "platform/Color.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// How many CommitSuspension objects are alive. A count lets them nest: with two alive, the end of
// the inner one goes from 2 to 1 and commits stay off until the outer one ends too. It has no
// lock, so suspensions belong on the thread that runs the GTK main loop.
int suspensions = 0;

// The class names must match those the constructors add. "studio-stepper" is more than a style:
// inStepper looks for it to tell steppers from other controls, so renaming it in one place breaks
// the Tab order as well as the look. The @theme_ colours come from the current GTK theme.
constexpr const char* inspectorStyleSheet = R"css(
.studio-caption { font-size: smaller; }
.studio-caption2 { font-size: x-small; }
.studio-semibold { font-weight: 600; }
.studio-medium { font-weight: 500; }
.studio-mono { font-family: monospace; font-size: 11pt; }
.studio-error-line { color: #e01b24; font-size: x-small; }
.studio-warning { color: #e66100; }
.studio-import-notes { background-color: alpha(#ff7800, 0.08); border-radius: 7px; padding: 9px; }
.studio-number-row { background-color: @theme_base_color; border-radius: 6px;
  border: 1px solid alpha(currentColor, 0.16); min-height: 28px; padding: 0 7px; }
.studio-number-row:focus-within { border-color: @theme_selected_bg_color; }
.studio-number-row entry { background: none; border: none; box-shadow: none; outline: none;
  min-height: 24px; padding: 0; font-feature-settings: "tnum"; }
.studio-stepper button { min-height: 10px; min-width: 16px; padding: 0; }
button.studio-inspector-icon { min-height: 30px; border-radius: 6px; background-color: alpha(currentColor, 0.035); }
button.studio-inspector-icon.selected { background-color: alpha(@theme_selected_bg_color, 0.16); color: @theme_selected_bg_color; }
button.studio-role-chip { padding: 9px; border-radius: 7px; background-color: alpha(currentColor, 0.025); }
button.studio-role-chip:hover { background-color: alpha(currentColor, 0.07); }
button.studio-role-chip.current { background-color: alpha(@theme_selected_bg_color, 0.14); }
.studio-number-title { padding: 0 2px; min-height: 18px; }
.studio-disclosure-title { font-size: 9pt; font-weight: 500; }
)css";

// Losing the focus sets off the field's leave handler, which commits unless suspended. A caller
// that wants to discard the draft must therefore restore it first. A widget outside any window has
// no root and is left alone.
void dropFocus(Gtk::Widget& widget) {
    if (Gtk::Root* root = widget.get_root()) root->unset_focus();
}

// Whether the widget is where text is typed: an entry's text or a text view.
bool typedInto(Gtk::Widget* widget) {
    // The focus inside a Gtk::Entry rests on its inner text widget, not on the entry. Both
    // implement GtkEditable, so testing the interface covers either one.
    return widget && (GTK_IS_EDITABLE(widget->gobj()) || GTK_IS_TEXT_VIEW(widget->gobj()));
}

// Whether the widget is one of a number field's steppers, which Up and Down in the field stand for.
bool inStepper(Gtk::Widget* widget) {
    // The class sits on the box around the two buttons, so the walk starts at the widget itself
    // and climbs through its parents.
    for (; widget; widget = widget->get_parent())
        if (widget->has_css_class("studio-stepper")) return true;
    return false;
}

// Shift+Tab commonly arrives as ISO_Left_Tab rather than as Tab with a modifier, and the keypad's
// Tab has a keyval of its own.
bool isTab(guint keyval) {
    return keyval == GDK_KEY_Tab || keyval == GDK_KEY_KP_Tab || keyval == GDK_KEY_ISO_Left_Tab;
}

// Tab and Shift+Tab in the field go on to the neighbouring control.
bool tabbed(Gtk::Widget& field, guint keyval, Gdk::ModifierType state) {
    if (!isTab(keyval)) return false;
    const bool shifted = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
    // ISO_Left_Tab counts as backward even if the Shift bit is missing. A false result leaves the
    // key unhandled, so GTK's own Tab handling still gets it.
    return StudioInspectorStyle::focusNeighbourControl(field, keyval == GDK_KEY_ISO_Left_Tab || shifted);
}

}  // namespace

void StudioInspectorStyle::install() {
    // Static, so that the state carries over between the calls made by every control that is
    // built.
    static bool installed = false;
    installStyleSheet(installed, inspectorStyleSheet);
}

Gtk::Label* StudioInspectorStyle::caption(const std::string& text, bool secondary, bool semibold) {
    // Managed: the container the label is added to takes ownership, so the caller must put it into
    // one and must not delete it.
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("studio-caption");
    if (secondary) label->add_css_class("dim-label");
    if (semibold) label->add_css_class("studio-semibold");
    label->set_xalign(0);
    label->set_halign(Gtk::Align::START);
    return label;
}

Gtk::Image* StudioInspectorStyle::symbol(const std::string& name, int size) {
    auto* image = Gtk::make_managed<Gtk::Image>();
    image->set_from_icon_name(StudioSymbolIcons::iconName(name));
    image->set_pixel_size(size);
    return image;
}

StudioInspectorStyle::CommitSuspension::CommitSuspension() {
    ++suspensions;
}
StudioInspectorStyle::CommitSuspension::~CommitSuspension() {
    --suspensions;
}
bool StudioInspectorStyle::CommitSuspension::active() {
    return suspensions > 0;
}

bool StudioInspectorStyle::focusNeighbourControl(Gtk::Widget& field, bool backward) {
    Gtk::Root* root = field.get_root();
    // In a popover the nearest native is the popover itself, which keeps the walk inside it. The
    // focus is read from the root, because the window holds it for its popovers as well.
    GtkNative* native = gtk_widget_get_native(field.gobj());
    if (!root || !native) return false;
    const GtkDirectionType direction = backward ? GTK_DIR_TAB_BACKWARD : GTK_DIR_TAB_FORWARD;
    // Step along the focus chain of the field's window or popover, which wraps at its end,
    // until a control other than this field and the steppers of a number field has the focus.
    for (int step = 0; step < 256 && gtk_widget_child_focus(GTK_WIDGET(native), direction); ++step) {
        // Each step has really moved the focus, so it is read anew. The cap of 256 steps ends the
        // walk in a chain that never offers a suitable control.
        Gtk::Widget* focus = liveFocus(*root);
        // Back at the field, or at the text widget inside it, the walk has come full circle and
        // there is no other control to go to.
        if (!focus || focus == &field || focus->is_ancestor(field)) return false;
        if (!inStepper(focus)) return true;
    }
    return false;
}

void StudioInspectorStyle::releaseFieldOnBlankPress(Gtk::Widget& area) {
    auto presses = Gtk::EventControllerLegacy::create();
    // In the capture phase the area sees the press before the widgets under the pointer do. Each
    // path returns false, so that they still receive it.
    presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    presses->signal_event().connect(
        [&area](const Glib::RefPtr<const Gdk::Event>& event) {
            if (event->get_event_type() != Gdk::Event::Type::BUTTON_PRESS) return false;
            Gtk::Root* root = area.get_root();
            GtkNative* native = gtk_widget_get_native(area.gobj());
            Gtk::Widget* focus = root ? liveFocus(*root) : nullptr;
            // A press in a popover of the area passes here too, from the popover's own surface.
            if (!native || !typedInto(focus) ||
                event->get_surface()->gobj() != gtk_native_get_surface(native))
                return false;
            // The event's point in the surface, then in the area.
            double x = 0, y = 0, sx = 0, sy = 0, ax = 0, ay = 0;
            if (!event->get_position(x, y)) return false;
            // Surface coordinates also count the window's shadow margin. With sx at 26, a press at
            // surface x 130 lies at 104 in the native widget, and that value is then translated
            // into the area.
            gtk_native_get_surface_transform(native, &sx, &sy);
            if (!gtk_widget_translate_coordinates(GTK_WIDGET(native), area.gobj(), x - sx, y - sy, &ax, &ay))
                return false;
            // pick gives the deepest widget at the point, such as the label inside a button, so
            // the parents are checked up to the area.
            for (Gtk::Widget* hit = area.pick(ax, ay); hit && hit != &area; hit = hit->get_parent()) {
                // The field's own press, or a button's, which acts without the keyboard (a stepper).
                if (hit == focus || GTK_IS_BUTTON(hit->gobj())) return false;
            }
            // Once the press is handled: the field still has the keyboard when nothing under the
            // pointer took it.
            const void* field = focus;
            // The callback runs after the press has been dispatched. track_obj drops it if the
            // area is destroyed before then. The field is held as a bare address that is compared
            // and never dereferenced, since the widget may be gone by that time.
            Glib::signal_idle().connect_once(sigc::track_obj(
                [&area, field] {
                    Gtk::Root* root = area.get_root();
                    if (root && liveFocus(*root) == field) root->unset_focus();
                },
                area));
            return false;
        },
        false);
    area.add_controller(presses);
}

// The hex colour picker.

StudioHexColorPicker::StudioHexColorPicker(const std::string& title, StudioBinding<std::string> hex)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 3),
      field_(std::move(hex)),
      row_(Gtk::Orientation::HORIZONTAL, 7),
      title_(title),
      error_("Enter #RRGGBB or #RGB") {
    StudioInspectorStyle::install();
    set_halign(Gtk::Align::FILL);
    title_.add_css_class("studio-caption");
    title_.set_xalign(0);
    // The spacer takes up the free width, which pushes the well and the entry to the right end of
    // the row.
    spacer_.set_hexpand(true);
    spacer_.set_size_request(4, -1);
    well_.set_use_alpha(false);
    well_.set_valign(Gtk::Align::CENTER);
    setLazyTooltip(well_, title);
    NestAccessible::setLabel(well_, title);
    entry_.set_placeholder_text("#RRGGBB");
    entry_.add_css_class("studio-mono");
    entry_.set_width_chars(8);
    entry_.set_max_width_chars(8);
    entry_.set_size_request(90, -1);
    setLazyTooltip(entry_, "Enter a hex color such as #4F6B91");
    NestAccessible::setLabel(entry_, title + " hex color");
    row_.append(title_);
    row_.append(spacer_);
    row_.append(well_);
    row_.append(entry_);
    append(row_);
    error_.add_css_class("studio-error-line");
    error_.set_xalign(0);
    error_.set_visible(false);
    append(error_);

    // Typing updates the draft and the error line at once. The well keeps its colour until the
    // next showDraft.
    entry_.signal_changed().connect([this] {
        if (updating_) return;
        field_.edit(entry_.get_text());
        error_.set_visible(field_.invalid());
    });
    entry_.signal_activate().connect([this] { commit(); });
    auto focus = Gtk::EventControllerFocus::create();
    // During a suspension the draft stays uncommitted, so a panel being torn down cannot write old
    // text over a newer value.
    focus->signal_leave().connect([this] {
        if (!StudioInspectorStyle::CommitSuspension::active()) commit();
    });
    entry_.add_controller(focus);
    auto keys = Gtk::EventControllerKey::create();
    // Capture lets this handler act before the entry's inner text widget, which would otherwise
    // use the keys itself.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) {
            if (isTab(keyval)) return tabbed(entry_, keyval, state);
            if (keyval != GDK_KEY_Escape) return false;
            // The order matters: dropping the focus runs the leave handler, which commits whatever
            // draft is there, so the draft has to be put back first.
            field_.escape();
            showDraft();
            dropFocus(entry_);
            return true;
        },
        false);
    entry_.add_controller(keys);
    // GTK emits color-set when the user picks a colour and not on set_rgba, so showDraft can set
    // the well without causing another pick and this handler needs no updating_ check.
    well_.signal_color_set().connect([this] {
        const Gdk::RGBA rgba = well_.get_rgba();
        const Color color{rgba.get_red(), rgba.get_green(), rgba.get_blue(), 1};
        field_.pick(color.rgbHex());
        showDraft();
    });
    refresh();
}

void StudioHexColorPicker::refresh() {
    field_.refreshDraft();
    showDraft();
}

void StudioHexColorPicker::showDraft() {
    // set_text emits changed synchronously, so the flag needs to cover just this one write. Text
    // that already matches is not set again, which keeps the cursor where the user left it.
    updating_ = true;
    if (std::string(entry_.get_text()) != field_.draft()) entry_.set_text(field_.draft());
    updating_ = false;
    error_.set_visible(field_.invalid());
    // While the draft is invalid the well goes on showing the last valid colour.
    if (!field_.invalid()) {
        const Color color = Color::fromHex(field_.draft());
        Gdk::RGBA rgba;
        rgba.set_rgba(color.red, color.green, color.blue, 1);
        well_.set_rgba(rgba);
    }
}

void StudioHexColorPicker::commit() {
    field_.commit();
    // Shown again because the entry and the well must follow whatever draft the field holds after
    // the commit.
    showDraft();
}

// The number control.

StudioTypeNumberControl::StudioTypeNumberControl(StudioTypeNumber number)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 4),
      number_(std::move(number)),
      row_(Gtk::Orientation::HORIZONTAL, 4),
      stepper_(Gtk::Orientation::VERTICAL, 0) {
    StudioInspectorStyle::install();
    const std::string& title = number_.title();

    // The title: a borderless menu of presets.
    auto* titleLabel = StudioInspectorStyle::caption(title);
    titleLabel->set_ellipsize(Pango::EllipsizeMode::END);
    titleLabel->set_single_line_mode(true);
    menu_.set_child(*titleLabel);
    menu_.set_has_frame(false);
    menu_.set_always_show_arrow(false);
    menu_.set_halign(Gtk::Align::START);
    menu_.add_css_class("studio-number-title");
    setLazyTooltip(menu_, title + " presets");
    NestAccessible::setLabel(menu_, title + " presets");
    auto* items = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    // The helper uses the constructor's locals by reference, but the click handler keeps only this
    // and its own copy of the action, so nothing refers to those locals once the constructor has
    // returned.
    auto addItem = [&](const std::string& label, std::function<void()> action) {
        auto* button = Gtk::make_managed<Gtk::Button>(label);
        button->set_has_frame(false);
        if (auto* child = dynamic_cast<Gtk::Label*>(button->get_child())) child->set_xalign(0);
        button->signal_clicked().connect([this, action = std::move(action)] {
            popover_.popdown();
            action();
        });
        items->append(*button);
        // These pointers do not own the buttons; the box in the popover does. The separator is not
        // recorded, so an index here counts buttons and not rows of the menu.
        items_.push_back(button);
    };
    if (number_.hasAutomatic()) {
        addItem("Automatic", [this] { number_.chooseAutomatic(); });
        items->append(*Gtk::make_managed<Gtk::Separator>());
    }
    for (double preset : number_.shownPresets())
        addItem(number_.presetLabel(preset), [this, preset] {
            number_.choosePreset(preset);
            showDraft();
        });
    popover_.set_child(*items);
    menu_.set_popover(popover_);
    menu_.set_sensitive(number_.menuEnabled());
    append(menu_);

    // The entry row.
    row_.add_css_class("studio-number-row");
    row_.set_valign(Gtk::Align::CENTER);
    row_.set_size_request(-1, 28);
    if (!number_.icon().empty()) {
        Gtk::Image* icon = StudioInspectorStyle::symbol(number_.icon(), 12);
        icon->set_size_request(16, -1);
        icon->add_css_class("dim-label");
        // The icon adds nothing to the entry's accessible label, so screen readers skip it. The -1
        // ends the C call's variable argument list and must stay last.
        gtk_accessible_update_state(GTK_ACCESSIBLE(icon->gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
        row_.append(*icon);
    }
    entry_.set_placeholder_text(title);
    entry_.set_hexpand(true);
    entry_.set_width_chars(4);
    entry_.set_has_frame(false);
    NestAccessible::setLabel(entry_, title + " in " + number_.unit());
    row_.append(entry_);
    unit_.set_text(number_.unit());
    unit_.add_css_class("studio-caption2");
    unit_.add_css_class("dim-label");
    row_.append(unit_);
    up_.set_icon_name("pan-up-symbolic");
    down_.set_icon_name("pan-down-symbolic");
    for (Gtk::Button* button : {&up_, &down_}) {
        button->set_has_frame(false);
        // Up and Down in the field step it: Tab goes past the steppers.
        button->set_focusable(false);
        // A click on a stepper leaves the keyboard in the field, so stepping does not set off the
        // commit on focus loss.
        button->set_focus_on_click(false);
        stepper_.append(*button);
    }
    NestAccessible::setLabel(up_, "Increment " + title);
    NestAccessible::setLabel(down_, "Decrement " + title);
    stepper_.add_css_class("studio-stepper");
    stepper_.set_valign(Gtk::Align::CENTER);
    row_.append(stepper_);
    append(row_);

    up_.signal_clicked().connect([this] {
        number_.stepUp();
        showDraft();
    });
    down_.signal_clicked().connect([this] {
        number_.stepDown();
        showDraft();
    });
    entry_.signal_changed().connect([this] {
        if (!updating_) number_.edit(entry_.get_text());
    });
    entry_.signal_activate().connect([this] {
        number_.commit();
        showDraft();
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_enter().connect([this] { number_.setFocused(true); });
    focus->signal_leave().connect([this] {
        if (!StudioInspectorStyle::CommitSuspension::active()) {
            number_.commit();
            showDraft();
        }
        // Follows the commit, so number_ still counts as focused while it commits. Unlike the
        // commit it also runs during a suspension, because the focus has gone either way.
        number_.setFocused(false);
    });
    entry_.add_controller(focus);
    auto keys = Gtk::EventControllerKey::create();
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [this](guint keyval, guint, Gdk::ModifierType state) {
            // Tab is dealt with here because keyPressed is not given the modifier state that tells
            // forward from backward.
            if (isTab(keyval)) return tabbed(entry_, keyval, state);
            return keyPressed(keyval);
        },
        false);
    entry_.add_controller(keys);
    refresh();
}

// Returning true stops the key, so the text widget does not act on it as well. Other keys return
// false and are typed as usual.
bool StudioTypeNumberControl::keyPressed(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            number_.stepUp();
            showDraft();
            return true;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            number_.stepDown();
            showDraft();
            return true;
        case GDK_KEY_Escape:
            // The draft is restored before dropFocus, whose leave handler commits it and calls
            // setFocused(false) a second time.
            number_.escape();
            showDraft();
            number_.setFocused(false);
            dropFocus(entry_);
            return true;
        default:
            return false;
    }
}

// Work is skipped only when the value, the draft and the entry's text all match the last refresh.
// If 12 was shown and the user has since typed 12.5, the value's bits still match but the texts do
// not, so the refresh goes ahead. Comparing bits also lets a NaN equal itself. On the first call,
// from the constructor, shown_ is empty and nothing is skipped.
void StudioTypeNumberControl::refresh() {
    // Formatting is the cost: a value unchanged since the last refresh keeps the text it showed.
    const double value = number_.value();
    // Compared bit for bit: 0 and -0 are shown apart.
    if (shown_ && std::bit_cast<std::uint64_t>(shown_->value) == std::bit_cast<std::uint64_t>(value) &&
        shown_->draft == number_.draft() && std::string(entry_.get_text()) == number_.draft())
        return;
    number_.refreshDraft();
    showDraft();
    // Recorded after refreshDraft, so the stored text is the one that belongs to this value.
    shown_ = Shown{value, number_.draft()};
}

void StudioTypeNumberControl::showDraft() {
    updating_ = true;
    // Equal text is left alone for the cursor's sake, as in the colour field.
    if (std::string(entry_.get_text()) != number_.draft()) entry_.set_text(number_.draft());
    updating_ = false;
}

// The icon button.

StudioInspectorIcon::StudioInspectorIcon(const std::string& title, const std::string& icon, bool selected,
                                         std::function<void()> action) {
    StudioInspectorStyle::install();
    set_child(*StudioInspectorStyle::symbol(icon, 14));
    set_has_frame(false);
    set_hexpand(true);
    set_size_request(-1, 30);
    add_css_class("studio-inspector-icon");
    setLazyTooltip(*this, title);
    NestAccessible::setLabel(*this, title);
    setSelected(selected);
    // A click does not change the selected state; the owner does that through setSelected. An
    // empty action makes the click do nothing.
    signal_clicked().connect([action = std::move(action)] {
        if (action) action();
    });
}

void StudioInspectorIcon::setSelected(bool selected) {
    selected_ = selected;
    if (selected)
        add_css_class("selected");
    else
        remove_css_class("selected");
    // The CSS class is visible but not spoken, so the state is given to assistive technology as a
    // description too. The empty string clears it on deselection.
    const char* value = selected ? "Selected" : "";
    gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, value, -1);
}

// The segmented picker.

StudioSegmentedPicker::StudioSegmentedPicker(const std::string& label,
                                             const std::vector<std::string>& options,
                                             const std::string& selection,
                                             std::function<void(const std::string&)> onChange)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0), onChange_(std::move(onChange)) {
    add_css_class("linked");
    NestAccessible::setLabel(*this, label);
    set_homogeneous(true);
    // Every later button joins the first one's group, which makes GTK switch the others off when
    // one is switched on.
    Gtk::ToggleButton* first = nullptr;
    for (const std::string& option : options) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>(option);
        button->set_hexpand(true);
        if (first)
            button->set_group(*first);
        else
            first = button;
        // The option is copied into the handler, because the caller's vector need not outlive the
        // constructor.
        button->signal_toggled().connect([this, button, option] {
            // Changing from one segment to another emits toggled twice, once for the button going
            // off and once for the one coming on. Dropping the inactive one means onChange_ runs
            // once per change.
            if (updating_ || !button->get_active()) return;
            if (onChange_) onChange_(option);
        });
        append(*button);
        segments_.emplace_back(option, button);
    }
    // Goes through select, so the initial choice is not reported to onChange_.
    select(selection);
}

// Sets the choice from code without calling onChange_. A name that matches no option leaves the
// active segment as it was.
void StudioSegmentedPicker::select(const std::string& option) {
    updating_ = true;
    for (const auto& [name, button] : segments_)
        if (name == option) button->set_active(true);
    updating_ = false;
}

// Gives null for an unknown name, so callers must check. The button stays owned by the picker.
Gtk::ToggleButton* StudioSegmentedPicker::segment(const std::string& option) const {
    for (const auto& [name, button] : segments_)
        if (name == option) return button;
    return nullptr;
}

}  // namespace glyphmere
