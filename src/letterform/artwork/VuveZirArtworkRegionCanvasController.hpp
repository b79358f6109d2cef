#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "letterform/artwork/VuveZirArtworkRegion.hpp"
#include "letterform/document/VuveZirPoint.hpp"
#include "letterform/geometry/GraphicsPath.hpp"

namespace glyphmere {

// The artwork region canvas without a toolkit: where the image sits in the view, how
// region rectangles map between image pixels and view points, what each box and label
// looks like, and the press–drag–release rule that selects a box or proposes a new one.
// Fed view points (origin top left, y down); every update replaces its inputs.
class VuveZirArtworkRegionCanvasController {
public:
    // Margin around the image on its tighter axis.
    static constexpr double inset = 8;
    static constexpr double checkerSize = 16;
    static constexpr double checkerGrey = 0.87;
    // Presses released nearer than this are clicks.
    static constexpr double clickDistance = 5;
    static constexpr double hitSlop = 3;
    static constexpr double minimumDrag = 2;
    static constexpr double labelRise = 16;

    enum class BoxColor { orange, blue, gray };
    struct Box {
        GraphicsRect stroke;  // the box grown by 2 points
        double lineWidth = 1;
        BoxColor color = BoxColor::blue;
        std::string label;
        double labelX = 0, labelY = 0;
        bool operator==(const Box&) const = default;
    };
    struct Checker {
        int rows = 0, columns = 0;  // the last row and column numbers (both included)
    };

    // Inputs from the sheet: the image's pixel size (0 × 0 without one), the regions, the
    // selection and the two handlers.
    void update(int imageWidth, int imageHeight, std::vector<VuveZirArtworkRegion> regions,
                std::optional<std::string> selected, std::function<void(const std::string&)> select,
                std::function<void(const GraphicsRect&)> add);
    void setBounds(double width, double height);

    bool hasImage() const { return imageWidth_ > 0 && imageHeight_ > 0; }
    // The image's rectangle in view points; zero without an image or room for one.
    GraphicsRect imageRect() const;
    GraphicsRect viewRect(const GraphicsRect& pixels) const;
    GraphicsRect pixelRect(const GraphicsRect& view) const;
    Checker checker() const;
    // Boxes and labels in drawing order.
    std::vector<Box> boxes() const;
    // The drag rectangle in progress, unclamped.
    std::optional<GraphicsRect> dragRect() const;
    const std::vector<VuveZirArtworkRegion>& regions() const { return regions_; }

    // Gestures; each returns whether the view must redraw.
    bool press(double x, double y);
    bool drag(double x, double y);
    bool release(double x, double y);

    static std::string label(std::size_t index, const std::string& character);

private:
    int imageWidth_ = 0, imageHeight_ = 0;
    double width_ = 0, height_ = 0;
    std::vector<VuveZirArtworkRegion> regions_;
    std::optional<std::string> selected_;
    std::function<void(const std::string&)> select_;
    std::function<void(const GraphicsRect&)> add_;
    std::optional<GraphicsPath::Point> dragStart_, dragEnd_;
};

// Where the outline preview of a region draws in a cell of width × height points: the box
// (origin top left) and the closed polygons of the contours placed in it (y down).
struct VuveZirArtworkShapePreviewLayout {
    GraphicsRect box;
    std::vector<std::vector<GraphicsPath::Point>> polygons;

    static VuveZirArtworkShapePreviewLayout make(const std::vector<std::vector<VuveZirPoint>>& contours,
                                                 double aspectRatio, double width, double height);
};

}  // namespace glyphmere
