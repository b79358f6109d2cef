#pragma once
#include <functional>

namespace glyphmere {

// Turns pinches and Ctrl+scrolls over the board into zoom factors for its host (above 1
// zooms in). The toolkit-free half: the widget controllers hand it their raw values.
struct CanvasZoomInput {
    // How a scroll is measured: wheel notches or surface units (points).
    enum class ScrollUnit { wheel, surface };

    std::function<void(double factor)> onZoom;

    // The host's zoom held within 0.1 and 4; 1 for a value that is not finite.
    static double clamped(double zoom);
    // The factor of one pinch step, from the gesture's scale now and at the previous step.
    static double pinchFactor(double scale, double previousScale);
    // The factor of one scroll step: a notch counts as 10 points, scrolling up (negative dy)
    // zooms in, e^(0.01 × points).
    static double scrollFactor(double dy, ScrollUnit unit);

    // Hand a factor to the host; false when the event is not the zoom's (it goes on).
    bool pinch(double scale, double previousScale) const;
    bool scroll(double dy, ScrollUnit unit, bool controlHeld) const;
};

}  // namespace glyphmere
