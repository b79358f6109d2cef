/*
 * Builds a row of menu buttons, canvas chips and a swap button over the editor model and keeps it
 * in step with that model. update() takes a fresh TypeBoardToolbarRow, compares it with the one
 * drawn before, and rebuilds just the menus and chips whose shown data differ. User choices travel
 * the other way: a menu item activates an action in the shared "row" group, and that action queues
 * its work with later() for an idle turn, where it calls the editor. Chip clicks are queued the
 * same way, while the swap button calls the editor directly. The flag behind alive_ decides
 * whether queued work may still run, and is switched off on destruction and on reseat().
 */
#include "spaces/views/TypeBoardEditorToolbar.hpp"

#include "spaces/editor/TypeBoardEditorModel.hpp"
#include "spaces/views/StudioSymbolIcons.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {
namespace {

// Colours are mixed from the theme's selection colour and the current text colour, so the row
// follows light and dark themes. The class names must match those added in the constructor and in
// rebuildChips(). The "selected" class on a chip is set when the chip is built and never toggled
// afterwards, so a change of selection shows through a rebuild.
constexpr const char* toolbarStyleSheet = R"css(
menubutton.studio-layout-menu > button { min-height: 28px; padding: 0 8px; border-radius: 7px;
  background-color: alpha(@theme_selected_bg_color, 0.09); }
button.studio-canvas-chip { padding: 5px 9px; border-radius: 7px; min-height: 0;
  background-color: alpha(currentColor, 0.035); border: 1px solid alpha(currentColor, 0.08); }
button.studio-canvas-chip.selected { background-color: alpha(@theme_selected_bg_color, 0.14);
  border-color: @theme_selected_bg_color; }
.studio-chip-dot { min-width: 5px; min-height: 5px; border-radius: 3px; background-color: @theme_selected_bg_color; }
.studio-toolbar-divider { min-height: 20px; }
)css";

// A width of -1 leaves the width to the separator itself, while the height is at least 20 pixels.
// Centring keeps the line from stretching over the full height of the row. The widget is managed,
// so the container it is appended to owns it.
Gtk::Widget* divider() {
    auto* line = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL);
    line->set_valign(Gtk::Align::CENTER);
    line->set_size_request(-1, 20);
    return line;
}

// The symbol is a key for StudioSymbolIcons, not an icon theme name. The box and its children are
// managed and belong to whichever parent takes the box.
Gtk::Box* iconLabel(const char* symbol, const std::string& text) {
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name(StudioSymbolIcons::iconName(symbol));
    box->append(*icon);
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->set_single_line_mode(true);
    box->append(*label);
    return box;
}

// What a menu shows of its canvas rows: their items, without the canvases' ids.
std::vector<TypeBoardToolbarRow::Item> shownItems(const std::vector<TypeBoardToolbarRow::CanvasRow>& rows) {
    std::vector<TypeBoardToolbarRow::Item> items;
    items.reserve(rows.size());
    for (const TypeBoardToolbarRow::CanvasRow& row : rows) items.push_back(row.item);
    return items;
}

}  // namespace

