/*
 * Shows a window in which the user loads letter artwork, tunes the scan, corrects the found
 * regions and imports them as glyphs. User input goes to model_, which reports changes back;
 * scheduleRefresh gathers these into one idle call of refresh, which copies the model into the
 * widgets. While it does so updating_ is set, so that the widgets' own change signals are not sent
 * back to the model. Region rows are reused by position and bound to a new region on refresh.
 * Hiding the window cancels a running scan.
 */
#include "letterform/views/VuveZirArtworkImportSheet.hpp"

#include <algorithm>
#include <cmath>

#include "letterform/artwork/VuveZirArtworkLayout.hpp"
#include "letterform/document/VuveZirImportFormat.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "platform/Defaults.hpp"
#include "platform/NumberFormat.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

using Model = VuveZirArtworkImportSheetModel;

// A drop-down label and the minimumArea it sets in the scan options. The table's order is the
// order of the drop-down, so a position in one is a position in the other.
struct SpeckPreset {
    const char* label;
    int minimumArea;
};
constexpr SpeckPreset speckPresets[] = {
    {"Keep detail", 1}, {"Remove tiny specks", 5}, {"Clean scan", 20}, {"Heavy cleanup", 80}};
constexpr const char* orderPresets[][2] = {
    {"A–Z", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {"a–z", "abcdefghijklmnopqrstuvwxyz"}, {"0–9", "0123456789"}};
// Largest number of columns or rows. The step buttons clamp to it, and refresh disables the plus
// button when it is reached.
constexpr int gridLimit = 32;
// Region rows made ahead: an alphabet's.
constexpr std::size_t preparedRows = 32;

// Refresh runs after every reported model change, so unchanged text is left alone to spare
// needless layout work.
void setText(Gtk::Label& label, const std::string& text) {
    if (label.get_text().raw() != text) label.set_text(text);
}

// For a text field the comparison matters more: setting the text again would move the cursor while
// the user is typing.
void setText(Gtk::Editable& field, const std::string& text) {
    if (field.get_text().raw() != text) field.set_text(text);
}

void setArtworkImportAccessibleLabel(Gtk::Widget& widget, const std::string& text) {
    NestAccessible::setLabel(widget, text);
}

Gtk::Label* artworkImportSheetCaption(const std::string& text, bool secondary = true) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("caption");
    if (secondary) label->add_css_class("dim-label");
    label->set_xalign(0);
    return label;
}

// An empty box that takes the spare width and so pushes what follows it to the far edge.
Gtk::Widget* artworkImportSheetSpacer() {
    auto* box = Gtk::make_managed<Gtk::Box>();
    box->set_hexpand(true);
    return box;
}

// Without default settings, as when there is no display, the light scheme is assumed.
bool prefersDark() {
    auto settings = Gtk::Settings::get_default();
    return settings && settings->property_gtk_application_prefer_dark_theme().get_value();
}

// Turns colour channels from 0 to 1 into CSS notation. Values outside that range are clamped
// first, so each channel fits two hex digits; 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string hex(const RgbColor& color) {
    auto channel = [](double value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    // Room for the hash sign, six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.red), channel(color.green),
                  channel(color.blue));
    return text;
}

}  // namespace

// The model is built from environment_.services, so environment_ must stay declared ahead of
// model_ in the class: members are initialised in declaration order, and the parameter has already
// been moved from.
VuveZirArtworkImportSheet::VuveZirArtworkImportSheet(std::optional<VuveZirProject> currentProject,
                                                     std::string selectedCharacter,
                                                     VuveZirArtworkImportSheetModel::ImportHandler onImport,
                                                     Environment environment)
    : environment_(std::move(environment)),
      model_(std::move(currentProject), std::move(selectedCharacter), std::move(onImport),
             environment_.services) {
    set_title("Import letter artwork");
    set_name("vuve-zir-artwork-import");
    set_default_size(1040, 780);
    set_resizable(false);
    style_ = Gtk::CssProvider::create();
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), style_,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The widgets are built before the model's callbacks are set, and refresh is then called
    // directly, because the starting state has to be shown without waiting for a change.
    build();
    model_.onChanged([this] { scheduleRefresh(); });
    // Only the id is kept here, as the row for a new region may not be bound yet. Refresh scrolls
    // to it once the rows are up to date.
    model_.onSelectionChanged([this](const std::string& id) { pendingCentre_ = id; });
    // Returning true stops the window from closing, so it stays open while the model is busy. The
    // false argument runs this handler ahead of the default one, which would otherwise close the
    // window first.
    signal_close_request().connect([this] { return model_.busy(); }, false);
    // Catches each way of hiding the window, whether by Cancel, Escape, closing or a finished
    // import, so no scan goes on behind a hidden sheet.
    property_visible().signal_changed().connect([this] {
        if (!get_visible()) model_.cancelScan();
    });
    // The settings object outlives this window, so the connection is kept and cut in the
    // destructor.
    if (auto settings = Gtk::Settings::get_default())
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(
                [this] { updateStyle(); }));
    updateStyle();
    refresh();
    prepareRows();
}

// Cuts everything that could still call into this object: the settings signal, both idle handlers
// and the scroll animation. The model's callbacks are cleared before the scan is cancelled, so a
// change reported by the cancellation cannot schedule a refresh for a window that is going away.
VuveZirArtworkImportSheet::~VuveZirArtworkImportSheet() {
    for (auto& connection : connections_) connection.disconnect();
    refreshIdle_.disconnect();
    prepareIdle_.disconnect();
    if (centreTick_) scroller_.remove_tick_callback(centreTick_);
    model_.onChanged({});
    model_.onSelectionChanged({});
    model_.cancelScan();
    // The style provider was added for the whole display, so it would outlast the window if it
    // were not removed here.
    Gtk::StyleContext::remove_provider_for_display(Gdk::Display::get_default(), style_);
}

