#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/editing/VuveZirVectorCommands.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/views/VuveZirVectorCanvasView.hpp"

namespace glyphmere {

// The tool bar row of the Bézier host: the tool group, a divider, the Objects/Nodes picker,
// a flexible space, "Paths" and "Selection" in one row when that fits the width offered,
// else the tool group above a row of the rest.
class VuveZirVectorToolbar : public Gtk::Widget {
public:
    VuveZirVectorToolbar();
    ~VuveZirVectorToolbar() override;

    Gtk::Box tools;
    Gtk::Box picker;
    Gtk::MenuButton paths;
    Gtk::MenuButton selection;
    // Whether the last allocation used the one-row arrangement.
    bool wide() const { return wide_; }
    // The width the one-row arrangement needs.
    int wideWidth() const;

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                       int& minimumBaseline, int& naturalBaseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
    bool wide_ = true;
    int dividerX_ = 0;
};

// A box that positions the popover attached to it.
class VuveZirPopoverHostBox : public Gtk::Box {
public:
    VuveZirPopoverHostBox();
    ~VuveZirPopoverHostBox() override;
    Gtk::Popover popover;

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;
};

// The Bézier mode of the glyph editor: a tool bar (tools, Objects/Nodes, "Paths",
// "Selection" with the selection inspector), the canvas, a bottom bar ("Canvas" with the
// "Preview appearance" popover, the zoom controls) and a status line, around one editor.
// Committed glyphs, undo and redo requests and preview ink changes leave through the four
// callbacks. A retained editor must outlive the view. Main thread only.
class VuveZirVectorEditorView : public Gtk::Box {
public:
    using GlyphCallback = std::function<void(const VuveZirGlyph&)>;
    using InkCallback = std::function<void(const std::string&)>;

    VuveZirVectorEditorView(VuveZirGlyph glyph, VuveZirMetrics metrics, VuveZirVectorEditor* retainedEditor,
                            std::vector<VuveZirStroke> componentStrokes,
                            std::optional<std::string> previewInkHex, bool compact, GlyphCallback onChange,
                            std::function<void()> onUndo, std::function<void()> onRedo,
                            InkCallback onPreviewInkChange);
    ~VuveZirVectorEditorView() override;

    // A rebuild that keeps the view: the values the workspace passes now. Changed values reach
    // the editor (the retained editor passed is ignored: the view keeps its own).
    void update(VuveZirGlyph glyph, VuveZirMetrics metrics, VuveZirVectorEditor* retainedEditor,
                std::vector<VuveZirStroke> componentStrokes, std::optional<std::string> previewInkHex,
                bool compact, GlyphCallback onChange, std::function<void()> onUndo,
                std::function<void()> onRedo, InkCallback onPreviewInkChange);

    VuveZirVectorEditor& editor() { return *editor_; }
    VuveZirVectorCanvasView& canvasView() { return canvas_; }
    bool compact() const { return compact_; }

