#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtkmm.h>

#include "spaces/editor/TypeBoardEditorRecords.hpp"

namespace glyphmere {

// The frame over one canvas on the board: its border (accent and 2 points while active, a
// thin line otherwise), a 10-point move strip along each edge and, while active, 12-point
// handles on the corners and edge middles that extend half their size past the frame. Every
// strip and handle drags with the translation in screen points measured in the window, so
// the frame following its canvas does not disturb it. Each handle is a focusable slider for
// assistive technologies: Up and Right step it outward, Down and Left inward. The frame
// itself takes no clicks.
class CanvasFrameOverlay : public Gtk::Widget {
public:
    using Mode = CanvasFrameInteraction::Mode;
    // A drag changed, and a drag or an accessibility step ended; translations in screen points.
    std::function<void(const Mode&, double dx, double dy)> onChange;
    std::function<void(const Mode&, double dx, double dy)> onFinish;

    // One strip or handle.
    class Hit : public Gtk::DrawingArea {
    public:
        Hit(CanvasFrameOverlay& frame, Mode mode, bool handle);
        const Mode& mode() const { return mode_; }
        bool handle() const { return handle_; }
        Glib::RefPtr<Gtk::GestureDrag> dragGesture() const { return drag_; }
        // An accessibility increment (outward) or decrement.
        void step(bool increment);

    private:
        std::optional<std::pair<double, double>> inWindow(double x, double y);
        std::pair<double, double> translation(double dx, double dy);
        void draw(const Cairo::RefPtr<Cairo::Context>& cr, int width, int height);

        CanvasFrameOverlay& frame_;
        Mode mode_;
        bool handle_;
        Glib::RefPtr<Gtk::GestureDrag> drag_;
        std::optional<std::pair<double, double>> origin_;
        std::pair<double, double> last_{0, 0};
        bool followed_ = false;  // a pointer point was followed during this drag
    };

    CanvasFrameOverlay();
    ~CanvasFrameOverlay() override;

    // The frame size W × H (screen points), whether the handles show and the canvas's name.
    void update(double width, double height, bool active, const std::string& canvasName);
    // Ends the drags under way; their ends reach onFinish.
    void endDrags();
    bool active() const { return active_; }
    double frameWidth() const { return width_; }
    double frameHeight() const { return height_; }
    Hit& strip(CanvasFrameEdge edge);
    Hit& handle(CanvasFrameCorner corner);
    Hit& handle(CanvasFrameEdge edge);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override;
    void measure_vfunc(Gtk::Orientation orientation, int for_size, int& minimum, int& natural,
                       int& minimum_baseline, int& natural_baseline) const override;
    void size_allocate_vfunc(int width, int height, int baseline) override;
    void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
    bool contains_vfunc(double x, double y) const override;

private:
    std::vector<std::unique_ptr<Hit>> strips_;   // left, right, top, bottom
    std::vector<std::unique_ptr<Hit>> corners_;  // in CanvasFrameCorner order
    std::vector<std::unique_ptr<Hit>> edges_;    // in CanvasFrameEdge order
    double width_ = 1;
    double height_ = 1;
    bool active_ = false;
    std::string label_;
};

}  // namespace glyphmere
