#pragma once
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/document/VuveZirProject.hpp"

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The character browser column: header with the selection button, the filter and its
// count, the hidden-selection note, the jump field and its message, the selection bar and
// a lazily built grid of the visible characters. Everything it shows and does goes
// through the session and VuveZirCharacterBrowser.
class VuveZirCharacterBrowserView : public Gtk::Box {
public:
    explicit VuveZirCharacterBrowserView(VuveZirWorkspaceRoot& root);
    ~VuveZirCharacterBrowserView() override;

    // The project and the column's width (its padding included).
    void sync(const VuveZirProject& project, double columnWidth);

    Gtk::Button& selectionButton() { return selectButton_; }
    Gtk::DropDown& filter() { return filter_; }
    Gtk::Label& count() { return count_; }
    Gtk::Label& hiddenNote() { return hidden_; }
    Gtk::Entry& jumpField() { return jump_; }
    Gtk::Label& jumpMessage() { return jumpMessage_; }
    Gtk::Box& selectionBar() { return selectionBar_; }
    Gtk::Button& selectDrawnButton() { return selectDrawn_; }
    Gtk::Button& clearButton() { return clear_; }
    Gtk::Label& emptyLine() { return emptyLine_; }
    Gtk::GridView& grid() { return grid_; }
    Gtk::ScrolledWindow& scroller() { return scroller_; }
    const std::vector<std::string>& visible() const { return visible_; }
    int columns() const { return columns_; }
    // The built cell of a character, or null while it is scrolled away.
    Gtk::Button* cell(const std::string& character) const;
    // Brings the selected character's row to the centre, when it is shown.
    void centreSelection();

private:
    // A click on the cell of the character (as the cell's button does).
    void press(const std::string& character);

    void bindCell(Gtk::Button& button, const std::string& character);
    void styleSheet();

    VuveZirWorkspaceRoot& root_;
    std::optional<VuveZirProject> project_;
    Gtk::Box header_, filterRow_, selectionBar_;
    Gtk::Label title_, count_, hidden_, jumpMessage_, selectedCount_, emptyLine_;
    Gtk::Button selectButton_, selectDrawn_, clear_;
    Gtk::DropDown filter_;
    Gtk::Entry jump_;
    Gtk::ScrolledWindow scroller_;
    Gtk::GridView grid_;
    Glib::RefPtr<Gtk::StringList> items_;
    Glib::RefPtr<Gtk::CssProvider> css_;
    std::string cssText_;
    std::vector<std::string> visible_;
    int columns_ = 0;
    bool updating_ = false;
    std::vector<std::pair<Gtk::Button*, std::string>> bound_;
    sigc::connection centre_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
