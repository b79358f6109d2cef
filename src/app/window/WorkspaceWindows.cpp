/*
 * Moves each editor workspace's single host widget between the main window and a window of its
 * own, and opens font browser windows beside them. A slot in the main window registers its
 * container through mount(); detach() takes the host into a new window, and dock() settles that
 * window's sheets before putBack() returns the host. editors_ and detached_ change together, and
 * detachedChanged_ is emitted once the widget has moved, so that the slots switch between mount
 * and placeholder. A GTK widget has one parent at a time, so the host is released from the old one
 * before it is placed again.
 */
#include "app/window/WorkspaceWindows.hpp"

#include <algorithm>

#include "app/shell/AppServices.hpp"
#include "app/shell/FontBrowserModel.hpp"
#include "app/window/CloseRequests.hpp"
#include "app/window/EditorHost.hpp"
#include "app/window/FontBrowserWindow.hpp"
#include "app/window/WorkspaceSidebar.hpp"
#include "ui/NestAccessible.hpp"

namespace glyphmere {

namespace {

// What the main window shows of a workspace that is in its own window: its sidebar and a
// note with the ways to the window, back here and to the Library.
class DetachedWorkspacePage : public Gtk::Box {
public:
    DetachedWorkspacePage(WorkspaceWindows& windows, WorkspaceMode mode)
        : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0),
          sidebar_(windows.library(), std::nullopt),
          placeholder_(Gtk::Orientation::VERTICAL, 16),
          buttons_(Gtk::Orientation::HORIZONTAL, 8) {
        icon_.set_from_icon_name("window-new-symbolic");
        icon_.set_pixel_size(48);
        title_.set_text(std::string(rawName(mode)) + " is in its own window");
        title_.add_css_class("title-2");
        show_.set_label("Show window");
        back_.set_label("Bring back here");
        browse_.set_label("Browse fonts");
        // The workspace is already detached while this page shows, so detach() finds its window in
        // editors_ and only brings it forward.
        show_.signal_clicked().connect([&windows, mode] { windows.detach(mode); });
        back_.signal_clicked().connect([&windows, mode] { windows.dock(mode); });
        browse_.signal_clicked().connect(
            [&windows] { windows.library().setWorkspace(WorkspaceMode::library); });
        buttons_.set_halign(Gtk::Align::CENTER);
        buttons_.append(show_);
        buttons_.append(back_);
        buttons_.append(browse_);
        placeholder_.set_valign(Gtk::Align::CENTER);
        placeholder_.set_halign(Gtk::Align::CENTER);
        placeholder_.set_hexpand(true);
        placeholder_.append(icon_);
        placeholder_.append(title_);
        placeholder_.append(buttons_);
        // The main window keeps its sidebar while the workspace is elsewhere.
        append(sidebar_);
        append(placeholder_);
    }

private:
    WorkspaceSidebar sidebar_;
    Gtk::Box placeholder_;
    Gtk::Box buttons_;
    Gtk::Image icon_;
    Gtk::Label title_;
    Gtk::Button show_, back_, browse_;
};

// The main window's place of a workspace: the mount of its views, or while the workspace is
// in its own window, the page that says so (made when the workspace first leaves).
class WorkspaceEditorSlot : public Gtk::Stack {
public:
    WorkspaceEditorSlot(WorkspaceWindows& windows, WorkspaceMode mode) : windows_(windows), mode_(mode) {
        set_hexpand(true);
        set_vexpand(true);
        mount_.set_hexpand(true);
        mount_.set_vexpand(true);
        add(mount_, "mount");
        // A pop-out coming or going changes the page; a library change may make this workspace the
        // current one, which is when its views have to be built.
        connection_ = windows_.signalDetachedChanged().connect([this] { update(); });
        workspaceConnection_ = windows_.library().signalChanged().connect([this] { update(); });
        update();
    }
    // The signals belong to objects outside this widget and their lambdas hold a bare this, so
    // both are cut before the slot goes.
    ~WorkspaceEditorSlot() override {
        connection_.disconnect();
        workspaceConnection_.disconnect();
    }

private:
    void update() {
        if (windows_.detached().contains(mode_)) {
            if (!detachedPage_) {
                // The stack owns the managed page; the pointer only records that it was made, so
                // later detaches reuse it.
                detachedPage_ = Gtk::make_managed<DetachedWorkspacePage>(windows_, mode_);
                add(*detachedPage_, "placeholder");
            }
            NestAccessible::showStackPage(*this, "placeholder");
        } else {
            // The workspace's views are built when it is first shown, not with the window.
            windows_.mount(mode_, mount_, windows_.library().workspace() == mode_);
            NestAccessible::showStackPage(*this, "mount");
        }
    }

