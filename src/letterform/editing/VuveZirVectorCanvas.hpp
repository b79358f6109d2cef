#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/editing/VuveZirVectorAccessibilityElement.hpp"
#include "letterform/editing/VuveZirVectorEditor.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

typedef struct _cairo cairo_t;

namespace glyphmere {

// The modifier keys the canvas reads. Control is the shortcut key and, during a drag, turns
// snapping off; Alt is the option key.
struct VuveZirCanvasModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool operator==(const VuveZirCanvasModifiers&) const = default;
};

// A press or drag event: a view point (y upward), the click count of a press.
struct VuveZirCanvasPointerEvent {
    GraphicsPath::Point location;
    int clickCount = 1;
    VuveZirCanvasModifiers modifiers;
};

// A key event: the GDK keyval and the characters the key types without modifiers (a
// shifted symbol such as "+" stays as typed).
struct VuveZirCanvasKeyEvent {
    unsigned keyval = 0;
    std::string characters;
    VuveZirCanvasModifiers modifiers;
};

// Scrolling deltas in view points: positive x moves the view's content left, positive y up.
struct VuveZirCanvasScrollEvent {
    GraphicsPath::Point location;
    double deltaX = 0;
    double deltaY = 0;
    VuveZirCanvasModifiers modifiers;
};

// The GDK keyvals the canvas reads.
namespace VuveZirCanvasKeys {
inline constexpr unsigned space = 0x020;
inline constexpr unsigned backSpace = 0xff08;
inline constexpr unsigned returnKey = 0xff0d;
inline constexpr unsigned escape = 0xff1b;
inline constexpr unsigned left = 0xff51;
inline constexpr unsigned up = 0xff52;
inline constexpr unsigned right = 0xff53;
inline constexpr unsigned down = 0xff54;
inline constexpr unsigned deleteKey = 0xffff;
}  // namespace VuveZirCanvasKeys

// The colours the canvas draws with: the theme's, and the design system's blue, orange and teal.
struct VuveZirCanvasPalette {
    using Color = VuveZirVectorMath::Color;
    Color textBackground{1, 1, 1, 1};
    Color label{0, 0, 0, 1};  // the ink when the editor sets none
    Color secondaryLabel{0, 0, 0, 0.55};
    Color separator{0, 0, 0, 0.15};
    Color focusRing{0.04, 0.52, 1, 0.5};
    Color blue{0, 0.478, 1, 1};
    Color orange{1, 0.584, 0, 1};
    Color teal{0.188, 0.69, 0.78, 1};
    std::string fontFamily = "Sans";

    // The design system's colours over the default theme, light or dark.
    static VuveZirCanvasPalette standard(bool dark);
};

// The toolkit-free half of the Bézier canvas: the design box of one glyph's editor in a view
// (view points, y upward), drawing into a Cairo context, hit tests, snapping, zoom and
// scroll, the press/drag/release machine and the key commands. Every edit goes through the
// editor; the widget forwards plain events and draws through draw(). Main thread only.
class VuveZirVectorCanvas {
public:
    enum class DragKind { handle, pen, resize, none, nodes, shape, marquee, pan };
    // The gesture in progress: contour and node of a handle or pen drag (outgoing tells
    // which handle), the selection box corner of a resize (0 bottom left, counter-clockwise).
    struct Drag {
        DragKind kind = DragKind::none;
        int contour = 0;
        int node = 0;
        bool outgoing = false;
        int corner = 0;
        bool operator==(const Drag&) const = default;
    };
    struct NodeHit {
        int contour = 0;
        int node = 0;
        std::optional<bool> outgoing;  // none: the node itself; else which handle
        bool operator==(const NodeHit&) const = default;
    };
    struct SegmentHit {
        int contour = 0;
        int segment = 0;
        double t = 0;
        bool operator==(const SegmentHit&) const = default;
    };
    // What the widget does for the canvas; every hook may be absent.
    struct Hooks {
        std::function<void()> redraw;
        std::function<void()> focus;     // make the widget the keyboard focus
        std::function<bool()> hasFocus;  // whether the widget has the keyboard focus
        // An accessibility announcement; the widget posts it when it is in a window.
        std::function<void(VuveZirAccessibilityNotification)> announce;
        // The element last reached changed (a press, an action, navigation, a select-tool press).
        std::function<void()> reachedChanged;
    };
    using Element = VuveZirVectorAccessibilityElement;
    using ElementPointer = std::shared_ptr<Element>;

    static constexpr const char* accessibilityLabel = "Vector glyph canvas";
    static constexpr const char* accessibilityHelp =
        "Explore contours and nodes with Orca. Alt+Left and Alt+Right select the previous or next contour or "
        "node. Add Shift to extend the selection. Arrow keys move selected points; Shift moves them ten "
        "units.";

    static constexpr const char* emptyHint =
        "Choose B\u00E9zier and click to place nodes. Drag for curves.\nClick the first node to close a "
        "contour.";
    static constexpr double minimumZoom = 0.1;
    static constexpr double maximumZoom = 8;

    // The editor must outlive the canvas.
    explicit VuveZirVectorCanvas(VuveZirVectorEditor& editor);
    ~VuveZirVectorCanvas();
    VuveZirVectorCanvas(const VuveZirVectorCanvas&) = delete;
    VuveZirVectorCanvas& operator=(const VuveZirVectorCanvas&) = delete;

    Hooks hooks;
    VuveZirVectorEditor& editor() const { return editor_; }

    // The view's size in points.
    void setViewSize(double width, double height);
    GraphicsPath::Point viewSize() const { return size_; }

