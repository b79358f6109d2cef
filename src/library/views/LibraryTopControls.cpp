/*
 * Builds the rows of controls above the Library's font list and keeps them in step with the
 * library and the stored defaults. A user's action writes to one of those two, their change
 * signals schedule an idle update, and update() copies the state back into the widgets. While it
 * does so updating_ is set, so the toggles, text field and slider do not take those changes for
 * the user's. The filter row is a widget of its own that moves its controls between one line and
 * two as the width changes, also from an idle callback.
 */
#include "library/views/LibraryTopControls.hpp"

#include <cmath>

#include "library/Library.hpp"
#include "library/preview/LibraryControlsRules.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibraryWorkspaceRules.hpp"
#include "library/preview/SpecimenExporter.hpp"
#include "library/tools/FontExporter.hpp"
#include "library/views/LibraryFilePanels.hpp"
#include "library/views/SearchTokenChips.hpp"
#include "library/views/TagFilterView.hpp"
#include "platform/Defaults.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace Rules = LibraryControlsRules;

namespace {

void margins(Gtk::Widget& widget, int horizontal, int top, int bottom) {
    widget.set_margin_start(horizontal);
    widget.set_margin_end(horizontal);
    widget.set_margin_top(top);
    widget.set_margin_bottom(bottom);
}

// An empty box that takes the spare width of a row, which pushes the widgets appended after it to
// the end.
Gtk::Widget& libraryTopControlsSpacer() {
    auto* box = Gtk::make_managed<Gtk::Box>();
    box->set_hexpand(true);
    return *box;
}

// The -1 asks for the width without assuming a height, so the answer does not depend on how the
// control is currently allocated.
int naturalWidth(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0, minimumBaseline = 0, naturalBaseline = 0;
    widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
    return natural + widget.get_margin_start() + widget.get_margin_end();
}

int widgetMinimumWidth(const Gtk::Widget& widget) {
    int minimum = 0, natural = 0, minimumBaseline = 0, naturalBaseline = 0;
    widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
    return minimum + widget.get_margin_start() + widget.get_margin_end();
}

}  // namespace

// The filter row.

LibraryFilterRow::LibraryFilterRow(Gtk::Widget& tag, Gtk::Widget& source, Gtk::Widget& variable,
                                   Gtk::Widget& sort, Gtk::Widget& layout)
    : first_{&tag, &source, &variable}, second_{&sort, &layout} {
    set_name("library-filter-row");
    // size_allocate_vfunc() may give a line more width than the row has; the overflow is cut off
    // here instead of being drawn over the neighbours.
    set_overflow(Gtk::Overflow::HIDDEN);
    spacer1_.set_hexpand(true);
    spacer2_.set_hexpand(true);
    // The two lines are members attached by hand, not children of a container, so they also have
    // to be detached by hand.
    row1_.set_parent(*this);
    row2_.set_parent(*this);
    // Managed: the widget is finalized before its destructor runs, so the rows go at dispose.
    signal_destroy().connect([this] {
        row1_.unparent();
        row2_.unparent();
    });
    // Starts on one line. The value set here does not matter to arrange(), which skips its work
    // only if row1_ already has a child; the first call therefore builds the lines in either case.
    wide_ = false;
    arrange(true);
}

LibraryFilterRow::~LibraryFilterRow() {
    row1_.unparent();
    row2_.unparent();
}

// Moves the controls into the one-line or two-line arrangement. The row only borrows them:
// LibraryTopControls owns them, so taking them out of a box does not destroy them.
void LibraryFilterRow::arrange(bool wide) {
    if (wide == wide_ && row1_.get_first_child()) return;
    wide_ = wide;
    // Both lines are emptied first because a GTK widget can have only one parent; appending a
    // control that still sits in the other line would fail.
    for (Gtk::Box* row : {&row1_, &row2_}) {
        while (Gtk::Widget* child = row->get_first_child()) row->remove(*child);
    }
    for (Gtk::Widget* widget : first_) row1_.append(*widget);
    // On one line this spacer stands between the two groups and pushes sort and layout to the end.
    // On two lines it fills the rest of the first line, and spacer2_ does the same for the second.
    row1_.append(spacer1_);
    for (Gtk::Widget* widget : second_) (wide ? row1_ : row2_).append(*widget);
    if (!wide) row2_.append(spacer2_);
    // Measuring and allocation skip a hidden line, so on one line row2_ adds neither its height
    // nor a gap.
    row2_.set_visible(!wide);
    queue_resize();
}