TypeBoardEditorToolbar::TypeBoardEditorToolbar(TypeBoardEditorModel& editor)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8), editor_(editor), chips_(Gtk::Orientation::HORIZONTAL, 6) {
    // Static, so one flag serves all toolbars of the process and not one for each instance.
    static bool installed = false;
    installStyleSheet(installed, toolbarStyleSheet);
    set_margin_start(12);
    set_margin_end(12);
    set_margin_top(7);
    set_margin_bottom(7);
    add_css_class("studio-toolbar-row");
    actions_ = Gio::SimpleActionGroup::create();
    // Menu items name their actions as "row." plus the action name, and GTK finds the prefix by
    // walking up from the menu button to this box. Renaming the group here would leave items that
    // still say "row." without an action, and so insensitive.
    insert_action_group("row", actions_);

    // The inspector layout menu: the mode's symbol, "Inspector" and a chevron.
    auto* label = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    label->append(layoutIcon_);
    label->append(*Gtk::make_managed<Gtk::Label>("Inspector"));
    auto* chevron = Gtk::make_managed<Gtk::Image>();
    chevron->set_from_icon_name(StudioSymbolIcons::iconName("chevron.down"));
    chevron->set_pixel_size(9);
    chevron->add_css_class("dim-label");
    label->append(*chevron);
    layout_.set_child(*label);
    layout_.set_has_frame(false);
    layout_.set_always_show_arrow(false);
    layout_.add_css_class("studio-layout-menu");
    layout_.set_name("spaces-inspector-layout");
    layout_.set_valign(Gtk::Align::CENTER);
    layoutModel_ = Gio::Menu::create();
    layout_.set_menu_model(layoutModel_);
    keepFocusOutOfClosedPopovers();
    append(layout_);
    append(*divider());

    // EXTERNAL shows no horizontal scrollbar yet lets the chips be wider than the space given, so
    // many canvases do not force the window wider. NEVER makes the height follow the chips.
    chipScroller_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
    chipScroller_.set_hexpand(true);
    // A box cannot scroll by itself, so the scrolled window wraps it in a viewport, which is what
    // get_child() returns just below.
    chipScroller_.set_child(chips_);
    // The chips keep their natural widths, the row scrolled where they are more than it
    // holds: at the row's width each would be cut to its ellipsis.
    if (auto* viewport = dynamic_cast<Gtk::Viewport*>(chipScroller_.get_child()))
        viewport->set_hscroll_policy(Gtk::Scrollable::Policy::NATURAL);
    chipScroller_.set_valign(Gtk::Align::CENTER);
    chipScroller_.set_propagate_natural_height(true);
    append(chipScroller_);
    append(*divider());

    canvas_.set_child(*iconLabel("rectangle.dashed", "Canvas"));
    NestAccessible::setLabel(canvas_, "Canvas");
    canvas_.set_has_frame(false);
    canvas_.set_valign(Gtk::Align::CENTER);
    append(canvas_);

    auto* canvasesBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* eye = Gtk::make_managed<Gtk::Image>();
    eye->set_from_icon_name(StudioSymbolIcons::iconName("eye"));
    canvasesBox->append(*eye);
    canvasesBox->append(canvasesLabel_);
    canvases_.set_child(*canvasesBox);
    canvases_.set_has_frame(false);
    canvases_.set_valign(Gtk::Align::CENTER);
    append(canvases_);

    swap_.set_icon_name(StudioSymbolIcons::iconName("arrow.left.arrow.right"));
    swap_.set_has_frame(false);
    swap_.set_tooltip_text(TypeBoardToolbarTexts::swapHelp);
    NestAccessible::setLabel(swap_, TypeBoardToolbarTexts::swapLabel);
    swap_.set_valign(Gtk::Align::CENTER);
    // Runs inside the click handler without later(): update() only shows or hides this button and
    // never replaces it.
    swap_.signal_clicked().connect([this] { editor_.swapAB(); });
    append(swap_);

    zoom_.set_has_frame(false);
    zoom_.set_tooltip_text(TypeBoardToolbarTexts::zoomHelp);
    zoomModel_ = Gio::Menu::create();
    zoom_.set_menu_model(zoomModel_);
    zoom_.set_valign(Gtk::Align::CENTER);
    append(zoom_);
    // Has to come last: the first update() draws everything, and the layout and zoom rebuilds
    // empty models that must already have been created above.
    update();
}

// Idle callbacks may outlive the toolbar and hold a plain pointer to it, so the flag is lowered
// before the members go.
TypeBoardEditorToolbar::~TypeBoardEditorToolbar() {
    *alive_ = false;
}

// Searches the chips in the order shown. The pointer holds only until the next rebuildChips(),
// which removes the buttons; an unknown id gives nullptr.
Gtk::Button* TypeBoardEditorToolbar::chip(const std::string& canvasID) const {
    for (const auto& [id, button] : chipButtons_)
        if (id == canvasID) return button;
    return nullptr;
}

// Takes the name without the "row." prefix, for example "zoom-0". True means the action was found
// enabled and activated, not that its work is done, since that waits for an idle turn. A disabled
// entry such as "quick-ab" gives false.
bool TypeBoardEditorToolbar::activate(const std::string& action) {
    Glib::RefPtr<Gio::Action> found = actions_->lookup_action(action);
    if (!found || !found->get_enabled()) return false;
    found->activate();
    return true;
}

