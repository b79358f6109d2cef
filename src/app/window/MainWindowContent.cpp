#include "app/window/MainWindowContent.hpp"

#include <any>

#include "app/shell/AppServices.hpp"
#include "app/shell/KeyboardShortcuts.hpp"
#include "app/window/AppDelegate.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "app/window/WorkspaceWindows.hpp"
#include "library/Library.hpp"
#include "library/views/LibrarySheet.hpp"
#include "library/views/LibraryWorkspaceView.hpp"
#include "platform/Defaults.hpp"
#include "platform/Error.hpp"
#include "ui/Appearance.hpp"

namespace glyphmere {

namespace {

constexpr int minimumWidth = 980, minimumHeight = 620;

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
        set_size_request(minimumWidth, minimumHeight);
        set_hexpand(true);
        set_vexpand(true);
        // The Library page: the workspace sidebar beside the Library's own column.
        auto* page = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 0);
        sidebar_ = Gtk::make_managed<WorkspaceSidebar>(services_, std::nullopt);
        page->append(*sidebar_);
        libraryView_ = Gtk::make_managed<LibraryWorkspaceView>(*library_, [this] { return darkLook(); });
        page->append(*libraryView_);
        workspaces_.add(*page, std::string(rawName(WorkspaceMode::library)));
    }
    for (WorkspaceMode mode : {WorkspaceMode::spaces, WorkspaceMode::vuveZir}) {
        workspaces_.add(*windows.makeEditorSlot(mode), std::string(rawName(mode)));
    }
    followWorkspace();
    connections_.push_back(services_.signalChanged().connect([this] { followWorkspace(); }));
    append(workspaces_);
    if (library_ == nullptr) return;

    signal_map().connect(sigc::mem_fun(*this, &MainWindowContent::onMapped));
    menuObservation_ = NotificationHub::shared().observe("GlyphmereMenu", [this](const Notification& note) {
        const auto* command = std::any_cast<std::string>(&note.object);
        if (command == nullptr || !acceptsMenuCommands()) return;
        runMenuCommand(*command);
    });
}

MainWindowContent::~MainWindowContent() {
    for (sigc::connection& connection : connections_) connection.disconnect();
    menuObservation_.reset();
    if (guideSheet_) guideSheet_->onDismiss = nullptr;
    guideSheet_.reset();
}

void MainWindowContent::followWorkspace() {
    workspaces_.set_visible_child(std::string(rawName(services_.workspace())));
}

MainWindowRules::ViewState MainWindowContent::viewState() const {
    MainWindowRules::ViewState state;
    if (libraryView_) static_cast<LibraryWorkspaceRules::ViewState&>(state) = libraryView_->viewState();
    state.guide = guide_;
    return state;
}

bool MainWindowContent::darkLook() const {
    auto settings = Gtk::Settings::get_default();
    const bool systemDark = settings && settings->property_gtk_application_prefer_dark_theme().get_value();
    if (AppDelegate* delegate = AppDelegate::shared(); delegate && delegate->appearance())
        return delegate->appearance()->dark();
    return MainWindowRules::accentIsDark(Defaults::standard(), systemDark);
}

void MainWindowContent::onMapped() {
    libraryView_->windowMapped();
    if (!Defaults::standard().boolValue(MainWindowRules::onboardingCompleteKey, false)) {
        // After the window is shown.
        Glib::signal_idle().connect_once(sigc::mem_fun(*this, &MainWindowContent::showTourIfNeeded));
    }
    scheduleSync();
}

void MainWindowContent::showTourIfNeeded() {
    if (Defaults::standard().boolValue(MainWindowRules::onboardingCompleteKey, false)) return;
    setGuide(GlyphmereGuide::tour);
}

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
    MainWindowRules::ViewState state = viewState();
    try {
        MainWindowRules::runMenuCommand(command, state, *library_, Defaults::standard(), active);
    } catch (const Error& error) {
        library_->setMessage(error.what());
    }
    guide_ = state.guide;
    libraryView_->setViewState(state);
    scheduleSync();
}

void MainWindowContent::storePreference(const std::string& key, bool value) {
    try {
        Defaults::standard().set(key, value);
    } catch (const Error& error) {
        library_->setMessage(error.what());
    }
}

void MainWindowContent::setGuide(std::optional<GlyphmereGuide> guide) {
    guide_ = guide;
    scheduleSync();
}

void MainWindowContent::finishTour(std::optional<WorkspaceMode> open) {
    storePreference(MainWindowRules::onboardingCompleteKey, true);
    if (open) library_->setWorkspace(*open);
    setGuide(std::nullopt);
}

LibrarySheet* MainWindowContent::sheet(const std::string& kind) const {
    if (kind == "guide") return guideSheet_.get();
    return libraryView_ ? libraryView_->sheet(kind) : nullptr;
}

