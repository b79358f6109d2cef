#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class TypeBoardEditorModel;

// The typography summary of the board editor as a popover: the header with the counts and
// "Done", one checkbox per canvas, the detail level, the summary text, "Copy", "Web cost…",
// the "Collection" and "Export selected canvases" menus and the note. update() draws the
// editor's state again; the collection entries run the editor's "board" actions.
class TypographySummaryPopover : public Gtk::Popover {
public:
    explicit TypographySummaryPopover(TypeBoardEditorModel& editor);
    ~TypographySummaryPopover() override;

    void update();

    Gtk::Label& header() { return header_; }
    Gtk::Label& summaryText() { return text_; }
    Gtk::Button& copyButton() { return copy_; }
    Gtk::Button& webCostButton() { return webCost_; }
    Gtk::Button& doneButton() { return done_; }
    Gtk::MenuButton& exportMenu() { return export_; }
    Glib::RefPtr<Gio::Menu> exportModel() const { return exportModel_; }
    // The canvas checkboxes in board order, with their canvas ids.
    const std::vector<std::pair<std::string, Gtk::CheckButton*>>& canvasBoxes() const { return boxes_; }
    Gtk::ToggleButton* detailButton(std::size_t index) const;
    // Runs an entry of "Export selected canvases" by its action name ("plain-text", …).
    bool activateExport(const std::string& action);

private:
    void rebuildCanvasBoxes();
    void rebuildExportMenu();

    TypeBoardEditorModel& editor_;
    bool updating_ = false;
    Gtk::Box column_;
    Gtk::Label header_;
    Gtk::Button done_;
    Gtk::FlowBox boxRow_;
    Gtk::ScrolledWindow boxScroller_;
    std::vector<std::pair<std::string, Gtk::CheckButton*>> boxes_;
    std::vector<Gtk::ToggleButton*> details_;
    Gtk::ScrolledWindow textScroller_;
    Gtk::Label text_;
    Gtk::Button copy_;
    Gtk::Button webCost_;
    Gtk::MenuButton collection_;
    Gtk::MenuButton export_;
    Glib::RefPtr<Gio::Menu> exportModel_;
    std::size_t exportCount_ = 0;
    Glib::RefPtr<Gio::SimpleActionGroup> actions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