    // The controls, for checks.
    VuveZirVectorToolbar& toolbar() { return toolbar_; }
    Gtk::Button& toolButton(VuveZirVectorTool tool);
    Gtk::ToggleButton& objectsSegment() { return objects_; }
    Gtk::ToggleButton& nodesSegment() { return nodes_; }
    // The buttons of the "Paths" and "Transform" menus, by title.
    Gtk::Button* pathsItem(const std::string& title);
    Gtk::Button* transformItem(std::size_t index);
    Gtk::Popover& pathsPopover() { return pathsPopover_; }
    Gtk::Popover& inspectorPopover() { return inspectorPopover_; }
    Gtk::Label& nodeCount() { return nodeCount_; }
    Gtk::Entry& xEntry() { return x_; }
    Gtk::Entry& yEntry() { return y_; }
    Gtk::MenuButton& transformButton() { return transform_; }
    Gtk::Entry& scaleEntry() { return scale_; }
    Gtk::Button& scaleButton() { return scaleButton_; }
    Gtk::Entry& angleEntry() { return angle_; }
    Gtk::Button& rotateButton() { return rotateButton_; }
    Gtk::Button& selectAllButton() { return selectAll_; }
    Gtk::MenuButton& canvasMenu() { return canvasMenu_; }
    Gtk::CheckButton& gridCheck() { return grid_; }
    Gtk::CheckButton& snapCheck() { return snap_; }
    Gtk::CheckButton& fillCheck() { return fill_; }
    Gtk::Button& appearanceButton() { return appearance_; }
    Gtk::Popover& appearancePopover() { return bottomBar_.popover; }
    Gtk::ColorButton& inkWell() { return ink_; }
    Gtk::Box& penWidthRow() { return penRow_; }
    Gtk::Entry& penWidthEntry() { return penWidth_; }
    Gtk::Button& zoomOutButton() { return zoomOut_; }
    Gtk::Button& zoomInButton() { return zoomIn_; }
    Gtk::Button& fitButton() { return fit_; }
    Gtk::Button& focusButton() { return focus_; }
    Gtk::Label& zoomLabel() { return zoomLabel_; }
    Gtk::Label& statusLabel() { return status_; }
    // Whether the two popovers are open.
    bool showSelectionInspector() const;
    bool showCanvasAppearance() const;

private:
    void buildToolbar();
    void buildInspector();
    void buildPathsMenu();
    void buildBottomBar();
    void edited(VuveZirVectorEditor::Field field);
    void installCallbacks();
    void updateCoordinates();
    void refreshTools();
    void refreshMenus();
    void refreshZoom();
    void refreshStatus();
    void refreshAppearance();
    void commitPenWidth();
    void setInk(const std::optional<std::string>& hex);
    void drawTool(VuveZirVectorTool tool, const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

    VuveZirGlyph glyph_;
    VuveZirMetrics metrics_;
    std::vector<VuveZirStroke> componentStrokes_;
    bool compact_ = false;
    GlyphCallback onChange_;
    std::function<void()> onUndo_;
    std::function<void()> onRedo_;
    InkCallback onPreviewInkChange_;
    std::unique_ptr<VuveZirVectorEditor> ownedEditor_;
    VuveZirVectorEditor* editor_ = nullptr;
    // The ink last reported or written; changes are reported against it.
    std::optional<std::string> inkHex_;
    bool writingInk_ = false;
    // What the callbacks given to the editor check: gone with the view.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Containers before their contents, so that contents go first.
    VuveZirVectorToolbar toolbar_;
    Gtk::Box canvasFrame_;
    VuveZirPopoverHostBox bottomBar_;
    Gtk::Label status_;
    Gtk::Popover pathsPopover_;
    Gtk::Box pathsBox_;
    Gtk::Popover inspectorPopover_;
    Gtk::Box inspector_;
    Gtk::Popover transformPopover_;
    Gtk::Box transformBox_;
    Gtk::Popover canvasPopover_;
    Gtk::Box canvasBox_;
    Gtk::Box appearanceBox_;
    Gtk::Box penRow_;

    VuveZirVectorCanvasView canvas_;
    std::array<Gtk::Button, 5> tools_;
    std::array<Gtk::DrawingArea, 5> toolIcons_;
    Gtk::ToggleButton objects_;
    Gtk::ToggleButton nodes_;
    std::vector<std::pair<std::string, Gtk::Button*>> pathsItems_;
    std::vector<Gtk::Button*> transformItems_;
    Gtk::Label nodeCount_;
    Gtk::Entry x_;
    Gtk::Entry y_;
    Gtk::MenuButton transform_;
    Gtk::Entry scale_;
    Gtk::Button scaleButton_;
    Gtk::Entry angle_;
    Gtk::Button rotateButton_;
    Gtk::Button selectAll_;
    Gtk::Button inspectorDone_;
    Gtk::MenuButton canvasMenu_;
    Gtk::CheckButton grid_;
    Gtk::CheckButton snap_;
    Gtk::CheckButton fill_;
    Gtk::Button appearance_;
    Gtk::Button appearanceDone_;
    Gtk::ColorButton ink_;
    Gtk::Entry penWidth_;
    Gtk::Button zoomOut_;
    Gtk::Label zoomLabel_;
    Gtk::Button zoomIn_;
    Gtk::Button fit_;
    Gtk::Button focus_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