// Cancels work queued but not yet run: those callbacks watch the old flag, so a choice made before
// the reseat never reaches the editor afterwards. Calls to later() from here on take the new flag
// and run as usual. The row is not redrawn here; that is left to update().
void TypeBoardEditorToolbar::reseat() {
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
}

// The callback keeps a weak pointer, so it does not prolong the flag's life. It takes the flag as
// it is now, not as it is when the idle turn comes, which is what lets reseat() tell old work from
// new.
void TypeBoardEditorToolbar::later(std::function<void()> run) {
    Glib::signal_idle().connect_once([run = std::move(run), alive = std::weak_ptr<bool>(alive_)] {
        if (auto flag = alive.lock(); flag && *flag) run();
    });
}

// Each menu keeps its own list of names because they all share one action group: dropping one
// menu's actions must leave the others working. The list is emptied so that the rebuild can fill
// it again.
void TypeBoardEditorToolbar::dropActions(std::vector<std::string>& names) {
    for (const std::string& name : names) actions_->remove_action(name);
    names.clear();
}

// The name must be unique across all the menus, hence prefixes such as "mode-", "format-" and
// "zoom-". Adding it to the given list is what lets the next rebuild of that menu remove it.
void TypeBoardEditorToolbar::addAction(std::vector<std::string>& names, const std::string& name,
                                       std::function<void()> run, bool enabled) {
    // The editor's operations run after the menu closed, outside the menu's own handlers.
    auto action = actions_->add_action(name, [this, run] { later(run); });
    action->set_enabled(enabled);
    names.push_back(name);
}

// Can be called as often as wished: an unchanged row leaves the menus and chips alone, so an open
// menu is not rebuilt under the pointer. The new row is stored before the comparisons because the
// rebuild methods read row_, not a parameter.
void TypeBoardEditorToolbar::update() {
    TypeBoardToolbarRow next = TypeBoardToolbarRow::of(editor_);
    const TypeBoardToolbarRow previous = std::move(row_);
    row_ = std::move(next);
    // The comparisons cannot be trusted on the first call, since a new row that happens to equal
    // the default one would leave its widgets undrawn.
    const bool first = !drawn_;
    drawn_ = true;

    // A tooltip set again is queried again at the pointer: only what changed is set.
    auto changed = [&](auto member) { return first || previous.*member != row_.*member; };
    // The icon comes from the editor's mode and not from the row, so it is compared with what the
    // image shows now.
    const Glib::ustring layoutIcon = StudioSymbolIcons::iconName(symbol(editor_.inspectorMode()));
    if (layoutIcon_.get_icon_name() != layoutIcon) layoutIcon_.set_from_icon_name(layoutIcon);
    if (changed(&TypeBoardToolbarRow::layoutHelp)) layout_.set_tooltip_text(row_.layoutHelp);
    if (changed(&TypeBoardToolbarRow::layoutAccessibilityLabel))
        NestAccessible::setLabel(layout_, row_.layoutAccessibilityLabel);
    if (first || previous.layoutModes != row_.layoutModes) rebuildLayoutMenu();
    if (first || previous.chips != row_.chips) rebuildChips();
    if (changed(&TypeBoardToolbarRow::canvasHelp)) canvas_.set_tooltip_text(row_.canvasHelp);
    if (first || previous.formats != row_.formats || previous.widths != row_.widths) rebuildCanvasMenu();
    canvasesLabel_.set_text(row_.canvasesLabel);
    if (changed(&TypeBoardToolbarRow::canvasesLabel)) NestAccessible::setLabel(canvases_, row_.canvasesLabel);
    if (changed(&TypeBoardToolbarRow::canvasesHelp)) canvases_.set_tooltip_text(row_.canvasesHelp);
    // The menu shows the rows' items; its actions read the canvases' ids when chosen, so another
    // typeboard's canvases of the same names keep the menu.
    if (first || previous.only != row_.only || previous.showEvery != row_.showEvery ||
        shownItems(previous.canvasRows) != shownItems(row_.canvasRows) ||
        previous.quickABEnabled != row_.quickABEnabled ||
        shownItems(previous.abCandidates) != shownItems(row_.abCandidates))
        rebuildCanvasesMenu();
    swap_.set_visible(row_.swapShown);
    // A menu button makes its label's widgets anew each time it is given one: a zoom gesture
    // refreshes the row at every step.
    if (changed(&TypeBoardToolbarRow::zoomLabel)) zoom_.set_label(row_.zoomLabel);
    if (first || previous.zoomChoices != row_.zoomChoices) rebuildZoomMenu();
}

