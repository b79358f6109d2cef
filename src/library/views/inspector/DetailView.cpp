/*
 * Builds the inspector sheet around one family and swaps the content of its tabs. The constructor
 * lays out the header, export line, style row and tab bar once; after that a change of face, tab
 * or dark theme setting ends in rebuildContent(), which empties the pages and fills the shown one.
 * The chosen face, the tab and the preview text are kept outside the page widgets, so a new page
 * starts from the same state as the last. Changes of preview text or overlay mode update the
 * widgets in place instead. Callbacks that may come late test a weak copy of alive_ before they
 * touch the sheet.
 */
#include "library/views/inspector/DetailView.hpp"

#include <algorithm>

#include "library/Library.hpp"
#include "library/folders/ActivationManager.hpp"
#include "library/inspector/GlyphBrowser.hpp"
#include "library/tools/FontExporter.hpp"
#include "library/views/ShownText.hpp"
#include "library/views/inspector/FontContextView.hpp"
#include "library/views/inspector/FontSwitchView.hpp"
#include "library/views/inspector/GlyphBrowserView.hpp"
#include "library/views/inspector/LayoutWorkspace.hpp"
#include "library/views/inspector/OpenTypeInspector.hpp"
#include "library/views/inspector/SimilarFontsView.hpp"
#include "library/views/inspector/WaterfallView.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/StyleSheet.hpp"

