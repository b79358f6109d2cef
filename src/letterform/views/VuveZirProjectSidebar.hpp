#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtkmm.h>

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The Dizivadevu Vodazi's project list, shown in the workspace sidebar below its header:
// the title with the new-project button, the practice examples entry, one row per project
// (choosing one selects it; its menu asks to delete it), the deleted projects to restore
// and the footer. Follows the store in place.
class VuveZirProjectSidebar : public Gtk::Box {
public:
    VuveZirProjectSidebar(VuveZirWorkspaceRoot& root, std::function<std::size_t()> familyCount);
    ~VuveZirProjectSidebar() override;

    void sync();
    Gtk::Button& newProjectButton() { return add_; }
    Gtk::Button& examplesButton() { return examples_; }
    Gtk::MenuButton& deletedMenu() { return deleted_; }
    // The project rows, in stored order, and the restore entries, newest first.
    const std::vector<Gtk::Button*>& rows() const { return rows_; }
    const std::vector<Gtk::Button*>& restoreEntries() const { return restores_; }
    Gtk::Label& familiesLine() { return families_; }

private:
    // Opens the row's menu entry "Delete project…" as a click on it would.
    void requestDelete(std::size_t row);

    void rebuildRows();
    void rebuildDeleted();

    VuveZirWorkspaceRoot& root_;
    std::function<std::size_t()> familyCount_;
    Gtk::Box titleRow_;
    Gtk::Label title_, subtitle_;
    Gtk::Button add_;
    Gtk::Button examples_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box list_;
    Gtk::MenuButton deleted_;
    Gtk::Popover deletedPopover_;
    Gtk::Box deletedList_;
    Gtk::Label footer_, families_;
    std::vector<Gtk::Button*> rows_;
    std::vector<std::string> rowIDs_;
    std::vector<Gtk::Button*> restores_;
    std::vector<std::unique_ptr<Gtk::Popover>> rowMenus_;
    std::string shownRows_;
    bool rebuildPending_ = false;
    sigc::connection rebuild_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
