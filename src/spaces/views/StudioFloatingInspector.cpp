/*
 * Keeps a single inspector window and the content host that goes in it. show() creates or presents
 * the window, and both ways of closing save its size and move it to a list that an idle callback
 * empties, so that a window is not destroyed inside its own close handler. The host listens to the
 * session and the library and replaces its child on an idle turn. All idle and signal handlers
 * capture this, so the destructors disconnect them.
 */
#include "spaces/views/StudioFloatingInspector.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/Defaults.hpp"
#include "spaces/editor/StudioEditorSession.hpp"

namespace glyphmere {
namespace {

// The saved {"width", "height"} under the autosave name, or the default size.
std::pair<int, int> savedSize(const Defaults& defaults) {
    std::pair<int, int> size{StudioFloatingInspector::defaultWidth, StudioFloatingInspector::defaultHeight};
    const std::optional<nlohmann::json> saved = defaults.value(StudioFloatingInspector::autosaveName);
    if (!saved || !saved->is_object()) return size;
    // Each dimension is read by itself: a missing or non-integer one keeps its default. The clamp
    // is done in long long before narrowing to int, so a saved width of 100 becomes 290 and one of
    // 5000000 becomes 100000.
    const auto read = [&](const char* key, int& into, int minimum) {
        const auto found = saved->find(key);
        if (found != saved->end() && found->is_number_integer()) {
            const auto value = found->get<long long>();
            into = static_cast<int>(std::clamp<long long>(value, minimum, 100000));
        }
    };
    read("width", size.first, StudioFloatingInspector::minimumWidth);
    read("height", size.second, StudioFloatingInspector::minimumHeight);
    return size;
}

}  // namespace

StudioFloatingInspector::StudioFloatingInspector(Defaults* defaults)
    : defaults_(defaults ? defaults : &Defaults::standard()) {}

// The order matters: close() may queue the idle callback, which must then be disconnected, and the
// windows it would have freed are freed here.
StudioFloatingInspector::~StudioFloatingInspector() {
    close();
    retire_.disconnect();
    retired_.clear();
}

void StudioFloatingInspector::show(const std::function<Gtk::Widget*()>& makeContent, const std::string& title,
                                   Gtk::Window* relativeTo, std::function<void()> onClose) {
    // Replaced even when a panel is already open; the other arguments are ignored in that case.
    onUserClose_ = std::move(onClose);
    if (panel_) {
        panel_->present();
        return;
    }
    auto panel = std::make_unique<Gtk::Window>();
    panel->set_title(title);
    // GTK hides the window on close instead of destroying it, so its lifetime stays with the
    // unique_ptr.
    panel->set_hide_on_close(true);
    panel->set_resizable(true);
    panel->set_size_request(minimumWidth, minimumHeight);
    const auto [width, height] = savedSize(*defaults_);
    panel->set_default_size(width, height);
    if (relativeTo) panel->set_transient_for(*relativeTo);
    if (Gtk::Widget* content = makeContent ? makeContent() : nullptr) panel->set_child(*content);
    // Connected ahead of the default handler. Returning false lets GTK go on and hide the window,
    // which still exists then because it was only moved to retired_.
    panel->signal_close_request().connect(
        [this] {
            windowWillClose();
            return false;
        },
        false);
    // Stored once the window is complete, so an exception from makeContent leaves no half-built
    // panel behind.
    panel_ = std::move(panel);
    panel_->present();
}

void StudioFloatingInspector::close() {
    if (!panel_) return;
    // panel_->close() emits the close request at once; with the flag set, windowWillClose()
    // ignores it, and the panel is neither retired twice nor reported as closed by the user.
    closingProgrammatically_ = true;
    rememberSize();
    panel_->close();
    retirePanel();
    onUserClose_ = nullptr;
    closingProgrammatically_ = false;
}

bool StudioFloatingInspector::isVisible() const {
    return panel_ && panel_->get_visible();
}

void StudioFloatingInspector::windowWillClose() {
    if (closingProgrammatically_ || !panel_) return;
    rememberSize();
    retirePanel();
    // The callback is taken out before it is called, after the panel is gone from panel_. It may
    // therefore call show() and store a new callback, or call close(), which then finds nothing to
    // do.
    std::function<void()> callback = std::exchange(onUserClose_, nullptr);
    if (callback) callback();
}

void StudioFloatingInspector::rememberSize() {
    int width = panel_->get_width();
    int height = panel_->get_height();
    // A window that has not been laid out reports 0, so the default size stands in for both
    // dimensions. If that is not positive either, nothing is saved.
    if (width <= 0 || height <= 0) panel_->get_default_size(width, height);
    if (width <= 0 || height <= 0) return;
    try {
        defaults_->set(autosaveName, nlohmann::json{{"width", width}, {"height", height}});
    } catch (const std::exception&) {
        // The size is a convenience: an unwritable defaults file keeps the last saved one.
    }
}

void StudioFloatingInspector::retirePanel() {
    retired_.push_back(std::move(panel_));
    // One queued callback frees all panels retired before it runs.
    if (!retire_.connected())
        retire_ = Glib::signal_idle().connect([this] {
            retired_.clear();
            return false;
        });
}

StudioFloatingInspectorHost::StudioFloatingInspectorHost(StudioEditorSession& session,
                                                         sigc::signal<void()>& libraryChanged,
                                                         std::function<Gtk::Widget*()> content)
    : Gtk::Box(Gtk::Orientation::VERTICAL), content_(std::move(content)) {
    set_hexpand(true);
    set_vexpand(true);
    // The initial rebuild() below runs directly, so the host has its content as soon as it is
    // constructed.
    connections_.push_back(session.signalDidChange().connect([this] { scheduleRebuild(); }));
    connections_.push_back(libraryChanged.connect([this] { scheduleRebuild(); }));
    rebuild();
}

StudioFloatingInspectorHost::~StudioFloatingInspectorHost() {
    pending_.disconnect();
    for (sigc::connection& connection : connections_) connection.disconnect();
}

void StudioFloatingInspectorHost::scheduleRebuild() {
    // Several announcements in one turn give one rebuild. Waiting for idle also keeps a widget in
    // the content from being removed while its own handler is still running.
    if (pending_.connected()) return;
    pending_ = Glib::signal_idle().connect([this] {
        rebuild();
        return false;
    });
}

void StudioFloatingInspectorHost::rebuild() {
    // Removing a managed child lets go of it, so the content function has to return a new widget
    // each time; a null result leaves the host empty.
    if (child_) remove(*child_);
    child_ = content_ ? content_() : nullptr;
    if (child_) append(*child_);
}

}  // namespace glyphmere