void TypeBoardEditorToolbar::rebuildLayoutMenu() {
    dropActions(layoutActions_);
    layoutModel_->remove_all();
    auto modes = Gio::Menu::create();
    // Labels are read by the index of the mode, so row_.layoutModes must hold an entry for each
    // mode, in the same order as allStudioInspectorModes.
    for (std::size_t i = 0; i < allStudioInspectorModes.size(); ++i) {
        const StudioInspectorMode mode = allStudioInspectorModes[i];
        const std::string name = "mode-" + std::to_string(i);
        addAction(layoutActions_, name, [this, mode] { editor_.setInspectorMode(mode); });
        auto item = Gio::MenuItem::create(row_.layoutModes[i].label, "row." + name);
        item->set_icon(Gio::ThemedIcon::create(StudioSymbolIcons::iconName(symbol(mode))));
        modes->append_item(item);
    }
    layoutModel_->append_section(modes);
    auto focus = Gio::Menu::create();
    addAction(layoutActions_, "focus", [this] { editor_.enterCanvasFocus(); });
    auto focusItem = Gio::MenuItem::create(TypeBoardToolbarTexts::focusCanvas, "row.focus");
    focusItem->set_icon(
        Gio::ThemedIcon::create(StudioSymbolIcons::iconName("arrow.up.left.and.arrow.down.right")));
    focus->append_item(focusItem);
    layoutModel_->append_section(focus);
    auto toggle = Gio::Menu::create();
    addAction(layoutActions_, "toggle", [this] { editor_.toggleInspector(); });
    toggle->append(TypeBoardToolbarTexts::toggleInspector, "row.toggle");
    layoutModel_->append_section(toggle);
}

void TypeBoardEditorToolbar::rebuildChips() {
    while (Gtk::Widget* child = chips_.get_first_child()) chips_.remove(*child);
    // The buttons were just removed from the box, so the pointers kept for chip() must go with
    // them.
    chipButtons_.clear();
    for (const TypeBoardToolbarRow::Chip& chip : row_.chips) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->set_has_frame(false);
        button->add_css_class("studio-canvas-chip");
        if (chip.selected) button->add_css_class("selected");
        auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        if (chip.marked) {
            auto* dot = Gtk::make_managed<Gtk::Box>();
            dot->add_css_class("studio-chip-dot");
            dot->set_valign(Gtk::Align::CENTER);
            dot->set_size_request(5, 5);
            content->append(*dot);
        }
        auto* name = Gtk::make_managed<Gtk::Label>(chip.name);
        name->set_single_line_mode(true);
        // A long name is cut; the tooltip says it whole.
        name->set_ellipsize(Pango::EllipsizeMode::END);
        name->set_max_width_chars(24);
        content->append(*name);
        button->set_child(*content);
        setLazyTooltip(*button, chip.help);
        NestAccessible::setLabel(*button, chip.name);
        gtk_accessible_update_property(GTK_ACCESSIBLE(button->gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                       chip.value.c_str(), -1);
        // A copy, because chip refers into row_, which the next update() replaces while the
        // button's handler still needs the id.
        const std::string id = chip.id;
        // Deferred because a selection that leads to update() rebuilds the chips, which would
        // remove this button while its own click is still being handled.
        button->signal_clicked().connect([this, id] { later([this, id] { editor_.selectCanvas(id); }); });
        chips_.append(*button);
        chipButtons_.emplace_back(chip.id, button);
    }
}

void TypeBoardEditorToolbar::rebuildCanvasMenu() {
    dropActions(canvasActions_);
    canvasModel_ = renewedMenuModel(canvas_);
    auto formats = Gio::Menu::create();
    for (std::size_t i = 0; i < row_.formats.size(); ++i) {
        // The kind itself is captured, not the index: the menu is rebuilt whenever the formats
        // change, so the value stays in step with the label.
        const CanvasKind kind = row_.formats[i].kind;
        const std::string name = "format-" + std::to_string(i);
        addAction(canvasActions_, name,
                  [this, kind] { editor_.directionBinding(&TypeDirection::canvas).set(kind); });
        formats->append(row_.formats[i].label, "row." + name);
    }
    canvasModel_->append_submenu("Format", formats);
    // Without widths to choose from, the submenu is left out entirely instead of being shown
    // empty.
    if (!row_.widths.empty()) {
        auto widths = Gio::Menu::create();
        for (std::size_t i = 0; i < row_.widths.size(); ++i) {
            const double width = row_.widths[i].width;
            const std::string name = "width-" + std::to_string(i);
            addAction(canvasActions_, name,
                      [this, width] { editor_.directionBinding(&TypeDirection::width).set(width); });
            widths->append(row_.widths[i].label, "row." + name);
        }
        canvasModel_->append_submenu("Width", widths);
    }
}

