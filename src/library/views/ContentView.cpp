/*
 * Builds the main window's root and keeps its fields, status line and sheets in step with the
 * Library and the stored preferences. User edits are written to the Library or to Defaults, whose
 * change signals lead back to update(), and comparisons on both sides stop that circle. Menu
 * commands and buttons change only flags in state_, after which scheduleSync queues the pass that
 * presents or removes sheets. Both passes run at idle behind their own pending flag, so a burst of
 * changes costs one run of each.
 */
#include "library/views/ContentView.hpp"

#include <any>
#include <cmath>

#include "app/window/AppDelegate.hpp"
#include "app/shell/AppServices.hpp"
#include "ui/NestPalette.hpp"
#include "app/shell/WorkspaceSidebarLayout.hpp"
#include "ui/Appearance.hpp"
#include "app/window/WorkspaceContent.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/views/LibraryContentView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"

namespace glyphmere {

namespace {

constexpr int minimumWidth = 980, minimumHeight = 620;

// The header's name of a section key.
std::string sectionTitle(const std::string& selection) {
    // rfind with position 0 can match only at the very start. "tag:Display" gives "Display", a
    // bare "tag:" gives an empty title, and a key with neither prefix comes back unchanged.
    for (const std::string prefix : {"collection:", "tag:"}) {
        if (selection.rfind(prefix, 0) == 0) return selection.substr(prefix.size());
    }
    return selection;
}

}  // namespace

ContentView::ContentView(Library& library, WorkspaceWindows& windows)
    : Gtk::Box(Gtk::Orientation::VERTICAL), library_(library), windows_(windows) {
    set_name("library-root");
    add_css_class("nest-canvas");
    // Controls take the palette's accent.
    add_css_class("nest-tinted");
    set_size_request(minimumWidth, minimumHeight);
    set_hexpand(true);
    set_vexpand(true);

    // The Library page: the workspace sidebar beside the Library's own column.
    auto* page = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
    sidebar_ = Gtk::make_managed<WorkspaceSidebar>(windows_.library(), std::nullopt);
    page->append(*sidebar_);
    workspace_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    workspace_->set_name("library-workspace");
    workspace_->set_hexpand(true);
    workspace_->set_vexpand(true);
    workspace_->append(makeTopArea());
    content_ = Gtk::make_managed<LibraryContentView>(library_);
    // The root carries out every menu command of the Library window itself.
    content_->handlesMenuCommands = false;
    // The action only raises a flag; the sheet itself appears when the queued sync runs.
    content_->actions().createCollection = [this] {
        state_.showCollection = true;
        scheduleSync();
    };
    workspace_->append(*content_);
    workspace_->append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    workspace_->append(makeStatusLine());
    page->append(*workspace_);
    append(*Gtk::make_managed<WorkspaceContent>(windows_.library(), windows_, *page));

    // Any Library property can affect the fields or a sheet, so the handler does not tell them
    // apart. The lambdas capture a plain this, hence the stored connections that the destructor
    // cuts.
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) {
        scheduleUpdate();
        scheduleSync();
    }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == "previewText") {
            // The new text reaches the Library at once, while the widgets wait for the idle pass.
            LibraryWindowRules::applyPreviewText(
                library_, LibraryPreviewCommands::previewText(Defaults::standard()), true);
        }
        if (key == "previewText" || key == "previewSize" || key == NestPalette::paletteKey ||
            key == "appearance")
            scheduleUpdate();
    }));
    // Without default settings there is nothing to observe, and darkLook() then takes the system
    // look as light.
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect([this] {
                scheduleUpdate();
                // The cards resolve their ink and paper for the look when configured.
                content_->update();
            }));
    }
    signal_map().connect(sigc::mem_fun(*this, &ContentView::onMapped));
    menuObservation_ = NotificationHub::shared().observe("GlyphmereMenu", [this](const Notification& note) {
        // The pointer form of any_cast yields null for a payload that is not a std::string, so
        // such a notification is ignored instead of throwing.
        const auto* command = std::any_cast<std::string>(&note.object);
        if (command == nullptr || !acceptsMenuCommands()) return;
        runMenuCommand(*command);
    });
    // Must stay after makeTopArea and makeStatusLine, since it uses the widget pointers they set.
    update();
}

ContentView::~ContentView() {
    // The observers go before the sheets, so nothing that happens while a sheet is destroyed can
    // reach this view through them.
    for (sigc::connection& connection : connections_) connection.disconnect();
    menuObservation_.reset();
    sheets_.clear();
}

