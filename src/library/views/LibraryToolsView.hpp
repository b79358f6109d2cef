#pragma once
#include <optional>
#include <string>

#include <gtkmm.h>

#include "library/tools/LibraryToolsRules.hpp"
#include "library/views/LibrarySheet.hpp"

namespace glyphmere {

class Library;

// The Library tools sheet: the current tool's title, the "Library task" menu of the seven
// tools, "Done" (and Escape), and the tool itself, built afresh on every change of
// Library::toolsTab(). Commands open it on a tool through Library::openTools(); closing it
// clears Library::showTools().
class LibraryToolsView : public LibrarySheet {
public:
    LibraryToolsView(Library& library, Gtk::Window* parent);
    ~LibraryToolsView() override;

    // The tool shown, the hosted view and the size the sheet was given.
    const std::string& shownTool() const { return shown_; }
    Gtk::Widget* hostedTool() const { return tool_; }
    LibraryToolsRules::Size sheetSize() const { return size_; }
    Gtk::MenuButton& toolMenu() { return menu_; }
    // Chooses a tool as the sheet's menu does.
    void choose(const std::string& identifier);

    // The size of the monitor the sheet is shown on (its geometry: GTK gives no work area);
    // none when there is no display or monitor.
    static std::optional<LibraryToolsRules::Size> screenSize(Gtk::Window* window);

private:
    void rebuild();

    Library& library_;
    Gtk::Window* parent_;
    std::string shown_;
    LibraryToolsRules::Size size_;
    sigc::connection changed_;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_ = Gio::SimpleActionGroup::create();
    Glib::RefPtr<Gio::SimpleAction> select_;

    Gtk::Box stack_{Gtk::Orientation::VERTICAL, 14};
    Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 10};
    Gtk::Label title_;
    Gtk::MenuButton menu_;
    Gtk::Button done_{"Done"};
    Gtk::ScrolledWindow host_;
    Gtk::Widget* tool_ = nullptr;
};

}  // namespace glyphmere
