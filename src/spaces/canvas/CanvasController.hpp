#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spaces/canvas/CanvasAccessibility.hpp"
#include "spaces/canvas/CanvasAccessibleTarget.hpp"
#include "spaces/canvas/CanvasDrop.hpp"
#include "spaces/canvas/CanvasInlineEditing.hpp"
#include "spaces/canvas/CanvasPreview.hpp"
#include "spaces/document/CanvasDragPayload.hpp"
#include "spaces/document/CanvasGeometry.hpp"

namespace glyphmere {

// The keys the canvas reads; every other key is `other`.
enum class CanvasKey { up, down, left, right, enter, escape, other };

// The modifiers that count; they must match a binding exactly.
struct CanvasModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
    bool operator==(const CanvasModifiers&) const = default;
};

struct CanvasKeyEvent {
    CanvasKey key = CanvasKey::other;
    CanvasModifiers modifiers;
};

// One line of the canvas key map, for the keyboard-shortcut reference.
struct CanvasKeyBinding {
    std::string title;
    std::string accelerator;  // GTK accelerator of one of the keys
    std::string keys;         // all keys, as the reference shows them
    std::string note;         // why it differs from the plain desktop mapping
    bool operator==(const CanvasKeyBinding&) const = default;
};

// What the view draws over the canvas, in canvas points; line widths and radii are screen
// constants divided by the zoom.
struct CanvasOverlays {
    std::optional<CanvasRect> textOutline;     // rounded, radius 3, width 2, accent at 0.85
    std::optional<CanvasRect> sectionOutline;  // width 1, accent at 0.7
    std::optional<CanvasRect> insertionLine;   // filled with the accent
    std::optional<CanvasRect> dropFrame;       // width 3, accent at 0.8
    double zoom = 1;
    bool operator==(const CanvasOverlays&) const = default;
};

// The toolkit-free half of the canvas view: the state a host update hands over, selection,
// keyboard navigation, hit tests, the press/drag/release machine and the overlays. It
// changes no document: every decision leaves through the host's callbacks. Points of events
// are view points (canvas points times the zoom). Main thread only.
class CanvasController {
public:
    // What the widget does for the controller; every hook may be absent.
    struct Hooks {
        std::function<void()> redraw;
        std::function<void()> focus;  // make the view the window's focus
        // Told after an inline edit began on the element.
        std::function<void(const CanvasElement&)> beginEditing;
        std::function<void()> updateAccessibility;
        // The inline editor: open it (false when the view cannot, such as outside a window),
        // read its text, move it, close it.
        std::function<bool(const CanvasInlineEditorSetup&)> openEditor;
        std::function<std::string()> editorText;
        std::function<void(const CanvasRect&)> moveEditor;
        std::function<void()> closeEditor;
        // A diagnostic line of drags and drops.
        std::function<void(const std::string&)> trace;
    };

    explicit CanvasController(CanvasPlan plan = {});

    // Replaces the plan, zoom, selection and every callback at once, then keeps an open
    // inline editor over its text.
    void update(CanvasPreview preview);
    // Changes the zoom alone: the accessible objects and an open inline editor follow it.
    void setZoom(double zoom);
    const CanvasPreview& state() const { return state_; }
    const CanvasPlan& plan() const { return state_.plan; }
    double zoom() const { return state_.zoom; }
    bool editable() const { return state_.directionID.has_value(); }
    // The view's size: the plan's size times the zoom.
    CanvasSize viewSize() const;
    Hooks hooks;

    // Transient feedback of drags and drops.
    std::optional<double> insertionY;
    bool artworkDropHover = false;
    CanvasPoint translation;

    std::vector<CanvasAccessibleTarget> navigationTargets() const;
    std::optional<CanvasAccessibleTarget> currentTarget() const;
    // None for a section target; the first element of the text id or of the layer's section.
    const CanvasElement* element(const CanvasAccessibleTarget& target) const;
    bool activate(const CanvasAccessibleTarget& target);
    bool reorder(const CanvasAccessibleTarget& target, int offset);
    bool nudge(const CanvasAccessibleTarget& target, double dx, double dy);
    const CanvasSection* section(CanvasPoint viewPoint) const;
    const CanvasSection* dropTarget(CanvasPoint viewPoint) const;

