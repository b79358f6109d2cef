/*
 * Shows a sheet of rediscovered fonts with a sample, usage notes and actions for each.
 * FontDiscoveryModel chooses the results and holds the two filter options, while this class turns
 * them into widgets. Each change of option, mix, Library or look ends in refresh(), which takes a
 * new results_ from the model and passes its size to the lazy list. The list then asks row() for
 * widgets by index into results_. Actions that leave the sheet get dismiss() as a callback.
 */
#include "library/views/FontDiscoveryView.hpp"

#include "library/Library.hpp"
#include "library/inspector/SimilarFamilies.hpp"
#include "library/views/IntelligenceStyle.hpp"
#include "library/views/LibraryToolStyle.hpp"
#include "ui/NestLazyRows.hpp"

namespace glyphmere {

// The Library is held by reference and must outlive the sheet, while the families and preview text
// move into the model. The widgets are built first, since the closing refresh() writes to count_,
// empty_ and rows_.
FontDiscoveryView::FontDiscoveryView(Library& library, std::vector<Family> eligibleFamilies,
                                     std::string preview, Gtk::Window* parent)
    : LibrarySheet(FontDiscoveryModel::title, parent),
      library_(library),
      model_(std::move(eligibleFamilies), std::move(preview)) {
    installIntelligenceStyle();
    set_default_size(FontDiscoveryModel::width, FontDiscoveryModel::sheetHeight(windowMonitorHeight(parent)));
    // The size request repeats the default size as a minimum, so the content cannot be squeezed
    // below it.
    root_.set_size_request(FontDiscoveryModel::width,
                           FontDiscoveryModel::sheetHeight(windowMonitorHeight(parent)));

    auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    header->set_margin(20);
    auto* titles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    titles->set_hexpand(true);
    auto* title = Gtk::make_managed<Gtk::Label>(FontDiscoveryModel::title);
    title->add_css_class("title-2");
    title->set_xalign(0);
    titles->append(*title);
    auto* note = Gtk::make_managed<Gtk::Label>(FontDiscoveryModel::note);
    note->add_css_class("dim-label");
    note->set_xalign(0);
    note->set_wrap(true);
    note->set_max_width_chars(80);
    titles->append(*note);
    header->append(*titles);
    auto* mix = Gtk::make_managed<Gtk::Button>("Another mix");
    mix->set_valign(Gtk::Align::START);
    mix->signal_clicked().connect([this] { anotherMix(); });
    header->append(*mix);
    auto* done = Gtk::make_managed<Gtk::Button>("Done");
    done->set_valign(Gtk::Align::START);
    done->signal_clicked().connect([this] { dismiss(); });
    header->append(*done);
    root_.append(*header);

    auto* controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    controls->set_margin_start(20);
    controls->set_margin_end(20);
    controls->set_margin_bottom(14);
    // Both boxes take the model's values before their handlers are connected. A toggle at this
    // point would reach refresh() before rows_ has been made.
    scope_.set_active(model_.currentScope);
    systemFonts_.set_active(model_.includeSystemFonts);
    scope_.signal_toggled().connect([this] {
        model_.currentScope = scope_.get_active();
        refresh();
    });
    systemFonts_.signal_toggled().connect([this] {
        model_.includeSystemFonts = systemFonts_.get_active();
        refresh();
    });
    controls->append(scope_);
    controls->append(systemFonts_);
    controls->append(flexibleSpace());
    count_.add_css_class("caption");
    count_.add_css_class("dim-label");
    count_.set_valign(Gtk::Align::CENTER);
    controls->append(count_);
    root_.append(*controls);
    root_.append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));

    empty_.add_css_class("dim-label");
    empty_.set_margin(40);
    empty_.set_wrap(true);
    empty_.set_justify(Gtk::Justification::CENTER);
    empty_.set_halign(Gtk::Align::CENTER);
    empty_.set_valign(Gtk::Align::START);
    empty_.set_vexpand(true);
    root_.append(empty_);
    // rows_ is a plain pointer to a managed widget, which root_ owns once it is appended.
    rows_ = Gtk::make_managed<NestLazyRows>(10);
    rows_->set_margin(20);
    rows_->buildRow = [this](unsigned index) { return row(index); };
    rows_->rowLabel = [this](unsigned index) {
        // The bounds check matches the one in row(), because results_ is replaced before the list
        // learns its new count.
        return index < results_.size() ? results_[index].family.name : std::string();
    };
    rows_->setLabel("Rediscovered fonts");
    root_.append(*rows_);
    setContent(root_);

    // The property is ignored: a change of any kind asks for new results. The work goes through
    // the idle helper instead of running inside the Library's signal.
    changed_ = library_.signalChanged().connect(
        [this](LibraryProperty) { scheduleIdleUpdate(refreshPending_, alive_, [this] { refresh(); }); });
    // Previews resolve their ink and paper for the look when they are built.
    if (auto look = Gtk::Settings::get_default())
        lookChanged_ = look->property_gtk_application_prefer_dark_theme().signal_changed().connect([this] {
            // The style is installed again before refresh(), so that rows built for the new look
            // find it in place.
            installIntelligenceStyle();
            refresh();
        });
    refresh();
}