// Adds up the controls themselves rather than measuring the lines, so the result is the same in
// both arrangements and can decide between them.
int LibraryFilterRow::wideNaturalWidth() const {
    int width = 0;
    for (const auto* group : {&first_, &second_}) {
        for (const Gtk::Widget* widget : *group) width += naturalWidth(*widget);
    }
    // Five gaps between the five controls and the spacer.
    return width + 5 * 10;
}

int LibraryFilterRow::narrowMinimumWidth() const {
    int first = 2 * 10, second = 10;
    for (const Gtk::Widget* widget : first_) first += widgetMinimumWidth(*widget);
    for (const Gtk::Widget* widget : second_) second += widgetMinimumWidth(*widget);
    return std::max(first, second);
}

void LibraryFilterRow::measure_vfunc(Gtk::Orientation orientation, int /*for_size*/, int& minimum,
                                     int& natural, int& minimum_baseline, int& natural_baseline) const {
    // -1 tells GTK that the row has no baseline.
    minimum_baseline = natural_baseline = -1;
    if (orientation == Gtk::Orientation::HORIZONTAL) {
        // The row may always shrink to the two-line arrangement.
        minimum = narrowMinimumWidth();
        // GTK requires the natural size to be no smaller than the minimum, hence the max().
        natural = std::max(minimum, wideNaturalWidth());
        return;
    }
    minimum = natural = 0;
    for (const Gtk::Box* row : {&row1_, &row2_}) {
        if (!row->get_visible()) continue;
        int rowMinimum = 0, rowNatural = 0, a = 0, b = 0;
        row->measure(Gtk::Orientation::VERTICAL, -1, rowMinimum, rowNatural, a, b);
        // The gap is added only once an earlier line has given some height. Two lines of 34 make
        // 34 + 8 + 34 = 76; a single line stays at 34.
        const int gap = minimum > 0 ? 8 : 0;
        minimum += gap + rowMinimum;
        natural += gap + rowNatural;
    }
}

// Stacks the visible lines from the top at their natural heights, then checks whether the new
// width calls for the other arrangement.
void LibraryFilterRow::size_allocate_vfunc(int width, int, int) {
    int y = 0;
    for (Gtk::Box* row : {&row1_, &row2_}) {
        if (!row->get_visible()) continue;
        int rowMinimum = 0, rowNatural = 0, a = 0, b = 0;
        row->measure(Gtk::Orientation::VERTICAL, -1, rowMinimum, rowNatural, a, b);
        int widthMinimum = 0, widthNatural = 0;
        row->measure(Gtk::Orientation::HORIZONTAL, -1, widthMinimum, widthNatural, a, b);
        // A row wider than the room is clipped until the arrangement changes.
        row->size_allocate(Gtk::Allocation(0, y, std::max(width, widthMinimum), rowNatural), -1);
        y += rowNatural + 8;
    }
    const bool wanted = LibraryControlsRules::filterRowWide(width, wideNaturalWidth(), wide_);
    // One pending switch is enough, since the callback works out the arrangement again when it
    // runs.
    if (wanted == wide_ || switchPending_) return;
    // Children move after this allocation, not during it.
    switchPending_ = true;
    Glib::signal_idle().connect_once([this, alive = std::weak_ptr<char>(alive_)] {
        if (alive.expired()) return;
        // Cleared before arrange(), whose queue_resize() leads to a new allocation that must be
        // able to ask for another switch.
        switchPending_ = false;
        // Uses the width at this moment, not the one seen during allocation: the window may have
        // been resized in between, and arrange() then does nothing if the present arrangement fits
        // after all.
        arrange(LibraryControlsRules::filterRowWide(get_width(), wideNaturalWidth(), wide_));
    });
}

// The controls.

