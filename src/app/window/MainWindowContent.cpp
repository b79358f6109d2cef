/*
 * Assembles the main window's content and runs its guide sheets. A stack holds the Library page
 * and the two editor slots, and each change signal from the services brings the current
 * workspace's page forward. Menu commands arrive as notifications, are applied to a copy of the
 * view state by MainWindowRules, and are then written back to the Library view and guide_. guide_
 * is the wanted guide and guideSheet_ the one on screen; syncGuide() brings the second in line
 * with the first, normally from an idle callback. Without a Library model only the stack with a
 * placeholder remains.
 */
#include "app/window/MainWindowContent.hpp"

#include <any>

#include "app/shell/AppServices.hpp"
#include "app/shell/StudioTypeboardSeeding.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/GlyphmereAbout.hpp"
#include "app/window/GlyphmereShortcutReference.hpp"
#include "app/window/GlyphmereTour.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "library/StoreMigration.hpp"
#include "library/preview/TypeboardRoleMapperRules.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibrarySidebarView.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "ui/Appearance.hpp"
#include "ui/AppearanceSetting.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

// Requested for the whole body, sidebar included; the scroller around it takes over in a smaller
// window.
constexpr int minimumWidth = 980, minimumHeight = 520;

// The Library's place for services without a Library model: the workspace's name.
class WorkspacePlaceholder : public Gtk::Box {
public:
    explicit WorkspacePlaceholder(AppServices& services)
        : Gtk::Box(Gtk::Orientation::VERTICAL, 12), services_(services) {
        add_css_class("nest-canvas");
        set_valign(Gtk::Align::FILL);
        set_vexpand(true);
        title_.add_css_class("nest-accent");
        title_.add_css_class("title-1");
        // Both labels expand and share the height; the title sits at the end of its half and the
        // detail at the start of the other, so they meet in the middle.
        title_.set_vexpand(true);
        title_.set_valign(Gtk::Align::END);
        detail_.add_css_class("dim-label");
        detail_.set_vexpand(true);
        detail_.set_valign(Gtk::Align::START);
        append(title_);
        append(detail_);
        update();
        connection_ = services_.signalChanged().connect([this] { update(); });
    }
    // The slot is a lambda holding this, which sigc++ cannot track, so it must be cut before the
    // labels it writes to are destroyed.
    ~WorkspacePlaceholder() override { connection_.disconnect(); }

private:
    void update() {
        title_.set_text(std::string(rawName(services_.workspace())));
        detail_.set_text("This workspace has no view in this build yet.");
    }

    AppServices& services_;
    Gtk::Label title_;
    Gtk::Label detail_;
    sigc::connection connection_;
};

// The name is compared with guideShown_ to tell whether the sheet on screen is still the wanted
// one, so every guide needs a distinct, non-empty name; empty stands for no guide.
std::string guideName(GlyphmereGuide guide) {
    switch (guide) {
        case GlyphmereGuide::tour:
            return "tour";
        case GlyphmereGuide::about:
            return "about";
        case GlyphmereGuide::shortcuts:
            return "shortcuts";
    }
    return "";
}

}  // namespace

