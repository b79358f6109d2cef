/*
 * Shows the session's browsing state as a column of widgets and sends user input back to that
 * session. sync sets the filter, jump text, counts, notes and grid contents from a project, while
 * the signal handlers go through the session or the rules in VuveZirCharacterBrowser. The grid's
 * factory builds cells on demand, and bound_ records which button shows which character so that
 * sync can repaint them in place. updating_ keeps sync's own widget changes from coming back as
 * input. Until sync has run once there is no project, and the actions that need one do nothing.
 */
#include "letterform/views/VuveZirCharacterBrowserView.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/workspace/VuveZirCharacterBrowser.hpp"
#include "letterform/workspace/VuveZirEditorSession.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"
#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestPalette.hpp"
#include "ui/NestTooltip.hpp"

namespace glyphmere {

namespace B = VuveZirCharacterBrowser;

namespace {

bool prefersDark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

// High contrast is read from the theme's name, so a name such as "HighContrastInverse" counts too.
// Without settings the answer is false.
bool increasedContrast() {
    auto settings = Gtk::Settings::get_default();
    if (!settings) return false;
    return settings->property_gtk_theme_name().get_value().find("HighContrast") != Glib::ustring::npos;
}

std::string number(double value) {
    return NumberFormat::fixed(value, 2);
}

std::string cellRule(const std::string& selector, const B::CellStyle& style, const RgbColor& ink) {
    const std::string fill = style.inkFill ? NestStyleSheet::cssColor(ink, style.fillOpacity)
                                           : "alpha(currentColor," + number(style.fillOpacity) + ")";
    const std::string border = style.inkBorder ? NestStyleSheet::cssColor(ink, style.borderOpacity)
                                               : "alpha(currentColor," + number(style.borderOpacity) + ")";
    return selector + " { background: " + fill + "; box-shadow: inset 0 0 0 " + number(style.borderWidth) +
           "px " + border + "; }\n";
}

}  // namespace

VuveZirCharacterBrowserView::VuveZirCharacterBrowserView(VuveZirWorkspaceRoot& root)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 10),
      root_(root),
      header_(Gtk::Orientation::HORIZONTAL, 8),
      filterRow_(Gtk::Orientation::HORIZONTAL, 6),
      selectionBar_(Gtk::Orientation::HORIZONTAL, 10),
      title_("Characters") {
    set_name("vuve-zir-character-browser-column");
    set_margin(static_cast<int>(B::padding));
    set_vexpand(true);
    set_hexpand(false);

    title_.add_css_class("caption-heading");
    title_.add_css_class("dim-label");
    title_.set_xalign(0);
    title_.set_hexpand(true);
    title_.set_ellipsize(Pango::EllipsizeMode::END);
    header_.append(title_);
    selectButton_.set_has_frame(false);
    selectButton_.add_css_class("caption");
    selectButton_.add_css_class("vuve-zir-ink-text");
    selectButton_.add_css_class("vuve-zir-plain-button");
    selectButton_.set_name("vuve-zir-character-select");
    selectButton_.signal_clicked().connect([this] { B::toggleSelecting(root_.session()); });
    header_.append(selectButton_);
    append(header_);

    // The labels must stand in the order of allVuveZirCharacterFilters, because a menu position
    // serves as an index into that table here and in sync. The model is set before the handler is
    // connected, so its initial selection is not taken for a user's choice.
    auto filters = Gtk::StringList::create({"All", "Drawn", "Empty"});
    filter_.set_model(filters);
    filter_.set_hexpand(true);
    filter_.set_name("vuve-zir-character-filter");
    filter_.set_tooltip_text("Filter");
    NestAccessible::setLabel(filter_, "Show characters");
    filter_.property_selected().signal_changed().connect([this] {
        if (updating_) return;
        const guint index = filter_.get_selected();
        // With nothing selected GTK reports the largest guint, which this test drops.
        if (index < allVuveZirCharacterFilters.size())
            root_.session().setCharacterFilter(allVuveZirCharacterFilters[index]);
    });
    filterRow_.append(filter_);
    count_.add_css_class("caption");
    count_.add_css_class("dim-label");
    count_.add_css_class("numeric");
    filterRow_.append(count_);
    append(filterRow_);

    hidden_.add_css_class("caption");
    hidden_.add_css_class("dim-label");
    hidden_.set_xalign(0);
    hidden_.set_wrap(true);
    hidden_.set_name("vuve-zir-hidden-selection");
    append(hidden_);

    jump_.set_placeholder_text("Jump to character");
    jump_.set_width_chars(4);
    jump_.set_name("vuve-zir-character-jump");
    NestAccessible::setLabel(jump_, "Jump to character");
    // set_text in sync emits this signal too; without the guard, text just taken from the session
    // would reach editJump as if typed.
    jump_.signal_changed().connect([this] {
        if (updating_) return;
        B::editJump(root_.session(), jump_.get_text());
    });
    jump_.signal_activate().connect([this] {
        if (project_) B::jumpToCharacter(root_.session(), *project_);
    });
    append(jump_);
    jumpMessage_.add_css_class("caption");
    jumpMessage_.add_css_class("vuve-zir-error");
    jumpMessage_.set_xalign(0);
    jumpMessage_.set_wrap(true);
    append(jumpMessage_);

    selectDrawn_.set_label("Select drawn");
    selectDrawn_.set_has_frame(false);
    selectDrawn_.add_css_class("caption");
    selectDrawn_.add_css_class("vuve-zir-plain-button");
    selectDrawn_.signal_clicked().connect([this] {
        if (project_) B::selectDrawn(root_.session(), *project_);
    });
    clear_.set_label("Clear");
    clear_.set_has_frame(false);
    clear_.add_css_class("caption");
    clear_.add_css_class("vuve-zir-plain-button");
    clear_.signal_clicked().connect([this] { B::clearSelection(root_.session()); });
    selectedCount_.add_css_class("caption");
    selectedCount_.add_css_class("dim-label");
    selectedCount_.add_css_class("numeric");
    selectedCount_.set_hexpand(true);
    selectedCount_.set_xalign(1);
    selectionBar_.append(selectDrawn_);
    selectionBar_.append(clear_);
    selectionBar_.append(selectedCount_);
    selectionBar_.set_name("vuve-zir-selection-bar");
    gtk_accessible_update_property(GTK_ACCESSIBLE(selectionBar_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Glyph selection", -1);
    append(selectionBar_);

    items_ = Gtk::StringList::create({});
    auto factory = Gtk::SignalListItemFactory::create();
    // Runs when the grid needs another button, not once per character, since buttons are reused.
    // The overlay's children go in as label, mark, dot, and bindCell finds them again by that
    // order, so the two must change together.
    factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* button = Gtk::make_managed<Gtk::Button>();
        button->set_has_frame(false);
        button->add_css_class("vuve-zir-cell");
        auto* overlay = Gtk::make_managed<Gtk::Overlay>();
        auto* label = Gtk::make_managed<Gtk::Label>();
        label->add_css_class("vuve-zir-cell-text");
        overlay->set_child(*label);
        auto* mark = Gtk::make_managed<Gtk::DrawingArea>();
        mark->set_content_width(10);
        mark->set_content_height(10);
        mark->set_halign(Gtk::Align::START);
        mark->set_valign(Gtk::Align::START);
        mark->set_margin(3);
        mark->set_can_target(false);
        overlay->add_overlay(*mark);
        auto* dot = Gtk::make_managed<Gtk::DrawingArea>();
        dot->set_content_width(6);
        dot->set_content_height(6);
        dot->set_halign(Gtk::Align::END);
        dot->set_valign(Gtk::Align::START);
        dot->set_margin(4);
        dot->set_can_target(false);
        dot->set_draw_func([](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
            cr->set_source_rgb(0.20, 0.72, 0.38);
            cr->arc(w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 2 * M_PI);
            cr->fill();
        });
        overlay->add_overlay(*dot);
        button->set_child(*overlay);
        // The character is looked up at the click, because a reused button changes its character
        // after setup. The item is captured as a plain pointer: it holds the button, which holds
        // this handler, so a counted reference would close a cycle and keep them alive.
        button->signal_clicked().connect([this, item = item.get()] {
            auto object = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
            if (object) press(object->get_string());
        });
        item->set_child(*button);
    });
    factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* button = dynamic_cast<Gtk::Button*>(item->get_child());
        auto object = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
        if (!button || !object) return;
        const std::string character = object->get_string();
        bound_.emplace_back(button, character);
        bindCell(*button, character);
    });
    // Drops the record made at bind. A stale entry would let sync write an old character into a
    // button that now shows another.
    factory->signal_unbind().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
        auto* button = dynamic_cast<Gtk::Button*>(item->get_child());
        std::erase_if(bound_, [button](const auto& entry) { return entry.first == button; });
    });
    // The grid gets no selection of its own: the current and the selected characters live in the
    // session, and bindCell paints them.
    grid_.set_model(Gtk::NoSelection::create(items_));
    grid_.set_factory(factory);
    grid_.set_name("vuve-zir-character-grid");
    NestAccessible::setLabel(grid_, "Characters");
    grid_.add_css_class("vuve-zir-character-grid");
    scroller_.set_child(grid_);
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    scroller_.set_vexpand(true);
    scroller_.set_halign(Gtk::Align::CENTER);
    append(scroller_);
    emptyLine_.add_css_class("caption");
    emptyLine_.add_css_class("dim-label");
    emptyLine_.set_xalign(0);
    emptyLine_.set_margin_top(8);
    emptyLine_.set_valign(Gtk::Align::START);
    emptyLine_.set_vexpand(true);
    append(emptyLine_);

    // The provider applies to the whole display, not just to this widget, so its class names must
    // not clash with those of other views.
    css_ = Gtk::CssProvider::create();
    if (auto display = Gdk::Display::get_default())
        Gtk::StyleContext::add_provider_for_display(display, css_, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    connections_.push_back(root_.session().changed().connect([this](VuveZirEditorSession::Field field) {
        if (field != VuveZirEditorSession::Field::selectedCharacter &&
            field != VuveZirEditorSession::Field::characterFilter)
            return;
        // Dropping the earlier idle call leaves one pending however many changes arrive. Centring
        // waits for idle so that handlers still running for this change, and a sync they may make,
        // finish first. Returning false makes it run once.
        centre_.disconnect();
        centre_ = Glib::signal_idle().connect([this] {
            centreSelection();
            return false;
        });
    }));
}