LibraryTopControls::LibraryTopControls(Library& library, LibraryControlsActions actions)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), library_(library), actions_(std::move(actions)) {
    set_name("library-top-controls");
    // Has to exist before makePreviewRow() and the batch row below, which both add their actions
    // to it. Menu items reach them under the prefix given here, for example "controls.preset-0".
    group_ = Gio::SimpleActionGroup::create();
    insert_action_group("controls", group_);

    // The notice banner.
    notice_.set_name("library-notice");
    notice_.add_css_class("nest-notice");
    notice_.add_css_class("caption");
    auto* noticeIcon = Gtk::make_managed<Gtk::Image>();
    noticeIcon->set_from_icon_name("emblem-ok-symbolic");
    noticeText_.set_selectable(true);
    noticeText_.set_hexpand(true);
    noticeText_.set_xalign(0);
    noticeText_.set_wrap(true);
    notice_.append(*noticeIcon);
    notice_.append(noticeText_);
    notice_.append(dismiss_);
    margins(notice_, 20, 6, 6);
    gtk_accessible_update_property(GTK_ACCESSIBLE(notice_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Notice",
                                   -1);
    // Clearing the text is enough: the library's change signal leads to update(), which hides the
    // banner when the notice is empty.
    dismiss_.signal_clicked().connect([this] { library_.setResultNotice(""); });
    append(notice_);

    chips_ = Gtk::make_managed<SearchTokenChips>(library_);
    chips_->set_margin_start(20);
    chips_->set_margin_end(20);
    append(*chips_);

    append(block_);
    block_.append(makePreviewRow());

    // The filter row.
    tagFilter_.set_label("Tag filters");
    tagFilter_.set_hexpand(false);
    tagFilter_.set_name("library-tag-filters");
    // A popover attached with set_parent() is not removed by its button, so the destructor has to
    // unparent it.
    tagPopover_.set_parent(tagFilter_);
    tagPopover_.set_child(*Gtk::make_managed<TagFilterView>(library_));
    // Keeps the flag right when the popover closes by itself, as on Escape, without a call to
    // setShowTagFilters().
    tagPopover_.signal_closed().connect([this] { showTagFilters_ = false; });
    tagFilter_.signal_clicked().connect([this] { setShowTagFilters(!showTagFilters_); });
    source_ = std::make_unique<NestDropdown<std::string>>(
        "Source",
        NestPopupSelection::Options<std::string>{{"All sources", "All sources"},
                                                 {"User / third-party", "User / third-party"},
                                                 {"System", "System"}},
        library_.source(), [this](const std::string& value) { library_.setSource(value); }, false);
    source_->popup().set_size_request(165, 26);
    variable_.signal_toggled().connect([this] {
        if (!updating_) library_.setVariableOnly(variable_.get_active());
    });
    sort_ = std::make_unique<NestDropdown<std::string>>(
        "Sort",
        NestPopupSelection::Options<std::string>{{"Name A\u2013Z", "Name A\u2013Z"},
                                                 {"Name Z\u2013A", "Name Z\u2013A"},
                                                 {"Most styles", "Most styles"},
                                                 {"Category", "Category"}},
        library_.sort(), [this](const std::string& value) { library_.setSort(value); }, true);
    sort_->popup().set_size_request(180, 26);
    layout_.add_css_class("linked");
    layout_.set_size_request(70, -1);
    gtk_accessible_update_property(GTK_ACCESSIBLE(layout_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Layout",
                                   -1);
    listSegment_.set_icon_name("view-list-symbolic");
    listSegment_.set_tooltip_text("Full-width list");
    gridSegment_.set_icon_name("view-grid-symbolic");
    gridSegment_.set_tooltip_text("Adaptive grid: cards fit your preview text");
    NestAccessible::setLabel(listSegment_, "Full-width list");
    NestAccessible::setLabel(gridSegment_, "Adaptive grid");
    gridSegment_.set_group(listSegment_);
    layout_.append(listSegment_);
    layout_.append(gridSegment_);
    // Does nothing if the stored layout already matches, so only a real change is written to the
    // defaults.
    auto chooseLayout = [this](bool grid) {
        if (updating_) return;
        if (LibraryPreviewCommands::grid(Defaults::standard()) == grid) return;
        store([grid] { Defaults::standard().set("adaptiveGridView", grid); });
    };
    // Changing the layout toggles both grouped buttons; only the one that became active passes its
    // choice on.
    listSegment_.signal_toggled().connect([this, chooseLayout] {
        if (listSegment_.get_active()) chooseLayout(false);
    });
    gridSegment_.signal_toggled().connect([this, chooseLayout] {
        if (gridSegment_.get_active()) chooseLayout(true);
    });
    // The filter row keeps plain pointers to these controls, so source_ and sort_ have to be
    // created before this line and must not be replaced while the row exists.
    filterRow_ = Gtk::make_managed<LibraryFilterRow>(tagFilter_, *source_, variable_, *sort_, layout_);
    margins(*filterRow_, 16, 10, 10);
    block_.append(*filterRow_);

    // The characters row.
    characters_.add_css_class("caption");
    margins(characters_, 16, 0, 10);
    auto* chipContent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    auto* chipIcon = Gtk::make_managed<Gtk::Image>();
    chipIcon->set_from_icon_name("window-close-symbolic");
    chipContent->append(scriptChipLabel_);
    chipContent->append(*chipIcon);
    scriptChip_.set_child(*chipContent);
    scriptChip_.set_name("library-script-chip");
    scriptChip_.signal_clicked().connect([this] { Rules::clearWritingSystem(library_); });
    // The sample is stored as the preview text, just as if it had been typed; the field itself is
    // filled by the update that follows.
    scriptSample_.signal_clicked().connect([this] {
        if (!library_.writing()) return;
        const std::string text(sample(*library_.writing()));
        store([text] { Defaults::standard().set("previewText", text); });
    });
    coverage_.signal_toggled().connect([this] {
        if (!updating_) library_.setRequireCoverage(coverage_.get_active());
    });
    shortlist_.signal_clicked().connect([this] { library_.setShowCompare(true); });
    shortlistWindow_.signal_clicked().connect([this] {
        // The callback is optional; without one the button does nothing.
        if (actions_.openBrowser) actions_.openBrowser("Shortlist");
    });
    clearShortlist_.signal_clicked().connect([this] { library_.setComparison({}); });
    characters_.append(scriptChip_);
    characters_.append(scriptSample_);
    characters_.append(coverage_);
    characters_.append(libraryTopControlsSpacer());
    characters_.append(shortlist_);
    characters_.append(shortlistWindow_);
    characters_.append(clearShortlist_);
    block_.append(characters_);

    // The overlay reference row.
    overlay_.set_name("library-overlay-row");
    overlay_.add_css_class("caption");
    margins(overlay_, 16, 0, 10);
    auto* overlayIcon = Gtk::make_managed<Gtk::Image>();
    overlayIcon->set_from_icon_name("edit-copy-symbolic");
    auto* overlayTitle = Gtk::make_managed<Gtk::Label>();
    overlayTitle->set_markup("<span weight=\"semibold\">Overlay</span>");
    overlayFamily_.set_single_line_mode(true);
    overlayFamily_.set_ellipsize(Pango::EllipsizeMode::END);
    // Starts without options. update() fills in the styles once there is an overlay family to take
    // them from.
    reference_ = std::make_unique<NestDropdown<std::string>>(
        "Reference style", NestPopupSelection::Options<std::string>{}, std::string(),
        [this](const std::string& value) { library_.setOverlayName(value); }, false);
    reference_->popup().set_size_request(180, 26);
    auto* overlayHint = Gtk::make_managed<Gtk::Label>("Cyan shows the reference; orange shows the preview.");
    overlayHint->add_css_class("dim-label");
    // An empty overlay name means no overlay, and update() then hides the row.
    endOverlay_.signal_clicked().connect([this] { library_.setOverlayName(""); });
    overlay_.append(*overlayIcon);
    overlay_.append(*overlayTitle);
    overlay_.append(overlayFamily_);
    overlay_.append(*reference_);
    overlay_.append(*overlayHint);
    overlay_.append(libraryTopControlsSpacer());
    overlay_.append(endOverlay_);
    block_.append(overlay_);

    // The batch row.
    batch_.set_name("library-batch-row");
    batch_.add_css_class("caption");
    margins(batch_, 16, 0, 10);
    affected_.add_css_class("dim-label");
    batchMenu_.set_label("Batch actions");
    // The actions are registered once and stay, while update() builds a new menu as the selection
    // changes. The number in the name is all that ties a menu item to its case in runBatchItem(),
    // and the bound of 5 matches cases 0 to 4.
    for (int index = 0; index < 5; ++index) {
        group_->add_action("batch-" + std::to_string(index), [this, index] { runBatchItem(index); });
    }
    selectVisible_.signal_clicked().connect([this] { library_.selectVisibleFamilies(); });
    clearSelection_.signal_clicked().connect([this] { library_.setSelectedFamilies({}); });
    batch_.append(scope_);
    batch_.append(affected_);
    batch_.append(batchMenu_);
    batch_.append(selectVisible_);
    batch_.append(clearSelection_);
    batch_.append(libraryTopControlsSpacer());
    block_.append(batch_);

    // Any library property schedules an update, whereas the defaults are filtered by key: only the
    // three that these controls display matter.
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) { scheduleUpdate(); }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == "previewText" || key == "previewSize" || key == "adaptiveGridView") scheduleUpdate();
    }));
    // Fills the widgets at once, so they do not appear with empty values until the first idle.
    update();
}

