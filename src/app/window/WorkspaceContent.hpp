#pragma once
#include <gtkmm.h>

namespace glyphmere {

class AppServices;
class WorkspaceWindows;

// The main window's workspace area: the Library's view, or the slot of the Spaces or
// Dizivadevu Vodazi editor, following the workspace the main window shows.
class WorkspaceContent : public Gtk::Stack {
public:
    WorkspaceContent(AppServices& library, WorkspaceWindows& windows, Gtk::Widget& libraryView);
    ~WorkspaceContent() override;

private:
    void update();
    AppServices& library_;
    sigc::connection connection_;
};

}  // namespace glyphmere