    // True when the key was used; false passes it on.
    bool keyDown(const CanvasKeyEvent& event);
    static const std::vector<CanvasKeyBinding>& keyBindings();

    // The mouse: a press starts tracking when it hits a section of an editable canvas.
    bool press(CanvasPoint viewPoint, int clickCount);
    void dragTo(CanvasPoint viewPoint);
    void release(CanvasPoint viewPoint);
    // Escape: ends tracking without any callback.
    void cancel();
    bool tracking() const { return tracking_.has_value(); }
    // Whether the tracked press has moved far enough to be a drag (more than 4 view points).
    bool dragging() const { return tracking_ && tracking_->dragging; }

    CanvasOverlays overlays() const;

    // Inline text editing. Opening commits an open edit first; an element without text opens
    // nothing. Finishing hands the editor's text to the onTextEdit of the moment editing began.
    bool beginEditing(const CanvasElement& element);
    // With `post`, the text is handed over on the turn `post` runs it (a view going away).
    void finishEditing(bool commit, const std::function<void(std::function<void()>)>& post = nullptr);
    void endInlineEditing(bool commit) { finishEditing(commit); }
    void synchronizeInlineEditor();
    const std::optional<CanvasElement>& editingElement() const { return editing_; }
    CanvasRect editorFrame(const CanvasElement& element) const;
    CanvasInlineEditorSetup editorSetup(const CanvasElement& element) const;

    // Drops, tried in this order by every operation: a font onto a styled text, one local
    // artwork file, then a section or role of this canvas. Points are view points.
    std::optional<std::pair<std::string, CanvasElement>> fontDrop(const CanvasDropOffer& offer,
                                                                  CanvasPoint viewPoint) const;
    std::optional<std::filesystem::path> artworkFile(const CanvasDropOffer& offer) const;
    std::optional<CanvasDragPayload::Source> dragSource(const CanvasDropOffer& offer) const;
    CanvasDropOperation dragEntered(const CanvasDropOffer& offer, CanvasPoint viewPoint);
    CanvasDropOperation dragUpdated(const CanvasDropOffer& offer, CanvasPoint viewPoint);
    void dragExited();
    bool prepareForDrop(const CanvasDropOffer& offer, CanvasPoint viewPoint) const;
    bool performDrop(const CanvasDropOffer& offer, CanvasPoint viewPoint);

    // The accessible objects in navigation order, reusing the item of every target that stays.
    std::vector<std::shared_ptr<CanvasAccessibilityItem>> updateAccessibilityItems();
    const std::vector<std::shared_ptr<CanvasAccessibilityItem>>& accessibilityItems() const {
        return accessibilityChildren_;
    }
    std::string accessibilityLabel() const;
    // Performs a custom action by its name; false when it is not offered or refused.
    bool performAccessibilityAction(const CanvasAccessibleTarget& target, const std::string& name);
    // The custom action a key performs while an object has the focus, when that object offers it.
    bool accessibilityKey(const CanvasAccessibleTarget& target, const CanvasKeyEvent& event);

private:
    struct Tracking {
        CanvasPoint start;
        std::string sectionID;
        bool artwork = false;
        std::function<void(const std::string&, double, double)> move;
        bool dragging = false;
        int clickCount = 1;
    };
    std::optional<std::string> sectionOf(const CanvasAccessibleTarget& target) const;
    bool sectionHasImage(const std::string& sectionID) const;
    void track(CanvasPoint viewPoint);
    void finish();
    void redraw() const;

    void clearDropFeedback();
    int capabilities(const CanvasAccessibleTarget& target, bool hasText) const;

    CanvasPreview state_;
    std::optional<Tracking> tracking_;
    std::optional<CanvasElement> editing_;
    std::function<void(const CanvasElement&, const std::string&)> activeTextEdit_;
    struct TargetOrder {
        bool operator()(const CanvasAccessibleTarget& a, const CanvasAccessibleTarget& b) const {
            return std::pair(int(a.kind), a.id) < std::pair(int(b.kind), b.id);
        }
    };
    std::map<CanvasAccessibleTarget, std::shared_ptr<CanvasAccessibilityItem>, TargetOrder> accessibleItems_;
    std::vector<std::shared_ptr<CanvasAccessibilityItem>> accessibilityChildren_;
};

}  // namespace glyphmere
