#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/document/VuveZirNibStyle.hpp"
#include "letterform/document/VuveZirVectorMath.hpp"
#include "letterform/geometry/GraphicsPath.hpp"
#include "letterform/store/VuveZirDrawingOperations.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace glyphmere {

// The colours and interface font the Sketch canvas draws with.
struct VuveZirSketchPalette {
    using Color = VuveZirVectorMath::Color;
    Color background{1, 1, 1, 1};
    Color label{0, 0, 0, 1};
    Color secondaryLabel{0, 0, 0, 0.55};
    Color tertiaryLabel{0, 0, 0, 0.3};
    Color separator{0, 0, 0, 0.15};
    Color orange{1, 0.584, 0, 1};
    Color blue{0, 0.478, 1, 1};
    std::string fontFamily = "Sans";
};

// One pointer sample as the canvas receives it: view points with y growing upward, and for
// a tablet its pressure (0…1) and tilt (−1…1) as the device reports them.
struct VuveZirPenEvent {
    VuveZirPenEvent() = default;
    VuveZirPenEvent(double x, double y) : x(x), y(y) {}
    double x = 0;
    double y = 0;
    bool tablet = false;
    std::optional<double> pressure;
    std::optional<double> tiltX;
    std::optional<double> tiltY;
};

// A key press on the canvas: its character (lowercased, empty for keys without one) and
// the held modifiers; control is the primary shortcut modifier.
struct VuveZirPenKey {
    VuveZirPenKey() = default;
    VuveZirPenKey(std::string character, bool shift = false, bool control = false, bool alt = false,
                  bool super = false)
        : character(std::move(character)), shift(shift), control(control), alt(alt), super(super) {}
    std::string character;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
};

// The canvas's glyph until its host hands one in: "A" without strokes.
VuveZirGlyph startGlyph();

// The contour point a reshape gesture drags.
struct VuveZirNodeSelection {
    std::size_t stroke = 0;
    std::size_t contour = 0;
    std::size_t point = 0;
    bool operator==(const VuveZirNodeSelection&) const = default;
};

// The Sketch canvas without a display: the design box of a glyph in a view of a given size,
// pen, eraser and reshape gestures on its own copy of the glyph, one commit per gesture, the
// undo and tool keys. The view forwards events and draws what it holds. Main thread only.
class VuveZirDrawingCanvas {
public:
    static constexpr double inset = 24;
    static constexpr std::size_t strokeLimit = 10000;
    static constexpr std::size_t pointLimit = 50000;
    static constexpr double minimumStep = 0.00001;  // squared, in box proportions
    static constexpr double reshapeReach = 12;      // view points
    static constexpr const char* accessibilityLabel = "Glyph drawing area";

    // What the host passes in on every update.
    struct Values {
        VuveZirGlyph glyph = startGlyph();
        VuveZirMetrics metrics;
        double strokeWidth = 0.026;
        VuveZirDrawingTool tool = VuveZirDrawingTool::pen;
        VuveZirNibStyle nibStyle = VuveZirNibStyle::round;
        VuveZirSmoothingLevel smoothing = VuveZirSmoothingLevel::gentle;
        bool usesTabletPressure = true;
    };

    std::function<void()> onTabletInput;
    std::function<void()> onUndo;
    std::function<void()> onRedo;
    std::function<void(VuveZirDrawingTool)> onSelectTool;
    std::function<void(const VuveZirGlyph&)> onCommit;
    // The glyph or the selection changed: the view redraws.
    std::function<void()> onRedisplay;

    VuveZirDrawingCanvas();
    ~VuveZirDrawingCanvas();
    VuveZirDrawingCanvas(const VuveZirDrawingCanvas&) = delete;
    VuveZirDrawingCanvas& operator=(const VuveZirDrawingCanvas&) = delete;

    // The host's values: the glyph is replaced only while no gesture runs, so a stroke being
    // drawn is never overwritten.
    void update(const Values& values);
    void setSize(double width, double height);

    const VuveZirGlyph& glyph() const { return glyph_; }
    const VuveZirMetrics& metrics() const { return metrics_; }
    double strokeWidth() const { return strokeWidth_; }
    VuveZirDrawingTool tool() const { return tool_; }
    VuveZirNibStyle nibStyle() const { return nibStyle_; }
    VuveZirSmoothingLevel smoothing() const { return smoothing_; }
    bool usesTabletPressure() const { return usesTabletPressure_; }
    bool isDrawing() const { return isDrawing_; }
    bool gestureChangedGlyph() const { return gestureChangedGlyph_; }
    bool reportedTabletInput() const { return reportedTabletInput_; }
    const std::optional<VuveZirNodeSelection>& nodeSelection() const { return nodeSelection_; }

    // The design box in view points (y up): the glyph's resolved design width across one em
    // of height, as Vector mode and the exported font draw it, centred in the inset area.
    GraphicsRect drawingRect() const;
    static GraphicsRect drawingRect(double width, double height, double designWidth);
    // The event as a glyph point; none outside the box. The first tablet event is reported.
    std::optional<VuveZirPoint> sampledPoint(const VuveZirPenEvent& event);
    // The eraser's radius for a stroke width.
    static double eraserRadius(double strokeWidth);

    void press(const VuveZirPenEvent& event);
    void drag(const VuveZirPenEvent& event);
    // Ends the gesture; commits once when it changed the glyph.
    void release();
    void erase(const VuveZirPoint& point);

    // The key's own handling: the undo shortcut, then the tool keys. True when consumed.
    bool keyPressed(const VuveZirPenKey& key);
    bool handleUndoShortcut(const VuveZirPenKey& key);
    bool handleToolShortcut(const VuveZirPenKey& key);
    // Paints the view (its size as set, y downward in the context): background, guides, box,
    // strokes, reshape dots and labels. The strokes no gesture is changing are kept in an
    // image between frames, so a pen sample redraws only the stroke being drawn.
    void draw(cairo_t* cr, const VuveZirSketchPalette& palette);

    // Undo or redo from the shell while the canvas has the focus: a running gesture ends
    // with its commit first, so its commit never lands after the undo. True when handled.
    bool history(bool redo);

private:
    void redisplay() {
        if (onRedisplay) onRedisplay();
    }
    // The glyph changed other than by a sample added to the stroke being drawn.
    void changed() { ++generation_; }
    void drawFinished(cairo_t* cr, const VuveZirSketchPalette& palette, std::size_t count);
    void drawLabels(cairo_t* cr, const VuveZirSketchPalette& palette);

    VuveZirGlyph glyph_ = startGlyph();
    VuveZirMetrics metrics_;
    double strokeWidth_ = 0.026;
    VuveZirDrawingTool tool_ = VuveZirDrawingTool::pen;
    VuveZirNibStyle nibStyle_ = VuveZirNibStyle::round;
    VuveZirSmoothingLevel smoothing_ = VuveZirSmoothingLevel::gentle;
    bool usesTabletPressure_ = true;
    bool isDrawing_ = false;
    bool gestureChangedGlyph_ = false;
    bool reportedTabletInput_ = false;
    std::optional<VuveZirNodeSelection> nodeSelection_;
    double width_ = 0;
    double height_ = 0;

    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const;
    };
    std::unique_ptr<cairo_surface_t, SurfaceRelease> cache_;
    std::string cacheKey_;
    unsigned long long generation_ = 0;
};

}  // namespace glyphmere
