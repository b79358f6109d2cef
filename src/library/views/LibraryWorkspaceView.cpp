#include "library/views/LibraryWorkspaceView.hpp"

#include <cmath>

#include "library/Library.hpp"
#include "library/preview/LibraryPreviewCommands.hpp"
#include "library/preview/LibrarySidebarRules.hpp"
#include "library/views/LibraryCatalogView.hpp"
#include "library/views/LibraryCollectionPrompts.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryTopControls.hpp"
#include "library/views/MetadataTable.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "ui/NestPalette.hpp"
#include "ui/WorkspaceSidebarLayout.hpp"

namespace glyphmere {

namespace {

// The header's name of a section key.
std::string sectionTitle(const std::string& selection) {
    for (const std::string prefix : {"collection:", "tag:"}) {
        if (selection.rfind(prefix, 0) == 0) return selection.substr(prefix.size());
    }
    return selection;
}

}  // namespace

LibraryWorkspaceView::LibraryWorkspaceView(Library& library, std::function<bool()> darkLook)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), library_(library), darkLook_(std::move(darkLook)) {
    set_name("library-workspace");
    set_hexpand(true);
    set_vexpand(true);
    append(makeTopArea());
    controls_ = Gtk::make_managed<LibraryTopControls>(
        library_, LibraryControlsActions{[this](const std::string& scope) {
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

    connections_.push_back(library_.signalChanged().connect([this](LibraryProperty) {
        scheduleUpdate();
        scheduleSync();
    }));
    connections_.push_back(Defaults::standard().signalChanged().connect([this](const std::string& key) {
        if (key == "previewText") {
            LibraryWorkspaceRules::applyPreviewText(
                library_, LibraryPreviewCommands::previewText(Defaults::standard()), true);
        }
        if (key == "previewText" || key == "previewSize" || key == NestPalette::paletteKey ||
            key == "appearance")
            scheduleUpdate();
    }));
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect([this] {
                scheduleUpdate();
                // The cards resolve their ink and paper for the look when configured.
                catalog_->update();
            }));
    }
    update();
}

LibraryWorkspaceView::~LibraryWorkspaceView() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    for (auto& [kind, presented] : sheets_) presented.window->onDismiss = nullptr;
    sheets_.clear();
}

Gtk::Widget& LibraryWorkspaceView::makeTopArea() {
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

    // The table view's switch, until the header's menus hold it.
    metadataToggle_ = Gtk::make_managed<Gtk::CheckButton>("Metadata table");
    metadataToggle_->set_name("library-metadata-toggle");
    metadataToggle_->signal_toggled().connect([this] { setMetadataView(metadataToggle_->get_active()); });
    top->append(*metadataToggle_);

    auto* rediscover = Gtk::make_managed<Gtk::Button>();
    rediscover->set_icon_name("media-playlist-shuffle-symbolic");
    rediscover->set_tooltip_text("Rediscover local fonts");
    rediscover->set_name("library-rediscover");
    gtk_accessible_update_property(GTK_ACCESSIBLE(rediscover->gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   "Rediscover local fonts", -1);
    rediscover->signal_clicked().connect([this] { setShowDiscovery(true); });
    top->append(*rediscover);

    search_ = Gtk::make_managed<Gtk::SearchEntry>();
    search_->property_placeholder_text() = "Search fonts";
    search_->set_width_chars(22);
    searchSent_ = library_.search();
    search_->set_text(searchSent_);
    search_->signal_search_changed().connect([this] {
        const std::string text = search_->get_text();
        // A delayed report of text the field was given by the Library is no new search.
        // Replacing the text passes through an empty field, reported at once: not a search.
        if (settingSearch_ || text == searchSent_) return;
        searchSent_ = text;
        if (text != library_.search()) library_.setSearch(text);
    });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { state_.searchFocused = false; });
    search_->add_controller(focus);
    top->append(*search_);
    return *top;
}

Gtk::Widget& LibraryWorkspaceView::makeStatusLine() {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    row->set_name("library-status");
    row->set_margin(12);
    dot_ = Gtk::make_managed<Gtk::DrawingArea>();
    dot_->set_content_width(6);
    dot_->set_content_height(6);
    dot_->set_valign(Gtk::Align::CENTER);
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

void LibraryWorkspaceView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &LibraryWorkspaceView::update));
}

void LibraryWorkspaceView::update() {
    updatePending_ = false;
    const std::int64_t families = static_cast<std::int64_t>(library_.filtered().size());
    status_->set_text(
        LibraryWorkspaceRules::statusLine(families, library_.matchingStyleCount(), library_.styleCount()));
    dot_->queue_draw();
    title_->set_text(sectionTitle(library_.selection()));
    // The field shows a search set elsewhere; its own, perhaps older, text stays while typing.
    if (library_.search() != searchSent_) {
        searchSent_ = library_.search();
        if (std::string(search_->get_text()) != searchSent_) {
            settingSearch_ = true;
            search_->set_text(searchSent_);
            settingSearch_ = false;
        }
    }
}

void LibraryWorkspaceView::setMetadataView(bool show) {
    metadataView_ = show;
    if (metadataToggle_->get_active() != show) metadataToggle_->set_active(show);
    if (show && !table_) {
        table_ = Gtk::make_managed<MetadataTable>(library_);
        content_->add(*table_, "table");
    }
    content_->set_visible_child(show ? "table" : "cards");
}

bool LibraryWorkspaceView::showTagFilters() const {
    return controls_->showTagFilters();
}

void LibraryWorkspaceView::setShowTagFilters(bool show) {
    controls_->setShowTagFilters(show);
}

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

void LibraryWorkspaceView::windowMapped() {
    LibraryWorkspaceRules::applyPreviewText(library_,
                                            LibraryPreviewCommands::previewText(Defaults::standard()), false);
    scheduleSync();
}

void LibraryWorkspaceView::setViewState(const LibraryWorkspaceRules::ViewState& state) {
    const bool wasFocused = state_.searchFocused;
    state_ = state;
    if (state_.searchFocused && !wasFocused) search_->grab_focus();
    scheduleSync();
}

void LibraryWorkspaceView::setShowDiscovery(bool show) {
    showDiscovery_ = show;
    scheduleSync();
}

void LibraryWorkspaceView::storePreference(const std::string& key, nlohmann::json value) {
    try {
        Defaults::standard().set(key, std::move(value));
    } catch (const Error& error) {
        library_.setMessage(error.what());
    }
}

LibrarySheet* LibraryWorkspaceView::sheet(const std::string& kind) const {
    auto found = sheets_.find(kind);
    return found == sheets_.end() ? nullptr : found->second.window.get();
}

void LibraryWorkspaceView::scheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &LibraryWorkspaceView::syncSheets));
}

}  // namespace glyphmere