    WorkspaceWindows& windows_;
    WorkspaceMode mode_;
    Gtk::Box mount_;
    DetachedWorkspacePage* detachedPage_ = nullptr;
    sigc::connection connection_, workspaceConnection_;
};

}  // namespace

WorkspaceWindows::WorkspaceWindows(AppServices& library) : library_(library) {
    rememberTextsBeforeTyping();
}

WorkspaceWindows::~WorkspaceWindows() {
    // The pending callback and the container watches capture this, so they are cut first. Hosts
    // are then taken out of the pop-outs before those windows are deleted, and out of the main
    // window's containers, so that hosts_ deletes widgets that no longer have a parent.
    sheetsLeft_.disconnect();
    for (auto& [mode, watch] : containerWatch_) watch.disconnect();
    for (auto& [mode, window] : editors_) window->unset_child();
    editors_.clear();
    for (auto& [mode, host] : hosts_) release(mode);
    browsers_.clear();
}

FontBrowserLibrary& WorkspaceWindows::browserLibrary() {
    // A library given through setBrowserLibrary() fills this pointer, and then none is made here.
    if (browserLibrary_ == nullptr) {
        ownBrowserLibrary_ = library_.makeFontBrowserLibrary();
        browserLibrary_ = ownBrowserLibrary_.get();
    }
    return *browserLibrary_;
}

Gtk::Widget& WorkspaceWindows::host(WorkspaceMode mode) {
    // The reference stays valid while the host is being built, even if other entries are added,
    // because std::map does not move its elements.
    auto& host = hosts_[mode];
    if (!host) host = std::make_unique<EditorHost>(*this, mode);
    return *host;
}

// Takes the host out of its parent without destroying it, since hosts_ keeps ownership. A box and
// a window drop a child through different calls; a workspace with no host, or a host with no
// parent, is left as it is.
void WorkspaceWindows::release(WorkspaceMode mode) {
    auto found = hosts_.find(mode);
    if (found == hosts_.end()) return;
    Gtk::Widget* parent = found->second->get_parent();
    if (parent == nullptr) return;
    if (auto* box = dynamic_cast<Gtk::Box*>(parent)) {
        box->remove(*found->second);
    } else if (auto* window = dynamic_cast<Gtk::Window*>(parent)) {
        window->unset_child();
    }
}

void WorkspaceWindows::place(WorkspaceMode mode, Gtk::Box& container) {
    Gtk::Widget& widget = host(mode);
    // Slots call this on every library change, so a host already in its container is not taken out
    // and put back each time.
    if (widget.get_parent() == &container) return;
    release(mode);
    widget.set_hexpand(true);
    widget.set_vexpand(true);
    container.append(widget);
}

// The library has no editor host and is ignored. For the others the container is remembered even
// when the host is not placed now, because putBack() looks it up when the pop-out is docked.
void WorkspaceWindows::mount(WorkspaceMode mode, Gtk::Box& container, bool build) {
    if (mode == WorkspaceMode::library) return;
    if (containers_[mode] != &container) {
        containers_[mode] = &container;
        // Only the newest container is watched: without this, the destruction of an earlier one
        // would erase the entry of its replacement.
        containerWatch_[mode].disconnect();
        containerWatch_[mode] = container.signal_destroy().connect([this, mode] {
            containers_.erase(mode);
            containerWatch_.erase(mode);
        });
    }
    // With build false and no host yet, place() would create one through host(), so the call ends
    // here. For a detached workspace it would pull the host out of its pop-out.
    if (detached_.contains(mode) || (!build && !hosts_.contains(mode))) return;
    place(mode, container);
}

