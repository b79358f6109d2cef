/*
 * Reduces pinches and scrolls to multiplicative zoom factors and passes them to the callback,
 * keeping no zoom of its own; the host multiplies and can limit the result with the clamp.
 */
#include "spaces/canvas/CanvasZoomInput.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {

double CanvasZoomInput::clamped(double zoom) {
    if (!std::isfinite(zoom)) return 1;
    return std::min(std::max(zoom, 0.1), 4.0);
}

double CanvasZoomInput::pinchFactor(double scale, double previousScale) {
    const double factor =
        previousScale > 0 && std::isfinite(scale / previousScale) ? scale / previousScale : 1;
    // A zero or negative previous scale counts as no change; the floor keeps the factor above
    // zero.
    return std::max(factor, 0.1);
}

double CanvasZoomInput::scrollFactor(double dy, ScrollUnit unit) {
    const double points = unit == ScrollUnit::wheel ? dy * 10 : dy;
    // The exponential makes opposite scrolls cancel: one notch up gives e^0.1, about 1.105, one
    // down about 0.905.
    return std::exp(-points * 0.01);
}

bool CanvasZoomInput::pinch(double scale, double previousScale) const {
    if (onZoom) onZoom(pinchFactor(scale, previousScale));
    return true;
}

bool CanvasZoomInput::scroll(double dy, ScrollUnit unit, bool controlHeld) const {
    if (!controlHeld) return false;
    if (onZoom) onZoom(scrollFactor(dy, unit));
    return true;
}

}  // namespace glyphmere
