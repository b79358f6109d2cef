#pragma once
#include <functional>
#include <utility>

#include <gtkmm.h>

#include "letterform/workspace/VuveZirPanelLayouts.hpp"

namespace glyphmere {

// A resize handle over a stored size: the character panel's (14 points wide, dragged
// sideways) or the proof strip's (12 points high, dragged down). Drag, double-click, the
// arrow keys and the accessibility value follow VuveZirResizeHandleModel; the resize cursor
// is the handle's own, so it goes with the pointer and with the handle.
class VuveZirResizeHandle : public Gtk::DrawingArea {
public:
    VuveZirResizeHandle(VuveZirResizeHandleModel::Kind kind, std::function<double()> read,
                        std::function<void(double)> write);

    VuveZirResizeHandleModel& model() { return model_; }
    // Refreshes the accessibility value from the stored size.
    void sync();

private:
    // The gestures' and keys' effects.
    void dragTo(double translation);
    void endDrag();
    void doubleClick();
    bool adjust(guint keyval);

    void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);
    void store(double value);

    VuveZirResizeHandleModel model_;
    std::function<double()> read_;
    std::function<void(double)> write_;
    std::pair<double, double> dragOrigin_{0, 0};
};

}  // namespace glyphmere