// Registers a factory through which other code can open this sheet. The environment is captured by
// value, so the factory stays usable after install returns, and each call builds a separate window
// with its own model.
void VuveZirArtworkImportSheet::install(Environment environment) {
    VuveZirSheetFactories::shared().artworkImport =
        [environment](const std::optional<VuveZirProject>& currentProject,
                      const std::string& selectedCharacter,
                      VuveZirSheetFactories::ImportHandler onImport) -> std::unique_ptr<Gtk::Window> {
        return std::make_unique<VuveZirArtworkImportSheet>(currentProject, selectedCharacter,
                                                           std::move(onImport), environment);
    };
}

// Asks for the settings afresh on each call, so a later caller sees a changed preference. Without
// a provider the default values apply.
NestAccessibility VuveZirArtworkImportSheet::accessibility() const {
    return environment_.accessibility ? environment_.accessibility() : NestAccessibility{};
}

// Builds the style sheet from the colour scheme, the contrast setting and the accent colour. It
// runs once at construction and again whenever the dark theme preference changes.
void VuveZirArtworkImportSheet::updateStyle() {
    const bool dark = prefersDark();
    const bool contrast = accessibility().increasedContrast;
    const std::string ink =
        environment_.defaults ? hex(NestPalette::ink(*environment_.defaults, dark)) : "#3584e4";
    const std::string orange = dark ? "#ff9f0a" : "#c46a00";
    std::string css;
    css +=
        ".vuve-zir-artwork-frame { background-color: white; border-radius: 9px; "
        "border: 1px solid alpha(currentColor, 0.15); }\n";
    css += ".vuve-zir-region-list, .vuve-zir-region-list > row { background: none; padding: 0; }\n";
    css += ".vuve-zir-region-list > row { margin-bottom: 8px; }\n";
    // The model decides how strong the fill and border of a row are, for unselected and selected
    // rows; here the values are only written out as CSS.
    const auto plain = Model::rowDecoration(false, contrast);
    const auto chosen = Model::rowDecoration(true, contrast);
    // The border sits inside the 7-point padding.
    css +=
        ".vuve-zir-region-row { padding: 7px; border-radius: 8px; border: 0 solid transparent; "
        "background-color: alpha(currentColor, " +
        NumberFormat::decimal(plain.fillOpacity) + "); }\n";
    // The selected row gives up as much padding as its border takes, so its content does not
    // shift. A border of 2 pixels leaves 5 of padding, which again makes 7.
    css += ".vuve-zir-region-row.selected { background-color: alpha(" + ink + ", " +
           NumberFormat::decimal(chosen.fillOpacity) +
           "); border: " + NumberFormat::decimal(chosen.borderWidth) + "px solid " + ink +
           "; padding: " + NumberFormat::decimal(7 - chosen.borderWidth) + "px; }\n";
    css += ".vuve-zir-shape-cell { background-color: white; border-radius: 5px; }\n";
    css +=
        ".vuve-zir-svg-note { background-color: alpha(#ff9500, 0.08); border-radius: 8px; padding: 9px; }\n";
    css += ".vuve-zir-warning { color: " + orange + "; }\n";
    css += ".vuve-zir-flat-icon { padding: 2px; min-height: 0; min-width: 0; }\n";
    // The controls a scan turns off come back at once when it ends, not over a fade.
    css += ".vuve-zir-scan-state, .vuve-zir-scan-state * { transition: none; }\n";
    // Loading a provider restyles the widgets on the display, so identical text is not loaded
    // again.
    if (css != styleText_) {
        styleText_ = css;
        style_->load_from_data(css);
    }
}

// Puts the window together from top to bottom; the order of the append calls is the order on
// screen. The header, the failure text and the footer belong to root_, while everything that needs
// a source belongs to content_, which refresh hides until there is one.
void VuveZirArtworkImportSheet::build() {
    root_.set_margin(22);
    set_child(root_);
    buildHeader(root_);
    buildEmptyState();
    root_.append(empty_);

    content_.set_vexpand(true);
    root_.append(content_);
    // Source row.
    auto* sourceRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    sourceName_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    sourceName_.set_single_line_mode(true);
    sourceName_.add_css_class("heading");
    sourceSize_.add_css_class("caption");
    sourceSize_.add_css_class("numeric");
    sourceSize_.add_css_class("dim-label");
    sourceRow->append(sourceName_);
    sourceRow->append(sourceSize_);
    sourceRow->append(*artworkImportSheetSpacer());
    auto* lock = Gtk::make_managed<Gtk::Image>();
    lock->set_from_icon_name("channel-secure-symbolic");
    lock->add_css_class("dim-label");
    sourcePlace_.set_text("On this computer");
    sourcePlace_.add_css_class("caption");
    sourcePlace_.add_css_class("dim-label");
    sourceRow->append(*lock);
    sourceRow->append(sourcePlace_);
    content_.append(*sourceRow);

    buildControls();
    content_.append(controls_);
    buildReview(content_);

    notices_.add_css_class("caption");
    notices_.add_css_class("dim-label");
    notices_.set_wrap(true);
    notices_.set_xalign(0);
    content_.append(notices_);

    svgNote_.set_name("vuve-zir-svg-trace-limit");
    svgNote_.add_css_class("vuve-zir-svg-note");
    auto* curve = Gtk::make_managed<Gtk::Image>();
    curve->set_from_icon_name("applications-graphics-symbolic");
    curve->add_css_class("dim-label");
    curve->set_valign(Gtk::Align::START);
    auto* svgText = artworkImportSheetCaption(
        "SVG import renders the artwork and traces new editable outlines. Original control points, groups "
        "and "
        "transforms are not retained; inspect curves, counters and small marks before importing.");
    svgText->set_wrap(true);
    svgText->set_hexpand(true);
    svgNote_.append(*curve);
    svgNote_.append(*svgText);
    content_.append(svgNote_);

    buildDestination(content_);

    failure_.add_css_class("caption");
    failure_.add_css_class("vuve-zir-warning");
    failure_.set_wrap(true);
    failure_.set_xalign(0);
    failure_.set_name("vuve-zir-artwork-failure");
    // Placed in root_ and not in content_, so a failure can be shown even when no artwork has been
    // loaded.
    root_.append(failure_);

    buildFooter(root_);
    for (Gtk::Widget* follows : std::initializer_list<Gtk::Widget*>{&choose_, &controls_, &clear_, &canvas_,
                                                                    &applyOrder_, &reviewed_, &import_})
        follows->add_css_class("vuve-zir-scan-state");

    // Escape hides the sheet unless the model is busy. The handler returns true in both cases, so
    // the key press is used up and triggers nothing else while a scan runs.
    auto shortcuts = Gtk::ShortcutController::create();
    shortcuts->set_scope(Gtk::ShortcutScope::LOCAL);
    shortcuts->add_shortcut(
        Gtk::Shortcut::create(Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
                              Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
                                  if (!model_.busy()) set_visible(false);
                                  return true;
                              })));
    add_controller(shortcuts);
}

