#include "app/window/AppDelegate.hpp"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "app/shell/AppServices.hpp"
#include "app/shell/CommandLine.hpp"
#include "app/shell/LaunchSequence.hpp"
#include "app/shell/UndoTarget.hpp"
#include "app/window/CloseRequests.hpp"
#include "app/window/MainWindowContent.hpp"
#include "app/window/StoredWindowSize.hpp"
#include "app/window/UnsavedWorkAlert.hpp"
#include "letterform/store/VuveZirStore.hpp"
#include "letterform/workspace/VuveZirEditMenuBridge.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "platform/FontconfigLoad.hpp"
#include "platform/MainContext.hpp"
#include "platform/NotificationHub.hpp"
#include "ui/Appearance.hpp"
#include "ui/FileChoosers.hpp"
#include "ui/GlyphmereIconTheme.hpp"
#include "ui/NestAccessible.hpp"
#include "ui/NestControls.hpp"
#include "ui/NestFocus.hpp"
#include "ui/NestTooltip.hpp"
#include "ui/PopupPlacement.hpp"

namespace glyphmere {

namespace {

// How long the main window waits for the catalogue before it is shown without it.
constexpr std::chrono::milliseconds catalogueWait{400};

// Closes the open menus of the window's menu bar (a direct child of an application window).
void popDownMenus(GtkWidget* window) {
    for (GtkWidget* bar = gtk_widget_get_first_child(window); bar; bar = gtk_widget_get_next_sibling(bar)) {
        if (!GTK_IS_POPOVER_MENU_BAR(bar)) continue;
        for (GtkWidget* item = gtk_widget_get_first_child(bar); item;
             item = gtk_widget_get_next_sibling(item))
            for (GtkWidget* menu = gtk_widget_get_first_child(item); menu;
                 menu = gtk_widget_get_next_sibling(menu))
                if (GTK_IS_POPOVER(menu) && gtk_widget_get_visible(menu))
                    gtk_popover_popdown(GTK_POPOVER(menu));
    }
}

}  // namespace

// The history of the focused text field or text view, through the text widgets' own
// "text.undo" and "text.redo" actions. A text view knows whether it can undo; a text field
// does not say, so one with undo enabled counts as able to.
class TextWidgetUndo : public UndoTarget {
public:
    void attach(Gtk::Widget* widget) { widget_ = widget; }
    bool attached() const { return widget_ != nullptr; }

    bool canUndo() const override { return can(false); }
    bool canRedo() const override { return can(true); }
    std::string undoMenuTitle() const override { return "Undo"; }
    std::string redoMenuTitle() const override { return "Redo"; }
    void undo() override {
        if (widget_) widget_->activate_action("text.undo");
    }
    void redo() override {
        if (widget_) widget_->activate_action("text.redo");
    }

private:
    bool can(bool redo) const {
        if (auto* view = dynamic_cast<Gtk::TextView*>(widget_)) {
            auto buffer = view->get_buffer();
            return buffer && buffer->get_enable_undo() &&
                   (redo ? buffer->get_can_redo() : buffer->get_can_undo());
        }
        if (auto* text = dynamic_cast<Gtk::Text*>(widget_)) return text->get_enable_undo();
        return false;
    }

