#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class Defaults;
class StudioEditorSession;

// The inspector in a window of its own beside the main window: one panel at most, shown
// again instead of a second one, its size remembered across panels. A close by the user calls
// the last callback given to show() once; close() closes without calling it. GTK leaves the
// placement and stacking of windows to the window manager, so the panel is a transient
// window of the anchor and keeps no position. Main thread only.
class StudioFloatingInspector {
public:
    static constexpr const char* autosaveName = "GlyphmereSpacesInspector";
    static constexpr int defaultWidth = 350;
    static constexpr int defaultHeight = 650;
    static constexpr int minimumWidth = 290;
    static constexpr int minimumHeight = 360;

    // Sizes are kept in the defaults given (the standard ones when none).
    explicit StudioFloatingInspector(Defaults* defaults = nullptr);
    ~StudioFloatingInspector();
    StudioFloatingInspector(const StudioFloatingInspector&) = delete;
    StudioFloatingInspector& operator=(const StudioFloatingInspector&) = delete;

    // Opens the panel with the content made by makeContent (a managed widget), or presents
    // the existing panel unchanged; either way onClose replaces the stored callback.
    void show(const std::function<Gtk::Widget*()>& makeContent, const std::string& title = "Spaces Inspector",
              Gtk::Window* relativeTo = nullptr, std::function<void()> onClose = {});
    void close();
    bool isVisible() const;
    // The panel is closing; ignored while close() runs.
    void windowWillClose();

    Gtk::Window* panel() const { return panel_.get(); }
    bool closingProgrammatically() const { return closingProgrammatically_; }

private:
    void rememberSize();
    // Forgets the panel; it is destroyed on the next idle turn, outside its own handlers.
    void retirePanel();

    Defaults* defaults_;
    std::unique_ptr<Gtk::Window> panel_;
    std::function<void()> onUserClose_;
    bool closingProgrammatically_ = false;
    sigc::connection retire_;
    std::vector<std::unique_ptr<Gtk::Window>> retired_;
};

// The inspector content in the floating panel, made again whenever the session or the
// Library announces a change (after it took effect, once per main-loop turn).
class StudioFloatingInspectorHost : public Gtk::Box {
public:
    StudioFloatingInspectorHost(StudioEditorSession& session, sigc::signal<void()>& libraryChanged,
                                std::function<Gtk::Widget*()> content);
    ~StudioFloatingInspectorHost() override;

private:
    void scheduleRebuild();
    void rebuild();

    std::function<Gtk::Widget*()> content_;
    Gtk::Widget* child_ = nullptr;
    std::vector<sigc::connection> connections_;
    sigc::connection pending_;
};

}  // namespace glyphmere