void TypeBoardEditorToolbar::rebuildCanvasesMenu() {
    dropActions(canvasesActions_);
    canvasesModel_ = renewedMenuModel(canvases_);
    auto top = Gio::Menu::create();
    addAction(
        canvasesActions_, "only", [this] { editor_.showOnlyCurrent(); }, row_.only.enabled);
    top->append(row_.only.label, "row.only");
    addAction(
        canvasesActions_, "every", [this] { editor_.showEveryCanvas(); }, row_.showEvery.enabled);
    top->append(row_.showEvery.label, "row.every");
    canvasesModel_->append_section(top);
    auto list = Gio::Menu::create();
    for (std::size_t i = 0; i < row_.canvasRows.size(); ++i) {
        const std::string name = "canvas-" + std::to_string(i);
        addAction(
            canvasesActions_, name,
            [this, i] {
                // The id is looked up when the work runs, because update() keeps this menu when
                // only the ids differ. The check covers a row list that became shorter between the
                // choice and the idle turn.
                if (i < row_.canvasRows.size()) editor_.toggleShown(row_.canvasRows[i].id);
            },
            row_.canvasRows[i].item.enabled);
        list->append(row_.canvasRows[i].item.label, "row." + name);
    }
    canvasesModel_->append_section(list);
    auto ab = Gio::Menu::create();
    if (!row_.quickABEnabled) {
        // A menu cannot switch a submenu off: a disabled item stands in for it.
        addAction(
            canvasesActions_, "quick-ab", [] {}, false);
        ab->append("Quick A/B", "row.quick-ab");
    } else {
        auto candidates = Gio::Menu::create();
        if (row_.abCandidates.empty()) {
            // One disabled action serves both lines of the hint, so neither can be chosen. It does
            // nothing and exists to keep the items tied to a known action.
            addAction(
                canvasesActions_, "no-candidate", [] {}, false);
            candidates->append(TypeBoardToolbarTexts::noCandidate, "row.no-candidate");
            candidates->append(TypeBoardToolbarTexts::noCandidateHint, "row.no-candidate");
        }
        for (std::size_t i = 0; i < row_.abCandidates.size(); ++i) {
            const std::string name = "ab-" + std::to_string(i);
            addAction(canvasesActions_, name, [this, i] {
                // As with the canvas rows, the index is resolved against the current row and
                // ignored if it is out of range.
                if (i < row_.abCandidates.size()) editor_.chooseABPartner(row_.abCandidates[i].id);
            });
            candidates->append(row_.abCandidates[i].item.label, "row." + name);
        }
        ab->append_submenu("Quick A/B", candidates);
    }
    canvasesModel_->append_section(ab);
}

// The first choice gets a section of its own and the rest share the second: with four choices,
// "zoom-0" stands alone above "zoom-1" to "zoom-3". The order of row_.zoomChoices therefore
// matters. The model object stays the same and is only refilled, so the button need not be given
// it again.
void TypeBoardEditorToolbar::rebuildZoomMenu() {
    dropActions(zoomActions_);
    zoomModel_->remove_all();
    auto fit = Gio::Menu::create();
    auto presets = Gio::Menu::create();
    for (std::size_t i = 0; i < row_.zoomChoices.size(); ++i) {
        const double zoom = row_.zoomChoices[i].zoom;
        const std::string name = "zoom-" + std::to_string(i);
        addAction(zoomActions_, name, [this, zoom] { editor_.setZoom(zoom); });
        (i == 0 ? fit : presets)->append(row_.zoomChoices[i].label, "row." + name);
    }
    zoomModel_->append_section(fit);
    zoomModel_->append_section(presets);
}

}  // namespace glyphmere
