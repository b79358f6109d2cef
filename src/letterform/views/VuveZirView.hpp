#pragma once
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/workspace/VuveZirWorkspaceController.hpp"

namespace glyphmere {

class VuveZirStore;
class VuveZirEditorSession;

// The Dizivadevu Vodazi workspace's view: the editor controls handed in by the window,
// the projects of the store (choosing one selects it) and the selected project's
// characters while the session shows them in focus mode.
class VuveZirView : public Gtk::Box {
public:
    VuveZirView(VuveZirStore& store, VuveZirEditorSession& session, Gtk::Widget& editorToolbar);
    ~VuveZirView() override;

    Gtk::ListBox& projects() { return projects_; }
    Gtk::Label& characters() { return characters_; }
    VuveZirWorkspaceController& controller() { return controller_; }

private:
    void rebuild();
    void sync();

    VuveZirStore& store_;
    VuveZirEditorSession& session_;
    VuveZirWorkspaceController controller_;
    Gtk::Box header_;
    Gtk::Label title_;
    Gtk::ScrolledWindow scroller_;
    Gtk::ListBox projects_;
    Gtk::Label empty_;
    Gtk::Label characters_;
    Gtk::Label focusSummary_;
    std::vector<std::string> ids_;
    bool updating_ = false;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