Gtk::Widget& ContentView::makeTopArea() {
    auto* top = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    top->set_name("library-top-area");
    top->set_margin_start(WorkspaceHeaderLayout::horizontalPadding);
    top->set_margin_end(WorkspaceHeaderLayout::horizontalPadding);
    top->set_margin_top(WorkspaceHeaderLayout::verticalPadding);
    top->set_margin_bottom(WorkspaceHeaderLayout::verticalPadding);
    title_ = Gtk::make_managed<Gtk::Label>();
    title_->add_css_class("title-2");
    title_->set_halign(Gtk::Align::START);
    title_->set_hexpand(true);
    title_->set_ellipsize(Pango::EllipsizeMode::END);
    top->append(*title_);

    previewField_ = Gtk::make_managed<Gtk::Entry>();
    previewField_->set_placeholder_text("Preview text");
    previewField_->set_tooltip_text("Preview text; {family} shows each family's own name");
    previewField_->set_width_chars(28);
    previewField_->set_text(LibraryPreviewCommands::previewText(Defaults::standard()));
    previewField_->signal_changed().connect([this] {
        const std::string text = previewField_->get_text();
        // update() also sets this field, which fires the same signal. The stored text is then
        // already equal, and returning here keeps it from being written again.
        if (text == LibraryPreviewCommands::previewText(Defaults::standard())) return;
        storePreference("previewText", text);
    });
    top->append(*previewField_);

    sizeScale_ = Gtk::make_managed<Gtk::Scale>(Gtk::Orientation::HORIZONTAL);
    sizeScale_->set_range(16, 160);
    sizeScale_->set_increments(4, 16);
    sizeScale_->set_draw_value(false);
    sizeScale_->set_size_request(120, -1);
    sizeScale_->set_tooltip_text("Preview size");
    sizeScale_->set_value(LibraryPreviewCommands::previewSize(Defaults::standard()));
    sizeScale_->signal_value_changed().connect([this] {
        // Only whole sizes are stored. With 36 stored, dragging to 36.4 rounds to 36 and writes
        // nothing, while 36.6 stores 37 and the following update() moves the slider onto the
        // stored size.
        const double value = std::round(sizeScale_->get_value());
        if (value == LibraryPreviewCommands::previewSize(Defaults::standard())) return;
        storePreference("previewSize", value);
    });
    top->append(*sizeScale_);

    search_ = Gtk::make_managed<Gtk::SearchEntry>();
    search_->property_placeholder_text() = "Search fonts";
    search_->set_width_chars(22);
    search_->set_text(library_.search());
    // GTK emits this signal after a short pause in typing, so the Library does not filter again
    // for every key.
    search_->signal_search_changed().connect([this] {
        const std::string text = search_->get_text();
        if (text != library_.search()) library_.setSearch(text);
    });
    auto focus = Gtk::EventControllerFocus::create();
    // Clearing the flag when focus leaves lets a later command raise it again, which is the change
    // runMenuCommand looks for before it moves the focus.
    focus->signal_leave().connect([this] { state_.searchFocused = false; });
    search_->add_controller(focus);
    top->append(*search_);
    return *top;
}

Gtk::Widget& ContentView::makeStatusLine() {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    row->set_name("library-status");
    row->set_margin(12);
    dot_ = Gtk::make_managed<Gtk::DrawingArea>();
    dot_->set_content_width(6);
    dot_->set_content_height(6);
    dot_->set_valign(Gtk::Align::CENTER);
    dot_->set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        // The colour is worked out at each draw, so after a palette or look change update() only
        // has to queue a redraw.
        const RgbColor ink = NestPalette::ink(Defaults::standard(), darkLook());
        cr->set_source_rgba(ink.red, ink.green, ink.blue, ink.alpha);
        cr->arc(width / 2.0, height / 2.0, std::min(width, height) / 2.0, 0, 2 * M_PI);
        cr->fill();
    });
    status_ = Gtk::make_managed<Gtk::Label>();
    status_->add_css_class("caption");
    status_->add_css_class("dim-label");
    status_->set_halign(Gtk::Align::START);
    row->append(*dot_);
    row->append(*status_);
    return *row;
}

Glib::ustring ContentView::statusText() const {
    return status_->get_text();
}

bool ContentView::darkLook() const {
    auto settings = Gtk::Settings::get_default();
    const bool systemDark = settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    // The application's own appearance decides whenever there is one. The stored preference,
    // combined with the system's look, counts only without it.
    if (AppDelegate* delegate = AppDelegate::shared(); delegate && delegate->appearance())
        return delegate->appearance()->dark();
    return LibraryWindowRules::accentIsDark(Defaults::standard(), systemDark);
}

