#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/TypeBoardToolbarRow.hpp"

namespace glyphmere {

class TypeBoardEditorModel;

// The board editor's toolbar row: the inspector layout menu, the canvas chips, the Canvas,
// Canvases and zoom menus (menu buttons over Gio menus whose actions live in the "row" group)
// and the Swap A/B button. update() draws what TypeBoardToolbarRow computes; the menus are
// made again only when their contents changed.
class TypeBoardEditorToolbar : public Gtk::Box {
public:
    explicit TypeBoardEditorToolbar(TypeBoardEditorModel& editor);
    ~TypeBoardEditorToolbar() override;

    void update();
    // The editor is seated on another typeboard: work its menus posted for the one before
    // expires.
    void reseat();
    const TypeBoardToolbarRow& row() const { return row_; }

    Gtk::MenuButton& layoutMenu() { return layout_; }
    Gtk::MenuButton& canvasMenu() { return canvas_; }
    Gtk::MenuButton& canvasesMenu() { return canvases_; }
    Gtk::MenuButton& zoomMenu() { return zoom_; }
    Gtk::Button& swapButton() { return swap_; }
    Gtk::Box& chips() { return chips_; }
    // The chip button of a canvas, or nullptr.
    Gtk::Button* chip(const std::string& canvasID) const;
    Glib::RefPtr<Gio::Menu> layoutModel() const { return layoutModel_; }
    Glib::RefPtr<Gio::Menu> canvasModel() const { return canvasModel_; }
    Glib::RefPtr<Gio::Menu> canvasesModel() const { return canvasesModel_; }
    Glib::RefPtr<Gio::Menu> zoomModel() const { return zoomModel_; }
    Glib::RefPtr<Gio::SimpleActionGroup> actions() const { return actions_; }
    // Runs a menu item's action by its name in the "row" group; false when it is absent or off.
    bool activate(const std::string& action);

private:
    // Runs the step on a later turn unless the row goes or is reseated first.
    void later(std::function<void()> run);
    void rebuildLayoutMenu();
    void rebuildChips();
    void rebuildCanvasMenu();
    void rebuildCanvasesMenu();
    void rebuildZoomMenu();
    // Replaces the actions listed in names with none; addAction lists each new one there.
    void dropActions(std::vector<std::string>& names);
    void addAction(std::vector<std::string>& names, const std::string& name, std::function<void()> run,
                   bool enabled = true);

    TypeBoardEditorModel& editor_;
    TypeBoardToolbarRow row_;
    bool drawn_ = false;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_;
    std::vector<std::string> layoutActions_, canvasActions_, canvasesActions_, zoomActions_;
    Gtk::MenuButton layout_;
    Gtk::Image layoutIcon_;
    Glib::RefPtr<Gio::Menu> layoutModel_;
    Gtk::ScrolledWindow chipScroller_;
    Gtk::Box chips_;
    std::vector<std::pair<std::string, Gtk::Button*>> chipButtons_;
    Gtk::MenuButton canvas_;
    Glib::RefPtr<Gio::Menu> canvasModel_;
    Gtk::MenuButton canvases_;
    Gtk::Label canvasesLabel_;
    Glib::RefPtr<Gio::Menu> canvasesModel_;
    Gtk::Button swap_;
    Gtk::MenuButton zoom_;
    Glib::RefPtr<Gio::Menu> zoomModel_;
    // Cleared when the row goes away or is reseated, so the work its menus posted does nothing
    // then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