FontDiscoveryView::~FontDiscoveryView() {
    // Both sources can outlive the sheet and their handlers capture a bare this. If there were no
    // default settings, lookChanged_ was never connected, and disconnecting an empty connection
    // does nothing.
    changed_.disconnect();
    lookChanged_.disconnect();
}

// Exactly one of the message and the list is visible. With 0 results the message gets its text and
// appears; with 3 it is hidden, its old text left alone, and the list shows. setCount() comes
// after results_ is replaced because row() reads from it.
void FontDiscoveryView::refresh() {
    results_ = model_.results(library_);
    count_.set_text(FontDiscoveryModel::countText(results_.size()));
    if (results_.empty()) empty_.set_text(model_.emptyText(library_));
    empty_.set_visible(results_.empty());
    rows_->set_visible(!results_.empty());
    rows_->setCount(static_cast<unsigned>(results_.size()));
}

// The model has to move to its next mix first, as refresh() only reads what the model then offers.
void FontDiscoveryView::anotherMix() {
    model_.anotherMix();
    refresh();
}

// The sheet does not close itself here; the model receives dismiss() and decides when to call it.
void FontDiscoveryView::open(const Family& family) {
    FontDiscoveryModel::open(library_, family, [this] { dismiss(); });
}

// A set onDismiss takes over completely: hide() is not called, so closing the sheet is then up to
// that handler.
void FontDiscoveryView::dismiss() {
    if (onDismiss)
        onDismiss();
    else
        hide();
}

// Returns a managed row for the list to take over, or null when the index is past the results.
Gtk::Widget* FontDiscoveryView::row(unsigned index) {
    if (index >= results_.size()) return nullptr;
    const FontDiscoveryResult& result = results_[index];
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    row->add_css_class("intelligence-row");

    auto* left = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    left->set_hexpand(true);
    Gtk::Box* line = &familyStyleTitle(result.family.name, result.face.style);
    // The flexible space takes up the spare width, pushing the usage caption to the far end of the
    // title line.
    line->append(flexibleSpace());
    line->append(captionLabel(FontDiscoveryModel::usage(result)));
    left->append(*line);

    left->append(resultSample(model_.preview(), result.face, FontDiscoveryModel::previewSize, 46));
    left->append(captionLabel(FontDiscoveryModel::canvasLine(result)));
    row->append(*left);

    auto* right = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 7);
    right->set_valign(Gtk::Align::START);
    auto button = [right](const std::string& label, std::function<void()> action) {
        auto* made = Gtk::make_managed<Gtk::Button>(label);
        made->signal_clicked().connect(std::move(action));
        right->append(*made);
    };
    // Copied for the button handlers, because result refers into results_ and refresh() may
    // replace that while the row still exists.
    const Family family = result.family;
    const Face face = result.face;
    button("Inspect", [this, family] { open(family); });
    // The title reflects the Library's state at the time the row is built. Unlike the other two
    // actions, this one passes no dismiss callback, so the user can go on through the list.
    button(SimilarFamilies::shortlistTitle(library_, family), [this, family] { library_.compare(family); });
    button("New typeboard",
           [this, face] { FontDiscoveryModel::newTypeboard(library_, face, [this] { dismiss(); }); });
    row->append(*right);
    return row;
}

}  // namespace glyphmere
