#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glibmm/extraclassinit.h>
#include <gtkmm.h>

#include "letterform/editing/VuveZirVectorCanvas.hpp"

namespace glyphmere {

// One element of the canvas's accessibility tree as a child widget: a contour (role group)
// whose children are its nodes (role button). It draws nothing, takes no pointer input and
// is not reached by Tab; it is sized to its element's frame, and its press (the AT-SPI click
// action) selects the element. Its name is the element's label, its description the value
// and help, and it carries the selected state.
class VuveZirVectorElementWidget : public Glib::ExtraClassInit, public Gtk::Button {
public:
    using Element = VuveZirVectorAccessibilityElement;

    explicit VuveZirVectorElementWidget(std::shared_ptr<Element> element);
    ~VuveZirVectorElementWidget() override;

    const std::shared_ptr<Element>& element() const { return element_; }
    // Takes the element's label, value, help and selected state where they changed.
    void refresh();
    // Where the parent widget places it (its points, y downward); the parent allocates it there.
    void setFrame(const Gdk::Rectangle& frame) { frame_ = frame; }
    const Gdk::Rectangle& frame() const { return frame_; }
    // Gives each element widget among the parent's children, and theirs, its frame.
    static void allocateChildren(Gtk::Widget& parent);

private:
    std::shared_ptr<Element> element_;
    std::string label_, description_;
    bool selected_ = false;
    bool stated_ = false;
    Gdk::Rectangle frame_;
};

// The Bézier canvas on screen: draws its canvas controller with the theme's colours and
// forwards presses, drags, keys, scrolling and pinches to it, with y flipped so that view
// points grow upward. Takes the shell's "clipboard." and "selection." actions and the
// menu's zoom commands while the keyboard focus is in it. For assistive technology it is a
// group labelled "Vector glyph canvas" holding one element widget per contour, each holding
// one per node, kept by id across redraws and edits; Alt+Left and Alt+Right move the keyboard
// focus to the element reached, whose press and actions are also in the context menu
// (secondary click, the Menu key or Shift+F10). The editor must outlive the view.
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

    // The accessible description: the canvas's help.
    const std::string& accessibleDescription() const { return description_; }
    // Whether the keyboard focus is on the canvas or one of its element widgets.
    bool containsFocus() const;
    // The element widget of a contour or node id; none when it has none.
    VuveZirVectorElementWidget* elementWidget(const std::string& id) const;
    // The contour element widgets in contour order.
    std::vector<VuveZirVectorElementWidget*> contourWidgets() const;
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
    // Makes the element widgets match the contours and nodes: new ids get a widget, gone ids
    // lose theirs, the rest are kept, reordered and reparented as needed and refreshed.
    void syncElements();
    // Refreshes the elements' frames and places their widgets in a canvas of that height.
    void placeElements(double height);
    // The keyboard focus goes to the reached element's widget, or the canvas without one.
    void focusReached();
    bool elementHasFocus() const;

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
    Glib::RefPtr<Gtk::EventControllerFocus> focus_;
    // Contours before nodes: the node widgets go first.
    std::unordered_map<std::string, std::unique_ptr<VuveZirVectorElementWidget>> contourWidgets_;
    std::unordered_map<std::string, std::unique_ptr<VuveZirVectorElementWidget>> nodeWidgets_;
    std::vector<VuveZirVectorElementWidget*> contourOrder_;
};

}  // namespace glyphmere