namespace glyphmere {

// Each title is at once the stack page's name, the text on the tab and a value of tab_, so
// setTab() and the comparisons in rebuildContent() need exactly this spelling. The position is
// also the index into pages_. "Adobe scripts" has no comparison of its own there: the final else
// builds it, and a new title without a branch would land there too.
const std::vector<std::string>& DetailView::tabs() {
    static const std::vector<std::string> titles = {"All styles", "Preview",   "Similar",
                                                    "Glyphs",     "Waterfall", "Body layout",
                                                    "OpenType",   "Context",   "Adobe scripts"};
    return titles;
}

// A monitor 768 px high gives 678; from 910 px up the result stays at 820.
int DetailView::sheetHeight(std::optional<int> monitorHeight) {
    return monitorHeight ? std::min(820, *monitorHeight - 90) : 820;
}

namespace {

// Every missing link ends in nullopt, which sheetHeight() answers with its fixed height. A parent
// that has not been realized yet has no surface, so it counts as having no monitor.
std::optional<int> monitorHeight(Gtk::Window* parent) {
    if (!parent) return std::nullopt;
    auto display = parent->get_display();
    auto surface = parent->get_surface();
    if (!display || !surface) return std::nullopt;
    auto monitor = display->get_monitor_at_surface(surface);
    if (!monitor) return std::nullopt;
    Gdk::Rectangle area;
    monitor->get_geometry(area);
    return area.get_height();
}

// The theme gives each segment of a tab bar a 100 px minimum: nine of them with their padding
// would be wider than the sheet.
void installTabBarStyle() {
    static bool installed = false;
    installStyleSheet(installed,
                      "stackswitcher.detail-tabs > button { min-width: 0; padding-left: 10px; "
                      "padding-right: 10px; }");
}

// The button is managed and belongs to the row, so the returned reference is good only while the
// button stays there. It lets the caller add styling after the append.
Gtk::Button& rowButton(Gtk::Box& row, const std::string& label, std::function<void()> action) {
    auto made = Gtk::make_managed<Gtk::Button>(label);
    made->signal_clicked().connect(std::move(action));
    row.append(*made);
    return *made;
}

// An empty box that takes the row's spare width and so pushes whatever is appended after it to the
// far end.
Gtk::Box& detailSpacer(Gtk::Box& row) {
    auto space = Gtk::make_managed<Gtk::Box>();
    space->set_hexpand(true);
    row.append(*space);
    return *space;
}

}  // namespace

// The family is copied into settings_ rather than moved, because the title label below still reads
// its name. The order of the body matters: the pages must exist before the first rebuildContent(),
// and the face must be chosen before the style dropdown is set from it.
DetailView::DetailView(Library& library, Family family, std::string preview, double size, Gtk::Window* parent)
    : LibrarySheet(shownText(family.name), parent),
      library_(library),
      settings_(library, family),
      preview_(std::move(preview)),
      size_(size) {
    set_resizable(false);
    root_.set_margin(20);
    // A size request leaves out the widget's own margins, here 20 px on each side: 940 + 40 gives
    // the 980 px width, and a sheet height of 820 leaves 780 for the content.
    root_.set_size_request(940, sheetHeight(monitorHeight(parent)) - 40);

    auto header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto title = Gtk::make_managed<Gtk::Label>(shownText(family.name));
    title->add_css_class("title-2");
    title->set_xalign(0);
    header->append(*title);
    detailSpacer(*header);
    rowButton(*header, "Find similar", [this] { setTab("Similar"); });
    rowButton(*header, "Export font\u2026", [this] { exportFont(); });
    rowButton(*header, "Done", [this] { dismiss(); }).add_css_class("suggested-action");
    root_.append(*header);

    exportLabel_.add_css_class("caption");
    exportLabel_.set_selectable(true);
    exportLabel_.set_xalign(0);
    exportLabel_.set_wrap(true);
    exportLabel_.set_hexpand(true);
    exportRow_.append(exportLabel_);
    // An empty status is what hides the row; no other flag records that it was dismissed.
    rowButton(exportRow_, "Dismiss", [this] { setExportStatus(""); });
    exportRow_.set_visible(false);
    root_.append(exportRow_);

    auto styleRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    auto styleTitle = Gtk::make_managed<Gtk::Label>("Style");
    styleRow->append(*styleTitle);
    std::vector<Glib::ustring> labels;
    // The dropdown's labels and styleNames_ run in parallel, so a selected index leads straight
    // back to a face name. Only the label prefers the style; the stored value is the face name,
    // which is what the settings work with.
    for (const Face& face : settings_.family().faces) {
        labels.emplace_back(face.style.empty() ? face.name : face.style);
        styleNames_.push_back(face.name);
    }
    styleChooser_.set_model(Gtk::StringList::create(labels));
    styleChooser_.set_size_request(300, -1);
    NestAccessible::setLabel(styleChooser_, "Style");
    styleRow->append(styleChooser_);
    rowButton(*styleRow, "Use as main preview", [this] {
        settings_.setMainPreview(settings_.face().name);
        reportSettings();
    });
    rowButton(*styleRow, "Compare in library", [this] {
        library_.setOverlayName(settings_.face().name);
        dismiss();
    });
    detailSpacer(*styleRow);
    auto category =
        Gtk::make_managed<Gtk::Label>(std::string(rawName(library_.category(settings_.family()))));
    category->add_css_class("dim-label");
    styleRow->append(*category);
    root_.append(*styleRow);

    // One empty box per title, in the order of tabs(). The boxes stay for the life of the sheet
    // and only their children change.
    for (const std::string& name : tabs()) {
        auto page = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
        page->set_vexpand(true);
        page->set_hexpand(true);
        stack_.add(*page, name, name);
        pages_.push_back(page);
    }
    stack_.set_vexpand(true);
    stack_.set_transition_type(Gtk::StackTransitionType::NONE);
    installTabBarStyle();
    switcher_.add_css_class("detail-tabs");
    // The switcher makes its buttons from the stack's pages, so the loop over its children further
    // down finds them only after this call.
    switcher_.set_stack(stack_);
    // Nine segments as wide as the widest title would be wider than the sheet: each takes its
    // own title's width and they share what is left, so every tab is in reach.
    if (auto* layout = GTK_BOX_LAYOUT(gtk_widget_get_layout_manager(GTK_WIDGET(switcher_.gobj()))))
        gtk_box_layout_set_homogeneous(layout, FALSE);
    for (Gtk::Widget* button = switcher_.get_first_child(); button; button = button->get_next_sibling())
        button->set_hexpand(true);
    // Titles wider still (large text) scroll rather than widen the sheet.
    auto bar = Gtk::make_managed<Gtk::ScrolledWindow>();
    bar->set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
    bar->set_propagate_natural_height(true);
    bar->set_child(switcher_);
    root_.append(*bar);
    root_.append(stack_);
    set_child(root_);

    // The appear action: the Library's chosen face of the family.
    settings_.appear();
    // Done before the handler below is connected, so opening the sheet does not count as picking a
    // style.
    const auto at = std::find(styleNames_.begin(), styleNames_.end(), settings_.chosen());
    if (at != styleNames_.end()) styleChooser_.set_selected(static_cast<guint>(at - styleNames_.begin()));
    styleChooser_.property_selected().signal_changed().connect([this] {
        const guint index = styleChooser_.get_selected();
        // With nothing selected GTK reports its invalid position, the largest guint, which this
        // test drops.
        if (index < styleNames_.size()) choose(styleNames_[index]);
    });
    stack_.property_visible_child_name().signal_changed().connect([this] {
        // Set while rebuildContent() turns the stack itself; without this check that would start a
        // second rebuild inside the first.
        if (switching_) return;
        tab_ = stack_.get_visible_child_name();
        rebuildContent();
    });
    // Previews resolve their ink and paper for the look when they are built.
    if (auto look = Gtk::Settings::get_default())
        lookChanged_ = look->property_gtk_application_prefer_dark_theme().signal_changed().connect(
            [this] { rebuildContent(); });
    rebuildContent();
}

// Emptying the pages here, and not leaving it to the members' destruction, lets the content's
// closing handlers run while settings_ and the other members are still intact. The glyph browser
// is let go only after the view that was given it has been removed.
DetailView::~DetailView() {
    // Gtk::Settings outlives the sheet, so a connection left in place would call rebuildContent()
    // on a destroyed object at the next theme change.
    lookChanged_.disconnect();
    *alive_ = false;
    // The tab content saves what it holds (the note) while the sheet still exists.
    for (Gtk::Box* page : pages_)
        while (Gtk::Widget* child = page->get_first_child()) page->remove(*child);
    glyphBrowser_.reset();
}

// Closing is left to the owner's handler, and without one nothing happens. Callers make this their
// last step, since the handler may destroy the sheet.
void DetailView::dismiss() {
    if (onDismiss) onDismiss();
}

// An unknown title is stored as given, and rebuildContent() then shows the Preview page. The
// content is rebuilt even when the tab stays the same.
void DetailView::setTab(const std::string& tab) {
    tab_ = tab;
    rebuildContent();
}

// The dropdown's handler calls this method, and this method moves the dropdown. Storing the choice
// first ends that circle: the nested call finds the name already chosen and returns, so the
// content is rebuilt once.
void DetailView::choose(const std::string& postScriptName) {
    if (postScriptName == settings_.chosen()) return;
    settings_.setChosen(postScriptName);
    const auto at = std::find(styleNames_.begin(), styleNames_.end(), settings_.face().name);
    if (at != styleNames_.end() &&
        styleChooser_.get_selected() != static_cast<guint>(at - styleNames_.begin()))
        styleChooser_.set_selected(static_cast<guint>(at - styleNames_.begin()));
    rebuildContent();
}

// Refreshes the widgets in place, because a full rebuild would destroy the very entry the user is
// typing in.
void DetailView::setPreviewText(const std::string& text) {
    if (text == preview_) return;
    preview_ = text;
    refreshPreviews();
}

// The legend exists only while the styles list is shown. On another tab just the flag changes, and
// buildStylesList() reads it when the list is next built.
void DetailView::setOverlayStyles(bool on) {
    if (on == overlayStyles_) return;
    overlayStyles_ = on;
    if (legend_) {
        legend_->set_text("Cyan: " + settings_.face().style + "; orange: each style");
        legend_->set_visible(on);
    }
    refreshPreviews();
}

void DetailView::setExportStatus(const std::string& status) {
    exportStatus_ = status;
    exportLabel_.set_text(status);
    // A partial export (failed copies on further lines) is a failure too.
    const bool failed = FontExporter::isFailureReport(status);
    // The label is reused for every report, so the opposite class has to go first; a success after
    // a failure would otherwise keep the error look.
    exportLabel_.remove_css_class(failed ? "dim-label" : "error");
    exportLabel_.add_css_class(failed ? "error" : "dim-label");
    exportRow_.set_visible(!status.empty());
}

void DetailView::exportFont() {
    // The result may arrive after the sheet has closed, so the callback looks at this weak pointer
    // before it uses the captured sheet. A missing status leaves the line as it was.
    std::weak_ptr<bool> alive = alive_;
    FontExporter::exportFaces({settings_.face()}, [this, alive](std::optional<std::string> status) {
        if (alive.expired() || !status) return;
        setExportStatus(*status);
    });
}

// Called after a settings write; it does nothing if no error is recorded. While one alert is up, a
// further failure opens no second one.
void DetailView::reportSettings() {
    if (settings_.settingsError().empty() || alert_) return;
    alert_ = std::make_unique<LibrarySheet>("Settings not saved", this, LibrarySheet::Kind::alert);
    alert_->addLine(settings_.settingsError());
    alert_->onDismiss = [this] {
        settings_.clearSettingsError();
        // Closed from its own handler: let it finish first.
        Glib::signal_idle().connect_once([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) alert_.reset();
        });
        // The window disappears now, but the object lives until the idle call above has run.
        if (alert_) alert_->hide();
    };
    alert_->addDismissButton("OK");
    alert_->present();
}

