#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/views/VuveZirCharacterBrowserView.hpp"
#include "letterform/views/VuveZirGlyphEditorView.hpp"
#include "letterform/views/VuveZirPreviewCanvas.hpp"
#include "letterform/views/VuveZirProofStripView.hpp"
#include "letterform/views/VuveZirResizeHandle.hpp"
#include "letterform/workspace/VuveZirWorkspaceLayout.hpp"

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The working area below the project header: the proof strip across the top, then the
// character browser beside the glyph editor in a scroller, sized from the space it is
// given (compact below 1200 points, browser width max(W − 644, 152) up to the stored
// width).
class VuveZirWorkingArea : public Gtk::Widget {
public:
    explicit VuveZirWorkingArea(VuveZirWorkspaceRoot& root);
    ~VuveZirWorkingArea() override;

    void sync();
    const VuveZirWorkspaceLayout::WorkingArea& layout() const { return layout_; }
    VuveZirProofStripView& proofStrip() { return proof_; }
    VuveZirResizeHandle& proofHandle() { return proofDivider_; }
    Gtk::Box& browser() { return browser_; }
    VuveZirCharacterBrowserView& characterBrowser() { return browserView_; }
    VuveZirResizeHandle& browserHandle() { return browserHandle_; }
    Gtk::Separator& browserSeparator() { return browserDivider_; }
    Gtk::Box& editor() { return editor_; }
    VuveZirGlyphEditorView& glyphEditor() { return glyphEditor_; }
    Gtk::ScrolledWindow& scroller() { return scroller_; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    VuveZirWorkspaceLayout::WorkingAreaInput input(double width, double height) const;
    void apply();

    VuveZirWorkspaceRoot& root_;
    VuveZirProofStripView proof_;
    VuveZirResizeHandle proofDivider_;
    Gtk::Separator divider_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box row_;
    Gtk::Box browser_;
    VuveZirCharacterBrowserView browserView_;
    Gtk::Separator browserDivider_;
    VuveZirResizeHandle browserHandle_;
    Gtk::Box editor_;
    VuveZirGlyphEditorView glyphEditor_;
    VuveZirWorkspaceLayout::WorkingArea layout_;
    double width_ = 0, height_ = 0;
    sigc::connection pending_;
    sigc::connection defaultsChanged_;
};

// The selected project's workspace: the header (name field, completion, "Project" menu,
// the host's toolbar), the status and facts lines and the working area. Follows the
// store, the session and the root in place.
class VuveZirProjectWorkspace : public Gtk::Box {
public:
    VuveZirProjectWorkspace(VuveZirWorkspaceRoot& root, std::function<bool()> sidebarCollapsed);
    ~VuveZirProjectWorkspace() override;

    void sync();
    // Where the host's toolbar goes while a project shows.
    Gtk::Box& toolbarSlot() { return toolbarSlot_; }
    Gtk::Entry& nameField() { return name_; }
    Gtk::Label& completion() { return completion_; }
    Gtk::Label& statusLine() { return status_; }
    Gtk::Box& facts() { return facts_; }
    Gtk::Label& remixLine() { return remix_; }
    Gtk::Label& masterLine() { return master_; }
    Gtk::MenuButton& projectMenu() { return projectMenu_; }
    Gtk::MenuButton& exportMenu() { return exportMenu_; }
    // The "Export" menu's entries, in order.
    const std::vector<Gtk::Button*>& exportEntries() const { return exportButtons_; }
    Gtk::Box& header() { return header_; }
    VuveZirWorkingArea& workingArea() { return area_; }
    static constexpr const char* starterEntryTitle = "Experimental letter suggestions\u2026";
    // The "Project" menu's entries by title; null when not shown.
    Gtk::Button* projectEntry(const std::string& title) const;

private:
    Gtk::Button& addEntry(const std::string& title, const char* icon, const char* help,
                          std::function<void()> action);

    VuveZirWorkspaceRoot& root_;
    std::function<bool()> sidebarCollapsed_;
    Gtk::Box header_;
    Gtk::Entry name_;
    Gtk::Label completion_;
    Gtk::MenuButton projectMenu_;
    Gtk::Popover projectPopover_;
    Gtk::Box projectEntries_;
    Gtk::Separator historyDivider_;
    Gtk::Separator deleteDivider_;
    std::vector<std::pair<std::string, Gtk::Button*>> entries_;
    Gtk::MenuButton exportMenu_;
    Gtk::Popover exportPopover_;
    Gtk::Box exportBox_;
    std::vector<Gtk::Button*> exportButtons_;
    Gtk::Box toolbarSlot_;
    Gtk::Label status_;
    Gtk::Box facts_;
    Gtk::Box building_;
    Gtk::Spinner spinner_;
    Gtk::Label remix_;
    Gtk::Label master_;
    Gtk::Separator divider_;
    VuveZirWorkingArea area_;
    std::string shownID_;
    bool updatingName_ = false;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