Gtk::Widget* WorkspaceWindows::makeEditorSlot(WorkspaceMode mode) {
    return Gtk::make_managed<WorkspaceEditorSlot>(*this, mode);
}

void WorkspaceWindows::addToApplication(Gtk::Window& window) {
    // With no default application, or one that is not a Gtk::Application, the cast gives null and
    // the window is simply not added.
    auto application = std::dynamic_pointer_cast<Gtk::Application>(Gio::Application::get_default());
    if (application) application->add_window(window);
}

// The library gets a new browser window on each call, while an editor has at most one pop-out: a
// second call presents the existing window. Otherwise the host, built here if need be, moves from
// wherever it is into a new window.
void WorkspaceWindows::detach(WorkspaceMode mode, std::optional<std::pair<double, double>>) {
    if (mode == WorkspaceMode::library) {
        openBrowser("All Fonts");
        return;
    }
    if (auto found = editors_.find(mode); found != editors_.end()) {
        found->second->present();
        return;
    }
    Gtk::Widget& widget = host(mode);
    auto* current = dynamic_cast<Gtk::Window*>(widget.get_root());
    // A workspace cannot leave a window while one of its sheets is open; the refusal
    // leaves the editor's focus state as it was.
    if (hasAttachedSheet(current)) return;
    if (mode == WorkspaceMode::vuveZir) {
        vuveZirSession_.setFocusEditor(true);
    }
    // The old window drops its focus while the host is still inside it, before the widget is
    // moved.
    if (current != nullptr) current->unset_focus();

    auto window = std::make_unique<Gtk::Window>();
    window->set_title("Glyphmere: " + std::string(rawName(mode)));
    window->set_default_size(1240, 850);
    window->set_size_request(980, 520);
    window->set_resizable(true);
    // A handler returning true stops the close, hence the negation. Connected with after set to
    // false, it runs ahead of GTK's default handler, which would destroy the window.
    window->signal_close_request().connect([this, raw = window.get()] { return !windowShouldClose(*raw); },
                                           false);
    Gtk::Window* created = window.get();
    // Both records are set before the host moves and the signal goes out, so a slot that updates
    // finds the workspace detached and does not mount the host back.
    editors_[mode] = std::move(window);
    detached_.insert(mode);
    release(mode);
    created->set_child(widget);
    addToApplication(*created);
    created->present();
    detachedChanged_.emit();
}

void WorkspaceWindows::dock(WorkspaceMode mode) {
    auto found = editors_.find(mode);
    if (found == editors_.end()) return;
    Gtk::Window& window = *found->second;
    const std::vector<Gtk::Window*> sheets = sheetsOver(window);
    if (!sheets.empty()) {
        // Text typed into a sheet is not thrown away: the sheet comes forward and the window stays.
        if (std::any_of(sheets.begin(), sheets.end(),
                        [](Gtk::Window* sheet) { return holdsTypedText(*sheet); })) {
            sheets.front()->present();
            sheets.front()->error_bell();
            return;
        }
        // Any other sheet is closed as its close request closes it (its Cancel), the topmost
        // first, asked for again after each close: a close may take other sheets with it.
        std::vector<Gtk::Window*> waiting = sheets;
        // With sheets A and B, A is struck from waiting and closed; if only B is left, it is
        // closed next and the loop ends. If A stays in front, it is no longer in waiting and the
        // loop breaks. Each round strikes one entry, so the loop cannot run forever.
        for (std::vector<Gtk::Window*> left = sheets; !left.empty(); left = sheetsOver(window)) {
            // Not one of those shown (a question that a close asks), or one that stayed after its close.
            auto top = std::find(waiting.begin(), waiting.end(), left.front());
            if (top == waiting.end()) break;
            waiting.erase(top);
            left.front()->close();
        }
        if (hasAttachedSheet(&window)) {
            // A sheet that goes on the next turn, or one that stays: it comes forward.
            sheetsLeft_.disconnect();
            sheetsLeft_ = Glib::signal_idle().connect([this, mode] {
                // The window is looked up again because it may have been docked before this idle
                // callback runs. Returning false makes the callback run once.
                Gtk::Window* editor = editorWindow(mode);
                if (!editor) return false;
                if (Gtk::Window* sheet = attachedSheet(editor))
                    sheet->present();
                else
                    putBack(mode);
                return false;
            });
            return;
        }
    }
    putBack(mode);
}

