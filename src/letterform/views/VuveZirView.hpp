#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/views/VuveZirProjectSidebar.hpp"
#include "letterform/views/VuveZirProjectWorkspace.hpp"
#include "letterform/workspace/VuveZirWorkspaceRoot.hpp"

namespace glyphmere {

class Defaults;
class VuveZirStore;
class VuveZirEditorSession;

// The root view of the Dizivadevu Vodazi workspace: the selected project's workspace, or
// the host's toolbar above the empty state; the project list the host puts into its
// sidebar; the alerts and sheets the workspace's flags and requests present; and the
// window-wide keys for glyph navigation and the editor mode, caught in the capture phase
// of the window it is in.
class VuveZirView : public Gtk::Box {
public:
    VuveZirView(VuveZirStore& store, VuveZirEditorSession& session, Gtk::Widget& editorToolbar,
                std::function<bool()> sidebarCollapsed, std::function<std::size_t()> familyCount,
                Defaults& defaults);
    ~VuveZirView() override;

    VuveZirWorkspaceRoot& root() { return root_; }
    VuveZirWorkspaceController& controller() { return root_.controller(); }
    VuveZirProjectSidebar& projectSidebar() { return sidebar_; }
    VuveZirProjectWorkspace& projectWorkspace() { return workspace_; }
    Gtk::Box& emptyState() { return empty_; }
    Gtk::Label& emptyTitle() { return emptyTitle_; }
    Gtk::Label& emptyText() { return emptyText_; }
    Gtk::Button& importButton() { return import_; }
    Gtk::Button& blankButton() { return blank_; }
    // The library or the shared sidebar flag changed.
    void refresh();

    // The presented sheet or alert, or null.
    Gtk::Window* sheet(VuveZirPresentation which) const;
    Gtk::MessageDialog* clearAlert() const { return clearAlert_.get(); }
    Gtk::MessageDialog* deleteAlert() const { return deleteAlert_.get(); }
    Gtk::MessageDialog* exportAlert() const { return exportAlert_.get(); }
    // The window the key monitor sits on, and its handling of one key press.
    Gtk::Window* monitoredWindow() const { return monitorWindow_; }

private:
    bool handleKey(guint keyval, guint keycode, Gdk::ModifierType state);

    void sync();
    void syncPresentation();
    std::unique_ptr<Gtk::Window> buildSheet(VuveZirPresentation which);
    void presentAlerts();
    void presentExportReview();
    void runPanel(const VuveZirExportPanel& panel, VuveZirExportPanels::Reply reply);
    void installMonitor();
    void removeMonitor();
    Gtk::Window* parentWindow() const;

    VuveZirStore& store_;
    VuveZirEditorSession& session_;
    Gtk::Widget& toolbar_;
    std::function<bool()> sidebarCollapsed_;
    VuveZirWorkspaceRoot root_;
    VuveZirProjectSidebar sidebar_;
    VuveZirProjectWorkspace workspace_;
    Gtk::Box emptyColumn_;
    Gtk::Box emptyToolbar_;
    Gtk::Box empty_;
    Gtk::Image emptyIcon_;
    Gtk::Label emptyTitle_, emptyText_;
    Gtk::Box emptyButtons_;
    Gtk::Button import_, blank_;
    std::array<std::unique_ptr<Gtk::Window>, 9> sheets_;
    std::unique_ptr<Gtk::MessageDialog> clearAlert_, deleteAlert_, exportAlert_;
    Glib::RefPtr<Gtk::EventControllerKey> keys_;
    Gtk::Window* monitorWindow_ = nullptr;
    sigc::connection monitorWindowGone_;
    bool presenting_ = false;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