    Gtk::Widget* widget_ = nullptr;
};

namespace {

const char* const windowFrameKey = "GlyphmereWindow";
constexpr int defaultWidth = 1240, defaultHeight = 850, minimumWidth = 980, minimumHeight = 520;

}  // namespace

AppDelegate::AppDelegate(Glib::RefPtr<Gtk::Application> application, AppServices& library,
                         std::vector<std::string> arguments)
    : application_(std::move(application)),
      library_(library),
      arguments_(std::move(arguments)),
      textUndo_(std::make_unique<TextWidgetUndo>()) {
    shared_ = this;
    keepCloseRequestsUnderModalWindows();
    closePopoversWithTheirWindows();
    keepFocusOutOfClosedPopovers();
    connections_.push_back(application_->signal_activate().connect([this] {
        if (!launched_) {
            applicationDidFinishLaunching();
            return;
        }
        // A second launch or a reopen: the window used last comes forward, or the main
        // window when none is visible.
        for (Gtk::Window* window : application_->get_windows()) {
            if (window->get_visible()) {
                window->present();
                return;
            }
        }
        if (window_) window_->present();
    }));
    connections_.push_back(application_->signal_shutdown().connect([this] { applicationWillTerminate(); }));
    connections_.push_back(application_->signal_window_added().connect([this](Gtk::Window* window) {
        watchWindow(window);
        scheduleValidation();
    }));
    connections_.push_back(application_->signal_window_removed().connect([this](Gtk::Window* window) {
        contentFocus_.erase(window);
        scheduleValidation();
    }));
    connections_.push_back(library_.signalChanged().connect([this] { scheduleValidation(); }));
    connections_.push_back(
        Defaults::standard().signalChanged().connect([this](const std::string&) { scheduleValidation(); }));
    connections_.push_back(
        VuveZirEditMenuBridge::shared().signalChanged().connect([this] { scheduleValidation(); }));
}

AppDelegate::~AppDelegate() {
    if (shared_ == this) shared_ = nullptr;
    for (sigc::connection& connection : connections_) connection.disconnect();
    validation_.disconnect();
}

bool AppDelegate::windowQa() const {
    return CommandLine::has(arguments_, CommandLine::windowQa);
}

WorkspaceWindows& AppDelegate::workspaceWindows() {
    if (!workspaceWindows_) {
        workspaceWindows_ = std::make_unique<WorkspaceWindows>(library_);
        workspaceWindows_->signalDocked().connect([this] { bringMainWindowForward(); });
        workspaceWindows_->signalDetachedChanged().connect([this] { scheduleValidation(); });
    }
    return *workspaceWindows_;
}

void AppDelegate::applicationDidFinishLaunching() {
    launched_ = true;
    // 1. The earlier product's preferences, once.
    if (auto failure = LaunchSequence::importLegacyPreferencesOnce(application_->get_id(),
                                                                   Defaults::standard(), library_)) {
        library_.setMessage(*failure);
    }
    // An unreadable settings file is kept as it is; said once.
    if (auto unreadable = Defaults::standard().takeUnreadableMessage()) library_.setMessage(*unreadable);
    // 2. A desktop application is always a regular one.
    // 3. The stored appearance, with the design system's colours.
    appearance_ = std::make_unique<Appearance>(Defaults::standard());
    appearance_->install();
    useInterfaceFonts();
    forgetTooltipsOverUnrealizedPopovers();
    keepFocusOutOfCollapsedExpanders();
    activatePopoverDefaultsWithoutAFocus();
    keepPopupsOnAMonitor();
    // 4. The application icon is drawn with the icon's own design (installed with the main
    // window), and drawn again whenever its design, the appearance or the colour scheme changes.
    connections_.push_back(Defaults::standard().signalChanged().connect([](const std::string& key) {
        if (key == "glyphmere.iconPalette" || key == "glyphmere.iconAppearance" || key == "appearance")
            GlyphmereIconTheme::apply();
    }));
    if (auto settings = Gtk::Settings::get_default()) {
        connections_.push_back(
            settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(
                [] { GlyphmereIconTheme::apply(); }));
    }
    // 10. Temporary activations left by an earlier run.
    if (!windowQa()) {
        if (auto message = LaunchSequence::activationClearingMessage(library_.clearTemporaryActivations())) {
            library_.setMessage(*message);
        }
    }
    // 11. The catalogue, read on its own thread while the window is built; the disposable
    // window-testing library registers no folder fonts.
    library_.reload(!windowQa());
    // 5-6. The main window.
    makeMainWindow();
    // 7. The menu bar, with the actions and accelerators.
    menuBar_ = std::make_unique<MenuBar>(
        *application_,
        [this](const std::string& command) {
            runMenuCommand(command);
            closeMenusAfterChoice();
        },
        [this](StandardAction action) {
            runStandard(action);
            closeMenusAfterChoice();
        });
    router_ =
        std::make_unique<MenuRouter>(library_, *this, Defaults::standard(), VuveZirEditMenuBridge::shared());
    application_->set_menubar(menuBar_->model());
    window_->set_show_menubar(true);
    validateMenus();
    // 9. Bring the program forward.
    presentMainWindow();
}

void AppDelegate::useInterfaceFonts() {
    // Before the first widget lays out text: the main thread's default font map is the one
    // GTK gives every widget that has none of its own.
    std::string family;
    if (auto settings = Gtk::Settings::get_default()) {
        const Glib::ustring name = settings->property_gtk_font_name().get_value();
        if (PangoFontDescription* description = pango_font_description_from_string(name.c_str())) {
            if (const char* named = pango_font_description_get_family(description)) family = named;
            pango_font_description_free(description);
        }
    }
    // Every search Pango makes for a description sorts all the fonts of its map: over the
    // fonts of the font packages only, a large collection of the user's fonts costs the
    // interface's text nothing. A face keeps its place among the others, so a description
    // finds the face it finds among all fonts whenever that is a package's.
    FcConfig* config = FontconfigLoad::loadPackageFonts(family);
    if (!config) return;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (map && PANGO_IS_FC_FONT_MAP(map)) {
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    }
    if (map) g_object_unref(map);
    // The map holds a reference of its own.
    FcConfigDestroy(config);
}

void AppDelegate::presentMainWindow() {
    // The first frame draws the first previews when the catalogue arrives before it: the window
    // waits for the catalogue and its views (work of a lower priority than theirs), never
    // longer than a short while, so a slow catalogue draws into a window already shown.
    // While fontconfig reads a collection whose caches are out of date, or over a large one, the
    // catalogue comes later than that: the window shows at once.
    if (LaunchSequence::presentsAtOnce(library_.loading(), FontconfigLoad::readingInTheBackground(),
                                       FontconfigLoad::defaultFaceCount())) {
        showMainWindow();
        return;
    }
    struct Pending {
        bool done = false;
        unsigned timeout = 0;
        sigc::connection arrival;
    };
    auto pending = std::make_shared<Pending>();
    auto present = [this, pending] {
        if (pending->done) return;
        pending->done = true;
        pending->arrival.disconnect();
        MainContext::cancel(std::exchange(pending->timeout, 0));
        showMainWindow();
    };
    pending->arrival = library_.signalChanged().connect([this, pending, present] {
        if (!pending->done && !library_.loading()) MainContext::postAfterIdle(present);
    });
    pending->timeout = MainContext::postDelayed(catalogueWait, [pending, present] {
        pending->timeout = 0;
        present();
    });
}

void AppDelegate::showMainWindow() {
    window_->present();
    if (!menuBar_ || menuBar_->filled()) return;
    // The menus' items once the window has drawn its first frame.
    auto clock = window_->get_frame_clock();
    if (!clock) {
        menuBar_->fill();
        return;
    }
    auto painted = std::make_shared<sigc::connection>();
    *painted = clock->signal_paint().connect([this, painted] {
        painted->disconnect();
        connections_.push_back(Glib::signal_idle().connect([this] {
            menuBar_->fill();
            return false;
        }));
    });
    connections_.push_back(*painted);
}

void AppDelegate::makeMainWindow() {
    window_ = std::make_unique<Gtk::ApplicationWindow>();
    restoreWindowSize(*window_, windowFrameKey, {defaultWidth, defaultHeight, minimumWidth, minimumHeight});
    window_->set_hide_on_close(true);
    window_->set_title("Glyphmere");
    GlyphmereIconTheme::apply();
    window_->set_child(*Gtk::make_managed<MainWindowContent>(library_, workspaceWindows()));
    settingsWindow_.setParent([this] { return window_.get(); });
    application_->add_window(*window_);
    window_->signal_close_request().connect(
        [this] {
            storeMainWindowSize();
            return false;
        },
        false);
}

void AppDelegate::endAfterSaving(std::function<void()> end) {
    // Asked again while the question or its chooser is up: that question stands.
    if (choosingCopy_) return;
    if (unsavedAlert_ && unsavedAlert_->get_visible()) {
        unsavedAlert_->present();
        return;
    }
    // The field being typed into commits first, so that its text is written (or copied) too.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) window->unset_focus();
    std::vector<AppServices::UnsavedWork> unsaved = library_.saveUnsavedWork(true);
    if (unsaved.empty()) {
        end();
        return;
    }
    endAfterAnswer_ = std::move(end);
    askAboutUnsavedWork(std::move(unsaved), "");
}

void AppDelegate::askAboutUnsavedWork(std::vector<AppServices::UnsavedWork> unsaved,
                                      std::string copyFailure) {
    if (unsaved.empty()) {
        if (auto end = std::exchange(endAfterAnswer_, nullptr)) end();
        return;
    }
    const AppServices::UnsavedWork work = unsaved.front();
    auto alert = std::make_unique<UnsavedWorkAlert>(
        work, copyFailure, [this, unsaved](UnsavedWorkAlert::Answer answer) mutable {
            // The alert goes once its answer has been handled.
            Glib::signal_idle().connect_once(
                [alert = std::shared_ptr<Gtk::Window>(std::move(unsavedAlert_))] {});
            switch (answer) {
                case UnsavedWorkAlert::Answer::saveCopy:
                    saveCopyOfUnsavedWork(std::move(unsaved));
                    break;
                case UnsavedWorkAlert::Answer::quitWithout:
                    unsaved.erase(unsaved.begin());
                    askAboutUnsavedWork(std::move(unsaved), "");
                    break;
                case UnsavedWorkAlert::Answer::cancel:
                    endAfterAnswer_ = nullptr;
                    break;
            }
        });
    if (window_ && window_->get_visible()) alert->set_transient_for(*window_);
    // One of the program's windows, so that its shortcuts work over it too.
    application_->add_window(*alert);
    alert->present();
    unsavedAlert_ = std::move(alert);
}

void AppDelegate::saveCopyOfUnsavedWork(std::vector<AppServices::UnsavedWork> unsaved) {
    const AppServices::UnsavedWork work = unsaved.front();
    const std::string fileName = work.file.filename().string();
    FileChoosers::Request chooser;
    chooser.title = "Save a Copy of " + work.workspace;
    chooser.message = "Choose where to save a copy of " + work.workspace + " with your latest changes. \"" +
                      fileName + "\" stays as it is.";
    chooser.action = Gtk::FileChooser::Action::SAVE;
    chooser.accept = "Save";
    chooser.currentName = fileName;
    auto filter = Gtk::FileFilter::create();
    filter->set_name("JSON");
    filter->add_pattern("*.json");
    filter->add_pattern("*.JSON");
    chooser.filters = {filter};
    chooser.parent = window_ && window_->get_visible() ? window_.get() : nullptr;
    choosingCopy_ = true;
    FileChoosers::chooseFile(chooser, [this, unsaved](std::optional<std::filesystem::path> chosen) mutable {
        choosingCopy_ = false;
        // Cancelled: the question is asked again.
        if (!chosen) {
            askAboutUnsavedWork(std::move(unsaved), "");
            return;
        }
        try {
            library_.saveCopyOfWork(unsaved.front().file, *chosen);
        } catch (const std::exception& failure) {
            askAboutUnsavedWork(std::move(unsaved), failure.what());
            return;
        }
        unsaved.erase(unsaved.begin());
        askAboutUnsavedWork(std::move(unsaved), "");
    });
}

bool AppDelegate::anyWindowShown(const Gtk::Window* except) const {
    // A sheet or alert over a hidden window (the start-up message over the closed main
    // window) keeps nothing open.
    auto shown = [except](Gtk::Window* each) {
        for (int depth = 0; each && depth < 16; ++depth, each = each->get_transient_for()) {
            if (each == except || !each->get_visible()) return false;
        }
        return true;
    };
    for (Gtk::Window* window : application_->get_windows())
        if (shown(window)) return true;
    return false;
}

void AppDelegate::storeMainWindowSize() {
    if (!window_) return;
    storeWindowSize(*window_, windowFrameKey, {defaultWidth, defaultHeight, minimumWidth, minimumHeight});
}

void AppDelegate::applicationWillTerminate() {
    storeMainWindowSize();
    if (!windowQa()) library_.clearTemporaryActivations();
    // The field being typed into is left, so that it commits as on any other way out.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) window->unset_focus();
    // Stores with pending background saves finish them now.
    NotificationHub::shared().post(NotificationHub::applicationWillTerminateNotification);
    // Written: the windows go at once, before the program is taken apart.
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) window->set_visible(false);
    if (Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default()) display->flush();
}

