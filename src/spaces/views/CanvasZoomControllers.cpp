/*
 * Routes pinch and vertical scroll events from a host widget into one CanvasZoomInput, which is
 * given the zoom callback. The constructor attaches both controllers, their signals go through
 * scrolled or pinched, and the destructor detaches them, so the host must outlive this object.
 */
#include "spaces/views/CanvasZoomControllers.hpp"

namespace glyphmere {

CanvasZoomControllers::CanvasZoomControllers(Gtk::Widget& host, std::function<void(double factor)> onZoom)
    : host_(host), input_{std::move(onZoom)} {
    pinch_ = Gtk::GestureZoom::create();
    // Each pinch reports its scale relative to its own start, so the reference goes back to 1; a
    // leftover scale would make the first step jump.
    pinch_->signal_begin().connect([this](Gdk::EventSequence*) { previousScale_ = 1; });
    pinch_->signal_scale_changed().connect([this](double scale) { pinched(scale); });
    host_.add_controller(pinch_);

    scroll_ = Gtk::EventControllerScroll::create();
    scroll_->set_flags(Gtk::EventControllerScroll::Flags::VERTICAL);
    // Capture runs before the host's children see the scroll, and returning true from the handler
    // stops it there.
    scroll_->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    scroll_->signal_scroll().connect(
        [this](double, double dy) {
            return scrolled(dy, scroll_->get_current_event_state(), scroll_->get_unit());
        },
        false);
    host_.add_controller(scroll_);
}

CanvasZoomControllers::~CanvasZoomControllers() {
    // The handlers capture this, so the controllers must not stay on the host after destruction.
    host_.remove_controller(pinch_);
    host_.remove_controller(scroll_);
}

bool CanvasZoomControllers::active() const {
    return host_.get_mapped() && host_.is_drawable();
}

bool CanvasZoomControllers::scrolled(double dy, Gdk::ModifierType state, Gdk::ScrollUnit unit) {
    if (!active()) return false;
    // Only the Ctrl bit is compared, so Shift or Caps Lock held with it makes no difference.
    const bool control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    return input_.scroll(dy,
                         unit == Gdk::ScrollUnit::WHEEL ? CanvasZoomInput::ScrollUnit::wheel
                                                        : CanvasZoomInput::ScrollUnit::surface,
                         control);
}

bool CanvasZoomControllers::pinched(double scale) {
    const double previous = previousScale_;
    // Stored before the active check, so ignored steps don't pile up: 1.2 while hidden, then 1.5,
    // gives pinch(1.5, 1.2).
    previousScale_ = scale;
    if (!active()) return false;
    return input_.pinch(scale, previous);
}

}  // namespace glyphmere
