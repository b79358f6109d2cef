#pragma once
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

#include "platform/TypeRole.hpp"

namespace glyphmere {

class CanvasNativeView;
class TypeBoardEditorModel;

// The Arrangement tab's section list: the "Add section" menu, the strip of the current canvas's
// sections (a canvas view of one 42-point row per section, laid out for the list's width, that
// selects and reorders by dragging) beside a column of remove buttons, and the help text.
// Built afresh after every change.
class StudioSectionListView : public Gtk::Box {
public:
    explicit StudioSectionListView(TypeBoardEditorModel& editor);
    ~StudioSectionListView() override;

    CanvasNativeView& strip() { return *strip_; }
    Gtk::MenuButton& addMenu() { return add_; }
    // The menu's button of a role, and "Restore removed sections" (nullptr when not offered).
    Gtk::Button* addItem(TypeRole role) const;
    Gtk::Button* restoreItem() const { return restore_; }
    // The remove button of a section, or nullptr.
    Gtk::Button* removeButton(const std::string& sectionID) const;
    Gtk::Label& help() { return help_; }

private:
    void layOut(int width);
    static bool dark();

    TypeBoardEditorModel& editor_;
    Gtk::Box header_;
    Gtk::MenuButton add_;
    Gtk::Overlay overlay_;
    CanvasNativeView* strip_ = nullptr;
    Gtk::Box removeColumn_;
    Gtk::Label help_;
    std::vector<std::pair<TypeRole, Gtk::Button*>> items_;
    Gtk::Button* restore_ = nullptr;
    std::vector<std::pair<std::string, Gtk::Button*>> removes_;
    int laidOutWidth_ = 0;
    bool laidOutDark_ = false;
    sigc::connection appearance_;
    sigc::connection relayout_;
    sigc::connection widthWatch_;
};

}  // namespace glyphmere