void AppDelegate::watchWindow(Gtk::Window* window) {
    auto changed = [this] { scheduleValidation(); };
    // At once, not at idle: the keys typed into a window that has just become active are
    // already queued behind its activation, and a shortcut that meets its action disabled is lost.
    connections_.push_back(window->property_is_active().signal_changed().connect([this, window] {
        if (window->is_active())
            validateMenus();
        else
            scheduleValidation();
    }));
    connections_.push_back(window->property_focus_widget().signal_changed().connect([this, window] {
        scheduleValidation();
        keepFocusOutOfMenuBar(window);
    }));
    connections_.push_back(window->property_fullscreened().signal_changed().connect(changed));
    connections_.push_back(window->property_modal().signal_changed().connect(changed));
    connections_.push_back(window->property_visible().signal_changed().connect([this, window] {
        scheduleValidation();
        if (window->get_visible()) return;
        returnFocus(window);
        // There is no dock to bring a hidden window back: when the last visible window of
        // the program goes, the program ends.
        if (!anyWindowShown()) application_->quit();
    }));
    // Every close writes again what a failed write left unsaved; the close of the last window,
    // which ends the program, waits for the question when that still fails.
    connections_.push_back(window->signal_close_request().connect(
        [this, window] {
            if (window == unsavedAlert_.get()) return false;
            const bool last = !anyWindowShown(window);
            // While the question or its chooser is up, only the program's end waits.
            if (choosingCopy_ || (unsavedAlert_ && unsavedAlert_->get_visible())) {
                if (last && unsavedAlert_ && unsavedAlert_->get_visible()) unsavedAlert_->present();
                return last;
            }
            if (!last) {
                library_.saveUnsavedWork(false);
                return false;
            }
            bool ends = false;
            endAfterSaving([&ends] { ends = true; });
            if (ends) return false;
            // Answered later: quitting without the changes ends the program.
            endAfterAnswer_ = [this] { application_->quit(); };
            return true;
        },
        false));
}

