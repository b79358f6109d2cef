#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include <gtkmm.h>

#include "spaces/canvas/CanvasController.hpp"
#include "spaces/canvas/CanvasDrawing.hpp"
#include "spaces/canvas/CanvasPreview.hpp"

namespace glyphmere {

// The canvas of Spaces on screen: draws the plan it is handed at its zoom, with the
// selection, insertion line and drop frame in the palette's accent, and forwards clicks,
// drags and keys to its controller. Fonts dropped on a text go to the host's onDropFont.
// It never lays a canvas out; the set texts are kept between draws.
class CanvasNativeView : public Gtk::DrawingArea {
public:
    explicit CanvasNativeView(CanvasPlan plan = {});
    ~CanvasNativeView() override;

    // Takes the host's plan, zoom, selection and callbacks and redraws.
    void update(CanvasPreview preview);
    const CanvasPlan& plan() const { return controller_.plan(); }
    CanvasController& controller() { return controller_; }
    Glib::RefPtr<Gtk::DropTarget> dropTarget() const { return target_; }
    Glib::RefPtr<Gtk::GestureClick> clickGesture() const { return click_; }
    Glib::RefPtr<Gtk::GestureDrag> dragGesture() const { return drag_; }

    // The text element under a point of this view, as an index into the plan's elements.
    std::optional<std::size_t> elementAt(double x, double y) const;
    static std::string targetName(const CanvasElement& element);
    // The canvas key of a key press; Return and keypad Enter are one key.
    static CanvasKeyEvent keyEvent(guint keyval, Gdk::ModifierType state);
    // The help text naming the canvas keys, its accessible description while editable.
    static const std::string& keyHelp();
    // Hands a key press to the controller; true when it was used.
    bool keyPressed(guint keyval, Gdk::ModifierType state);

private:
    void drawCanvas(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);
    bool drop(const Glib::ValueBase& value, double x, double y);
    void traceEntered();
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
    bool tracePending_ = false;
};

}  // namespace glyphmere