// The idle call and the session's connection both capture this, so they are cut here. The display
// holds its own reference to the provider and would go on applying it.
VuveZirCharacterBrowserView::~VuveZirCharacterBrowserView() {
    centre_.disconnect();
    for (auto& connection : connections_) connection.disconnect();
    if (auto display = Gdk::Display::get_default())
        Gtk::StyleContext::remove_provider_for_display(display, css_);
}

// Runs at every sync, which is how a change of theme, contrast or ink gets in. The two extra cell
// rules override the plain one by having one more class in their selectors.
void VuveZirCharacterBrowserView::styleSheet() {
    const bool contrast = increasedContrast();
    const RgbColor ink = NestPalette::ink(root_.defaults(), prefersDark());
    std::string css =
        ".vuve-zir-character-grid { background: transparent; }\n"
        ".vuve-zir-character-grid > child { padding: 3px; }\n"
        ".vuve-zir-plain-button { padding: 2px 4px; min-height: 0; }\n"
        ".vuve-zir-cell { border-radius: 7px; min-height: 34px; min-width: 0; padding: 0; }\n"
        ".vuve-zir-cell-text { font-family: serif; font-size: 13.5pt; font-weight: normal; }\n"
        ".vuve-zir-ink-text { color: " +
        NestStyleSheet::cssColor(ink) + "; }\n";
    css += cellRule(".vuve-zir-cell", B::cellStyle(false, false, contrast), ink);
    css += cellRule(".vuve-zir-cell.vuve-zir-cell-current", B::cellStyle(false, true, contrast), ink);
    css += cellRule(".vuve-zir-cell.vuve-zir-cell-selected", B::cellStyle(true, false, contrast), ink);
    // Loading CSS makes GTK restyle widgets, so an unchanged text is not loaded again.
    if (css != cssText_) {
        cssText_ = css;
        css_->load_from_data(css);
    }
}