AppDelegate::ContentFocus::~ContentFocus() {
    set(nullptr);
}

void AppDelegate::ContentFocus::set(GtkWidget* focus) {
    if (widget == focus) return;
    if (widget) g_object_remove_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&widget));
    widget = focus;
    if (widget) g_object_add_weak_pointer(G_OBJECT(widget), reinterpret_cast<gpointer*>(&widget));
}

void AppDelegate::keepFocusOutOfMenuBar(Gtk::Window* window) {
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window->gobj()));
    GtkWidget* bar = focus ? gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER_MENU_BAR) : nullptr;
    if (!bar) {
        // A focus that goes nowhere (a sheet or menu taking the keys) keeps the last one; one in
        // a menu or popover is not kept, as the popover closes.
        if (focus && !gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER)) contentFocus_[window].set(focus);
        return;
    }
    // A menu that closes hands the focus to its menu bar item, where the next key or pointer
    // move would open a menu again; once the menus are closed, the content gets it back.
    Glib::signal_idle().connect_once([this, window] {
        const std::vector<Gtk::Window*> windows = application_->get_windows();
        if (std::find(windows.begin(), windows.end(), window) == windows.end()) return;
        GtkWidget* now = gtk_root_get_focus(GTK_ROOT(window->gobj()));
        GtkWidget* inBar = now ? gtk_widget_get_ancestor(now, GTK_TYPE_POPOVER_MENU_BAR) : nullptr;
        if (!inBar) return;
        GtkWidget* inMenu = gtk_widget_get_ancestor(now, GTK_TYPE_POPOVER);
        if (inMenu && gtk_widget_is_ancestor(inMenu, inBar)) return;
        // Only to a widget still shown: one in a closed popover takes the focus where no
        // shortcut of the window sees a key.
        GtkWidget* previous = contentFocus_[window].widget;
        if (previous && gtk_widget_get_root(previous) == GTK_ROOT(window->gobj()) &&
            gtk_widget_is_drawable(previous) && gtk_widget_grab_focus(previous))
            return;
        window->unset_focus();
    });
}

