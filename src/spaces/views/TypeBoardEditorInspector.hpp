#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

#include "spaces/document/TypeBoard.hpp"
#include "spaces/document/TypeRole.hpp"

namespace glyphmere {

class StudioSegmentedPicker;
class TypeBoardEditorModel;
struct StudioRoleChip;

// The board editor's inspector pane over its editor model: the canvas name, the tab switch
// and, rebuilt after a change of the editing session (shown in place when only its numbers
// change), the import notes, the selection header with the scope popover and the role chips,
// and the panels of each tab. A panel maker left empty keeps its slot empty. The open state
// of its groups lasts as long as the pane. Main thread only.
class TypeBoardEditorInspector : public Gtk::Box {
public:
    // Makers of the panels other views provide; each returns a managed widget or nullptr.
    struct Panels {
        std::function<Gtk::Widget*()> shapeAppearance;
        std::function<Gtk::Widget*()> artworkAppearance;
        std::function<Gtk::Widget*()> characterPanel;
        std::function<Gtk::Widget*()> paragraphPanel;
        std::function<Gtk::Widget*()> featuresPanel;
        std::function<Gtk::Widget*()> proofingPanel;
        std::function<Gtk::Widget*()> layoutSections;
        std::function<Gtk::Widget*()> canvasAlignmentPanel;
        std::function<Gtk::Widget*()> canvasColorsPanel;
    };

    explicit TypeBoardEditorInspector(TypeBoardEditorModel& editor, Panels panels = {});
    ~TypeBoardEditorInspector() override;

    // Builds the content again at once (it is otherwise rebuilt on the next idle turn).
    void rebuild();
    Gtk::Entry& canvasNameField() { return name_; }
    Gtk::Box& content() { return content_; }
    // The scope popover while the pane shows one, else nullptr.
    Gtk::Popover* scopePopover() const { return scope_; }
    Gtk::MenuButton* scopeButton() const { return scopeButton_; }
    // The chip of a role by its stored name, or nullptr.
    Gtk::Button* chip(const std::string& role) const;
    // The drag source of a role's chip, or an empty pointer.
    Glib::RefPtr<Gtk::DragSource> chipDrag(const std::string& role) const;
    StudioSegmentedPicker& tabSwitch() { return *tabs_; }
    // Keeps a popover on the pane across rebuilds: placed on each allocation (after
    // beforePresent, which may point it elsewhere) and unparented with the pane.
    void attachPopover(Gtk::Popover& popover, std::function<void()> beforePresent = {});
    void detachPopover(Gtk::Popover& popover);
    // Emitted as the pane is destroyed, before its popovers are let go.
    sigc::signal<void()>& signalGone() { return gone_; }
    // The editor model was seated on another typeboard: the pane shows it as a new pane would
    // (its groups closed, scrolled to the top), keeping the widgets built when the typeboard
    // differs from the one they were built for only in its ids and name.
    void reseated();

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    void scheduleRebuild();
    // Rebuilds after each change of the model's session (a pane not re-seated keeps the one it
    // was made with).
    void followSession();
    // After a change only the number fields and the chips' counts show: shows it in the
    // widgets built, keeping the keyboard where it is. False when the content must be built.
    bool updateInPlace();
    void syncFrame();
    void commitName();
    // A collapsible group whose content is made when it is first open.
    Gtk::Widget* group(const std::string& title, std::function<Gtk::Widget*()> content);
    Gtk::Widget* importNotes();
    Gtk::Widget* selectionHeader(bool imported);
    Gtk::Widget* scopeInfoButton();
    Gtk::Widget* roleMenu();
    Gtk::Widget* roleChips();
    Gtk::Widget* roleChip(const StudioRoleChip& chip);
    // The role's chip as the typeboard shown now has it.
    std::optional<StudioRoleChip> shownChip(const std::string& title) const;
    Gtk::Widget* typographyTab();
    Gtk::Widget* slot(const std::function<Gtk::Widget*()>& maker);

    TypeBoardEditorModel& editor_;
    Panels panels_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box column_;
    Gtk::Box nameRow_;
    Gtk::Entry name_;
    StudioSegmentedPicker* tabs_ = nullptr;
    Gtk::Box content_;
    std::map<std::string, bool> expanded_;
    std::map<std::string, Gtk::Button*> chips_;
    std::map<std::string, Gtk::Label*> chipStatus_;
    std::map<std::string, std::string> chipLabels_;  // the accessible labels the chips were given
    std::map<std::string, Glib::RefPtr<Gtk::DragSource>> drags_;
    Gtk::Popover* scope_ = nullptr;
    Gtk::MenuButton* scopeButton_ = nullptr;
    bool updating_ = false;
    bool pressed_ = false;
    bool rebuildAfterPress_ = false;
    // What the content was last built from; a change of the font picker's state alone leaves it.
    struct Built {
        TypeBoard board;
        TypeRole role = TypeRole::display;
        std::optional<std::string> selectedTextID;
        std::optional<std::string> selectedSection;
        std::string inspectorTab;
    };
    std::optional<Built> built_;
    std::vector<std::pair<Gtk::Popover*, std::function<void()>>> popovers_;
    sigc::signal<void()> gone_;
    std::vector<sigc::connection> connections_;
    sigc::connection session_;
    sigc::connection pending_;
    sigc::connection reopen_;
};

}  // namespace glyphmere