    // Geometry.
    GraphicsRect designRect() const;
    GraphicsPath::Point view(const VuveZirPoint& design) const;
    VuveZirPoint design(GraphicsPath::Point view) const;
    // The design point a gesture uses for a raw design point; control turns snapping off.
    VuveZirPoint snapped(const VuveZirPoint& point, const VuveZirCanvasModifiers& modifiers) const;
    std::optional<NodeHit> hitNode(GraphicsPath::Point point) const;
    std::optional<SegmentHit> hitSegment(GraphicsPath::Point point) const;
    // The box (view points) around the wholly selected contours.
    std::optional<GraphicsRect> selectionBox() const;

    // Zoom and scroll.
    void zoom(double factor, GraphicsPath::Point at);
    void scroll(const VuveZirCanvasScrollEvent& event);
    // A pinch: magnification is the relative change of scale since the last pinch event.
    void magnify(double magnification, GraphicsPath::Point at);
    void focusSelection();

    // Drawing of the whole view; the context's y axis points up (origin bottom left).
    void draw(cairo_t* cr, const VuveZirCanvasPalette& palette) const;

    // Gestures.
    void mouseDown(const VuveZirCanvasPointerEvent& event);
    void mouseDragged(const VuveZirCanvasPointerEvent& event);
    void mouseUp();
    // Escape: cancels the gesture in progress, or ends the pen's contour, selects the select
    // tool and empties the selection.
    void cancelOperation();
    // Ends the gesture in progress: one commit when the glyph changed, or everything restored.
    void endGesture(bool commit);
    const Drag& drag() const { return drag_; }
    const std::optional<GraphicsRect>& marquee() const { return marquee_; }

    // Keys; false passes the key on, changing nothing.
    bool keyDown(const VuveZirCanvasKeyEvent& event);
    bool keyUp(const VuveZirCanvasKeyEvent& event);
    // The Control shortcuts (undo, redo, zoom, select all, copy, paste, duplicate, fit).
    bool handleCommandShortcut(const VuveZirCanvasKeyEvent& event);
    // The shell's commands that reach the focused canvas: "larger", "smaller", "resetSize",
    // "undo", "redo", "copy", "paste", "selectAll"; false for any other.
    bool command(const std::string& name);
    // Keyboard walk through the contours (object mode) or nodes.
    void navigateSelection(bool forward, bool adding);
    // Selects a contour (object mode) or one of its nodes; false when neither exists.
    bool selectAccessibilityItem(const std::string& pathID, const std::optional<std::string>& nodeID,
                                 bool adding);

    // Accessibility tree: the canvas (role group) holds one element per contour, each
    // contour one element per node. Elements are cached by id across edits.
    // The contour elements in contour order, refreshed; drops elements of vanished ids.
    std::vector<ElementPointer> accessibilityChildren();
    // The node elements of a contour, refreshed; none when no contour has that id.
    std::optional<std::vector<ElementPointer>> nodeAccessibilityElements(const std::string& pathID);
    ElementPointer contourElement(const std::string& pathID);
    // Only for ids of nodes of the current contours.
    ElementPointer nodeElement(const std::string& nodeID);
    // The contour's nodes and outline in view points, grown by 7; zero when it has neither.
    GraphicsRect contourFrame(const VuveZirVectorPath& contour) const;
    // The element of navigatedID while the widget has the focus; none means the canvas.
    ElementPointer accessibilityFocusedElement();
    // The element of navigatedID, refreshed, whether or not the widget has the focus; none
    // when it names nothing that exists.
    ElementPointer reachedElement();
    // Keyboard focus left the widget: Space no longer pans.
    void focusLost();
    bool spaceDown() const { return spaceDown_; }
    const std::optional<std::string>& navigatedID() const { return navigatedID_; }

private:
    friend class VuveZirVectorAccessibilityElement;
    void redraw() const;
    void announce(VuveZirAccessibilityNotification notification) const;
    void reached(std::optional<std::string> id);
    ElementPointer elementOf(const std::string& id);
    void penPress(const VuveZirPoint& p);
    void objectPress(const VuveZirCanvasPointerEvent& event);
    void nodePress(const VuveZirCanvasPointerEvent& event);
    // A marquee drag from the press point; without shift it starts from an empty selection.
    void beginMarquee(bool shift);
    void dragShape(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers);
    void dragNodes(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers);
    void dragHandle(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers);
    void dragPen(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers);
    void dragResize(GraphicsPath::Point l, const VuveZirCanvasModifiers& modifiers);
    void drawText(cairo_t* cr, const std::string& text, double x, double top, double width, double size,
                  const VuveZirCanvasPalette& palette, bool wrap) const;

    VuveZirVectorEditor& editor_;
    GraphicsPath::Point size_{600, 520};
    GraphicsPath::Point start_;
    std::optional<VuveZirGlyph> previousGlyph_;
    std::vector<VuveZirVectorPath> originalPaths_;
    VuveZirVectorEditor::NodeIds initialSelection_;
    std::optional<std::string> initialActivePath_;
    std::optional<GraphicsRect> marquee_;
    bool spaceDown_ = false;
    GraphicsPath::Point panStart_;
    GraphicsRect resizeBox_;
    std::optional<std::string> navigatedID_;
    Drag drag_;
    std::unordered_map<std::string, ElementPointer> accessibilityContours_;
    std::unordered_map<std::string, ElementPointer> accessibilityNodes_;
    // What the elements hold weakly: expires with the canvas.
    std::shared_ptr<VuveZirVectorCanvas* const> self_;
};

}  // namespace glyphmere