void VuveZirArtworkImportSheet::buildHeader(Gtk::Box& root) {
    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    auto* title = Gtk::make_managed<Gtk::Label>("Import your letter artwork");
    title->add_css_class("title-2");
    title->set_xalign(0);
    auto* subtitle = Gtk::make_managed<Gtk::Label>(
        "Scan a letter or a whole alphabet. Review the labels, then refine the outlines in Dizivadevu "
        "Vodazi.");
    subtitle->add_css_class("dim-label");
    subtitle->set_xalign(0);
    subtitle->set_wrap(true);
    titles->append(*title);
    titles->append(*subtitle);
    header->append(*titles);
    header->append(*artworkImportSheetSpacer());
    choose_.set_valign(Gtk::Align::START);
    choose_.signal_clicked().connect([this] { chooseFile(); });
    header->append(choose_);
    root.append(*header);
}

// Fills the page that is shown in place of content_ as long as the model has no source.
void VuveZirArtworkImportSheet::buildEmptyState() {
    empty_.set_vexpand(true);
    empty_.set_valign(Gtk::Align::CENTER);
    empty_.set_halign(Gtk::Align::CENTER);
    auto* icon = Gtk::make_managed<Gtk::Image>();
    icon->set_from_icon_name("scanner-symbolic");
    icon->set_pixel_size(48);
    icon->add_css_class("dim-label");
    empty_.append(*icon);
    auto* title = Gtk::make_managed<Gtk::Label>("Your drawings → editable glyphs");
    title->add_css_class("title-2");
    empty_.append(*title);
    auto* formats = Gtk::make_managed<Gtk::Label>("PNG, JPEG, TIFF, HEIC, SVG, and Procreate");
    formats->add_css_class("heading");
    empty_.append(*formats);
    auto* advice = Gtk::make_managed<Gtk::Label>(
        "Use clear, separated letters on a plain or transparent background. Sheets may contain multiple "
        "rows. "
        "Grid mode handles regular worksheets; you can also draw your own letter boxes.");
    auto* formatsNote = Gtk::make_managed<Gtk::Label>(
        "Procreate files use their embedded flattened preview; export PNG from Procreate for full "
        "resolution. SVG "
        "is rendered and traced into new outlines, so original control points are not retained. Convert SVG "
        "text "
        "and effects to outlines first.");
    formatsNote->add_css_class("caption");
    // Both texts get the same fixed minimum width, so that they wrap into readable paragraphs in
    // the centre instead of collapsing into a narrow column.
    for (Gtk::Label* label : {advice, formatsNote}) {
        label->add_css_class("dim-label");
        label->set_wrap(true);
        label->set_justify(Gtk::Justification::CENTER);
        label->set_max_width_chars(70);
        label->set_size_request(500, -1);
        empty_.append(*label);
    }
}