// Does nothing when the pop-out is already gone. The window is moved into a local, so it outlives
// its entry in editors_ and is deleted when this function returns.
void WorkspaceWindows::putBack(WorkspaceMode mode) {
    auto found = editors_.find(mode);
    if (found == editors_.end()) return;
    std::unique_ptr<Gtk::Window> window = std::move(found->second);
    window->unset_focus();
    // The host leaves before destroy(), which would otherwise take the window's child down with
    // it.
    window->unset_child();
    editors_.erase(found);
    window->destroy();
    // Cleared before setWorkspace(), whose change signal can run the slot's update(): that must
    // see the workspace as docked to mount it. The place() below then finds the host already there
    // and returns.
    detached_.erase(mode);
    library_.setWorkspace(mode);
    if (auto container = containers_.find(mode); container != containers_.end())
        place(mode, *container->second);
    detachedChanged_.emit();
    docked_.emit();
}

std::optional<WorkspaceMode> WorkspaceWindows::mode(const Gtk::Window* window) const {
    for (const auto& [mode, editor] : editors_) {
        if (editor.get() == window) return mode;
    }
    return std::nullopt;
}

bool WorkspaceWindows::isBrowser(const Gtk::Window* window) const {
    for (const auto& browser : browsers_) {
        if (browser.get() == window) return true;
    }
    return false;
}

Gtk::Window* WorkspaceWindows::editorWindow(WorkspaceMode mode) const {
    auto found = editors_.find(mode);
    return found == editors_.end() ? nullptr : found->second.get();
}

std::vector<Gtk::Window*> WorkspaceWindows::browsers() const {
    std::vector<Gtk::Window*> windows;
    for (const auto& browser : browsers_) windows.push_back(browser.get());
    return windows;
}

// For a pop-out the answer is false even when dock() has already put the workspace back, because
// the window's end is handled there and not by GTK.
bool WorkspaceWindows::windowShouldClose(Gtk::Window& window) {
    if (auto workspace = mode(&window)) {
        dock(*workspace);
        return false;
    }
    return true;
}

void WorkspaceWindows::openBrowser(const std::string& scope) {
    auto window = std::make_unique<Gtk::Window>();
    window->set_title("Glyphmere: Font Browser");
    window->set_default_size(520, 720);
    window->set_size_request(360, 360);
    window->set_child(*Gtk::make_managed<FontBrowserWindow>(browserLibrary(), scope));
    Gtk::Window* created = window.get();
    created->signal_close_request().connect(
        [this, created] {
            // Forget the window once GTK has finished with the close.
            Glib::signal_idle().connect_once([this, created] {
                std::erase_if(browsers_, [created](const auto& browser) { return browser.get() == created; });
            });
            // The window disappears at once, and true keeps GTK from destroying it, so browsers_
            // alone deletes it, in the idle callback and not inside the window's own signal.
            created->set_visible(false);
            return true;
        },
        false);
    // Moving the unique_ptr does not move the window, so created stays valid here and in the
    // handler above.
    browsers_.push_back(std::move(window));
    addToApplication(*created);
    created->present();
}

}  // namespace glyphmere
