#pragma once
#include <gtkmm.h>

namespace glyphmere {

class AppServices;
class WorkspaceWindows;

// The main window's root: the Library window's root view takes this place; until it
// exists, a plain view names the workspace the main window shows.
Gtk::Widget* makeMainWindowContent(AppServices& library, WorkspaceWindows& windows);

}  // namespace glyphmere