void DetailView::rebuildContent() {
    const auto& titles = tabs();
    // A tab_ outside tabs() is shown as Preview but not overwritten, so tab() still returns what
    // was set.
    const bool known = std::find(titles.begin(), titles.end(), tab_) != titles.end();
    const std::string shown = known ? tab_ : "Preview";
    for (Gtk::Box* page : pages_)
        while (Gtk::Widget* child = page->get_first_child()) page->remove(*child);
    // What follows pointed into the page just emptied. The refresh methods read null as "not on
    // this page", so each pointer has to be cleared before a new page is built.
    styleList_.reset();
    bigPreview_ = alphabet_ = nullptr;
    coverageSlot_ = nullptr;
    legend_ = nullptr;
    sliders_.clear();
    sliderValues_.clear();
    axes_.clear();

    const Face face = settings_.face();
    Gtk::Widget* content = nullptr;
    if (shown == "All styles") {
        content = buildStylesList();
    } else if (shown == "Preview") {
        content = buildPreviewPage();
    } else if (shown == "Similar") {
        content = Gtk::make_managed<SimilarFontsView>(library_, settings_.family(), face, preview_,
                                                      [this] { dismiss(); });
    } else if (shown == "Waterfall") {
        content = Gtk::make_managed<WaterfallView>(face.name, preview_, settings_.previewAxes(),
                                                   settings_.previewFeatures());
    } else if (shown == "OpenType") {
        // The inspector reads and writes features through these two functions, so the values stay
        // in settings_ and a failed save is reported like the sheet's other ones.
        OpenTypeInspector::FeatureBinding features{[this] { return settings_.storedFeatures(); },
                                                   [this](const OpenTypeInspector::Features& values) {
                                                       settings_.setFeatures(values);
                                                       reportSettings();
                                                   }};
        // Writing preview_ directly is enough here: the styles list and the preview page do not
        // exist while this tab is shown, and they read the text when they are built.
        OpenTypeInspector::TextBinding text{[this] { return preview_; },
                                            [this](const std::string& value) { preview_ = value; }};
        content = Gtk::make_managed<OpenTypeInspector>(face, features, text, settings_.previewAxes());
    } else if (shown == "Context") {
        content = Gtk::make_managed<FontContextView>(face, library_);
    } else if (shown == "Glyphs") {
        // The search, group and view toggles stay while the tab is shown; a new face reloads.
        if (glyphBrowser_)
            glyphBrowser_->setFace(face.name, settings_.previewAxes());
        else
            glyphBrowser_ = std::make_shared<GlyphBrowser>(face.name, settings_.previewAxes());
        content = Gtk::make_managed<GlyphBrowserView>(glyphBrowser_);
    } else if (shown == "Body layout") {
        content =
            Gtk::make_managed<LayoutWorkspace>(face, settings_.previewAxes(), settings_.previewFeatures());
    } else {
        content = Gtk::make_managed<FontSwitchView>(face, ActivationManager::shared());
    }
    // Leaving the tab drops the browser, so the next visit starts with a new one.
    if (shown != "Glyphs") glyphBrowser_.reset();
    content->set_vexpand(true);
    content->set_hexpand(true);
    // The title's position picks the box, for instance 3 for "Glyphs".
    const auto index = static_cast<std::size_t>(
        std::find(titles.begin(), titles.end(), known ? tab_ : "Preview") - titles.begin());
    pages_[index]->append(*content);
    content_ = content;
    // After setTab() the stack still shows the old page and has to be turned, which fires its
    // handler. After a click on a tab it is already in place.
    switching_ = true;
    stack_.set_visible_child(known ? tab_ : "Preview");
    switching_ = false;
}

}  // namespace glyphmere