// Each scan control follows one pattern: copy the model's options, change one field and hand the
// whole set back. The other settings therefore survive, and the widgets get the accepted values on
// the next refresh.
void VuveZirArtworkImportSheet::buildControls() {
    controls_.set_valign(Gtk::Align::CENTER);
    controls_.add_css_class("caption");
    controls_.set_name("vuve-zir-scan-controls");

    auto* layoutBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    layoutBox->append(*Gtk::make_managed<Gtk::Label>("Layout"));
    std::vector<Glib::ustring> layouts;
    // The entries follow allVuveZirArtworkLayouts, because the handler below and refresh both
    // translate between layout and position through that table.
    for (VuveZirArtworkLayout layout : allVuveZirArtworkLayouts)
        layouts.emplace_back(std::string(rawName(layout)));
    layout_.set_model(Gtk::StringList::create(layouts));
    layout_.set_hexpand(true);
    layoutBox->append(layout_);
    layoutBox->set_size_request(205, -1);
    controls_.append(*layoutBox);
    layout_.property_selected().signal_changed().connect([this] {
        // Refresh sets this drop-down too; without the guard, showing the model's value would
        // count as a new choice by the user.
        if (updating_) return;
        const guint index = layout_.get_selected();
        // A drop-down without a selection reports a very large position, which this test rejects
        // along with anything past the table.
        if (index >= allVuveZirArtworkLayouts.size()) return;
        VuveZirArtworkOptions options = model_.options();
        options.layout = allVuveZirArtworkLayouts[index];
        model_.setOptions(options);
    });

    // Builds one label with a minus and a plus button. The pointer to member says which option the
    // buttons change, so columns and rows share the same code.
    auto stepper = [this](Gtk::Label& label, Gtk::Button& down, Gtk::Button& up, int width,
                          int VuveZirArtworkOptions::*field) {
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
        label.set_xalign(0);
        label.set_hexpand(true);
        box->append(label);
        auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
        buttons->add_css_class("linked");
        down.set_icon_name("list-remove-symbolic");
        up.set_icon_name("list-add-symbolic");
        buttons->append(down);
        buttons->append(up);
        box->append(*buttons);
        box->set_size_request(width, -1);
        // The handlers need no updating_ guard, since refresh changes only whether these buttons
        // are enabled and never clicks them.
        for (auto [button, step] : {std::pair{&down, -1}, std::pair{&up, 1}}) {
            button->signal_clicked().connect([this, field, step] {
                VuveZirArtworkOptions options = model_.options();
                // Clamped here as well as through the disabled buttons: at 32 a further step up
                // gives 33 and is brought back to 32, and at 1 a step down stays at 1.
                options.*field = std::clamp(options.*field + step, 1, gridLimit);
                model_.setOptions(options);
            });
        }
        steppers_.append(*box);
    };
    stepper(columnsLabel_, columnsDown_, columnsUp_, 120, &VuveZirArtworkOptions::columns);
    stepper(rowsLabel_, rowsDown_, rowsUp_, 100, &VuveZirArtworkOptions::rows);
    setArtworkImportAccessibleLabel(columnsDown_, "Fewer columns");
    setArtworkImportAccessibleLabel(columnsUp_, "More columns");
    setArtworkImportAccessibleLabel(rowsDown_, "Fewer rows");
    setArtworkImportAccessibleLabel(rowsUp_, "More rows");
    controls_.append(steppers_);

    lightInk_.set_label("Light ink");
    lightInk_.signal_toggled().connect([this] {
        if (updating_) return;
        VuveZirArtworkOptions options = model_.options();
        options.lightInk = lightInk_.get_active();
        model_.setOptions(options);
    });
    controls_.append(lightInk_);

    auto* thresholdBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    thresholdLabel_.add_css_class("caption");
    thresholdLabel_.set_xalign(0);
    threshold_.set_orientation(Gtk::Orientation::HORIZONTAL);
    // The range is set before the handler is connected, because it can move the slider's initial
    // value up to 0.05 and that must not reach the model as a user's choice.
    threshold_.set_range(0.05, 0.95);
    threshold_.set_increments(0.01, 0.05);
    threshold_.set_draw_value(false);
    threshold_.set_size_request(120, -1);
    setArtworkImportAccessibleLabel(threshold_, "Ink threshold");
    threshold_.signal_value_changed().connect([this] {
        if (updating_) return;
        VuveZirArtworkOptions options = model_.options();
        options.threshold = threshold_.get_value();
        model_.setOptions(options);
    });
    thresholdBox->append(thresholdLabel_);
    thresholdBox->append(threshold_);
    controls_.append(*thresholdBox);

    auto* specksBox = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    specksBox->append(*Gtk::make_managed<Gtk::Label>("Specks"));
    std::vector<Glib::ustring> specks;
    for (const auto& preset : speckPresets) specks.emplace_back(preset.label);
    specks_.set_model(Gtk::StringList::create(specks));
    specks_.set_hexpand(true);
    specksBox->append(specks_);
    specksBox->set_size_request(180, -1);
    controls_.append(*specksBox);
    specks_.property_selected().signal_changed().connect([this] {
        if (updating_) return;
        const guint index = specks_.get_selected();
        // Refresh leaves the drop-down without a selection when the current area matches no
        // preset, so the position can lie outside the table.
        if (index >= std::size(speckPresets)) return;
        VuveZirArtworkOptions options = model_.options();
        options.minimumArea = speckPresets[index].minimumArea;
        model_.setOptions(options);
    });

    controls_.append(*artworkImportSheetSpacer());
    // Centres the controls appended so far. Anything added after this loop, such as the rescan
    // button, has to set its own alignment.
    for (Gtk::Widget* child = controls_.get_first_child(); child; child = child->get_next_sibling())
        child->set_valign(Gtk::Align::CENTER);
    rescan_.set_valign(Gtk::Align::CENTER);
    rescan_.set_label("Rescan");
    rescan_.signal_clicked().connect([this] { model_.rescan(); });
    controls_.append(rescan_);
}

