#pragma once
#include <functional>

#include <gtkmm.h>

#include "spaces/canvas/CanvasZoomInput.hpp"

namespace glyphmere {

// The zoom input of a board: a pinch gesture and a capture-phase scroll controller on the
// host widget that takes only Ctrl+scroll (plain scrolling still pans). Both act only while
// the host is mapped and drawable. The pair moves with the host into another window.
class CanvasZoomControllers {
public:
    CanvasZoomControllers(Gtk::Widget& host, std::function<void(double factor)> onZoom);
    ~CanvasZoomControllers();
    CanvasZoomControllers(const CanvasZoomControllers&) = delete;
    CanvasZoomControllers& operator=(const CanvasZoomControllers&) = delete;

    // One scroll step of the host; true when it zoomed (the scroll is consumed).
    bool scrolled(double dy, Gdk::ModifierType state, Gdk::ScrollUnit unit);
    // One step of a pinch at the gesture's current scale.
    bool pinched(double scale);
    Glib::RefPtr<Gtk::GestureZoom> pinchGesture() const { return pinch_; }
    Glib::RefPtr<Gtk::EventControllerScroll> scrollController() const { return scroll_; }

private:
    bool active() const;

    Gtk::Widget& host_;
    CanvasZoomInput input_;
    Glib::RefPtr<Gtk::GestureZoom> pinch_;
    Glib::RefPtr<Gtk::EventControllerScroll> scroll_;
    double previousScale_ = 1;
};

}  // namespace glyphmere
