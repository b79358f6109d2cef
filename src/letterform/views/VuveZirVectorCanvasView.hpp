#pragma once
#include <string>
#include <vector>

#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere {

// The Bézier canvas on screen: draws its canvas controller with the theme's colours and
// forwards presses, drags, keys, scrolling and pinches to it, with y flipped so that view
// points grow upward. Takes the shell's "clipboard." and "selection." actions and the
// menu's zoom commands while it has the keyboard focus. For assistive technology it is a
// group labelled "Vector glyph canvas" whose description follows the contour or node last
// reached; that element's press and actions are in the context menu (secondary click, the
// Menu key or Shift+F10). The editor must outlive the view.
class VuveZirVectorCanvasView : public Glib::ExtraClassInit, public Gtk::DrawingArea {
public:
    // A discrete wheel step scrolls by this many points.
    static constexpr double wheelStep = 12;

    explicit VuveZirVectorCanvasView(VuveZirVectorEditor& editor);
    ~VuveZirVectorCanvasView() override;

    VuveZirVectorCanvas& canvas() { return canvas_; }
    // A menu command ("larger", "smaller", "resetSize") while the canvas has the focus; true
    // when it took it.
    bool menuCommand(const std::string& name);
    // The theme's colours for the current look.
    VuveZirCanvasPalette palette();

    static VuveZirCanvasModifiers modifiers(Gdk::ModifierType state);
    static VuveZirCanvasKeyEvent keyEvent(guint keyval, Gdk::ModifierType state);

    // The accessible description now: the reached element's label and value, else the help.
    const std::string& accessibleDescription() const { return description_; }
    // Opens the context menu of the reached element (or a hint when none is reached).
    void openContextMenu();
    Gtk::Popover& contextMenu() { return contextMenu_; }
    // The buttons of the open context menu: the press, then the six actions.
    const std::vector<Gtk::Button*>& contextMenuButtons() const { return contextButtons_; }

protected:
    void size_allocate_vfunc(int width, int height, int baseline) override;

private:
    // What the widget's event handlers hand on, in widget points (y downward).
    void pressed(int count, double x, double y, Gdk::ModifierType state);
    void dragged(double x, double y, Gdk::ModifierType state);
    void released();
    bool keyPressed(guint keyval, Gdk::ModifierType state);
    void scrolled(double dx, double dy, bool discrete, Gdk::ModifierType state);

    void drawCanvas(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);
    GraphicsPath::Point toView(double x, double y) const;
    void describe();

    VuveZirVectorCanvas canvas_;
    Glib::RefPtr<Gtk::GestureClick> click_;
    Glib::RefPtr<Gtk::GestureDrag> drag_;
    Glib::RefPtr<Gtk::EventControllerKey> keys_;
    Glib::RefPtr<Gtk::EventControllerScroll> scroll_;
    Glib::RefPtr<Gtk::EventControllerMotion> motion_;
    Glib::RefPtr<Gtk::GestureZoom> zoom_;
    GraphicsPath::Point pointer_;
    double dragStartX_ = 0, dragStartY_ = 0;
    double lastScale_ = 1;
    Glib::RefPtr<Gtk::GestureClick> secondary_;
    Gtk::Popover contextMenu_;
    Gtk::Box contextBox_;
    std::vector<Gtk::Button*> contextButtons_;
    std::string description_;
    std::vector<sigc::connection> connections_;
};

}  // namespace glyphmere
