/*
 * Builds a sheet that compares a glyph with its simplified outline and takes what it shows from
 * the model. The picker, the buttons and the keys call the model; its change callback leads back
 * to refresh(), which copies tolerance, texts, spinner and button states into the widgets. Cancel
 * and a successful apply both just hide the window, and the binding turns that into
 * model_.close(). install() offers the sheet through the shared factories.
 */
#include "letterform/views/VuveZirSmoothingView.hpp"

#include "letterform/views/VuveZirSheetBinding.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

using Model = VuveZirSmoothingSheetModel;

constexpr int previewHeight = 220;
constexpr double previewEm = 220;

void installSmoothingStyle() {
    static bool installed = false;
    installStyleSheet(
        installed,
        ".vuve-zir-sheet-title { font-weight: bold; }\n"
        ".vuve-zir-smoothing-frame { border-radius: 10px; background-color: @theme_base_color; }\n");
}

// Both previews get their content here with the same metrics and size limit, so the two outlines
// can be compared by eye. The glyph map holds this one glyph under the character that is also the
// text.
VuveZirProofPreview::Content sampleContent(const VuveZirGlyph& glyph, const VuveZirMetrics& metrics) {
    VuveZirProofPreview::Content content;
    content.text = glyph.character;
    content.glyphs = {{glyph.character, glyph}};
    content.metrics = metrics;
    content.maximumEm = previewEm;
    content.centered = true;
    return content;
}

// The natural width is held to one character, so a long sentence wraps in the width the sheet
// gives it instead of widening the sheet. The label is managed: the container it is appended to
// owns it.
Gtk::Label* secondaryText(const char* text) {
    auto* label = Gtk::make_managed<Gtk::Label>(text);
    label->add_css_class("dim-label");
    label->set_wrap(true);
    label->set_xalign(0);
    label->set_max_width_chars(1);
    label->set_hexpand(true);
    return label;
}

}  // namespace