// The services and windows are kept by reference in the callbacks below, so both must outlive this
// widget. library_ may be null, and sidebar_, libraryView_ and librarySidebar_ are set only when
// it is not.
MainWindowContent::MainWindowContent(AppServices& services, WorkspaceWindows& windows)
    : Gtk::Box(Gtk::Orientation::VERTICAL), services_(services), library_(services.library()) {
    // The workspace area follows the workspace the main window shows.
    workspaces_.set_hexpand(true);
    workspaces_.set_vexpand(true);
    if (library_ == nullptr) {
        workspaces_.add(*Gtk::make_managed<WorkspacePlaceholder>(services_),
                        std::string(rawName(WorkspaceMode::library)));
    } else {
        set_name("main-window-content");
        add_css_class("nest-canvas");
        // Controls take the palette's accent.
        add_css_class("nest-tinted");
        // Below this size the content scrolls rather than squeezes.
        body_.set_size_request(minimumWidth, minimumHeight);
        set_hexpand(true);
        set_vexpand(true);
        // The Library page: the workspace sidebar beside the Library's own column.
        auto* page = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
        sidebar_ = Gtk::make_managed<WorkspaceSidebar>(services_, std::nullopt);
        page->append(*sidebar_);
        // The look is passed as a function, so the view can ask for the current answer instead of
        // keeping the one from construction.
        libraryView_ = Gtk::make_managed<LibraryWorkspaceView>(*library_, [this] { return darkLook(); });
        libraryView_->openBrowser = [&windows](const std::string& scope) { windows.openBrowser(scope); };
        libraryView_->typeboardDestination = [this](const std::optional<std::string>& spaceID) {
            return StudioTypeboardSeeding::destination(library_->studio(), spaceID,
                                                       TypeboardRoleMapperRules::defaultSpaceName);
        };
        libraryView_->migrateData = [this] { StoreMigration::chooseSource(*library_); };
        libraryView_->importPreferences = [this] { StoreMigration::choosePreferences(*library_); };
        page->append(*libraryView_);
        // The Library's navigation under the sidebar's header.
        LibrarySidebarActions actions;
        // These actions reach the view through this->libraryView_ when they run, which is why the
        // view is created before the sidebar that can call them.
        actions.newCollection = [this] { libraryView_->showNewCollection(); };
        actions.saveSearch = [this] { libraryView_->saveSearch(); };
        actions.renameCollection = [this](const std::string& name) { libraryView_->renameCollection(name); };
        actions.deleteCollection = [this](const std::string& name) {
            libraryView_->confirmDeleteCollection(name);
        };
        actions.openBrowser = [&windows](const std::string& scope) { windows.openBrowser(scope); };
        actions.openSettings = [this] {
            // Passing no page leaves the settings selection as it was, so the window comes back on
            // the page last shown.
            if (AppDelegate* delegate = AppDelegate::shared())
                delegate->settingsWindow().show(services_, std::nullopt);
        };
        librarySidebar_ = Gtk::make_managed<LibrarySidebarView>(*library_, std::move(actions));
        sidebar_->setContent(*librarySidebar_);
        workspaces_.add(*page, std::string(rawName(WorkspaceMode::library)));
    }
    // The editor slots are added with or without a Library model. Page names come from rawName(),
    // the same function followWorkspace() uses to look them up.
    for (WorkspaceMode mode : {WorkspaceMode::spaces, WorkspaceMode::vuveZir}) {
        workspaces_.add(*windows.makeEditorSlot(mode), std::string(rawName(mode)));
    }
    // Called once by hand because the signal reports only later changes; all pages must be in the
    // stack by now.
    followWorkspace();
    connections_.push_back(services_.signalChanged().connect([this] { followWorkspace(); }));
    // A window smaller than the content's minimum (a small screen, large text) scrolls it:
    // nothing is out of reach.
    // The viewport leaves focus alone: scrolling to each newly focused widget kept the main
    // context busy while the content fits.
    body_.append(workspaces_);
    viewport_.set_scroll_to_focus(false);
    viewport_.set_child(body_);
    scroller_.set_child(viewport_);
    scroller_.set_hexpand(true);
    scroller_.set_vexpand(true);
    scroller_.set_has_frame(false);
    append(scroller_);
    // No map handler or menu observer is set up without a Library, which is what lets onMapped()
    // use libraryView_ unchecked.
    if (library_ == nullptr) return;

    signal_map().connect(sigc::mem_fun(*this, &MainWindowContent::onMapped));
    menuObservation_ = NotificationHub::shared().observe("GlyphmereMenu", [this](const Notification& note) {
        // The pointer form of any_cast yields null for another type instead of throwing, so a
        // notification that does not carry a std::string is ignored.
        const auto* command = std::any_cast<std::string>(&note.object);
        if (command == nullptr || !acceptsMenuCommands()) return;
        runMenuCommand(*command);
    });
}

// Stops incoming calls before the members go. The sheet's onDismiss is cleared first so that
// tearing down an open tour cannot run finishTour(), which would record the tour as seen and use a
// half-destroyed object.
MainWindowContent::~MainWindowContent() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    menuObservation_.reset();
    if (guideSheet_) guideSheet_->onDismiss = nullptr;
    guideSheet_.reset();
}

void MainWindowContent::followWorkspace() {
    NestAccessible::showStackPage(workspaces_, std::string(rawName(services_.workspace())));
}

MainWindowRules::ViewState MainWindowContent::viewState() const {
    MainWindowRules::ViewState state;
    // Assigns only the Library part of the state, through its base class; the guide is kept by
    // this class and added after it. Without a Library view that part keeps its defaults.
    if (libraryView_) static_cast<LibraryWorkspaceRules::ViewState&>(state) = libraryView_->viewState();
    state.guide = guide_;
    return state;
}

