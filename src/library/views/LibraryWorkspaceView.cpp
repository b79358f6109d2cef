/*
 * Builds the workspace column and keeps it in step with the Library and the stored settings.
 * Change signals mostly queue work: one pending flag merges requests to refresh the status line,
 * another merges requests to sync the sheets. Header actions, the catalogue and the holding window
 * alter the view state, and the next sync turns that state and the model's flags into windows.
 * Child widgets are managed by their GTK containers and held here as plain pointers, while the
 * sheets are owned by the view's map.
 */
#include "library/views/LibraryWorkspaceView.hpp"

#include <cmath>

#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryCollectionPrompts.hpp"
#include "library/views/LibraryHeader.hpp"
#include "library/views/LibrarySearchView.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/MetadataTable.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/MainContext.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestPalette.hpp"
#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere {

// Children are created in display order, and all of them must exist before the closing update(),
// which writes to the status label and dot.
LibraryWorkspaceView::LibraryWorkspaceView(Library& library, std::function<bool()> darkLook)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), library_(library), darkLook_(std::move(darkLook)) {
    set_name("library-workspace");
    set_hexpand(true);
    set_vexpand(true);
    append(makeHeader());
    controls_ = Gtk::make_managed<LibraryTopControls>(
        library_, LibraryControlsActions{[this](const std::string& scope) {
            // Tested when called, since the callback is a public member that can be installed only
            // after construction. The header's optional callbacks work the same way.
            if (openBrowser) openBrowser(scope);
        }});
    append(*controls_);
    catalog_ = Gtk::make_managed<LibraryCatalogView>(library_);
    // The window holding this view carries out every menu command itself.
    catalog_->handlesMenuCommands = false;
    catalog_->actions().createCollection = [this] {
        state_.showCollection = true;
        scheduleSync();
    };
    content_ = Gtk::make_managed<Gtk::Stack>();
    content_->set_hexpand(true);
    content_->set_vexpand(true);
    content_->add(*catalog_, "cards");
    append(*content_);
    append(*Gtk::make_managed<Gtk::Separator>(Gtk::Orientation::HORIZONTAL));
    append(makeStatusLine());

    // Any property change asks for both kinds of refresh. A burst of ten changes still costs one
    // update and one sync, because the pending flags swallow the other nine requests.
    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) {
        scheduleUpdate();
        scheduleSync();
    }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        // Applied at once rather than queued, so the filter has the new text before the queued
        // update counts families.
        if (key == "previewText") {
            LibraryWorkspaceRules::applyPreviewText(
                library_, LibraryPreviewCommands::previewText(Defaults::standard()), true);
        }
        if (key == "previewText" || key == "previewSize" || key == NestPalette::paletteKey ||
            key == "appearance")
            scheduleUpdate();
    }));
    // GTK returns no settings object when there is no default display.
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect([this] {
                scheduleUpdate();
                // The cards resolve their ink and paper for the look when configured.
                catalog_->update();
            }));
    }
    // Already before the view is first put on screen, so that the catalogue's first filtering
    // uses it and the first frame is not redone for it.
    LibraryWorkspaceRules::applyPreviewText(library_,
                                            LibraryPreviewCommands::previewText(Defaults::standard()), false);
    update();
}

// The Library, the defaults and the GTK settings can outlive this view, so their handlers, which
// capture it, are disconnected first. The sheets' dismiss handlers are detached before the windows
// are destroyed, so closing them cannot change the model or call back into a view being torn down.
LibraryWorkspaceView::~LibraryWorkspaceView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    for (auto& [kind, presented] : sheets_) presented.window->onDismiss = nullptr;
    sheets_.clear();
}

Gtk::Widget& LibraryWorkspaceView::makeHeader() {
    LibraryHeaderActions actions;
    actions.showDiscovery = [this] { setShowDiscovery(true); };
    actions.renameCollection = [this](const std::string& name) { renameCollection(name); };
    actions.deleteCollection = [this](const std::string& name) { confirmDeleteCollection(name); };
    actions.saveSearch = [this] { saveSearch(); };
    actions.metadataView = [this] { return metadataView_; };
    actions.setMetadataView = [this](bool show) { setMetadataView(show); };
    actions.showColorsChanged = [this](bool shown) { state_.showColors = shown; };
    actions.openTools = [this](const std::string& tab) {
        if (openTools)
            openTools(tab);
        else
            library_.openTools(tab);
    };
    actions.migrateData = [this] {
        if (migrateData) migrateData();
    };
    actions.importPreferences = [this] {
        if (importPreferences) importPreferences();
    };
    header_ = Gtk::make_managed<LibraryHeader>(library_, std::move(actions));
    auto focus = Gtk::EventControllerFocus::create();
    // Resetting the flag when focus leaves lets a later setViewState() see a fresh request; left
    // at true, it would look as if the field were still focused.
    focus->signal_leave().connect([this] { state_.searchFocused = false; });
    header_->search().field().add_controller(focus);
    return *header_;
}

Gtk::Entry& LibraryWorkspaceView::searchField() {
    return header_->search().field();
}