void AppDelegate::closeMenusAfterChoice() {
    // A submenu that closes under the pointer can open another item's menu of the bar while
    // its own menu is still shown (GTK 4.8): no menu stays open after a choice.
    Glib::signal_idle().connect_once([this] {
        for (Gtk::Window* window : application_->get_windows())
            if (window->get_visible()) popDownMenus(GTK_WIDGET(window->gobj()));
    });
}

void AppDelegate::returnFocus(Gtk::Window* closed) {
    // The nearest shown window the closed one stood over: an alert may stand over a chooser
    // that has already gone.
    Gtk::Window* opener = closed->get_transient_for();
    for (int depth = 0; opener && !opener->get_visible() && depth < 16; ++depth)
        opener = opener->get_transient_for();
    if (!opener || !opener->get_visible()) return;
    // At idle, once the closed window is unmapped: no window manager is bound to give the
    // keyboard back to the window the closed one came from (none does under a bare X server).
    Glib::signal_idle().connect_once([this, opener] {
        const std::vector<Gtk::Window*> windows = application_->get_windows();
        if (std::find(windows.begin(), windows.end(), opener) == windows.end()) return;
        if (!opener->get_visible() || hasAttachedSheet(opener)) return;
        opener->present();
        // Only where the keys went nowhere: a focus the user has given since stays where it is.
        // A focus left on a widget no longer shown (an item of the menu that opened the closed
        // window, in its closed popover) goes nowhere too: keys sent there reach none of the
        // window's shortcuts.
        GtkWidget* now = gtk_root_get_focus(GTK_ROOT(opener->gobj()));
        if (now && gtk_widget_is_drawable(now)) return;
        GtkWidget* previous = contentFocus_[opener].widget;
        if (previous && previous != now && gtk_widget_get_root(previous) == GTK_ROOT(opener->gobj()) &&
            gtk_widget_is_drawable(previous) && gtk_widget_grab_focus(previous))
            return;
        if (now) opener->unset_focus();
    });
}