// Keeps a copy of the project, since cells are bound during scrolling and buttons pressed after
// this call has returned. The copy is stored before the grid is touched, because bindCell reads
// it.
void VuveZirCharacterBrowserView::sync(const VuveZirProject& project, double columnWidth) {
    styleSheet();
    project_ = project;
    const VuveZirEditorSession& session = root_.session();
    updating_ = true;
    const VuveZirCharacterFilter filter = session.characterFilter();
    const auto index =
        std::find(allVuveZirCharacterFilters.begin(), allVuveZirCharacterFilters.end(), filter) -
        allVuveZirCharacterFilters.begin();
    if (filter_.get_selected() != static_cast<guint>(index)) filter_.set_selected(static_cast<guint>(index));
    // An equal text is left alone, because setting it would move the cursor while the user types.
    // raw() compares bytes, whereas Glib::ustring's own operators compare by collation.
    if (jump_.get_text().raw() != session.characterJump()) jump_.set_text(session.characterJump());
    updating_ = false;

    const bool selecting = session.selectingCharacters();
    selectButton_.set_label(B::selectionButtonTitle(selecting, session.selectedCharacters().size()));
    setTooltip(selectButton_, B::selectionButtonTooltip(selecting));

    auto visible = characters(filter, project);
    count_.set_text(std::to_string(visible.size()));
    gtk_accessible_update_property(GTK_ACCESSIBLE(count_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   B::countAccessibilityLabel(visible.size()).c_str(), -1);
    const auto note = B::hiddenSelectionNote(visible, session.selectedCharacter(), filter);
    hidden_.set_visible(note.has_value());
    if (note) hidden_.set_text(*note);
    jumpMessage_.set_visible(!session.characterJumpMessage().empty());
    jumpMessage_.set_text(session.characterJumpMessage());
    selectionBar_.set_visible(selecting);
    clear_.set_sensitive(!session.selectedCharacters().empty());
    selectedCount_.set_text(B::selectedCountText(session.selectedCharacters().size()));

    columns_ = B::columnCount(columnWidth);
    const double cell = B::cellWidth(columnWidth);
    // Equal minimum and maximum pin the column count, on which the row arithmetic in
    // centreSelection relies.
    grid_.set_min_columns(static_cast<guint>(columns_));
    grid_.set_max_columns(static_cast<guint>(columns_));
    // Each column takes its cell plus one spacing, rounded down at the end: 5 columns of 40.5 with
    // a spacing of 6 would give floor(232.5) = 232.
    const int gridWidth = static_cast<int>(std::floor(columns_ * (cell + B::cellSpacing)));
    scroller_.set_size_request(gridWidth, -1);
    // The margin set in the constructor lies outside the requested size, so the padding comes off
    // twice: a width of 200 with a padding of 12 would request 176. The lower bound of 0 matters
    // because GTK reads -1 as no request.
    set_size_request(std::max(static_cast<int>(columnWidth - 2 * B::padding), 0), -1);

    // A changed list replaces all items in one splice, and the factory binds cells for them. With
    // the same list only the built cells are repainted, which shows new selections and drawings
    // without resetting the list. bindCell must not alter bound_, as this loop walks it. After the
    // move only visible_ may be read.
    if (visible != visible_) {
        std::vector<Glib::ustring> strings(visible.begin(), visible.end());
        visible_ = std::move(visible);
        items_->splice(0, items_->get_n_items(), strings);
    } else {
        for (auto& [button, character] : bound_) bindCell(*button, character);
    }
    scroller_.set_visible(!visible_.empty());
    emptyLine_.set_visible(visible_.empty());
    emptyLine_.set_text(B::emptyGridLine(filter));
}

// Called at bind and again by sync for cells already built. Because buttons are reused, each
// class, visibility and label is set for both outcomes; one that was only switched on would linger
// from the previous character.
void VuveZirCharacterBrowserView::bindCell(Gtk::Button& button, const std::string& character) {
    if (!project_) return;
    const VuveZirEditorSession& session = root_.session();
    const bool drawn = B::isDrawn(*project_, character);
    const bool selected = session.selectedCharacters().count(character) > 0;
    const bool current = session.selectedCharacter() == character;
    const bool selecting = session.selectingCharacters();
    auto* overlay = dynamic_cast<Gtk::Overlay*>(button.get_child());
    if (!overlay) return;
    auto* label = dynamic_cast<Gtk::Label*>(overlay->get_child());
    if (label) label->set_text(character);
    Gtk::Widget* mark = overlay->get_child()->get_next_sibling();
    Gtk::Widget* dot = mark ? mark->get_next_sibling() : nullptr;
    if (auto* area = dynamic_cast<Gtk::DrawingArea*>(mark)) {
        area->set_visible(selecting);
        const RgbColor ink = NestPalette::ink(root_.defaults(), prefersDark());
        // The selection and the ink are captured by value, so a change shows only once a later
        // bind installs a new function. area owns this function, which is why a plain pointer to
        // it is enough.
        area->set_draw_func([selected, ink, area](const Cairo::RefPtr<Cairo::Context>& cr, int w, int h) {
            // At 10 px the radius is 4.25, and the 1.3 px ring reaches 4.9, inside the half-width
            // of 5. The filled disc adds the 0.75 back and uses the full 5.
            const double r = std::min(w, h) / 2.0 - 0.75;
            if (selected) {
                cr->set_source_rgb(ink.red, ink.green, ink.blue);
                cr->arc(w / 2.0, h / 2.0, r + 0.75, 0, 2 * M_PI);
                cr->fill();
                cr->set_source_rgb(1, 1, 1);
                cr->set_line_width(1.5);
                cr->move_to(w * 0.28, h * 0.52);
                cr->line_to(w * 0.44, h * 0.68);
                cr->line_to(w * 0.72, h * 0.34);
                cr->stroke();
            } else {
                const Gdk::RGBA fg = area->get_style_context()->get_color();
                cr->set_source_rgba(fg.get_red(), fg.get_green(), fg.get_blue(), 0.55);
                cr->set_line_width(1.3);
                cr->arc(w / 2.0, h / 2.0, r, 0, 2 * M_PI);
                cr->stroke();
            }
        });
    }
    if (dot) dot->set_visible(drawn);
    if (selected)
        button.add_css_class("vuve-zir-cell-selected");
    else
        button.remove_css_class("vuve-zir-cell-selected");
    // Selected wins over current: a character that is both gets only the selected class, so the
    // two rules never compete.
    if (current && !selected)
        button.add_css_class("vuve-zir-cell-current");
    else
        button.remove_css_class("vuve-zir-cell-current");
    setLazyTooltip(button, B::cellTooltip(drawn));
    gtk_accessible_update_property(GTK_ACCESSIBLE(button.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   B::cellAccessibilityLabel(character, drawn).c_str(),
                                   GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   B::cellAccessibilityValue(selecting, selected, current).c_str(), -1);
    NestAccessible::setRowLabel(button, B::cellAccessibilityLabel(character, drawn));
    // This state follows the session's current character, not membership in the selected set,
    // which goes into the description above.
    gtk_accessible_update_state(GTK_ACCESSIBLE(button.gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                                current ? TRUE : FALSE, -1);
}

// Writes to the session only; the cell's look changes when sync next repaints it.
void VuveZirCharacterBrowserView::press(const std::string& character) {
    B::pressCell(root_.session(), character);
}

// Searches the bound cells only. The pointer stands for this character just until the grid unbinds
// the button and reuses it.
Gtk::Button* VuveZirCharacterBrowserView::cell(const std::string& character) const {
    for (const auto& [button, shown] : bound_) {
        if (shown == character) return button;
    }
    return nullptr;
}

void VuveZirCharacterBrowserView::centreSelection() {
    const std::string& selected = root_.session().selectedCharacter();
    const auto found = std::find(visible_.begin(), visible_.end(), selected);
    // The filter may hide the selected character. columns_ is 0 before the first sync and is a
    // divisor below.
    if (found == visible_.end() || columns_ < 1) return;
    auto adjustment = scroller_.get_vadjustment();
    // Rounds up so that a part-filled last row counts: 26 characters in 5 columns give (26 + 4) /
    // 5 = 6 rows. With an upper of 240 each row is then taken as 40 high, which assumes that rows
    // are equally tall.
    const std::size_t rows = (visible_.size() + static_cast<std::size_t>(columns_) - 1) / columns_;
    if (!adjustment || rows == 0) return;
    const double rowHeight = adjustment->get_upper() / static_cast<double>(rows);
    adjustment->set_value(B::centredOffset(static_cast<std::size_t>(found - visible_.begin()), columns_,
                                           rowHeight, adjustment->get_page_size(), adjustment->get_upper()));
}

}  // namespace glyphmere