void MainWindowContent::scheduleSync() {
    if (syncPending_) return;
    syncPending_ = true;
    Glib::signal_idle().connect_once(sigc::mem_fun(*this, &MainWindowContent::syncGuide));
}

void MainWindowContent::syncSheets() {
    syncGuide();
    if (libraryView_) libraryView_->syncSheets();
}

void MainWindowContent::syncGuide() {
    syncPending_ = false;
    const std::string wanted = guide_ ? guideName(*guide_) : std::string();
    if (guideSheet_ && guideShown_ != wanted) {
        guideSheet_->onDismiss = nullptr;
        guideSheet_->hide();
        guideSheet_.reset();
    }
    auto* parent = dynamic_cast<Gtk::Window*>(get_root());
    if (parent == nullptr || !get_mapped()) return;
    if (!guide_ || guideSheet_) return;
    guideSheet_ = buildGuide(parent);
    guideShown_ = wanted;
    guideSheet_->present();
}

std::unique_ptr<LibrarySheet> MainWindowContent::buildGuide(Gtk::Window* parent) {
    std::unique_ptr<LibrarySheet> sheet;
    if (guide_ == GlyphmereGuide::tour) {
        sheet = std::make_unique<LibrarySheet>("Welcome to Glyphmere", parent);
        sheet->addLine(
            "Choose, combine and make type: browse your fonts in the Library, pair them on typeboards "
            "in Spaces, and draw your own letters in Dizivadevu Vodazi.");
        sheet->addLine("Step 1", true);
        sheet->onDismiss = [this] { finishTour(std::nullopt); };
        sheet->addDismissButton("Not Now", false);
        for (WorkspaceMode mode : allWorkspaceModes) {
            sheet->addButton(
                "Start in " + std::string(rawName(mode)), [this, mode] { finishTour(mode); },
                mode == WorkspaceMode::library);
        }
    } else if (guide_ == GlyphmereGuide::about) {
        sheet = std::make_unique<LibrarySheet>("About Glyphmere", parent);
        sheet->addLine("Glyphmere chooses, combines and makes type.");
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        sheet->addButton("Take the Tour", [this] { setGuide(GlyphmereGuide::tour); });
        sheet->addButton("Keyboard Shortcuts", [this] { setGuide(GlyphmereGuide::shortcuts); });
        sheet->addDismissButton("Close");
    } else if (guide_ == GlyphmereGuide::shortcuts) {
        sheet = std::make_unique<LibrarySheet>("Keyboard Shortcuts", parent);
        auto* list = Gtk::make_managed<Gtk::Grid>();
        list->set_column_spacing(16);
        list->set_row_spacing(4);
        int row = 0;
        std::vector<KeyboardShortcut> shortcuts = KeyboardShortcuts::table();
        const std::vector<KeyboardShortcut>& canvas = KeyboardShortcuts::canvasTable();
        const std::size_t canvasStart = shortcuts.size();
        shortcuts.insert(shortcuts.end(), canvas.begin(), canvas.end());
        const std::size_t letterformStart = shortcuts.size();
        const std::vector<KeyboardShortcut>& letterform = KeyboardShortcuts::letterformTable();
        shortcuts.insert(shortcuts.end(), letterform.begin(), letterform.end());
        for (const KeyboardShortcut& shortcut : shortcuts) {
            const auto index = static_cast<std::size_t>(&shortcut - shortcuts.data());
            if ((!canvas.empty() && index == canvasStart) ||
                (!letterform.empty() && index == letterformStart)) {
                auto* heading = Gtk::make_managed<Gtk::Label>(
                    index == canvasStart ? "Spaces canvas" : "Dizivadevu Vodazi editor");
                heading->set_halign(Gtk::Align::START);
                heading->add_css_class("heading");
                heading->set_margin_top(8);
                list->attach(*heading, 0, row++, 2, 1);
            }
            if (shortcut.accelerators.empty()) continue;
            guint key = 0;
            GdkModifierType modifiers{};
            std::string keys;
            if (gtk_accelerator_parse(shortcut.accelerators.front().c_str(), &key, &modifiers)) {
                gchar* label = gtk_accelerator_get_label(key, modifiers);
                keys = label;
                g_free(label);
            }
            auto* title = Gtk::make_managed<Gtk::Label>(shortcut.title);
            title->set_halign(Gtk::Align::START);
            auto* accelerator = Gtk::make_managed<Gtk::Label>(keys);
            accelerator->set_halign(Gtk::Align::END);
            accelerator->add_css_class("dim-label");
            list->attach(*title, 0, row);
            list->attach(*accelerator, 1, row);
            ++row;
        }
        auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
        scroller->set_child(*list);
        scroller->set_min_content_height(360);
        scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
        sheet->addWidget(*scroller);
        sheet->onDismiss = [this] { setGuide(std::nullopt); };
        sheet->addDismissButton("Done");
    }
    return sheet;
}

}  // namespace glyphmere
