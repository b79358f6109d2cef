#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "platform/NotificationHub.hpp"
#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPreview.hpp"
#include "spaces/canvas/CanvasTileCache.hpp"
#include "spaces/views/CanvasInlineTextView.hpp"

namespace glyphmere {

// The canvas of Spaces on screen: draws the plan it is handed at its zoom, with the
// selection, insertion line and drop frame in the palette's accent, and forwards clicks,
// drags, keys and drops (fonts, one artwork file, roles and sections) to its controller.
// Its children are the inline text editor and one invisible focusable widget per
// accessible object, over the object's frame. It never lays a canvas out; the set texts
// are kept between draws. In a scrolled window it draws only what is shown and a margin
// around it, and draws again when the part shown leaves what was drawn. What it draws it
// keeps in tiles once its plan and zoom have rested a moment: scrolling then paints the
// tiles again, and a zoom paints them scaled until the tiles of the new zoom are drawn,
// a few on each idle turn.
class CanvasNativeView : public Gtk::DrawingArea {
public:
    explicit CanvasNativeView(CanvasPlan plan = {});
    ~CanvasNativeView() override;

    // Takes the host's plan, zoom, selection and callbacks and redraws.
    void update(CanvasPreview preview);
    // Changes the zoom alone, for a host whose plan, selection and callbacks stay.
    void setZoom(double zoom);
    // Draws the tiles of the present zoom from the next idle turn on, without waiting for
    // the zoom to rest (a host's zoom gesture has ended).
    void settleNow();
    // Whether the last drawing showed the canvas at its zoom throughout, no part of it scaled
    // from another zoom.
    bool sharp() const { return sharp_; }
    // Whether tiles are still to draw after the last change of plan, zoom or the part shown.
    bool settling() const { return settle_.connected() || filling_.connected(); }
    const CanvasPlan& plan() const { return controller_.plan(); }
    CanvasController& controller() { return controller_; }
    Glib::RefPtr<Gtk::DropTarget> dropTarget() const { return target_; }
    CanvasInlineTextView* inlineEditor() const { return editor_.get(); }
    // Ends a press, drag or drop feedback under way without any callback (the host shows
    // another document next).
    void endInteractions();
    // Commits an open inline edit on the next idle turn (a click elsewhere).
    void commitEditing() {
        if (editor_) editor_->requestCommit();
    }
    // The accessible child widget of an object, by its identifier ("spaces-text-…").
    Gtk::Widget* accessibleChild(const std::string& identifier) const;
    // What a drop value carries, for the controller's recognisers.
    static CanvasDropOffer offerOf(const GValue* value);
    Glib::RefPtr<Gtk::GestureClick> clickGesture() const { return click_; }
    Glib::RefPtr<Gtk::GestureDrag> dragGesture() const { return drag_; }

    // What an accessible child was last told.
    struct AccessibleText {
        std::string identifier, label, description;
        bool selected = false;
        bool operator==(const AccessibleText&) const = default;
    };

    // The text element under a point of this view, as an index into the plan's elements.
    std::optional<std::size_t> elementAt(double x, double y) const;
    // The canvas key of a key press; Return and keypad Enter are one key.
    static CanvasKeyEvent keyEvent(guint keyval, Gdk::ModifierType state);
    // The help text naming the canvas keys, its accessible description while editable.
    static const std::string& keyHelp();
    // Hands a key press to the controller; true when it was used.
    bool keyPressed(guint keyval, Gdk::ModifierType state);

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    void unroot_vfunc() override;

private:
    // Draws the area (view points) of the canvas: its tiles where they are drawn, the rest
    // anew, then the selection and drop marks.
    void drawCanvas(const Cairo::RefPtr<Cairo::Context>& context, const Gdk::Rectangle& area);
    void drawPlan(cairo_t* cr) { CanvasDrawing::draw(cr, plan(), &textCache_); }
    // The part of the view the scrolled window around it shows, in the view's points (empty
    // when none is); nullopt outside a scrolled window.
    std::optional<Gdk::Rectangle> shownArea();
    // What the view draws: the part shown and a margin around it, or all of it outside a
    // scrolled window.
    Gdk::Rectangle drawnArea();
    // Whether tiles may paint the view: not when it lies between device pixels of its window
    // unscaled (they would blur) nor rotated or skewed.
    bool tilesFit();
    // The plan or zoom changed: tiles are drawn once they have rested.
    void restartSettle();
    void startFilling();
    bool fillTiles();
    // After each layout of the window: redraws when the part now shown was not drawn.
    void followShownArea();
    bool drop(const Glib::ValueBase& value, double x, double y);
    Gdk::DragAction hover(double x, double y);
    void traceEntered();
    bool openEditor(const CanvasInlineEditorSetup& setup);
    void closeEditor();
    void updateAccessibleChildren();
    void postIdle(std::function<void()> work);
    void dragged(double dx, double dy);
    bool autoscroll();
    Gtk::ScrolledWindow* scroller();

    CanvasController controller_;
    CanvasDrawing::TextCache textCache_;
    Glib::RefPtr<Gtk::GestureClick> click_;
    Glib::RefPtr<Gtk::GestureDrag> drag_;
    Glib::RefPtr<Gtk::EventControllerKey> keys_;
    Glib::RefPtr<Gtk::DropTarget> target_;
    CanvasPoint dragStart_;
    CanvasPoint pointer_;
    sigc::connection autoscroll_;
    sigc::connection layout_;
    // The part drawn by the last snapshot, in the view's points.
    Gdk::Rectangle drawn_;
    CanvasTileCache tiles_;
    sigc::connection settle_;
    sigc::connection filling_;
    bool sharp_ = false;
    bool fillAtDrawing_ = false;  // a new plan's tiles are drawn by the next drawing
    std::vector<sigc::connection> connections_;
    NotificationHub::Observation terminating_;
    bool tracePending_ = false;
    std::unique_ptr<CanvasInlineTextView> editor_;
    std::map<const CanvasAccessibilityItem*, std::unique_ptr<Gtk::Widget>> accessibleChildren_;
    std::map<const Gtk::Widget*, std::optional<AccessibleText>> described_;
    std::vector<std::shared_ptr<CanvasAccessibilityItem>> accessibleItems_;
    // Cleared when the view goes away, so work it posted does nothing then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glyphmere