Gtk::Widget& LibraryWorkspaceView::makeStatusLine() {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    row->set_name("library-status");
    row->set_margin(12);
    dot_ = Gtk::make_managed<Gtk::DrawingArea>();
    dot_->set_content_width(6);
    dot_->set_content_height(6);
    dot_->set_valign(Gtk::Align::CENTER);
    // Ink and look are read on every draw, so queue_draw() is enough after a palette or appearance
    // change. The smaller side sets the radius, which keeps the dot round: 6 by 6 gives centre 3,
    // 3 and radius 3, and 6 by 10 still gives radius 3.
    dot_->set_draw_func([this](const Cairo::RefPtr<Cairo::Context>& cr, int width, int height) {
        const RgbColor ink = NestPalette::ink(Defaults::standard(), darkLook_());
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

Glib::ustring LibraryWorkspaceView::statusText() const {
    return status_->get_text();
}

// The posted call may run after the view is gone. The weak pointer expires with the view, and it
// is checked before any member is touched.
void LibraryWorkspaceView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    // Before the next frame, as the catalogue's cards are: the status line counts what they show.
    MainContext::post([this, alive = std::weak_ptr<char>(alive_)] {
        if (alive.expired()) return;
        update();
    });
}

void LibraryWorkspaceView::update() {
    // Cleared first, so a change arriving during the refresh queues another one.
    updatePending_ = false;
    const std::int64_t families = static_cast<std::int64_t>(library_.filtered().size());
    status_->set_text(
        LibraryWorkspaceRules::statusLine(families, library_.matchingStyleCount(), library_.styleCount()));
    dot_->queue_draw();
}

void LibraryWorkspaceView::setMetadataView(bool show) {
    metadataView_ = show;
    header_->metadataViewChanged(show);
    // The table is created once and then stays in the stack, so later switches only change the
    // page. It has to be added before its page can be shown by name.
    if (show && !table_) {
        table_ = Gtk::make_managed<MetadataTable>(library_);
        content_->add(*table_, "table");
    }
    NestAccessible::showStackPage(*content_, show ? "table" : "cards");
}

bool LibraryWorkspaceView::showTagFilters() const {
    return controls_->showTagFilters();
}

void LibraryWorkspaceView::setShowTagFilters(bool show) {
    controls_->setShowTagFilters(show);
}

// The root is null while the view is in no window, and the prompt then gets a null parent. The two
// prompts below do the same.
Gtk::Window* LibraryWorkspaceView::saveSearch() {
    return LibraryCollectionPrompts::saveSearch(dynamic_cast<Gtk::Window*>(get_root()), library_);
}

Gtk::Window* LibraryWorkspaceView::renameCollection(const std::string& name) {
    return LibraryCollectionPrompts::renameCollection(dynamic_cast<Gtk::Window*>(get_root()), library_, name);
}

Gtk::Window* LibraryWorkspaceView::confirmDeleteCollection(const std::string& name) {
    return LibraryCollectionPrompts::confirmDeleteCollection(dynamic_cast<Gtk::Window*>(get_root()), library_,
                                                             name);
}

void LibraryWorkspaceView::createContextualTypeboard() {
    LibrarySidebarRules::createContextualTypeboard(library_);
}

void LibraryWorkspaceView::showNewCollection() {
    state_.showCollection = true;
    scheduleSync();
}

// Sheets asked for while the window was unmapped were not presented, so mapping has to queue a
// sync of its own.
void LibraryWorkspaceView::windowMapped() {
    LibraryWorkspaceRules::applyPreviewText(library_,
                                            LibraryPreviewCommands::previewText(Defaults::standard()), false);
    scheduleSync();
}

void LibraryWorkspaceView::setViewState(const LibraryWorkspaceRules::ViewState& state) {
    // Read before the state is overwritten, so only a change from false to true moves the focus. A
    // state handed back with the flag still true leaves the focus where it is.
    const bool wasFocused = state_.searchFocused;
    state_ = state;
    if (state_.searchFocused && !wasFocused) header_->focusSearch();
    // Compared with the header's actual popover rather than the old state, so nothing is toggled
    // when the two already agree.
    if (state_.showColors != header_->showColors()) header_->setShowColors(state_.showColors);
    scheduleSync();
}

void LibraryWorkspaceView::setShowDiscovery(bool show) {
    showDiscovery_ = show;
    scheduleSync();
}

// Only Error becomes a message; other exceptions pass through to the caller.
void LibraryWorkspaceView::storePreference(const std::string& key, nlohmann::json value) {
    try {
        Defaults::standard().set(key, std::move(value));
    } catch (const Error& error) {
        library_.setMessage(error.what());
    }
}

// The pointer is borrowed from the map and is valid only until a sync closes or replaces that
// sheet, so it should not be kept across idle turns.
LibrarySheet* LibraryWorkspaceView::sheet(const std::string& kind) const {
    auto found = sheets_.find(kind);
    return found == sheets_.end() ? nullptr : found->second.window.get();
}

void LibraryWorkspaceView::scheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    // The slot made by mem_fun tracks the view, since widgets are sigc::trackable, so it does
    // nothing if the view is destroyed before the idle turn.
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &LibraryWorkspaceView::syncSheets));
}

}  // namespace glyphmere
