/*
 * Places an image with its letter regions in a view and turns pointer gestures into a selection or
 * a new rectangle. update and setBounds store the inputs; the geometry is worked out afresh from
 * them on each query, so nothing cached can go stale. Conversions both ways go through imageRect,
 * which keeps drawing and hit testing in agreement. press, drag and release share the two drag
 * points, and release ends the gesture by calling a handler. The shape preview layout is separate
 * and keeps no link to the canvas.
 */
#include "letterform/artwork/VuveZirArtworkRegionCanvasController.hpp"

#include <algorithm>
#include <cmath>

namespace glyphmere {

namespace {

GraphicsRect grown(const GraphicsRect& rect, double by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool contains(const GraphicsRect& rect, double x, double y) {
    return x >= rect.minX() && x <= rect.maxX() && y >= rect.minY() && y <= rect.maxY();
}

}  // namespace

// Negative sizes become 0 and count as no image. The drag points are left alone, so a drag in
// progress survives an update.
void VuveZirArtworkRegionCanvasController::update(int imageWidth, int imageHeight,
                                                  std::vector<VuveZirArtworkRegion> regions,
                                                  std::optional<std::string> selected,
                                                  std::function<void(const std::string&)> select,
                                                  std::function<void(const GraphicsRect&)> add) {
    imageWidth_ = std::max(imageWidth, 0);
    imageHeight_ = std::max(imageHeight, 0);
    regions_ = std::move(regions);
    selected_ = std::move(selected);
    select_ = std::move(select);
    add_ = std::move(add);
}

void VuveZirArtworkRegionCanvasController::setBounds(double width, double height) {
    width_ = width;
    height_ = height;
}

// Fits the image inside the margins at one scale and centres it. A view of 416 × 216 with an 800 ×
// 800 image gives min(400 / 800, 200 / 800) = 0.25, so 200 × 200 at (108, 8).
GraphicsRect VuveZirArtworkRegionCanvasController::imageRect() const {
    if (!hasImage()) return {};
    const double w = imageWidth_, h = imageHeight_;
    const double s = std::min((width_ - 2 * inset) / w, (height_ - 2 * inset) / h);
    // Too small a view leaves no room for the image.
    if (!(s > 0)) return {};
    return {(width_ - s * w) / 2, (height_ - s * h) / 2, s * w, s * h};
}

// Scales by the drawn size: with that image at x 108, pixel 400 of 800 lands at 108 + 200 × 400 /
// 800 = 208. Without room for the image, the result is zero.
GraphicsRect VuveZirArtworkRegionCanvasController::viewRect(const GraphicsRect& r) const {
    const GraphicsRect image = imageRect();
    if (!hasImage()) return {};
    const double w = imageWidth_, h = imageHeight_;
    return {image.minX() + image.width * r.minX() / w, image.minY() + image.height * r.minY() / h,
            image.width * r.width / w, image.height * r.height / h};
}

// The inverse of viewRect. It divides by the drawn size, so an image without room must be ruled
// out first. The result is neither rounded nor clamped to the image.
GraphicsRect VuveZirArtworkRegionCanvasController::pixelRect(const GraphicsRect& c) const {
    const GraphicsRect image = imageRect();
    if (!hasImage() || image.width <= 0 || image.height <= 0) return {};
    const double w = imageWidth_, h = imageHeight_;
    return {(c.minX() - image.minX()) / image.width * w, (c.minY() - image.minY()) / image.height * h,
            c.width / image.width * w, c.height / image.height * h};
}

VuveZirArtworkRegionCanvasController::Checker VuveZirArtworkRegionCanvasController::checker() const {
    const GraphicsRect image = imageRect();
    // Last indices, not counts: a width of 200 gives floor(12.5) = 12, so columns 0 to 12, the
    // last one reaching past the image's edge.
    return {static_cast<int>(std::floor(image.height / checkerSize)),
            static_cast<int>(std::floor(image.width / checkerSize))};
}

std::string VuveZirArtworkRegionCanvasController::label(std::size_t index, const std::string& character) {
    return std::to_string(index + 1) + " " + character;
}

std::vector<VuveZirArtworkRegionCanvasController::Box> VuveZirArtworkRegionCanvasController::boxes() const {
    std::vector<Box> result;
    if (!hasImage()) return result;
    result.reserve(regions_.size());
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        const VuveZirArtworkRegion& region = regions_[i];
        const bool selected = selected_ && *selected_ == region.id;
        const GraphicsRect box = viewRect(region.rect);
        Box drawn;
        drawn.stroke = grown(box, 2);
        drawn.lineWidth = selected ? 2.5 : 1.0;
        // Exclusion wins over selection: a selected region that is excluded is gray, and only its
        // thicker line shows the selection.
        drawn.color = !region.included ? BoxColor::gray : selected ? BoxColor::orange : BoxColor::blue;
        drawn.label = label(i, region.character);
        drawn.labelX = box.minX();
        // Keeps the label in view near the top edge: a box at y 10 would put it at -6, so it goes
        // to 0.
        drawn.labelY = std::max(box.minY() - labelRise, 0.0);
        result.push_back(std::move(drawn));
    }
    return result;
}

std::optional<GraphicsRect> VuveZirArtworkRegionCanvasController::dragRect() const {
    if (!dragStart_ || !dragEnd_) return std::nullopt;
    return GraphicsRect{std::min(dragStart_->x, dragEnd_->x), std::min(dragStart_->y, dragEnd_->y),
                        std::abs(dragEnd_->x - dragStart_->x), std::abs(dragEnd_->y - dragStart_->y)};
}

bool VuveZirArtworkRegionCanvasController::press(double x, double y) {
    dragStart_ = GraphicsPath::Point{x, y};
    // Until the first drag there is no end point, so dragRect is empty and a press alone needs no
    // redraw.
    dragEnd_.reset();
    return false;
}

bool VuveZirArtworkRegionCanvasController::drag(double x, double y) {
    dragEnd_ = GraphicsPath::Point{x, y};
    return true;
}

bool VuveZirArtworkRegionCanvasController::release(double x, double y) {
    // Copied out so that the gesture is over before a handler runs; a handler that asks for
    // dragRect finds none.
    const std::optional<GraphicsPath::Point> start = dragStart_;
    dragStart_.reset();
    dragEnd_.reset();
    if (!start || !hasImage()) return true;
    // Compares only the two end points: an offset of (3, 3) is about 4.2 and a click, (3, 4) is
    // exactly 5 and a drag.
    if (std::hypot(x - start->x, y - start->y) < clickDistance) {
        // Where grown boxes overlap, the first region in list order is selected. A click on none
        // leaves the selection as it is.
        for (const auto& region : regions_) {
            if (contains(grown(viewRect(region.rect), hitSlop), x, y)) {
                if (select_) select_(region.id);
                break;
            }
        }
        return true;
    }
    const GraphicsRect image = imageRect();
    // Cuts the drag to the image. One wholly outside turns negative: from x 20 to 60 with the
    // image starting at 108, left is 108 and right 60, which the size test below rejects.
    const double left = std::max(std::min(start->x, x), image.minX());
    const double top = std::max(std::min(start->y, y), image.minY());
    const double right = std::min(std::max(start->x, x), image.maxX());
    const double bottom = std::min(std::max(start->y, y), image.maxY());
    if (right - left <= minimumDrag || bottom - top <= minimumDrag) return true;
    if (add_) add_(pixelRect({left, top, right - left, bottom - top}));
    return true;
}

VuveZirArtworkShapePreviewLayout VuveZirArtworkShapePreviewLayout::make(
    const std::vector<std::vector<VuveZirPoint>>& contours, double aspectRatio, double width, double height) {
    VuveZirArtworkShapePreviewLayout layout;
    // Leaves 6 points on each side and fits the tighter axis: a 112 × 62 cell with ratio 1 gives
    // min(100, 50) = 50, so a 50 × 50 box at (31, 6). The floor of 0.02 avoids dividing by zero.
    const double drawnHeight = std::min((width - 12) / std::max(aspectRatio, 0.02), height - 12);
    const double drawnWidth = aspectRatio * drawnHeight;
    layout.box = {(width - drawnWidth) / 2, (height - drawnHeight) / 2, drawnWidth, drawnHeight};
    for (const auto& contour : contours) {
        // Skipped contours leave no gap, so polygon indices can differ from contour indices.
        if (contour.empty()) continue;
        std::vector<GraphicsPath::Point> polygon;
        polygon.reserve(contour.size());
        // Contours run from 0 to 1 with y up, the view has y down; 1 - y puts a point at y 1 on
        // the box's top edge.
        for (const auto& point : contour)
            polygon.push_back(
                {layout.box.x + drawnWidth * point.x, layout.box.y + drawnHeight * (1 - point.y)});
        layout.polygons.push_back(std::move(polygon));
    }
    return layout;
}

}  // namespace glyphmere
