#pragma once
#include <gtkmm.h>

namespace glyphmere {

class AppServices;
class WorkspaceWindows;

// The main window's root: the Library window's root view over the services' Library, or,
// for services without one, a plain view that names the workspace the main window shows.
Gtk::Widget* makeMainWindowContent(AppServices& library, WorkspaceWindows& windows);

}  // namespace glyphmere