void ContentView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // sigc++ empties a mem_fun slot when its trackable widget is destroyed, so a pass still queued
    // at that point does nothing.
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &ContentView::update));
}

void ContentView::update() {
    // Cleared before the fields are set, so a change caused by this pass queues another one
    // instead of being lost.
    updatePending_ = false;
    const std::int64_t families = static_cast<std::int64_t>(library_.filtered().size());
    status_->set_text(
        LibraryWindowRules::statusLine(families, library_.matchingStyleCount(), library_.styleCount()));
    dot_->queue_draw();
    title_->set_text(sectionTitle(library_.selection()));
    // Each field is set only when it differs. Setting equal text would still move the cursor of
    // someone typing in it and fire the field's signal again.
    if (std::string(search_->get_text()) != library_.search()) search_->set_text(library_.search());
    const Defaults& defaults = Defaults::standard();
    const std::string preview = LibraryPreviewCommands::previewText(defaults);
    if (std::string(previewField_->get_text()) != preview) previewField_->set_text(preview);
    const double size = LibraryPreviewCommands::previewSize(defaults);
    if (sizeScale_->get_value() != size) sizeScale_->set_value(size);
}

void ContentView::onMapped() {
    LibraryWindowRules::applyPreviewText(library_, LibraryPreviewCommands::previewText(Defaults::standard()),
                                         false);
    // This runs every time the view is mapped, not just the first, so the tour is queued again
    // until the key is stored.
    if (!Defaults::standard().boolValue(LibraryWindowRules::onboardingCompleteKey, false)) {
        // After the window is shown.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &ContentView::showTourIfNeeded));
    }
    scheduleSync();
}

void ContentView::showTourIfNeeded() {
    // Checked again because the tour may have been completed between queuing and running.
    if (Defaults::standard().boolValue(LibraryWindowRules::onboardingCompleteKey, false)) return;
    setGuide(GlyphmereGuide::tour);
}

bool ContentView::acceptsMenuCommands() const {
    AppDelegate* delegate = AppDelegate::shared();
    if (delegate == nullptr || delegate->window() == nullptr) return false;
    Gtk::Window* main = delegate->window();
    // A view that is in no window has a null root, which never equals the main window, so it
    // refuses commands.
    return main->is_active() && get_root() == static_cast<Gtk::Root*>(main);
}

void ContentView::runMenuCommand(const std::string& command) {
    // Without an application delegate the Library's own workspace stands in as the active one.
    const WorkspaceMode active =
        AppDelegate::shared() ? AppDelegate::shared()->activeWorkspace() : library_.workspace();
    // Focus is grabbed only when the command turns the flag on, so an unrelated command does not
    // pull the cursor back into the search field.
    const bool wasFocused = state_.searchFocused;
    try {
        LibraryWindowRules::runMenuCommand(command, state_, library_, Defaults::standard(), active);
    } catch (const Error& error) {
        // An Error becomes the Library's message and the sync below still runs, so flags set
        // before the failure take effect. Other exception types pass through to the caller.
        library_.setMessage(error.what());
    }
    if (state_.searchFocused && !wasFocused) search_->grab_focus();
    scheduleSync();
}

void ContentView::setShowDiscovery(bool show) {
    showDiscovery_ = show;
    scheduleSync();
}

void ContentView::storePreference(const std::string& key, nlohmann::json value) {
    try {
        Defaults::standard().set(key, std::move(value));
    } catch (const Error& error) {
        library_.setMessage(error.what());
    }
}

void ContentView::setGuide(std::optional<GlyphmereGuide> guide) {
    state_.guide = guide;
    scheduleSync();
}

void ContentView::finishTour(std::optional<WorkspaceMode> open) {
    // Stored before the guide closes, so a queued showTourIfNeeded finds the key and does not
    // reopen it. If storing fails, the message is set and the guide closes all the same.
    storePreference(LibraryWindowRules::onboardingCompleteKey, true);
    if (open) library_.setWorkspace(*open);
    setGuide(std::nullopt);
}

LibrarySheet* ContentView::sheet(const std::string& kind) const {
    auto found = sheets_.find(kind);
    // The pointer is borrowed: sheets_ owns the window, so callers should ask again rather than
    // keep it.
    return found == sheets_.end() ? nullptr : found->second.window.get();
}

void ContentView::scheduleSync() {
    if (syncPending_) return;
    // Waiting for idle also lets a sheet's own button handler finish before that sheet can be
    // removed.
    syncPending_ = true;
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &ContentView::syncSheets));
}

}  // namespace glyphmere
