#pragma once
#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include "letterform/editing/VuveZirVectorCanvas.hpp"
#include "letterform/workspace/VuveZirDrawingCanvas.hpp"

namespace glyphmere {

// The Sketch canvas on screen: draws its controller's glyph over the metric and bearing
// guides and forwards pointer and key events to it, with y flipped so that points grow
// upward. A stylus gesture takes tablet events (pressure and tilt); a drag gesture takes the
// mouse and touchpad and ignores events that carry a device tool, so no sample arrives
// twice. The tool keys come through a key controller; the shell's Undo and Redo reach it as
// the "sketch-canvas.undo" and "sketch-canvas.redo" actions while it has the focus.
class VuveZirGlyphCanvas : public Glib::ExtraClassInit, public Gtk::DrawingArea {
public:
    VuveZirGlyphCanvas();
    ~VuveZirGlyphCanvas() override;

    VuveZirDrawingCanvas& canvas() { return canvas_; }
    // The host's values; the glyph waits while a gesture runs.
    void update(const VuveZirDrawingCanvas::Values& values);

    bool keyPressed(guint keyval, Gdk::ModifierType state);
    VuveZirCanvasPalette palette();

private:
    // What the event handlers hand on, in widget points (y downward); public for checks.
    void pressed(const VuveZirPenEvent& event);
    void dragged(const VuveZirPenEvent& event);
    void released();
    // A pointer position in widget points as the controller's event.
    VuveZirPenEvent mouseEvent(double x, double y) const;

    void draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);
    VuveZirPenEvent stylusEvent(double x, double y) const;

    VuveZirDrawingCanvas canvas_;
    Glib::RefPtr<Gtk::GestureStylus> stylus_;
    Glib::RefPtr<Gtk::GestureDrag> drag_;
    Glib::RefPtr<Gtk::EventControllerKey> keys_;
    double dragStartX_ = 0, dragStartY_ = 0;
};

}  // namespace glyphmere
