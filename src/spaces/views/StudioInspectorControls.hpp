#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

#include "spaces/inspector/StudioHexColor.hpp"
#include "spaces/inspector/StudioTypeNumber.hpp"

namespace glyphmere {

namespace StudioInspectorStyle {

// Installs the inspector's style sheet on the default display once.
void install();
// A label in the caption style; secondary dims it, semibold weights it.
Gtk::Label* caption(const std::string& text, bool secondary = true, bool semibold = false);
// The Adwaita image of a symbol name at a pixel size.
Gtk::Image* symbol(const std::string& name, int size);

// While one lives, fields do not commit on losing the focus: the inspector rebuilds its
// panels after a change from elsewhere, and a draft must not overwrite that change.
class CommitSuspension {
public:
    CommitSuspension();
    ~CommitSuspension();
    CommitSuspension(const CommitSuspension&) = delete;
    CommitSuspension& operator=(const CommitSuspension&) = delete;
    static bool active();
};

// Tab and Shift+Tab in a field go on to the next or previous control of its window in reading
// order (a field, a section's title, a menu, a toggle, a colour well), past the steppers of
// number fields, which Up and Down in the field stand for. False when no other control takes
// the focus.
bool focusNeighbourControl(Gtk::Widget& field, bool backward);

// A press in the area on what does not take the keyboard (the board behind the canvases, the
// margins of the inspector) takes it from the text field that has it, so that the field
// commits as it does when any other control is clicked. A press on a button leaves it.
void releaseFieldOnBlankPress(Gtk::Widget& area);

}  // namespace StudioInspectorStyle

// A labelled colour well (no alpha) beside a hex field, with the red error line under them,
// bound to one stored six-digit colour.
class StudioHexColorPicker : public Gtk::Box {
public:
    StudioHexColorPicker(const std::string& title, StudioBinding<std::string> hex);

    // The bound colour again, as after a change from elsewhere.
    void refresh();
    Gtk::Entry& entry() { return entry_; }
    Gtk::ColorButton& well() { return well_; }
    Gtk::Label& errorLine() { return error_; }
    const StudioHexColorField& field() const { return field_; }

private:
    void showDraft();
    void commit();

    StudioHexColorField field_;
    Gtk::Box row_;
    Gtk::Label title_;
    Gtk::Box spacer_;
    Gtk::ColorButton well_;
    Gtk::Entry entry_;
    Gtk::Label error_;
    bool updating_ = false;
};

// The number field: its title as a menu of presets (and "Automatic"), then the entry row with
// the icon, the field (Up and Down step, Escape restores), the unit and a stepper.
class StudioTypeNumberControl : public Gtk::Box {
public:
    explicit StudioTypeNumberControl(StudioTypeNumber number);

    void refresh();
    StudioTypeNumber& number() { return number_; }
    Gtk::MenuButton& menu() { return menu_; }
    Gtk::Entry& entry() { return entry_; }
    Gtk::Button& stepUp() { return up_; }
    Gtk::Button& stepDown() { return down_; }
    // The menu's entries, "Automatic" first when offered.
    const std::vector<Gtk::Button*>& menuItems() const { return items_; }
    // A key press in the field; true when it was used.
    bool keyPressed(guint keyval);

private:
    void showDraft();

    StudioTypeNumber number_;
    Gtk::MenuButton menu_;
    Gtk::Popover popover_;
    std::vector<Gtk::Button*> items_;
    Gtk::Box row_;
    Gtk::Entry entry_;
    Gtk::Label unit_;
    Gtk::Box stepper_;
    Gtk::Button up_;
    Gtk::Button down_;
    bool updating_ = false;
    // The value and text the last refresh showed.
    struct Shown {
        double value;
        std::string draft;
    };
    std::optional<Shown> shown_;
};

// An icon button with a selected state, for toggles and rows of choices.
class StudioInspectorIcon : public Gtk::Button {
public:
    StudioInspectorIcon(const std::string& title, const std::string& icon, bool selected,
                        std::function<void()> action);
    bool selected() const { return selected_; }
    void setSelected(bool selected);

private:
    bool selected_ = false;
};

// A segmented picker: linked toggle buttons, one per option, exactly one active.
class StudioSegmentedPicker : public Gtk::Box {
public:
    StudioSegmentedPicker(const std::string& label, const std::vector<std::string>& options,
                          const std::string& selection, std::function<void(const std::string&)> onChange);
    void select(const std::string& option);
    Gtk::ToggleButton* segment(const std::string& option) const;

private:
    std::vector<std::pair<std::string, Gtk::ToggleButton*>> segments_;
    std::function<void(const std::string&)> onChange_;
    bool updating_ = false;
};

}  // namespace glyphmere
