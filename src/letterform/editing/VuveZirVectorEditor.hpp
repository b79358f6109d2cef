#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sigc++/signal.h>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirStroke.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/document/VuveZirVectorPath.hpp"
#include "letterform/editing/VuveZirVectorPasteboard.hpp"
#include "letterform/editing/VuveZirVectorTool.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

// The observable model of Bézier editing of one glyph: the glyph, its contours, the node
// selection, the canvas view state and a one-line status message. Every contour edit
// passes the commit gate apply(); committed glyphs leave through onCommit. It keeps no undo
// of its own: the host undoes and hands glyphs back through receive(). Main thread only;
// callbacks and signals run synchronously inside the operation that fires them.
class VuveZirVectorEditor {
public:
    using NodeIds = std::unordered_set<std::string>;

    // The published fields; changed() names the one that changed, after it changed.
    enum class Field {
        glyph,
        componentStrokes,
        metrics,
        tool,
        selection,
        zoom,
        pan,
        grid,
        snap,
        fill,
        objectSelection,
        inkColor,
        message,
    };

    static constexpr const char* defaultMessage =
        "V: Select, P: B\u00E9zier, R: Rectangle, O: Ellipse. Hold Space and drag to pan.";
    static constexpr const char* gateLimitMessage =
        "Keep anchors inside the design box and use fewer than 30,000 nodes.";
    static constexpr const char* glyphLimitMessage = "That edit is outside the glyph limits.";
    static constexpr const char* pasteMessage = "Copy vector contours from a Dizivadevu Vodazi glyph first.";

    VuveZirVectorEditor(VuveZirGlyph glyph, VuveZirMetrics metrics);
    VuveZirVectorEditor(const VuveZirVectorEditor&) = delete;
    VuveZirVectorEditor& operator=(const VuveZirVectorEditor&) = delete;

    sigc::signal<void(Field)>& changed() { return changed_; }

