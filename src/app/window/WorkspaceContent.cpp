/*
 * Holds the Library view and the two editor slots as stack pages named by their workspace's raw
 * name, and switches pages whenever the services report a change.
 */
#include "app/window/WorkspaceContent.hpp"

#include "app/shell/AppServices.hpp"
#include "app/window/WorkspaceWindows.hpp"

namespace glyphmere {

WorkspaceContent::WorkspaceContent(AppServices& library, WorkspaceWindows& windows, Gtk::Widget& libraryView)
    : library_(library) {
    set_hexpand(true);
    set_vexpand(true);
    add(libraryView, std::string(rawName(WorkspaceMode::library)));
    for (WorkspaceMode mode : {WorkspaceMode::spaces, WorkspaceMode::vuveZir}) {
        add(*windows.makeEditorSlot(mode), std::string(rawName(mode)));
    }
    // The signal tells only of later changes, so the first page is chosen here, after the pages
    // exist.
    update();
    connection_ = library_.signalChanged().connect([this] { update(); });
}

WorkspaceContent::~WorkspaceContent() {
    connection_.disconnect();
}

void WorkspaceContent::update() {
    set_visible_child(std::string(rawName(library_.workspace())));
}

}  // namespace glyphmere