// Lays out the two halves of the review: the canvas with the letter order on the left, the list of
// region rows on the right. Both show the same regions from the model, so selecting or changing
// one in either half shows up in the other after a refresh.
void VuveZirArtworkImportSheet::buildReview(Gtk::Box& into) {
    auto* review = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    review->set_vexpand(true);
    review->set_size_request(-1, 270);
    into.append(*review);

    auto* left = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    left->set_hexpand(true);
    review->append(*left);
    auto* leftHeader = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* leftTitle = artworkImportSheetCaption("Source & letter regions");
    leftTitle->add_css_class("heading");
    leftHeader->append(*leftTitle);
    leftHeader->append(*artworkImportSheetSpacer());
    clear_.set_label("Clear regions");
    clear_.add_css_class("caption");
    clear_.signal_clicked().connect([this] { model_.clearRegions(); });
    leftHeader->append(clear_);
    left->append(*leftHeader);

    canvasFrame_.add_css_class("vuve-zir-artwork-frame");
    // Clips the canvas to the frame, so the image does not paint over the rounded corners.
    canvasFrame_.set_overflow(Gtk::Overflow::HIDDEN);
    canvasFrame_.set_vexpand(true);
    canvasFrame_.append(canvas_);
    left->append(canvasFrame_);
    auto* help = artworkImportSheetCaption(
        "Click a box to select it. Drag on the image to add a region. Remove a bad box, then draw separate "
        "boxes "
        "for touching letters.");
    help->set_wrap(true);
    left->append(*help);

    auto* orderRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    orderField_.set_placeholder_text("Letter order, e.g. ABCDEFG…");
    setArtworkImportAccessibleLabel(orderField_, "Letter order");
    orderField_.set_hexpand(true);
    // The model may keep less than was typed, so the field is compared with it straight after the
    // edit. The corrected text is written under updating_, because set_text emits this same signal
    // again, and the cursor then goes to the end.
    orderField_.signal_changed().connect([this] {
        if (updating_) return;
        model_.setOrder(orderField_.get_text());
        // An over-long edit is cut at once.
        if (orderField_.get_text().raw() != model_.order()) {
            updating_ = true;
            orderField_.set_text(model_.order());
            orderField_.set_position(-1);
            updating_ = false;
        }
    });
    // Enter in this field activates the window's default button, which is the import button set in
    // buildFooter.
    orderField_.set_activates_default(true);
    applyOrder_.set_label("Apply order");
    applyOrder_.signal_clicked().connect([this] { model_.applyOrder(); });
    orderRow->append(orderField_);
    orderRow->append(applyOrder_);
    left->append(*orderRow);

    auto* presetRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    for (const auto& preset : orderPresets) {
        auto* button = Gtk::make_managed<Gtk::Button>(preset[0]);
        button->add_css_class("flat");
        button->add_css_class("caption");
        // Each button's handler keeps its own copy of the order string, so it does not depend on
        // the loop variable.
        const std::string order = preset[1];
        button->signal_clicked().connect([this, order] { model_.applyPreset(order); });
        presets_.push_back(button);
        presetRow->append(*button);
    }
    presetRow->append(*artworkImportSheetSpacer());
    auto* orderNote = artworkImportSheetCaption("Order: left to right, top to bottom");
    presetRow->append(*orderNote);
    left->append(*presetRow);

    auto* right = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    right->set_size_request(310, -1);
    right->set_hexpand(false);
    review->append(*right);
    reviewTitle_.add_css_class("caption");
    reviewTitle_.add_css_class("heading");
    reviewTitle_.add_css_class("dim-label");
    reviewTitle_.set_xalign(0);
    right->append(reviewTitle_);
    // The list's own selection stays off. The model holds the selected region, and bindRow shows
    // it through a style class.
    list_.set_selection_mode(Gtk::SelectionMode::NONE);
    list_.add_css_class("vuve-zir-region-list");
    scroller_.set_child(list_);
    // The vertical scrollbar is always present and takes its own space, so the rows keep their
    // width however many regions there are.
    scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::ALWAYS);
    scroller_.set_overlay_scrolling(false);
    scroller_.set_vexpand(true);
    right->append(scroller_);
    auto* recognition = artworkImportSheetCaption(
        "Recognition suggests labels only. Check I / l / 1, O / 0, dots, punctuation and counters.");
    recognition->set_wrap(true);
    recognition->set_max_width_chars(40);
    right->append(*recognition);
}

// Builds the choice of target, the replace option, the name field and the confirmation. Which of
// them are visible is decided in refresh.
void VuveZirArtworkImportSheet::buildDestination(Gtk::Box& into) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    row->append(*Gtk::make_managed<Gtk::Label>("Import into"));
    // Position 0 is a new project and position 1 the current one, which is offered only if the
    // sheet was opened with a project. The handler and refresh both rely on these two positions.
    std::vector<Glib::ustring> choices{"New project"};
    if (model_.currentProject()) choices.emplace_back(model_.currentProject()->name);
    destinations_ = Gtk::StringList::create(choices);
    destination_.set_model(destinations_);
    destination_.set_size_request(200, -1);
    setArtworkImportAccessibleLabel(destination_, "Destination");
    destination_.property_selected().signal_changed().connect([this] {
        if (updating_) return;
        model_.setUseCurrentProject(destination_.get_selected() == 1);
    });
    row->append(destination_);
    replace_.signal_toggled().connect([this] {
        if (updating_) return;
        model_.setReplace(replace_.get_active());
    });
    row->append(replace_);
    nameField_.set_placeholder_text("Project name");
    setArtworkImportAccessibleLabel(nameField_, "Project name");
    nameField_.set_activates_default(true);
    nameField_.set_size_request(240, -1);
    nameField_.signal_changed().connect([this] {
        if (updating_) return;
        model_.setName(nameField_.get_text());
    });
    row->append(nameField_);
    into.append(*row);

    conflictNote_.add_css_class("caption");
    conflictNote_.add_css_class("dim-label");
    conflictNote_.set_xalign(0);
    into.append(conflictNote_);

    reviewed_.set_label("I checked the regions, character labels, and traced shapes.");
    reviewed_.add_css_class("caption");
    reviewed_.signal_toggled().connect([this] {
        if (updating_) return;
        model_.setReviewed(reviewed_.get_active());
    });
    into.append(reviewed_);
}