// The delegate's appearance decides when there is one. Otherwise the stored accent setting is
// evaluated together with GTK's dark preference, which counts as false if there are no settings.
bool MainWindowContent::darkLook() const {
    auto settings = Gtk::Settings::get_default();
    const bool systemDark = settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    if (AppDelegate* delegate = AppDelegate::shared(); delegate && delegate->appearance())
        return delegate->appearance()->dark();
    return accentIsDark(Defaults::standard(), systemDark);
}

namespace {

// The first-run tour starts until it was seen; a settings file kept unread may hold that it was.
bool tourWanted() {
    const Defaults& defaults = Defaults::standard();
    return !defaults.heldUnreadable() && !defaults.boolValue(MainWindowRules::onboardingCompleteKey, false);
}

}  // namespace

// Runs on every mapping, not just the first, so a window hidden and shown again offers the tour
// until it was finished.
void MainWindowContent::onMapped() {
    libraryView_->windowMapped();
    if (tourWanted()) {
        // After the window is shown.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &MainWindowContent::showTourIfNeeded));
    }
    // A guide asked for while the content was unmapped is still in guide_, and this sync is what
    // finally presents it.
    scheduleSync();
}

void MainWindowContent::showTourIfNeeded() {
    // Asked again because the preference may have been stored between queueing the idle call and
    // running it.
    if (!tourWanted()) return;
    setGuide(GlyphmereGuide::tour);
}

// Commands count only while the main window is the active one and this widget is inside it. While
// another window has the focus they are dropped, not kept for later.
bool MainWindowContent::acceptsMenuCommands() const {
    AppDelegate* delegate = AppDelegate::shared();
    if (delegate == nullptr || delegate->window() == nullptr) return false;
    Gtk::Window* main = delegate->window();
    return main->is_active() && get_root() == static_cast<Gtk::Root*>(main);
}

void MainWindowContent::runMenuCommand(const std::string& command) {
    if (library_ == nullptr) return;
    const WorkspaceMode active =
        AppDelegate::shared() ? AppDelegate::shared()->activeWorkspace() : library_->workspace();
    // The command works on a copy. If it throws an Error, the message is shown in the Library and
    // whatever it had already changed in the copy is still written back below.
    MainWindowRules::ViewState state = viewState();
    try {
        MainWindowRules::runMenuCommand(command, state, *library_, Defaults::standard(), active);
    } catch (const Error& error) {
        library_->setMessage(error.what());
    }
    // The guide is taken out of the state separately, as the Library view keeps only its own part;
    // the sync then opens or closes the sheet.
    guide_ = state.guide;
    libraryView_->setViewState(state);
    scheduleSync();
}

// A failed write becomes a Library message instead of an exception, so finishTour() can still
// close the tour. It needs a non-null library_.
void MainWindowContent::storePreference(const std::string& key, bool value) {
    try {
        Defaults::standard().set(key, value);
    } catch (const Error& error) {
        library_->setMessage(error.what());
    }
}

// Only records the wish. The callers are often buttons inside the sheet that is about to go, and
// waiting for idle keeps that sheet alive until its click handler has returned. Of several calls
// before the sync, the last one wins.
void MainWindowContent::setGuide(std::optional<GlyphmereGuide> guide) {
    guide_ = guide;
    scheduleSync();
}

// Skipping, dismissing and opening a workspace all end here, so each of them marks the tour as
// seen. With a workspace given, the stack switches behind the sheet before the sheet is closed.
void MainWindowContent::finishTour(std::optional<WorkspaceMode> open) {
    storePreference(MainWindowRules::onboardingCompleteKey, true);
    if (open) library_->setWorkspace(*open);
    setGuide(std::nullopt);
}

// The pointer stays owned by this class or the Library view. It is null when no such sheet is
// open, and a guide's pointer ends when syncGuide() replaces the sheet.
LibrarySheet* MainWindowContent::sheet(const std::string& kind) const {
    if (kind == "guide") return guideSheet_.get();
    return libraryView_ ? libraryView_->sheet(kind) : nullptr;
}

// Requests made before the idle call runs are merged into one. Using mem_fun lets sigc++ track the
// widget, so a call still waiting when the widget is destroyed is dropped.
void MainWindowContent::scheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &MainWindowContent::syncGuide));
}

