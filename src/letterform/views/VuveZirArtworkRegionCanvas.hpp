#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtkmm.h>

#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/artwork/VuveZirArtworkRegionCanvasController.hpp"
#include "platform/RasterImage.hpp"

namespace glyphmere {

// The artwork with the boxes of its letter regions: checkerboard, image, numbered boxes and
// the drag rectangle drawn with Cairo; presses, drags and releases go to the controller,
// which selects a box on a click and proposes a region on a drag. An insensitive canvas
// takes no pointer input.
class VuveZirArtworkRegionCanvas : public Gtk::DrawingArea {
public:
    VuveZirArtworkRegionCanvas();

    // Replaces every input and redraws.
    void update(RasterImage image, std::vector<VuveZirArtworkRegion> regions,
                std::optional<std::string> selected, std::function<void(const std::string&)> select,
                std::function<void(const GraphicsRect&)> add);

    VuveZirArtworkRegionCanvasController& controller() { return controller_; }

private:
    // What the gestures hand on, in widget points; public so UI checks can drive them.
    void pressed(double x, double y);
    void dragged(double x, double y);
    void released(double x, double y);

    void draw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);

    VuveZirArtworkRegionCanvasController controller_;
    RasterImage image_;
    Glib::RefPtr<Gtk::GestureDrag> drag_;
    double startX_ = 0, startY_ = 0;
};

// The traced outline of one region, filled black (nonzero, antialiased) in a box of the
// region's aspect ratio centred in the widget; no background of its own.
class VuveZirArtworkShapePreview : public Gtk::DrawingArea {
public:
    VuveZirArtworkShapePreview();
    void set(std::vector<std::vector<VuveZirPoint>> contours, double aspectRatio);

private:
    std::vector<std::vector<VuveZirPoint>> contours_;
    double aspectRatio_ = 1;
};

}  // namespace glyphmere
