#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "platform/TypeRole.hpp"

namespace glyphmere {

class StudioNumericRow;
class TypeBoardEditorModel;

// "Font features & pairing": the pairing menu on a template canvas, the variation axis rows of
// the edited style's face and one dropdown per feature tag. Built afresh after every change;
// choosing a pairing role hands the role to onPairing.
class StudioFeaturesPanelView : public Gtk::Box {
public:
    StudioFeaturesPanelView(TypeBoardEditorModel& editor, std::function<void(TypeRole)> onPairing);

    // The pairing menu, or nullptr on an imported canvas.
    Gtk::MenuButton* pairingMenu() { return pairing_; }
    // The menu's item of a role, or nullptr.
    Gtk::Button* pairingItem(TypeRole role) const;
    const std::vector<StudioNumericRow*>& axisRows() const { return axes_; }
    // The dropdown of a feature tag, or nullptr.
    Gtk::DropDown* feature(const std::string& tag) const;

private:
    Gtk::MenuButton* pairing_ = nullptr;
    std::vector<std::pair<TypeRole, Gtk::Button*>> items_;
    std::vector<StudioNumericRow*> axes_;
    std::map<std::string, Gtk::DropDown*> features_;
};

}  // namespace glyphmere