// The library and the shared defaults can outlive these controls, and their handlers capture this,
// so the connections are cut here.
LibraryTopControls::~LibraryTopControls() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    tagPopover_.unparent();
}

// Builds the panel with the preview text, presets and size, and returns it for the caller to
// append. The panel is managed, but the field, preset button and slider in it are members that
// update() writes to later.
Gtk::Widget& LibraryTopControls::makePreviewRow() {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    row->set_name("library-preview-row");
    row->set_margin(14);
    auto* panel = Gtk::make_managed<Gtk::Box>();
    panel->add_css_class("nest-glass");
    panel->set_name("library-preview-panel");
    margins(*panel, 16, 0, 12);
    panel->append(*row);

    auto* cursor = Gtk::make_managed<Gtk::Image>();
    cursor->set_from_icon_name("insert-text-symbolic");
    cursor->add_css_class("dim-label");
    row->append(*cursor);

    previewField_.set_placeholder_text("Preview text");
    previewField_.set_hexpand(true);
    previewField_.set_name("library-preview-text");
    gtk_accessible_update_property(GTK_ACCESSIBLE(previewField_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview text", -1);
    // The text is set before the handler is connected, so this first fill is not written back to
    // the defaults.
    previewField_.set_text(LibraryPreviewCommands::previewText(Defaults::standard()));
    previewField_.signal_changed().connect([this] {
        if (updating_) return;
        const std::string text = previewField_.get_text();
        // Text that equals the stored value is not written again, which stops a change from going
        // round between the field and the defaults.
        if (text == LibraryPreviewCommands::previewText(Defaults::standard())) return;
        store([text] { Defaults::standard().set("previewText", text); });
    });
    row->append(previewField_);

    auto menu = Gio::Menu::create();
    const auto presets = Rules::previewPresets();
    for (std::size_t index = 0; index < presets.size(); ++index) {
        const std::string action = "preset-" + std::to_string(index);
        // The index is captured by value, so each action keeps its own preset number after the
        // loop has moved on.
        group_->add_action(action, [this, index] { choosePreset(static_cast<int>(index)); });
        menu->append(presets[index].first, "controls." + action);
    }
    presets_.set_icon_name("format-justify-left-symbolic");
    presets_.set_menu_model(menu);
    presets_.set_tooltip_text("Preview text presets");
    gtk_accessible_update_property(GTK_ACCESSIBLE(presets_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview text presets", -1);
    nestIconMenu(presets_);
    row->append(presets_);

    auto* divider = Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::VERTICAL);
    divider->set_size_request(-1, 20);
    divider->set_valign(Gtk::Align::CENTER);
    row->append(*divider);
    auto* aa = Gtk::make_managed<Gtk::Label>();
    aa->set_markup("<span size=\"12pt\">Aa</span>");
    row->append(*aa);

    size_.set_orientation(Gtk::Orientation::HORIZONTAL);
    // Setting the range can move the slider's value up to the minimum. The handler is connected
    // further down, so this does not overwrite the stored size.
    size_.set_range(Rules::minimumSize, Rules::maximumSize);
    size_.set_increments(1, 8);
    size_.set_digits(0);
    size_.set_round_digits(0);
    size_.set_draw_value(false);
    size_.set_size_request(135, -1);
    size_.set_name("library-preview-size");
    gtk_accessible_update_property(GTK_ACCESSIBLE(size_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Preview size", GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   "Adjusts the size of Library font previews", -1);
    size_.signal_value_changed().connect([this] {
        if (updating_) return;
        // Only whole sizes are stored: a slider value of 23.6 is taken as 24, and if 24 is already
        // stored nothing is written.
        const double value = std::round(size_.get_value());
        if (value == LibraryPreviewCommands::previewSize(Defaults::standard())) return;
        store([value] { Defaults::standard().set("previewSize", value); });
    });
    row->append(size_);
    sizeText_.add_css_class("dim-label");
    sizeText_.add_css_class("numeric");
    // A minimum width keeps the row from shifting as the number gains or loses a digit, as long as
    // the text fits in it.
    sizeText_.set_size_request(48, -1);
    sizeText_.set_xalign(0);
    row->append(sizeText_);
    return *panel;
}

// Runs a write to the defaults and turns a standard exception into the library's message, so a
// failed write does not throw out of a signal handler. The widgets are left as the user set them
// until the next update.
void LibraryTopControls::store(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& error) {
        library_.setMessage(error.what());
    }
}

// Merges a burst of changes into one update: if three properties change before the next idle, the
// first schedules the run and the other two return early. update() itself clears the flag.
void LibraryTopControls::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    Glib::signal_idle().connect_once([this, alive = std::weak_ptr<char>(alive_)] {
        // The weak pointer expires together with the controls, so this is checked before any
        // member is touched.
        if (alive.expired()) return;
        update();
    });
}

void LibraryTopControls::setShowTagFilters(bool show) {
    showTagFilters_ = show;
    if (show)
        tagPopover_.popup();
    else
        tagPopover_.popdown();
}

void LibraryTopControls::choosePreset(int index) {
    const auto presets = Rules::previewPresets();
    // Guards the vector access below: with four presets, 0 to 3 pass and -1 or 4 return without a
    // change.
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    const std::string text = presets[static_cast<std::size_t>(index)].second;
    store([text] { Defaults::standard().set("previewText", text); });
}

// The position of a text in this list is its action number, so its order has to agree with the
// cases of runBatchItem().
std::vector<std::string> LibraryTopControls::batchItems() const {
    return Rules::batchMenuItems(library_.selectedFaces().size(), library_.selectedFamilies().size());
}

void LibraryTopControls::runBatchItem(int index) {
    switch (index) {
        case 0:
            library_.openTools("Tags");
            break;
        case 1:
            Rules::createSelectionTypeboard(library_);
            break;
        case 2:
            // The panel is installed before the exporter is called, here and in the font export
            // below.
            LibraryFilePanels::installSpecimenPanel();
            SpecimenExporter::exportFaces(
                Rules::selectionFaces(library_), library_,
                Rules::specimenSample(LibraryPreviewCommands::previewText(Defaults::standard())));
            break;
        case 3:
            library_.openTools("Families");
            break;
        case 4:
            LibraryFilePanels::installFontExportPanels();
            // The report comes through a callback that may run after the controls are gone, so it
            // holds a weak pointer and checks it before using library_.
            FontExporter::exportFaces(library_.selectedFaces(), [this, alive = std::weak_ptr<char>(alive_)](
                                                                    std::optional<std::string> report) {
                if (alive.expired()) return;
                Rules::reportFontExport(library_, report);
            });
            break;
        default:
            break;
    }
}

// Copies the whole state of the library and the defaults into the widgets, whichever property
// changed. It can therefore be called at any time, and several changes need only one call.
void LibraryTopControls::update() {
    // Cleared first, so a change signalled while the widgets are being filled schedules a further
    // update.
    updatePending_ = false;
    // The setters below emit the same signals as a user's action; their handlers see this flag and
    // return without writing anything back.
    updating_ = true;
    const Defaults& defaults = Defaults::standard();

    notice_.set_visible(!library_.resultNotice().empty());
    noticeText_.set_text(library_.resultNotice());

    const std::string preview = LibraryPreviewCommands::previewText(defaults);
    // Setting the text of an entry moves its cursor, so the field is left alone when it already
    // shows the stored text, as it does while the user types.
    if (std::string(previewField_.get_text()) != preview) previewField_.set_text(preview);
    const double size = LibraryPreviewCommands::previewSize(defaults);
    const int whole = Rules::wholeSize(size);
    // The slider shows the whole size while the label and the accessible value are made from the
    // stored one. As updating_ is set, the rounded value is not stored.
    if (size_.get_value() != whole) size_.set_value(whole);
    sizeText_.set_text(Rules::sizeText(size));
    gtk_accessible_update_property(GTK_ACCESSIBLE(size_.gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   Rules::sizeAccessibilityValue(size).c_str(), -1);

    tagFilter_.set_label(Rules::tagFilterTitle(library_.tagQuery()));
    source_->popup().update(
        {{"All sources", "All sources"}, {"User / third-party", "User / third-party"}, {"System", "System"}},
        library_.source());
    variable_.set_active(library_.variableOnly());
    sort_->popup().update({{"Name A\u2013Z", "Name A\u2013Z"},
                           {"Name Z\u2013A", "Name Z\u2013A"},
                           {"Most styles", "Most styles"},
                           {"Category", "Category"}},
                          library_.sort());
    const bool grid = LibraryPreviewCommands::grid(defaults);
    (grid ? gridSegment_ : listSegment_).set_active(true);

    const auto& writing = library_.writing();
    scriptChip_.set_visible(writing.has_value());
    scriptSample_.set_visible(writing.has_value());
    if (writing) scriptChipLabel_.set_text(std::string(displayName(*writing)));
    coverage_.set_active(library_.requireCoverage());
    // Whether the filter can be used depends on the preview text, which is one reason a change of
    // that text has to lead to an update.
    coverage_.set_sensitive(Rules::coverageFilterEnabled(preview));
    const bool shortlisted = !library_.comparison().empty();
    shortlist_.set_label(Rules::shortlistTitle(library_.comparison().size()));
    for (Gtk::Button* button : {&shortlist_, &shortlistWindow_, &clearShortlist_})
        button->set_visible(shortlisted);

    overlay_.set_visible(!library_.overlayName().empty());
    // The row follows the overlay name, but its family and style controls need the family to be
    // found; when the pointer is null they are hidden and the rest of the row stays.
    if (const Family* family = Rules::overlayFamily(library_)) {
        // The name is escaped because it goes into markup, where an ampersand or angle bracket in
        // it would be read as syntax.
        overlayFamily_.set_markup("<span foreground=\"cyan\">" + Glib::Markup::escape_text(family->name) +
                                  "</span>");
        NestPopupSelection::Options<std::string> styles;
        for (const Face& face : family->faces) styles.emplace_back(face.style, face.name);
        reference_->popup().update(styles, library_.overlayName());
        overlayFamily_.set_visible(true);
        reference_->set_visible(true);
    } else {
        overlayFamily_.set_visible(false);
        reference_->set_visible(false);
    }

    const bool selecting = !library_.selectedFamilies().empty();
    batch_.set_visible(selecting);
    // The texts and the menu depend on the selection, so they are built only while there is one; a
    // hidden row keeps its old contents.
    if (selecting) {
        scope_.set_text(library_.selectedScopeLabel());
        affected_.set_text(Rules::stylesAffectedText(library_.selectedFaces().size()));
        auto menu = Gio::Menu::create();
        const auto items = batchItems();
        for (std::size_t index = 0; index < items.size(); ++index)
            menu->append(items[index], "controls.batch-" + std::to_string(index));
        batchMenu_.set_menu_model(menu);
    }
    // GTK emits these signals during the setter calls, so by now they have all been handled and
    // later ones are the user's again.
    updating_ = false;
}

}  // namespace glyphmere