// Brings guide and Library sheets up to date at once. An idle call already queued still runs later
// and finds nothing left to change.
void MainWindowContent::syncSheets() {
    syncGuide();
    if (libraryView_) libraryView_->syncSheets();
}

void MainWindowContent::syncGuide() {
    // Cleared before any work, so a guide change made while a sheet is being opened or closed
    // queues a new sync instead of being lost.
    syncPending_ = false;
    const std::string wanted = guide_ ? guideName(*guide_) : std::string();
    // Going from About to the tour, guideShown_ is "about" and wanted is "tour", so the old sheet
    // goes here and the new one is built below. Its onDismiss is cleared first, as a dismissal
    // reported while hiding would reset guide_ and cancel the tour just asked for.
    if (guideSheet_ && guideShown_ != wanted) {
        guideSheet_->onDismiss = nullptr;
        guideSheet_->hide();
        guideSheet_.reset();
    }
    auto* parent = dynamic_cast<Gtk::Window*>(get_root());
    // A sheet needs a window on screen to stand over. guide_ is left set, so the next mapping
    // tries again.
    if (parent == nullptr || !get_mapped()) return;
    // Either nothing is wanted, or the sheet still open is the right one, since a wrong one was
    // removed above.
    if (!guide_ || guideSheet_) return;
    guideSheet_ = buildGuide(parent);
    guideShown_ = wanted;
    guideSheet_->present();
}

// Makes the sheet for guide_ without showing it; the result is null if no guide is set. Each
// branch also picks what Return does.
std::unique_ptr<LibrarySheet> MainWindowContent::buildGuide(Gtk::Window* parent) {
    std::unique_ptr<LibrarySheet> sheet;
    std::function<void()> activateDefault;
    if (guide_ == GlyphmereGuide::tour) {
        sheet = std::make_unique<LibrarySheet>("Welcome to Glyphmere", parent);
        auto* tour = Gtk::make_managed<GlyphmereTour>([this] { finishTour(std::nullopt); },
                                                      [this](WorkspaceMode mode) { finishTour(mode); });
        sheet->setContent(*tour);
        // Closing the sheet counts the same as "Skip tour", so the tour does not come back at the
        // next mapping.
        sheet->onDismiss = [this] { finishTour(std::nullopt); };
        // The raw pointer is good for as long as it is needed: the tour is a child of the sheet,
        // and the key controller that holds this function belongs to the same sheet.
        activateDefault = [tour] { tour->activateDefault(); };
    } else if (guide_ == GlyphmereGuide::about) {
        sheet = std::make_unique<LibrarySheet>("About Glyphmere", parent);
        // About can lead on to the tour or the shortcuts. Both only change guide_, and the sync
        // then swaps one sheet for the other.
        auto* about = Gtk::make_managed<GlyphmereAbout>([this] { setGuide(std::nullopt); },
                                                        [this] { setGuide(GlyphmereGuide::tour); },
                                                        [this] { setGuide(GlyphmereGuide::shortcuts); });
        sheet->setContent(*about);
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        activateDefault = [about] { about->activateDefault(); };
    } else if (guide_ == GlyphmereGuide::shortcuts) {
        sheet = std::make_unique<LibrarySheet>("Keyboard Shortcuts", parent);
        auto* reference =
            Gtk::make_managed<GlyphmereShortcutReference>([this] { setGuide(std::nullopt); }, false);
        sheet->setContent(*reference);
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        activateDefault = [reference] { reference->activateDefault(); };
    }
    if (sheet && activateDefault) {
        // Return is each sheet's default action, wherever the focus is.
        auto keys = Gtk::EventControllerKey::create();
        // In the capture phase the sheet sees the key before the focused widget does. With "Back"
        // focused in the tour, Return therefore still goes forward.
        keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
        keys->signal_key_pressed().connect(
            [activateDefault](guint key, guint, Gdk::ModifierType modifiers) {
                if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter && key != GDK_KEY_ISO_Enter)
                    return false;
                // Return with Control or Alt is passed on to the focused widget; Shift is not
                // tested, so Shift+Return still runs the default action.
                if ((modifiers & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK)) !=
                    Gdk::ModifierType{})
                    return false;
                activateDefault();
                // Marks the key as handled, so a focused button is not activated by the same
                // press.
                return true;
            },
            false);
        sheet->add_controller(keys);
    }
    return sheet;
}

}  // namespace glyphmere
