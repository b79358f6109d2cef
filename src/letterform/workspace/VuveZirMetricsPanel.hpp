#pragma once
#include <functional>
#include <optional>
#include <string>

#include "letterform/document/VuveZirGlyph.hpp"
#include "letterform/document/VuveZirMetrics.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

class VuveZirStore;
class VuveZirWorkspaceController;

// The sliders of the metrics panel without a display: each reads the store afresh and
// writes through the store (vertical metrics, clamped, saved 0.35 s later) or the glyph
// edit path (side bearings, undoable). Main thread only.
class VuveZirMetricsPanel {
public:
    enum class MetricKind { baseline, xHeight, capHeight };
    struct Range {
        double lower = 0;
        double upper = 1;
    };
    static constexpr double saveDelay = 0.35;
    static constexpr const char* illustrationCaption =
        "H reaches cap height; x reaches x-height. Both sit on the baseline.";
    static constexpr const char* bearingsCaption =
        "Measurements are proportions of the drawing area. Side bearings apply to this glyph.";
    static constexpr double sideWidth = 232;

    VuveZirMetricsPanel(VuveZirStore& store, VuveZirWorkspaceController& controller);

    static const char* title(MetricKind kind);
    static Range range(MetricKind kind);
    static Range bearingRange() { return {0, 0.4}; }

    // The project's metric; 0 when no project has the id.
    double metric(const std::string& projectID, MetricKind kind) const;
    void setMetric(const std::string& projectID, MetricKind kind, double value);
    // The stored glyph of the panel glyph's character, else the panel glyph itself.
    double bearing(const VuveZirGlyph& glyph, const std::string& projectID, bool left) const;
    void setBearing(const VuveZirGlyph& glyph, const std::string& projectID, bool left, double value);
    // A slider was pressed: the bearing changes until its release are one undo step.
    void beginDrag();
    // A slider was released: an outstanding save is written at once.
    void endDrag();

    // A slider's value in the user's number format, two decimals.
    static std::string valueText(double value, const std::string& locale = {});

private:
    VuveZirGlyph current(const VuveZirGlyph& glyph, const std::string& projectID) const;

    VuveZirStore& store_;
    VuveZirWorkspaceController& controller_;
    bool dragging_ = false;
    std::optional<std::pair<std::string, std::string>> dragRecorded_;  // project and character or metric
};

// Where the metric illustration puts its guides and letters in a view of a given size, y
// growing upward from the bottom; pure apart from the font measures handed in.
namespace VuveZirMetricIllustration {

// The interface font's measures: cap height and x-height of the 100-point font, and a
// letter's advance at a size.
struct FontMeasures {
    double capHeightAt100 = 70;
    double xHeightAt100 = 50;
    std::function<double(const std::string& letter, double size)> advance;
};

struct Letter {
    std::string text;
    double x = 0;  // baseline origin
    double size = 0;
};

struct Layout {
    bool drawn = false;  // false: the view is too small for a box, only the background shows
    GraphicsRect box;
    double baselineY = 0, xHeightY = 0, capHeightY = 0;
    double leftX = 0, rightX = 0;
    double capitalSize = 0, smallSize = 0;
    std::vector<Letter> letters;  // H, x and, when it fits, p
};

// The font size whose cap height (or x-height) m at 100 points gives the target height.
double fittedSize(double measureAt100, double height);
Layout layout(double width, double height, const VuveZirMetrics& metrics, double leftBearing,
              double rightBearing, const FontMeasures& font);

}  // namespace VuveZirMetricIllustration

// The metrics guide sheet's texts.
namespace VuveZirMetricsGuide {
inline constexpr const char* title = "A quick guide to type metrics";
inline constexpr const char* subtitle =
    "The guides are adjustable starting points, not rules you have to obey.";
inline constexpr const char* tip =
    "Tip: draw H and O to establish capitals, then x, n, o, and p for lowercase proportions and spacing. "
    "You can export a font with only the letters you have drawn.";
struct Definition {
    const char* title;
    const char* text;
};
inline constexpr Definition definitions[] = {
    {"Baseline",
     "The line most letters sit on. Curves may dip slightly below it; descenders such as p and g extend "
     "farther below."},
    {"x-height",
     "The height of a typical lowercase x. A larger x-height often makes lowercase text feel bigger and more "
     "open."},
    {"Cap height",
     "The height of flat-topped capitals such as H. Rounded capitals can overshoot it slightly by design."},
    {"Side bearings",
     "The blank space to the left and right of this glyph. They control rhythm and spacing; they are not "
     "crop "
     "lines."},
};
}  // namespace VuveZirMetricsGuide

}  // namespace glyphmere
