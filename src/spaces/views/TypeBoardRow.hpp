#pragma once
#include <string>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/TypeBoardMenus.hpp"

namespace glyphmere {

class NestEditableName;
class TypeBoardEditorModel;

// The typeboard row at the top of the board editor: the project menu's slot, "/", the
// typeboard's name as an inline-renamable label, the Insert, Export and Board menus and the
// editor toolbar's slot. The menus are Gio menus over the editor's "board" actions; their
// inactive lines are disabled items. The row turns compact (closer spacing, a narrower name)
// when its full form does not fit its width. update() draws what TypeBoardMenus computes.
class TypeBoardRow : public Gtk::Box {
public:
    // rename: the inline rename's handler, answering whether the name was stored.
    TypeBoardRow(TypeBoardEditorModel& editor, std::function<bool(const std::string&)> rename);
    ~TypeBoardRow() override;

    void update();
    const TypeBoardMenus& menus() const { return menus_; }
    bool compact() const { return compact_; }

    Gtk::Box& projectMenuSlot() { return projectSlot_; }
    Gtk::Box& editorToolbarSlot() { return toolbarSlot_; }
    NestEditableName& nameLabel() { return *name_; }
    Gtk::MenuButton& insertMenu() { return insert_; }
    Gtk::MenuButton& exportMenu() { return export_; }
    Gtk::MenuButton& boardMenu() { return board_; }
    Glib::RefPtr<Gio::Menu> insertModel() const { return insertModel_; }
    Glib::RefPtr<Gio::Menu> exportModel() const { return exportModel_; }
    Glib::RefPtr<Gio::Menu> boardModel() const { return boardModel_; }

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void rebuildInsertMenu();
    void rebuildExportMenu();
    void rebuildBoardMenu();
    void setCompact(bool compact);
    int fullWidth() const;

    TypeBoardEditorModel& editor_;
    TypeBoardMenus menus_;
    bool drawn_ = false;
    bool compact_ = false;
    bool collapsedInset_ = false;
    Gtk::Box projectSlot_;
    Gtk::Label slash_;
    NestEditableName* name_ = nullptr;
    Gtk::Box spacer_;
    Gtk::MenuButton insert_;
    Gtk::MenuButton export_;
    Gtk::MenuButton board_;
    Gtk::Box toolbarSlot_;
    Glib::RefPtr<Gio::Menu> insertModel_;
    Glib::RefPtr<Gio::Menu> exportModel_;
    Glib::RefPtr<Gio::Menu> boardModel_;
    sigc::connection pendingCompact_;
};

}  // namespace glyphmere