void AppDelegate::scheduleValidation() {
    if (validation_.connected() || !menuBar_) return;
    validation_ = Glib::signal_idle().connect([this] {
        validateMenus();
        return false;
    });
}

Gtk::Window* AppDelegate::keyWindow() const {
    for (Gtk::Window* window : application_->get_windows()) {
        if (window->get_visible() && window->is_active()) return window;
    }
    return nullptr;
}

Gtk::Window* AppDelegate::keyOrMainWindow() const {
    if (Gtk::Window* key = keyWindow()) return key;
    return window_.get();
}

WorkspaceMode AppDelegate::activeWorkspace() const {
    return MenuValidation::activeWorkspace(menuContext(), library_.workspace());
}

MenuContext AppDelegate::menuContext() const {
    MenuContext context;
    Gtk::Window* key = keyWindow();
    auto& windows = const_cast<AppDelegate*>(this)->workspaceWindows();
    context.applicationActive = key != nullptr;
    if (!key) {
        context.keyWindow = KeyWindow::none;
    } else if (key == window_.get()) {
        context.keyWindow = KeyWindow::main;
    } else if (auto mode = windows.mode(key)) {
        context.keyWindow = KeyWindow::popOutEditor;
        context.keyWindowWorkspace = mode;
    } else if (key->get_title() == "Glyphmere: Inspector") {
        context.keyWindow = KeyWindow::floatingInspector;
    } else if (windows.isBrowser(key)) {
        context.keyWindow = KeyWindow::fontBrowser;
    } else {
        context.keyWindow = KeyWindow::other;
    }
    context.detachedWorkspaces = windows.detached();
    context.keyWindowHasSheet = hasAttachedSheet(key);
    context.mainWindowHasSheet = hasAttachedSheet(window_.get());
    Gtk::Window* keyOrMain = keyOrMainWindow();
    context.keyOrMainWindowHasSheet = hasAttachedSheet(keyOrMain);
    context.keyOrMainWindowFullScreen = keyOrMain && keyOrMain->is_fullscreen();
    Gtk::Widget* focus = keyOrMain ? liveFocus(*keyOrMain) : nullptr;
    textUndo_->attach(nullptr);
    if (!focus) {
        context.firstResponder = FirstResponder::none;
    } else if (dynamic_cast<Gtk::Text*>(focus)) {
        context.firstResponder = FirstResponder::fieldEditor;
        textUndo_->attach(focus);
    } else if (dynamic_cast<Gtk::TextView*>(focus)) {
        context.firstResponder = FirstResponder::textView;
        textUndo_->attach(focus);
    } else {
        context.firstResponder = FirstResponder::other;
    }
    context.textUndo = textUndo_->attached() ? textUndo_.get() : nullptr;
    return context;
}

