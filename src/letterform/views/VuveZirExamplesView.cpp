/*
 * Drives a fixed-width window whose widgets mirror one sheet model. The picker and the open button
 * pass input to the model, and refresh() then copies the model's state back, so widget text,
 * visibility and sensitivity are derived from it in one place. The constructor builds the widget
 * tree first and binds keys, changes and first appearance last, because those callbacks touch the
 * finished widgets. A flag marks the moments when refresh() itself moves the picker, which keeps
 * such moves from being taken for user input.
 */
#include "letterform/views/VuveZirExamplesView.hpp"

#include "letterform/artwork/VuveZirExamples.hpp"
#include "letterform/views/VuveZirSheetBinding.hpp"
#include "letterform/views/VuveZirSheetFactories.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

namespace {

using Model = VuveZirExamplesSheetModel;

constexpr int resultHeight = 240;
constexpr double previewEm = 170;
constexpr int sheetWidth = 820;

// The flag is static, so all windows of this class share one and hand the same flag to
// installStyleSheet each time.
void installExamplesStyle() {
    static bool installed = false;
    installStyleSheet(installed,
                      ".vuve-zir-sheet-title { font-weight: bold; }\n"
                      ".vuve-zir-examples-error { color: @error_color; }\n");
}

}  // namespace

VuveZirExamplesView::VuveZirExamplesView(Model::OpenHandler onOpen, Model::Services services)
    : model_(std::move(onOpen), std::move(services)),
      content_(Gtk::Orientation::VERTICAL, 16),
      progress_(Gtk::Orientation::VERTICAL, 10),
      result_(Gtk::Orientation::VERTICAL, 10),
      preview_("", {}, {}),
      close_("Close"),
      open_("Open editable example") {
    installExamplesStyle();
    set_title("Letterform examples");
    set_name("vuve-zir-examples-sheet");
    // The height of -1 leaves the height to the content; only the width is set.
    set_default_size(sheetWidth, -1);
    set_resizable(false);
    content_.set_margin(24);
    // The 24 margin on both sides comes off the sheet width: 820 - 48 = 772 for the content, so
    // content and margins together fill the window exactly.
    content_.set_size_request(sheetWidth - 48, -1);

    auto* title = Gtk::make_managed<Gtk::Label>("Letterform examples");
    title->add_css_class("title-2");
    title->add_css_class("vuve-zir-sheet-title");
    title->set_xalign(0);
    content_.append(*title);
    auto* explanation = Gtk::make_managed<Gtk::Label>(
        "Practice importing and editing original handwriting, bubble letters, and a rounded A. These "
        "synthetic examples open as separate projects.");
    explanation->add_css_class("dim-label");
    explanation->set_wrap(true);
    explanation->set_xalign(0);
    // A maximum of one character keeps the label's natural width tiny, and hexpand then gives it
    // the full row. Without the pair, the unwrapped sentence would ask for more width than the
    // sheet has.
    explanation->set_max_width_chars(1);
    explanation->set_hexpand(true);
    content_.append(*explanation);

    auto* pickerRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    pickerRow->append(*Gtk::make_managed<Gtk::Label>("Example"));
    std::vector<Glib::ustring> titles;
    for (const std::string_view text : VuveZirExamples::titles) titles.emplace_back(std::string(text));
    picker_.set_model(Gtk::StringList::create(titles));
    // Selected before the handler below is connected, so this first choice is not reported to the
    // model.
    picker_.set_selected(0);
    picker_.set_name("vuve-zir-examples-picker");
    gtk_accessible_update_property(GTK_ACCESSIBLE(picker_.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL, "Example",
                                   -1);
    // The signal also fires when refresh() sets the selection; updating_ stops that case from
    // writing back to the model and calling refresh() again.
    picker_.property_selected().signal_changed().connect([this] {
        if (updating_) return;
        model_.setChoice(picker_.get_selected());
        refresh();
    });
    pickerRow->append(picker_);
    content_.append(*pickerRow);

    // Asks for the same height as the preview, so the sheet does not collapse while the import
    // replaces the result.
    progress_.set_size_request(-1, resultHeight);
    progress_.set_valign(Gtk::Align::CENTER);
    auto* progressCentre = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    progressCentre->set_vexpand(true);
    progressCentre->set_valign(Gtk::Align::CENTER);
    spinner_.set_size_request(24, 24);
    progressCentre->append(spinner_);
    progressCentre->append(*Gtk::make_managed<Gtk::Label>("Importing practice artwork\u2026"));
    progress_.append(*progressCentre);
    content_.append(progress_);

    headline_.add_css_class("heading");
    headline_.set_xalign(0);
    result_.append(headline_);
    preview_.set_size_request(-1, resultHeight);
    result_.append(preview_);
    content_.append(result_);

    error_.add_css_class("vuve-zir-examples-error");
    error_.set_xalign(0);
    error_.set_wrap(true);
    error_.set_max_width_chars(1);
    error_.set_hexpand(true);
    content_.append(error_);

    auto* bottom = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto* note = Gtk::make_managed<Gtk::Label>(
        "Open a separate practice project to inspect nodes, change curves and undo edits.");
    note->add_css_class("caption");
    note->add_css_class("dim-label");
    note->set_xalign(0);
    note->set_wrap(true);
    note->set_max_width_chars(1);
    note->set_hexpand(true);
    bottom->append(*note);
    close_.signal_clicked().connect([this] { set_visible(false); });
    bottom->append(close_);
    open_.add_css_class("suggested-action");
    open_.signal_clicked().connect([this] { openClicked(); });
    bottom->append(open_);
    content_.append(*bottom);
    set_child(content_);
    set_default_widget(open_);

    // Bound last: from here on the callbacks may run, and they rely on the widgets built above.
    bindSheetToModel(
        *this, model_, [this](guint keyval) { return pressKey(keyval); }, [this] { refresh(); },
        [this] { model_.appear(); });
}

VuveZirExamplesView::~VuveZirExamplesView() {
    // The handler goes first, so that a change reported by close() cannot reach refresh() during
    // destruction. The model is the first member declared, hence the widgets are destroyed before
    // it.
    model_.onChanged({});
    model_.close();
}

void VuveZirExamplesView::refresh() {
    updating_ = true;
    // The comparison skips a needless selection change, and updating_ covers a real one.
    if (picker_.get_selected() != model_.choice()) picker_.set_selected(static_cast<guint>(model_.choice()));
    updating_ = false;
    picker_.set_sensitive(model_.pickerEnabled());
    progress_.set_visible(model_.showsProgress());
    spinner_.set_spinning(model_.showsProgress());
    result_.set_visible(model_.showsResult());
    // Without a source the headline and preview keep their earlier content; whether they can be
    // seen is decided by showsResult() above.
    if (const auto& source = model_.source()) {
        headline_.set_text(model_.headline());
        VuveZirProofPreview::Content content;
        content.text = model_.drawn();
        content.glyphs = source->glyphs;
        content.metrics = source->metrics;
        content.maximumEm = previewEm;
        content.centered = true;
        preview_.update(std::move(content), std::nullopt, {});
    }
    error_.set_text(model_.error());
    error_.set_visible(!model_.error().empty());
    open_.set_sensitive(model_.openEnabled());
}

bool VuveZirExamplesView::pressKey(guint keyval) {
    if (keyval == GDK_KEY_Escape) {
        set_visible(false);
        return true;
    }
    // Return counts as handled even when the model declines to open, so the result of open() does
    // not change what the key does elsewhere.
    if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        openClicked();
        return true;
    }
    return false;
}

void VuveZirExamplesView::openClicked() {
    // The window stays up when open() returns false, which leaves the choice and any error text in
    // view.
    if (model_.open()) set_visible(false);
}

void VuveZirExamplesView::install() {
    auto& factories = VuveZirSheetFactories::shared();
    // The first factory installed stays: a repeated call, or a slot filled by someone else
    // beforehand, changes nothing.
    if (factories.examples) return;
    factories.examples = [](VuveZirSheetFactories::ProjectHandler onOpen) -> std::unique_ptr<Gtk::Window> {
        return std::make_unique<VuveZirExamplesView>(std::move(onOpen));
    };
}

}  // namespace glyphmere