    // Published fields.
    const VuveZirGlyph& glyph() const { return glyph_; }
    // Replaces the glyph as it is, unvalidated and uncommitted; paths() derives anew.
    void setGlyph(VuveZirGlyph glyph);
    const std::vector<VuveZirStroke>& componentStrokes() const { return componentStrokes_; }
    void setComponentStrokes(std::vector<VuveZirStroke> strokes);
    const VuveZirMetrics& metrics() const { return metrics_; }
    void setMetrics(const VuveZirMetrics& metrics);
    VuveZirVectorTool tool() const { return tool_; }
    void setTool(VuveZirVectorTool tool);
    const NodeIds& selection() const { return selection_; }
    void setSelection(NodeIds selection);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    GraphicsPath::Point pan() const { return pan_; }
    void setPan(GraphicsPath::Point pan);
    bool grid() const { return grid_; }
    void setGrid(bool grid);
    bool snap() const { return snap_; }
    void setSnap(bool snap);
    bool fill() const { return fill_; }
    void setFill(bool fill);
    bool objectSelection() const { return objectSelection_; }
    void setObjectSelection(bool objectSelection);
    // In node mode: the selection is still the whole objects that object mode left selected
    // (a press on one of its nodes then grabs that node alone).
    bool selectionLeftByObjects() const {
        return !objectSelection_ && !selection_.empty() && selection_ == objectsLeft_;
    }
    // None paints with the theme's text colour.
    const std::optional<VuveZirVectorMath::Color>& inkColor() const { return inkColor_; }
    void setInkColor(std::optional<VuveZirVectorMath::Color> color);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);

    // Callbacks the host sets.
    std::function<void(const VuveZirGlyph&)> onCommit = [](const VuveZirGlyph&) {};
    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};
    std::function<void()> onFocusSelectionRequested = [] {};
    // The open contour the pen tool is extending.
    std::optional<std::string> activePath;

    // Where copyPaths() and pastePaths() go; the process-wide memory pasteboard unless set.
    void setPasteboard(std::shared_ptr<VuveZirVectorPasteboard> pasteboard);

    // Derived values.
    // The glyph's contours (VuveZirVectorMath::paths), derived once per glyph value.
    const std::vector<VuveZirVectorPath>& paths() const;
    std::vector<VuveZirVectorNode> selectedNodes() const;
    // Anchors of the selected nodes; the zero rectangle when nothing is selected.
    GraphicsRect selectedBounds() const;
    // Anchors and handles of the selected nodes and the controls of every segment that
    // touches one; the zero rectangle when nothing is selected.
    GraphicsRect selectedFocusBounds() const;
    int openCount() const;

    // The commit gate: validates the contour list and the resulting glyph, stores it and,
    // with commit, hands it to onCommit. True when the glyph changed.
    bool apply(const std::vector<VuveZirVectorPath>& contours, bool commit);
    // Adopts a glyph from outside (undo, redo, a cancelled gesture); never commits.
    void receive(const VuveZirGlyph& glyph);
    // Ends a live gesture that started on the given glyph: one commit when it changed.
    void finishGesture(const VuveZirGlyph& startGlyph);
    void selectAll();
    void fit();
    void requestFocusSelection();

    // Selection, node edits and transforms.
    // Selects the object holding the contour: its enclosing outline and closed counters.
    void selectObject(int contourIndex, bool adding);
    // The contours with the selected nodes (anchors and handles) scaled about the anchor.
    static std::vector<VuveZirVectorPath> resized(const std::vector<VuveZirVectorPath>& contours,
                                                  const NodeIds& selection, const VuveZirPoint& anchor,
                                                  double sx, double sy);
    struct Framing {
        double zoom = 1;
        GraphicsPath::Point pan;
    };
    // Zoom and pan that frame the rectangle in a view of the given size, or none for
    // unusable input.
    static std::optional<Framing> focusTransform(const GraphicsRect& selectionBounds,
                                                 GraphicsPath::Point viewport, double designWidth);
    // Sets every pen stroke's width, in font units (2…200).
    void setPenWidth(double units);
    // Runs the body on every selected node of a copy of the contours (node, its index, its
    // contour as it was) and commits the result.
    void modifySelected(const std::function<void(VuveZirVectorNode&, int, const VuveZirVectorPath&)>& body);
    void move(double dx, double dy);
    // Places the selection's left edge (x) or bottom edge above the baseline, in font units.
    void setCoordinate(double value, bool x);
    void smooth(bool on);

    // Contour structure.
    void lines();
    void curves();
    bool canJoinEndpoints() const;
    void joinEndpoints();
    bool canSplitNode() const;
    void splitAtNode();
    void insertMidpoints();
    // "reverse", "counter", "close" or "open" on every selected contour.
    void pathCommand(const std::string& command);
    void deleteSelection();
    void duplicate();
    void addExtrema();

    // Object arrangement and path booleans.
    bool canAlign() const;
    bool canDistribute() const;
    void align(bool horizontal);
    void distribute(bool horizontal);
    // Scales and rotates (radians, counter-clockwise) the selected nodes about the centre
    // of selectedBounds(), in em units.
    void transform(double scaleX, double scaleY, double angle);
    // "overlap", "subtract" or "intersect" of the selected closed contours (all of them
    // when nothing is selected).
    void boolean(const std::string& operation);

    // Contour copy and paste through the pasteboard. A paste takes effect when the
    // pasteboard answers, which may be after the call returns.
    void copyPaths();
    void pastePaths();

private:
    // Hands a copy of the glyph to a copy of onCommit: the store's change it sets off comes back
    // through receive() and may replace both meanwhile.
    void commitGlyph();
    // Indices into paths() of the objects (an outline and the contours it encloses, in
    // contour order) that hold a selected node, ordered by their outline's index.
    std::vector<std::vector<std::size_t>> selectedObjects() const;
    void arrangeObjects(bool horizontal, bool distribute);
    // Contours holding a selected node, or all of them when nothing is selected.
    std::vector<std::size_t> workingContours() const;
    void trimSelection();
    void paste(const std::optional<std::string>& bytes);
    template <class T>
    void assign(T& field, T value, Field which);

    VuveZirGlyph glyph_;
    mutable std::optional<std::vector<VuveZirVectorPath>> cachedPaths_;
    std::vector<VuveZirStroke> componentStrokes_;
    VuveZirMetrics metrics_;
    VuveZirVectorTool tool_ = VuveZirVectorTool::select;
    NodeIds selection_;
    double zoom_ = 1;
    GraphicsPath::Point pan_;
    bool grid_ = true;
    bool snap_ = true;
    bool fill_ = true;
    bool objectSelection_ = true;
    NodeIds objectsLeft_;  // the selection when object mode was last left
    std::optional<VuveZirVectorMath::Color> inkColor_;
    std::string message_ = defaultMessage;
    std::shared_ptr<VuveZirVectorPasteboard> pasteboard_;
    // Pasteboard answers that arrive after the editor is gone find this expired.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    sigc::signal<void(Field)> changed_;
};

}  // namespace glyphmere