void VuveZirArtworkImportSheet::buildFooter(Gtk::Box& root) {
    auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    footer->set_valign(Gtk::Align::CENTER);
    spinner_.set_size_request(16, 16);
    footer->append(spinner_);
    status_.add_css_class("caption");
    status_.set_xalign(0);
    footer->append(status_);
    footer->append(*artworkImportSheetSpacer());
    cancel_.set_label("Cancel");
    // Cancel works during a scan, unlike Escape and the close button, because it stops the scan
    // before hiding the window.
    cancel_.signal_clicked().connect([this] {
        model_.cancelScan();
        set_visible(false);
    });
    footer->append(cancel_);
    import_.add_css_class("suggested-action");
    import_.signal_clicked().connect([this] {
        // The button's state follows the model only at the next refresh, so the model is asked
        // again here. A click or Enter that arrives in between does nothing if the import is no
        // longer allowed.
        if (!model_.importEnabled()) return;
        // The sheet stays open when the commit fails, so the user keeps the work and can see the
        // failure text.
        if (model_.commit()) set_visible(false);
    });
    footer->append(import_);
    set_default_widget(import_);
    root.append(*footer);
}

// Builds hidden rows in spare time, so the first scan result does not have to wait for all its
// widgets. Four rows per low-priority pass keep the window responsive; 32 rows take eight passes.
// Refresh may add rows meanwhile, which is why the loop checks the current size and not a counter
// of its own.
void VuveZirArtworkImportSheet::prepareRows() {
    prepareIdle_ = Glib::signal_idle().connect(
        [this] {
            for (int made = 0; made < 4 && rows_.size() < preparedRows; ++made) {
                rows_.push_back(makeRow());
                rows_.back().row->set_visible(false);
            }
            return rows_.size() < preparedRows;
        },
        Glib::PRIORITY_LOW);
}