void AppDelegate::validateMenus() {
    if (!menuBar_ || !router_) return;
    MenuContext context = menuContext();
    for (const MenuCommand& command : MenuCommands::table()) {
        menuBar_->apply(command, router_->validate(command, context));
    }
}

void AppDelegate::runMenuCommand(const std::string& command) {
    if (!router_) return;
    router_->runMenuCommand(command, menuContext());
    scheduleValidation();
}

void AppDelegate::undo() {
    if (router_) router_->undo(menuContext());
    scheduleValidation();
}

void AppDelegate::redo() {
    if (router_) router_->redo(menuContext());
    scheduleValidation();
}

void AppDelegate::toggleMainFullScreen() {
    if (!MenuValidation::validateFullScreen(menuContext()).enabled) return;
    Gtk::Window* window = keyOrMainWindow();
    if (!window) return;
    window->is_fullscreen() ? window->unfullscreen() : window->fullscreen();
}

void AppDelegate::runStandard(StandardAction action) {
    Gtk::Window* window = keyOrMainWindow();
    Gtk::Widget* focus = window ? liveFocus(*window) : nullptr;
    switch (action) {
        case StandardAction::none:
            break;
        case StandardAction::hide:
            for (Gtk::Window* each : application_->get_windows()) {
                if (each->get_visible()) each->minimize();
            }
            break;
        case StandardAction::quit:
            endAfterSaving([this] { application_->quit(); });
            break;
        case StandardAction::close:
            if (window) window->close();
            break;
        // A focused Sketch canvas takes Undo and Redo first: it ends a running stroke before
        // the edit is undone.
        case StandardAction::undo:
            if (!(focus && focus->activate_action("sketch-canvas.undo"))) undo();
            break;
        case StandardAction::redo:
            if (!(focus && focus->activate_action("sketch-canvas.redo"))) redo();
            break;
        case StandardAction::cut:
            if (focus) focus->activate_action("clipboard.cut");
            break;
        case StandardAction::copy:
            if (focus) focus->activate_action("clipboard.copy");
            break;
        case StandardAction::paste:
            if (focus) focus->activate_action("clipboard.paste");
            break;
        case StandardAction::selectAll:
            if (focus) focus->activate_action("selection.select-all");
            break;
        case StandardAction::minimize:
            if (window) window->minimize();
            break;
        case StandardAction::zoom:
            if (window) window->is_maximized() ? window->unmaximize() : window->maximize();
            break;
        case StandardAction::toggleFullScreen:
            toggleMainFullScreen();
            break;
    }
    scheduleValidation();
}

