#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/document/VuveZirProject.hpp"
#include "letterform/views/VuveZirBrushSettingsView.hpp"
#include "letterform/views/VuveZirGlyphCanvas.hpp"
#include "letterform/views/VuveZirMetricsViews.hpp"
#include "letterform/views/VuveZirVectorEditorView.hpp"

namespace glyphmere {

class VuveZirWorkspaceRoot;

// The glyph editor of the selected character: the header (navigation, Vector / Sketch,
// Undo, Redo, the "Glyph" menu), the simplify offer, the metrics (a side column, or a
// disclosure group when compact or in focus mode) and the mode content: the Bézier editor,
// or the Sketch tool row with the brush popover above the pen canvas. Rebuilt from the
// project, the session and the store on every sync; keeps no state of its own beyond its
// widgets.
class VuveZirGlyphEditorView : public Gtk::Box {
public:
    explicit VuveZirGlyphEditorView(VuveZirWorkspaceRoot& root);
    ~VuveZirGlyphEditorView() override;

    void sync(const VuveZirProject& project, bool compact, int metricsColumns);

    // The parts, for checks.
    Gtk::Label& navigationTitle() { return title_; }
    Gtk::Button& previousButton() { return previous_; }
    Gtk::Button& nextButton() { return next_; }
    Gtk::ToggleButton& vectorSegment() { return vector_; }
    Gtk::ToggleButton& sketchSegment() { return sketch_; }
    Gtk::Button& undoButton() { return undo_; }
    Gtk::Button& redoButton() { return redo_; }
    Gtk::MenuButton& glyphMenu() { return glyphMenu_; }
    Gtk::Button& menuSimplify() { return menuSimplify_; }
    Gtk::Button& menuClear() { return menuClear_; }
    Gtk::Label& historyNote() { return note_; }
    Gtk::Box& simplifyOffer() { return offer_; }
    Gtk::Label& simplifyOfferText() { return offerText_; }
    Gtk::Button& simplifyOfferButton() { return offerButton_; }
    Gtk::Expander& compactMetrics() { return expander_; }
    VuveZirMetricsPanelView& expandedMetrics() { return expandedMetrics_; }
    VuveZirMetricsPanelView& sideMetrics() { return sideMetrics_; }
    Gtk::Box& sketchContent() { return sketchBox_; }
    Gtk::ToggleButton& toolSegment(VuveZirDrawingTool tool) { return tools_[static_cast<std::size_t>(tool)]; }
    Gtk::Button& brushButton() { return brush_; }
    Gtk::Popover& brushPopover() { return brushPopover_; }
    VuveZirBrushSettingsView& brushSettings() { return brushSettings_; }
    VuveZirGlyphCanvas& glyphCanvas() { return canvas_; }
    // The Bézier editor while Vector mode shows; null otherwise.
    VuveZirVectorEditorView* vectorEditor() { return vectorView_.get(); }
    const std::string& editorKey() const { return key_; }

private:
    VuveZirGlyph currentGlyph() const;
    void rebuildVector();
    void syncPopover();

    VuveZirWorkspaceRoot& root_;
    std::string projectID_;
    std::string key_;
    std::string vectorKey_;
    bool updating_ = false;
    bool compact_ = false;

    Gtk::Box column_;
    Gtk::Box header_;
    Gtk::Label title_;
    Gtk::Button previous_, next_;
    Gtk::Box picker_;
    Gtk::ToggleButton vector_, sketch_;
    Gtk::Button undo_, redo_;
    Gtk::MenuButton glyphMenu_;
    Gtk::Popover glyphPopover_;
    Gtk::Box menuBox_;
    Gtk::Button menuSimplify_, menuClear_;
    Gtk::Label note_;
    Gtk::Box offer_;
    Gtk::Label offerText_;
    Gtk::Button offerButton_;
    Gtk::Expander expander_;
    VuveZirMetricsPanelView expandedMetrics_;
    Gtk::Box vectorSlot_;
    std::unique_ptr<VuveZirVectorEditorView> vectorView_;
    Gtk::Box sketchBox_;
    Gtk::Box toolRow_;
    Gtk::Box toolPicker_;
    std::array<Gtk::ToggleButton, 3> tools_;
    Gtk::Button brush_;
    Gtk::Popover brushPopover_;
    VuveZirBrushSettingsView brushSettings_;
    VuveZirGlyphCanvas canvas_;
    VuveZirMetricsPanelView sideMetrics_;
    // The side metrics scroll inside their column where the window is too short for them, so
    // the rest of the editor keeps its place on screen.
    Gtk::ScrolledWindow sideScroller_;
    sigc::connection rebuild_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