// Creates the widgets of one row without any region data, which bindRow adds later. The caller
// must append the result to rows_ right away, because the handlers look their row up under the
// index taken here.
VuveZirArtworkImportSheet::RowWidgets VuveZirArtworkImportSheet::makeRow() {
    RowWidgets row;
    // The handlers keep this index and read the id when the signal arrives. A pointer to the row
    // would break when the vector grows, and a stored id would be out of date once the row is
    // bound to another region.
    const std::size_t index = rows_.size();
    row.row = Gtk::make_managed<Gtk::ListBoxRow>();
    // The row itself takes neither focus nor activation, so keyboard users move directly between
    // the controls inside it.
    row.row->set_activatable(false);
    row.row->set_focusable(false);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    box->add_css_class("vuve-zir-region-row");
    box->set_valign(Gtk::Align::CENTER);

    row.include = Gtk::make_managed<Gtk::CheckButton>();
    row.include->set_valign(Gtk::Align::CENTER);
    row.include->signal_toggled().connect([this, index] {
        if (updating_) return;
        model_.setIncluded(rows_[index].id, rows_[index].include->get_active());
    });
    box->append(*row.include);

    row.select = Gtk::make_managed<Gtk::Button>();
    row.select->add_css_class("flat");
    row.select->add_css_class("vuve-zir-flat-icon");
    row.preview = Gtk::make_managed<VuveZirArtworkShapePreview>();
    row.preview->set_size_request(66, 68);
    row.preview->add_css_class("vuve-zir-shape-cell");
    row.select->set_child(*row.preview);
    row.select->signal_clicked().connect([this, index] { model_.selectRegion(rows_[index].id); });
    // Has to agree with a row that lacks the "selected" class, since bindRow updates this text
    // only when that class changes.
    gtk_accessible_update_property(GTK_ACCESSIBLE(row.select->gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   "Not selected", -1);
    box->append(*row.select);

    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
    column->set_valign(Gtk::Align::CENTER);
    row.title = artworkImportSheetCaption("");
    column->append(*row.title);
    row.character = Gtk::make_managed<Gtk::Entry>();
    row.character->set_placeholder_text("Letter");
    row.character->set_width_chars(4);
    row.character->set_max_width_chars(4);
    row.character->set_size_request(64, -1);
    row.character->set_halign(Gtk::Align::START);
    row.character->set_activates_default(true);
    row.character->signal_changed().connect([this, index] {
        if (updating_) return;
        model_.setCharacter(rows_[index].id, rows_[index].character->get_text());
    });
    column->append(*row.character);
    row.status = Gtk::make_managed<Gtk::Label>();
    row.status->add_css_class("caption");
    row.status->set_xalign(0);
    column->append(*row.status);
    box->append(*column);
    box->append(*artworkImportSheetSpacer());

    row.remove = Gtk::make_managed<Gtk::Button>();
    row.remove->set_icon_name("window-close-symbolic");
    row.remove->add_css_class("flat");
    row.remove->set_valign(Gtk::Align::CENTER);
    row.remove->signal_clicked().connect([this, index] { model_.removeRegion(rows_[index].id); });
    box->append(*row.remove);

    // Numbers follow the position in the list, starting at 1, so these labels stay right when the
    // row is bound to another region.
    const std::string n = std::to_string(index + 1);
    row.title->set_text("Region " + n);
    setArtworkImportAccessibleLabel(*row.include, "Include region " + n);
    setArtworkImportAccessibleLabel(*row.select, "Select traced region " + n);
    setArtworkImportAccessibleLabel(*row.character, "Character for region " + n);
    setArtworkImportAccessibleLabel(*row.remove, "Remove region " + n);
    row.remove->set_tooltip_text("Remove region " + n);

    row.row->set_child(*box);
    list_.append(*row.row);
    return row;
}

// Shows a region in an existing row. Setting the check box or the entry emits their signals, so
// this has to run while updating_ is set, as it does in refresh.
void VuveZirArtworkImportSheet::bindRow(RowWidgets& row, const VuveZirArtworkRegion& region) {
    // The outlines are handed over only when the row gets a different region, which saves
    // redrawing every preview on each key press. This relies on a region keeping its outlines for
    // as long as it keeps its id.
    if (row.id != region.id) {
        row.id = region.id;
        row.preview->set(region.contours,
                         region.rect.height > 0 ? region.rect.width / region.rect.height : 1);
    }
    if (row.include->get_active() != region.included) row.include->set_active(region.included);
    setText(*row.character, region.character);
    setText(*row.status, Model::regionStatus(region));
    if (Model::regionStatusWarns(region)) {
        row.status->remove_css_class("dim-label");
        row.status->add_css_class("vuve-zir-warning");
    } else {
        row.status->remove_css_class("vuve-zir-warning");
        row.status->add_css_class("dim-label");
    }
    const bool selected = model_.selectedRegion() && *model_.selectedRegion() == region.id;
    Gtk::Widget* box = row.row->get_child();
    // The style class doubles as the record of what was last shown, so assistive technology is
    // told about the selection only when it really changes.
    if (selected != box->has_css_class("selected")) {
        if (selected)
            box->add_css_class("selected");
        else
            box->remove_css_class("selected");
        gtk_accessible_update_property(GTK_ACCESSIBLE(row.select->gobj()), GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                       selected ? "Selected" : "Not selected", -1);
        gtk_accessible_update_state(GTK_ACCESSIBLE(row.select->gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                                    selected, -1);
    }
    row.row->set_visible(true);
}

// Several model changes in a row lead to a single refresh, since further calls return while one is
// pending. The high idle priority lets it run ahead of GTK's redrawing, so the next frame already
// shows the new state.
void VuveZirArtworkImportSheet::scheduleRefresh() {
    if (refreshPending_) return;
    refreshPending_ = true;
    refreshIdle_ = Glib::signal_idle().connect(
        [this] {
            refresh();
            return false;
        },
        Glib::PRIORITY_HIGH_IDLE);
}

// Copies the complete model state into the widgets; there are no partial updates. It may be called
// directly or from the idle handler.
void VuveZirArtworkImportSheet::refresh() {
    // A direct call also covers a refresh that is still waiting, so that one is dropped and the
    // next change can schedule a new one.
    refreshIdle_.disconnect();
    refreshPending_ = false;
    // From here until the flag is cleared, the handlers ignore widget changes. Leaving the method
    // in between would leave the controls without effect for the user.
    updating_ = true;
    const Model& m = model_;
    const bool busy = m.busy();

    choose_.set_label(m.chooseButtonTitle());
    choose_.set_sensitive(m.chooseEnabled());
    empty_.set_visible(!m.source());
    content_.set_visible(m.source().has_value());
    if (m.source()) {
        setText(sourceName_, m.source()->filename);
        setText(sourceSize_, m.sizeText());
    }

    // Scan controls.
    const VuveZirArtworkOptions& options = m.options();
    const auto layoutAt =
        std::find(allVuveZirArtworkLayouts.begin(), allVuveZirArtworkLayouts.end(), options.layout);
    layout_.set_selected(static_cast<guint>(layoutAt - allVuveZirArtworkLayouts.begin()));
    // Column and row counts matter only for the grid layout, so their buttons are hidden for the
    // others.
    steppers_.set_visible(options.layout == VuveZirArtworkLayout::grid);
    setText(columnsLabel_, std::to_string(options.columns) + " columns");
    setText(rowsLabel_, std::to_string(options.rows) + " rows");
    columnsDown_.set_sensitive(options.columns > 1);
    columnsUp_.set_sensitive(options.columns < gridLimit);
    rowsDown_.set_sensitive(options.rows > 1);
    rowsUp_.set_sensitive(options.rows < gridLimit);
    if (lightInk_.get_active() != options.lightInk) lightInk_.set_active(options.lightInk);
    if (threshold_.get_value() != options.threshold) threshold_.set_value(options.threshold);
    setText(thresholdLabel_, Model::thresholdText(options.threshold));
    // Nothing is selected unless a preset has exactly this area. An area of 20 selects position 2,
    // while 7 leaves the drop-down empty.
    guint speck = GTK_INVALID_LIST_POSITION;
    for (guint i = 0; i < std::size(speckPresets); ++i)
        if (speckPresets[i].minimumArea == options.minimumArea) speck = i;
    specks_.set_selected(speck);
    controls_.set_sensitive(!busy);
    rescan_.set_sensitive(!busy);

    // Review.
    clear_.set_sensitive(!busy);
    // This empty list stands in before the first scan, so the canvas and the rows below need no
    // separate case for it.
    static const std::vector<VuveZirArtworkRegion> none;
    const std::vector<VuveZirArtworkRegion>& regions = m.scan() ? m.scan()->regions : none;
    // The canvas draws boxes and labels only: it gets the regions without their outlines.
    std::vector<VuveZirArtworkRegion> boxes;
    boxes.reserve(regions.size());
    for (const auto& region : regions)
        boxes.push_back({region.id, region.rect, region.character, region.confidence, region.included, {}});
    // The canvas reports clicks and newly drawn boxes through these two callbacks. They only tell
    // the model; the visible result comes back with the next refresh.
    canvas_.update(
        m.source() ? m.source()->image : RasterImage{}, std::move(boxes), m.selectedRegion(),
        [this](const std::string& id) { model_.selectRegion(id); },
        [this](const GraphicsRect& rect) { model_.addRegion(rect); });
    canvas_.set_sensitive(m.canvasEnabled());
    applyOrder_.set_sensitive(m.applyOrderEnabled());
    setText(orderField_, m.order());
    setText(reviewTitle_, m.reviewTitle());
    // Row i shows region i. Rows made ahead are used first, and further ones are built here when
    // there are more regions than rows.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (i >= rows_.size()) rows_.push_back(makeRow());
        bindRow(rows_[i], regions[i]);
    }
    // Surplus rows are hidden and kept for a later scan. Clearing the id makes bindRow load the
    // preview again when the row is next used.
    for (std::size_t i = regions.size(); i < rows_.size(); ++i) {
        rows_[i].row->set_visible(false);
        rows_[i].id.clear();
    }
    // Tells centreRow how many rows from the front are in use.
    shownRows_ = regions.size();

    setText(notices_, m.noticesText());
    notices_.set_visible(!m.noticesText().empty());
    svgNote_.set_visible(m.showsSvgNote());

    // Destination.
    destination_.set_selected(m.useCurrentProject() ? 1 : 0);
    replace_.set_visible(m.showsReplaceToggle());
    replace_.set_label(m.replaceTitle());
    if (replace_.get_active() != m.replace()) replace_.set_active(m.replace());
    // A name is needed only for a new project.
    nameField_.set_visible(!m.useCurrentProject());
    setText(nameField_, m.name());
    conflictNote_.set_visible(m.showsConflictNote());
    setText(conflictNote_, m.conflictNote());
    if (reviewed_.get_active() != m.reviewed()) reviewed_.set_active(m.reviewed());

    setText(failure_, m.failure());
    failure_.set_visible(!m.failure().empty());

    // Footer.
    spinner_.set_visible(busy);
    spinner_.set_spinning(busy);
    setText(status_, m.statusText());
    if (m.statusSecondary())
        status_.add_css_class("dim-label");
    else
        status_.remove_css_class("dim-label");
    import_.set_label(m.importTitle());
    import_.set_sensitive(m.importEnabled());
    updating_ = false;

    // Done last, when the rows are bound and visible. The animation keeps its own copy of the id,
    // so the pending one can be cleared at once.
    if (!pendingCentre_.empty()) {
        centreRow(pendingCentre_);
        pendingCentre_.clear();
    }
}

// Scrolls the list until the region's row is in the middle, over 0.2 seconds. Only one such
// animation runs at a time: a new request removes the old callback and starts from wherever the
// list is then.
void VuveZirArtworkImportSheet::centreRow(const std::string& id) {
    if (centreTick_) {
        scroller_.remove_tick_callback(centreTick_);
        centreTick_ = 0;
    }
    // With reduced motion the list jumps to its goal in the first frame in which the row has a
    // size.
    const bool instant = accessibility().reduceMotion;
    // Holds the time and scroll position of the first usable frame. It is filled only after the
    // row has been laid out, so waiting for layout does not use up the animation time. The
    // callback's captures are read-only, hence the shared pointer.
    auto started = std::make_shared<std::optional<std::pair<gint64, double>>>();
    centreTick_ =
        scroller_.add_tick_callback([this, id, instant, started](const Glib::RefPtr<Gdk::FrameClock>& clock) {
            Gtk::ListBoxRow* target = nullptr;
            // The row is looked up by id in each frame, because a refresh during the animation can
            // bind it to another region. If the region is gone, the animation ends where it is.
            for (std::size_t i = 0; i < shownRows_ && i < rows_.size(); ++i)
                if (rows_[i].id == id) target = rows_[i].row;
            if (!target) {
                centreTick_ = 0;
                return false;
            }
            graphene_rect_t bounds;
            if (!gtk_widget_compute_bounds(GTK_WIDGET(target->gobj()), GTK_WIDGET(list_.gobj()), &bounds) ||
                bounds.size.height <= 0)
                return true;  // not laid out yet
            auto adjustment = scroller_.get_vadjustment();
            const double page = adjustment->get_page_size();
            // Puts the row's middle at the middle of the page, within the scroll range. A row at
            // 400 with height 80 and a page of 300 gives 290, but if the content ends at 500 the
            // limit is 200. The inner max covers a list shorter than the page.
            const double goal =
                std::clamp(bounds.origin.y + bounds.size.height / 2 - page / 2, adjustment->get_lower(),
                           std::max(adjustment->get_lower(), adjustment->get_upper() - page));
            const gint64 now = clock->get_frame_time();
            if (!*started) *started = std::pair{now, adjustment->get_value()};
            // Frame times are in microseconds.
            const double elapsed = (now - (*started)->first) / 1'000'000.0;
            const double duration = 0.2;
            if (instant || elapsed >= duration) {
                adjustment->set_value(goal);
                // Returning false removes the callback, so its number is forgotten first.
                // Otherwise the destructor or the next centreRow would try to remove it again.
                centreTick_ = 0;
                return false;
            }
            const double t = elapsed / duration;
            // Starts fast and slows towards the goal: halfway through the time, t = 0.5 gives 1 -
            // 0.125 = 0.875 of the distance.
            const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
            // The position is worked out from the start and the goal in every frame, so a goal
            // that moves through a layout change is still reached.
            adjustment->set_value((*started)->second + (goal - (*started)->second) * eased);
            return true;
        });
}

void VuveZirArtworkImportSheet::chooseFile() {
    if (!model_.chooseEnabled()) return;
    FileChoosers::Request chooser;
    chooser.title = "Import letter artwork";
    chooser.accept = "Open";
    auto filter = Gtk::FileFilter::create();
    filter->set_name("Letter artwork");
    // The filter is built from the importer's own list of formats, so a format added there is
    // offered here without further changes.
    for (VuveZirImportFormat format : allVuveZirImportFormats)
        for (std::string_view extension : filenameExtensions(format))
            filter->add_suffix(std::string(extension));
    chooser.filters = {filter};
    chooser.parent = this;
    // The answer can arrive after this window has been destroyed. The weak pointer to alive_
    // expires with the window and is tested before the model is touched; an answer without a file
    // changes nothing.
    FileChoosers::chooseFile(
        chooser, [this, alive = std::weak_ptr<char>(alive_)](std::optional<std::filesystem::path> file) {
            if (!alive.expired() && file) model_.chooseFile(*file);
        });
}

}  // namespace glyphmere