void AppDelegate::openBrowser(const std::string& scope) {
    workspaceWindows().openBrowser(scope);
}

void AppDelegate::detach(WorkspaceMode mode) {
    workspaceWindows().detach(mode);
}

void AppDelegate::dock(WorkspaceMode mode) {
    workspaceWindows().dock(mode);
}

bool AppDelegate::isDetached(WorkspaceMode mode) const {
    return const_cast<AppDelegate*>(this)->workspaceWindows().detached().count(mode) > 0;
}

void AppDelegate::showSettings(std::optional<GlyphmereSettingsPage> page) {
    settingsWindow_.show(library_, page);
}

void AppDelegate::openLink(std::string_view link) {
    struct Request {
        AppDelegate* delegate;
        std::string link;
    };
    Gtk::Window* parent = keyOrMainWindow();
    gtk_show_uri_full(
        parent ? parent->gobj() : nullptr, std::string(link).c_str(), GDK_CURRENT_TIME, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Request> request(static_cast<Request*>(data));
            GError* error = nullptr;
            if (gtk_show_uri_full_finish(GTK_WINDOW(source), result, &error)) return;
            const std::string reason = error && error->message ? error->message : "";
            g_clear_error(&error);
            if (shared_ == request->delegate) request->delegate->showLinkFailure(request->link, reason);
        },
        new Request{this, std::string(link)});
}

void AppDelegate::showLinkFailure(const std::string& link, const std::string& reason) {
    linkAlert_ = std::make_unique<Gtk::Window>();
    Gtk::Window* alert = linkAlert_.get();
    alert->set_hide_on_close(true);
    alert->set_title("The link could not be opened");
    NestAccessible::announce(*alert, NestAccessible::WindowKind::alert, "The link could not be opened",
                             "No web browser could open the link." + (reason.empty() ? "" : " " + reason));
    alert->set_modal(true);
    alert->set_resizable(false);
    if (Gtk::Window* parent = keyOrMainWindow()) alert->set_transient_for(*parent);
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
    box->set_margin(18);
    auto* heading = Gtk::make_managed<Gtk::Label>("No web browser could open the link.");
    heading->add_css_class("title-4");
    heading->set_halign(Gtk::Align::START);
    box->append(*heading);
    if (!reason.empty()) {
        auto* detail = Gtk::make_managed<Gtk::Label>(reason);
        detail->set_wrap(true);
        detail->set_max_width_chars(60);
        detail->set_halign(Gtk::Align::START);
        detail->add_css_class("dim-label");
        box->append(*detail);
    }
    auto* hint = Gtk::make_managed<Gtk::Label>("Copy the address and open it in a browser:");
    hint->set_halign(Gtk::Align::START);
    box->append(*hint);
    auto* address = Gtk::make_managed<Gtk::Label>(link);
    address->set_name("link-address");
    address->set_selectable(true);
    address->set_halign(Gtk::Align::START);
    box->append(*address);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    buttons->set_halign(Gtk::Align::END);
    auto* copy = Gtk::make_managed<Gtk::Button>("Copy Address");
    copy->signal_clicked().connect([this, link] { copyText(link); });
    auto* ok = Gtk::make_managed<Gtk::Button>("OK");
    ok->add_css_class("suggested-action");
    ok->signal_clicked().connect([alert] { alert->close(); });
    buttons->append(*copy);
    buttons->append(*ok);
    box->append(*buttons);
    alert->set_child(*box);
    alert->set_default_widget(*ok);
    application_->add_window(*alert);
    alert->present();
}

void AppDelegate::bringMainWindowForward() {
    if (window_) window_->present();
}

void AppDelegate::copyText(const std::string& text) {
    if (auto display = Gdk::Display::get_default()) display->get_clipboard()->set_text(text);
}

void AppDelegate::endTextEditing() {
    if (Gtk::Window* window = keyOrMainWindow()) window->unset_focus();
}

}  // namespace glyphmere