VuveZirSmoothingView::VuveZirSmoothingView(const VuveZirGlyph& original, const VuveZirMetrics& metrics,
                                           Model::ApplyHandler onApply, Model::Services services)
    : model_(original, metrics, std::move(onApply), std::move(services)),
      content_(Gtk::Orientation::VERTICAL, 16),
      preview_("Preview"),
      originalPreview_(original.character, {}, metrics),
      smoothedPreview_(original.character, {}, metrics),
      cancel_("Cancel"),
      apply_("Apply simplified outline") {
    installSmoothingStyle();
    set_title("Simplify outline");
    set_name("vuve-zir-smoothing");
    set_default_size(700, -1);
    set_resizable(false);
    content_.set_margin(24);
    // The margin of 24 counts on both sides: 652 of content plus 48 makes the window's 700.
    content_.set_size_request(700 - 48, -1);

    title_.set_text(model_.title());
    title_.add_css_class("title-2");
    title_.add_css_class("vuve-zir-sheet-title");
    title_.set_xalign(0);
    content_.append(title_);
    content_.append(
        *secondaryText("Fit editable curves while keeping corners and counters. The original "
                       "stays unchanged until you apply the preview."));

    auto* controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* pickerLabel = Gtk::make_managed<Gtk::Label>("Fit tolerance");
    controls->append(*pickerLabel);
    std::vector<Glib::ustring> labels;
    // Labels are added in preset order, so a row number in the picker is also an index into
    // Model::presets.
    for (const Model::Preset& preset : Model::presets) labels.emplace_back(std::string(preset.label));
    picker_.set_model(Gtk::StringList::create(labels));
    picker_.set_selected(static_cast<guint>(model_.presetIndex()));
    picker_.set_name("vuve-zir-smoothing-tolerance");
    gtk_accessible_update_property(GTK_ACCESSIBLE(picker_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Fit tolerance", -1);
    // Connected after the first set_selected(), so filling the picker is not taken for a choice by
    // the user.
    picker_.property_selected().signal_changed().connect([this] {
        if (updating_) return;
        const guint selected = picker_.get_selected();
        // With no row selected GTK reports the largest guint, which this bound keeps from indexing
        // the presets.
        if (selected < Model::presets.size()) model_.setTolerance(Model::presets[selected].units);
        refresh();
    });
    controls->append(picker_);
    preview_.signal_clicked().connect([this] { model_.preview(); });
    controls->append(preview_);
    controls->append(spinner_);
    content_.append(*controls);

    auto* previews = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    previews->set_homogeneous(true);
    previews->append(panel("Original", originalPreview_, originalCount_));
    previews->append(panel("Smoothed", smoothedPreview_, smoothedCount_));
    content_.append(*previews);
    // The original's canvas is filled once here; refresh() redraws just the smoothed one.
    originalPreview_.update(sampleContent(original, metrics), std::nullopt, {});

    status_.add_css_class("caption");
    status_.add_css_class("dim-label");
    status_.set_xalign(0);
    status_.set_yalign(0);
    status_.set_wrap(true);
    status_.set_max_width_chars(1);
    // Keeps room for the message even when it is short or empty, so the buttons below do not jump
    // as it changes.
    status_.set_size_request(-1, 36);
    content_.append(status_);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    cancel_.signal_clicked().connect([this] { set_visible(false); });
    buttons->append(cancel_);
    apply_.add_css_class("suggested-action");
    apply_.signal_clicked().connect([this] { applyClicked(); });
    buttons->append(apply_);
    content_.append(*buttons);
    set_child(content_);
    set_default_widget(apply_);

    // The first fit starts when the sheet is first shown; hidden, the sheet is done.
    bindSheetToModel(
        *this, model_, [this](guint keyval) { return pressKey(keyval); }, [this] { refresh(); },
        [this] { model_.appear(); });
}

// The callback captures this sheet, so it is dropped before close() could report a change to it.
// After a normal hide this is the second close() on the model.
VuveZirSmoothingView::~VuveZirSmoothingView() {
    model_.onChanged({});
    model_.close();
}

// Returns a managed column that the caller must append. The canvas and the count label are members
// of the view and are only placed in it, which lets refresh() reach them later.
Gtk::Box& VuveZirSmoothingView::panel(const char* title, VuveZirPreviewCanvas& canvas, Gtk::Label& count) {
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    auto* heading = Gtk::make_managed<Gtk::Label>(title);
    heading->add_css_class("heading");
    column->append(*heading);
    auto* frame = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    frame->add_css_class("vuve-zir-smoothing-frame");
    frame->set_overflow(Gtk::Overflow::HIDDEN);
    canvas.set_size_request(-1, previewHeight);
    canvas.set_hexpand(true);
    frame->append(canvas);
    column->append(*frame);
    count.add_css_class("caption");
    count.add_css_class("numeric");
    column->append(count);
    return *column;
}

void VuveZirSmoothingView::refresh() {
    const bool enabled = model_.controlsEnabled();
    // set_selected() emits its signal at once. Without the flag the picker's handler would send
    // the model's own value back as a user's choice and enter refresh() again.
    updating_ = true;
    if (picker_.get_selected() != model_.presetIndex())
        picker_.set_selected(static_cast<guint>(model_.presetIndex()));
    updating_ = false;
    picker_.set_sensitive(enabled);
    preview_.set_sensitive(enabled);
    spinner_.set_visible(model_.working());
    spinner_.set_spinning(model_.working());
    smoothedPreview_.update(sampleContent(model_.smoothed(), model_.metrics()), std::nullopt, {});
    originalCount_.set_text(Model::nodesText(Model::nodeCount(model_.original())));
    smoothedCount_.set_text(Model::nodesText(Model::nodeCount(model_.smoothed())));
    status_.set_text(model_.message());
    apply_.set_sensitive(model_.applyEnabled());
}

// True stops the key before the focused widget sees it. Return is consumed even when the apply
// does not succeed, so a focused Cancel button cannot react to it.
bool VuveZirSmoothingView::pressKey(guint keyval) {
    if (keyval == GDK_KEY_Escape) {
        set_visible(false);
        return true;
    }
    if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        applyClicked();
        return true;
    }
    return false;
}

// A false result leaves the sheet open, so the user can still read the status line or choose
// another tolerance.
void VuveZirSmoothingView::applyClicked() {
    if (model_.apply()) set_visible(false);
}

// A slot that is already filled is kept, so calling this again changes nothing.
void VuveZirSmoothingView::install() {
    auto& factories = VuveZirSheetFactories::shared();
    if (factories.smoothing) return;
    factories.smoothing = [](const VuveZirGlyph& original, const VuveZirMetrics& metrics,
                             VuveZirSheetFactories::GlyphHandler onApply) -> std::unique_ptr<Gtk::Window> {
        return std::make_unique<VuveZirSmoothingView>(original, metrics, std::move(onApply));
    };
}

}  // namespace glyphmere
